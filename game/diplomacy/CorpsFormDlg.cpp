/*
 * Forms the player's corps in three linked grids: generals outside a corps above, the corps in the
 * middle, the generals of the selected corps below. Selections reach OnNotify, which keeps the
 * chosen general or corps in members and enables the buttons; the button handlers then change the
 * world tables and fill the grids anew. The fill methods reset the selection members of their
 * grid, so a handler that wants to keep the corps has to save m_Gundan first and call FillLower
 * last.
 */
#include "CorpsFormDlg.h"

#include "BushouRows.h"
#include "CellNotify.h"
#include "CorpsList.h"
#include "CorpsRules.h"
#include "ListCompare.h"
#include "MsgBox.h"
#include "PersonnelServices.h"
#include "RecruitSelectDlg.h"
#include "ShellDlgUtil.h"
#include "WordAssign.h"
#include "World.h"

namespace {

// CompareBushou key of each grid column, in the order of the titles in SetUpGeneralsGrid. Province
// and castle (columns 1 and 2) share key 9; a click on 野戦統率, column 12, sorts by key 11. A new
// column needs an entry here too.
const int kSortKeys[] = {0, 9, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

int CompareLines(int a, int b, int key)
{
    return CompareBushou(a, b, key);
}

void SetUpGeneralsGrid(CCellCtrl& grid)
{
    grid.SetSeparater(1);
    grid.SetFontSize(0);
    grid.SetStyle(0x85);
    const CString titles[] = {"名前", "国", ReplaceWordShiro("城"), "所属", "地位", "年齢",
                              ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"),
                              ReplaceWordTeppou("鉄砲数"), "武勇", "政治", "智謀", "野戦統率", "水軍統率"};
    const int widths[] = {90, 50, 80, 80, 45, 35, 50, 50, 50, 35, 35, 35, 60, 60};
    // Type 2 goes to the first six columns, which AddGeneralLine fills with text, and 0 to the
    // eight it fills with numbers.
    for (int i = 0; i < 14; ++i)
        grid.SetColumn(i, i < 6 ? 2 : 0, widths[i], titles[i], 0);
}

// One line per general; `lower` names the corps leader in the position cell.
void AddGeneralLine(CCellCtrl& grid, int g, bool lower)
{
    const CBushou& b = g_bushou[g];
    const int line = grid.GetLineSize();
    grid.InsertLine(line, 0);
    // The general's index goes with the line, because sorting moves lines and a line number says
    // nothing about who stands there. Join, ReturnToHead and OnNotify read it back with
    // GetLineData.
    grid.SetLineData(line, g);
    grid.SetLineItem(line, 0, b.name);
    grid.SetLineItem(line, 1, KuniNameOfShiro(b.shiro));
    grid.SetLineItem(line, 2, b.shiro >= 0 && b.shiro < g_shiroCount ? g_shiroInit[b.shiro].name : "");
    grid.SetLineItem(line, 3, b.daimyou >= 0 ? g_daimyou[b.daimyou].name : "");
    const char* position = "";
    // The first match wins: a clan head is shown as such even if he also leads a corps. The
    // leader's title appears just in the lower grid and the guest's just in the upper one;
    // everybody else gets an empty cell.
    if (b.daimyou >= 0 && g_daimyou[b.daimyou].toushu == g)
        position = "当主";
    else if (lower && b.gundan >= 0 && g_gundan[b.gundan].gundanchou == g)
        position = "軍団長";
    else if (!lower && b.status == BUSHOU_GUEST)
        position = "客将";
    grid.SetLineItem(line, 4, position);
    grid.SetLineItem(line, 5, FormatBushouAge(b.birthYear, b.flags));
    // Troops and guns are stored in units of g_heiUnit and shown as full numbers, while the
    // abilities are shown as stored. The order must match columns 6 to 13.
    const double values[] = {static_cast<double>(b.kibahei * g_heiUnit), static_cast<double>(b.ashigaruhei * g_heiUnit),
                             static_cast<double>(b.teppou * g_heiUnit), static_cast<double>(b.buyuu),
                             static_cast<double>(b.seiji), static_cast<double>(b.chibou),
                             static_cast<double>(b.yasenTousotsu), static_cast<double>(b.suigunTousotsu)};
    for (int i = 0; i < 8; ++i)
        grid.SetLineItem(line, 6 + i, values[i]);
}

// The grid draws its lines as they are inserted, still empty; the cells
// filled afterwards show once it is drawn again.
void ShowFilledLines(CCellCtrl& grid)
{
    if (grid.m_hWnd)
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Lowest selected line in the present sort order, or -1 when nothing is selected.
int FirstSelected(CCellCtrl& grid)
{
    for (int i = 0; i < grid.GetLineSize(); ++i)
        if (grid.GetSelectStat(i))
            return i;
    return -1;
}

int SelectedCount(CCellCtrl& grid)
{
    int n = 0;
    for (int i = 0; i < grid.GetLineSize(); ++i)
        n += grid.GetSelectStat(i) ? 1 : 0;
    return n;
}

}  // namespace

CCorpsFormDlg::CCorpsFormDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CCorpsFormDlg::~CCorpsFormDlg() = default;

void CCorpsFormDlg::Enable(int id, bool enable)
{
    GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CCorpsFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons are made here, in the places the template keeps for them.
    CreateShiftJisFont(m_ButtonFont, 12, 500, "ＭＳ Ｐゴシック");
    const struct {
        UINT id;
        int place;
        const char* caption;
    } buttons[] = {
        {IDOK, 1372, "OK"},
        {IDC_APPOINT, 1373, "軍団長に任命"},
        {IDC_JOIN, 1374, "軍団に編入"},
        {IDC_UPPER_ALL, 1376, "全選択／全解除"},
        {IDC_RETURN, 1377, "当主直属に戻す"},
        {IDC_LOWER_ALL, 1378, "全選択／全解除"},
    };
    for (int i = 0; i < 6; ++i) {
        // Each button takes the rectangle of its placeholder but gets its own command id, the one
        // OnCommand and Enable look for.
        m_Buttons[i].Create(buttons[i].caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                            TakePlaceholder(*this, buttons[i].place), this, buttons[i].id);
        m_Buttons[i].SetFont(&m_ButtonFont);
    }
    SetDlgItemText(IDC_DIRECT_LABEL, ReplaceWordBushou("当主直属武将"));
    SetUpGeneralsGrid(m_Upper);
    SetUpGeneralsGrid(m_Lower);
    m_Corps.SetSeparater(1);
    m_Corps.SetFontSize(0);
    m_Corps.SetStyle(7);
    const CString titles[] = {"軍団名", ReplaceWordBushou("武将数"), "資金", ReplaceWordShiro("所領城数"),
                              ReplaceWordKokudaka("所領石高"), "行動指示", "担当国"};
    const int widths[] = {140, 50, 70, 70, 90, 70, 270};
    const int types[] = {2, 0, 0, 0, 2, 2, 2};
    for (int i = 0; i < 7; ++i)
        m_Corps.SetColumn(i, types[i], widths[i], titles[i], 0);
    struct Place {
        CCellCtrl* grid;
        int place, id;
    };
    // The grids get their columns before their windows exist; the ids given here are the ones
    // OnNotify compares with idFrom.
    for (const Place& p : {Place{&m_Upper, IDC_UPPER_PLACE, IDC_UPPER}, Place{&m_Corps, IDC_CORPS_PLACE, IDC_CORPS},
                           Place{&m_Lower, IDC_LOWER_PLACE, IDC_LOWER}}) {
        p.grid->CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                         TakePlaceholder(*this, p.place), this, p.id);
    }
    // The fills come after the buttons are created, because Enable uses the result of GetDlgItem
    // without a null check. FillCorps runs before FillLower since it clears m_Gundan, on which the
    // lower list depends.
    FillUpper();
    FillCorps();
    FillLower();
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

// Lists the generals who have no corps and whose topmost clan is the player's, so generals of
// clans under the player are included. The test for daimyou >= 0 comes first and keeps free
// generals out of GetTopDaimyou.
void CCorpsFormDlg::FillUpper()
{
    m_Upper.DeleteAllLine();
    for (int i = 0; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou >= 0 && GetTopDaimyou(g_bushou[i].daimyou) == g_playerDaimyou &&
            g_bushou[i].gundan < 0)
            AddGeneralLine(m_Upper, i, false);
    m_Upper.SortItems(&CompareLines, kSortKeys[m_UpperSort]);
    ShowFilledLines(m_Upper);
    // The lines are new, so no general counts as chosen and the two buttons that need one are
    // switched off.
    m_UpperBushou = -1;
    Enable(IDC_APPOINT, false);
    Enable(IDC_JOIN, false);
}

// Lists the corps in the order of the g_gundan table, skipping slots without a leader and corps of
// other clans. The line data is the corps index, which differs from the line number as soon as a
// slot is skipped.
void CCorpsFormDlg::FillCorps()
{
    m_Corps.DeleteAllLine();
    for (int k = 0; k < GUNDAN_MAX; ++k) {
        const CGundan& c = g_gundan[k];
        if (c.gundanchou < 0 || c.daimyou != g_playerDaimyou)
            continue;
        const CorpsSummary sum = SummarizeCorps(k);
        const int line = m_Corps.GetLineSize();
        m_Corps.InsertLine(line, 0);
        m_Corps.SetLineData(line, k);
        CString text;
        text.Format("%s 軍団", c.gundanchou < g_bushouCount ? g_bushou[c.gundanchou].name : "");
        m_Corps.SetLineItem(line, 0, text);
        m_Corps.SetLineItem(line, 1, static_cast<double>(sum.generals));
        m_Corps.SetLineItem(line, 2, static_cast<double>(c.shikin));
        m_Corps.SetLineItem(line, 3, static_cast<double>(sum.castles));
        m_Corps.SetLineItem(line, 4, sum.koku);
        m_Corps.SetLineItem(line, 5, GundanPolicyName(c.policy));
        m_Corps.SetLineItem(line, 6, sum.targets);
    }
    ShowFilledLines(m_Corps);
    // This also drops the selected corps; Join and ReturnToHead put it back after the call.
    m_Gundan = -1;
    m_GundanLine = -1;
}

// Shows the generals of m_Gundan, or an empty grid with a general label when no corps is selected.
// A selected corps must have a leader, since his name is read for the label.
void CCorpsFormDlg::FillLower()
{
    m_Lower.DeleteAllLine();
    if (m_Gundan >= 0) {
        for (int i = 0; i < g_bushouCount; ++i)
            if (g_bushou[i].daimyou >= 0 && GetTopDaimyou(g_bushou[i].daimyou) == g_playerDaimyou &&
                g_bushou[i].gundan == m_Gundan)
                AddGeneralLine(m_Lower, i, true);
        m_Lower.SortItems(&CompareLines, kSortKeys[m_LowerSort]);
    }
    ShowFilledLines(m_Lower);
    CString label;
    if (m_Gundan >= 0)
        label.Format(ReplaceWordBushou("%s 軍団武将"), g_bushou[g_gundan[m_Gundan].gundanchou].name);
    else
        label = ReplaceWordBushou("軍団武将");
    SetDlgItemText(IDC_LOWER_LABEL, label);
    m_LowerBushou = -1;
    Enable(IDC_RETURN, false);
}

// The grid allows several selected lines, and m_UpperBushou holds just the first of them. The
// count is therefore checked before anything is done, so that one of several is not appointed by
// chance.
void CCorpsFormDlg::Appoint()
{
    if (SelectedCount(m_Upper) > 1) {
        ZoMsgBox("一人ずつ指定してください");
        return;
    }
    if (m_UpperBushou < 0)
        return;
    const CString refusal = AppointGundanchou(m_UpperBushou);
    if (!refusal.IsEmpty())
        ZoMsgBox(refusal);
    FillUpper();
    FillCorps();
}

void CCorpsFormDlg::Join()
{
    if (m_UpperBushou < 0)
        return;
    if (m_Corps.GetLineSize() == 0) {
        ZoMsgBox("軍団が作成されていません");
        return;
    }
    if (m_Gundan < 0) {
        ZoMsgBox("先に軍団を指定しておいてください");
        return;
    }
    // The selected lines are joined one by one; a refusal is shown and the loop goes on with the
    // next. The grid must not be refilled inside the loop, as that would lose the selection being
    // read.
    for (int i = 0; i < m_Upper.GetLineSize(); ++i) {
        if (!m_Upper.GetSelectStat(i))
            continue;
        const CString refusal = JoinGundan(m_Gundan, m_Upper.GetLineData(i));
        if (!refusal.IsEmpty())
            ZoMsgBox(refusal);
    }
    // FillCorps clears both members, so they are saved and restored before FillLower reads
    // m_Gundan. The old line number still fits because the corps are listed by index and joining
    // adds no corps to the list.
    const int k = m_Gundan, line = m_GundanLine;
    FillUpper();
    FillCorps();
    m_Gundan = k;
    m_GundanLine = line;
    FillLower();
}

// Returning ordinary generals merely clears their corps. If the leader is among the selected, the
// whole corps is dissolved instead, after a question; on Cancel nobody is moved, not even the
// others selected with him.
void CCorpsFormDlg::ReturnToHead()
{
    if (m_Gundan < 0 || m_LowerBushou < 0)
        return;
    const int leader = g_gundan[m_Gundan].gundanchou;
    bool leaderSelected = false;
    for (int i = 0; i < m_Lower.GetLineSize(); ++i)
        leaderSelected = leaderSelected || (m_Lower.GetSelectStat(i) && m_Lower.GetLineData(i) == leader);
    // After a dissolution both become -1, so the last FillLower shows an empty list; otherwise the
    // same corps stays selected.
    int k = m_Gundan, line = m_GundanLine;
    if (!leaderSelected) {
        for (int i = 0; i < m_Lower.GetLineSize(); ++i)
            if (m_Lower.GetSelectStat(i))
                g_bushou[m_Lower.GetLineData(i)].gundan = -1;
    } else {
        const CString question = ReplaceWordShiro(ReplaceWordDaimyouke(
            "軍団を解体します\n\n（軍団資金は大名家資金に統合されます）\n（軍団所領の城は大名直轄に戻されます）"));
        if (ZoMsgBoxOkCancel(question, false) == IDOK) {
            DissolveGundan(m_Gundan);
            k = -1;
            line = -1;
        }
    }
    FillUpper();
    FillCorps();
    m_Gundan = k;
    m_GundanLine = line;
    FillLower();
}

// Selects the whole grid if at least one line is unselected, else clears it. With 3 of 5 lines
// selected the first press selects all 5 and the next clears them. An empty grid has no unselected
// line and ends with its buttons disabled.
void CCorpsFormDlg::ToggleAll(CCellCtrl& grid, bool upper)
{
    const int n = grid.GetLineSize();
    bool anyUnselected = false;
    for (int i = 0; i < n; ++i)
        anyUnselected = anyUnselected || !grid.GetSelectStat(i);
    for (int i = 0; i < n; ++i)
        grid.MultiLineSelect(i, anyUnselected);
    const int first = anyUnselected && n > 0 ? grid.GetLineData(0) : -1;
    if (upper) {
        m_UpperBushou = first;
        // A leader is appointed singly, so selecting all enables this button just for a grid of
        // one line, while joining works for any number.
        Enable(IDC_APPOINT, anyUnselected && n == 1);
        Enable(IDC_JOIN, anyUnselected && n > 0);
    } else {
        m_LowerBushou = first;
        Enable(IDC_RETURN, anyUnselected && n > 0);
    }
}

BOOL CCorpsFormDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_APPOINT: Appoint(); return TRUE;
        case IDC_JOIN: Join(); return TRUE;
        case IDC_RETURN: ReturnToHead(); return TRUE;
        case IDC_UPPER_ALL: ToggleAll(m_Upper, true); return TRUE;
        case IDC_LOWER_ALL: ToggleAll(m_Lower, false); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCorpsFormDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    *pResult = 0;
    if (hdr->idFrom == IDC_UPPER || hdr->idFrom == IDC_LOWER) {
        const bool upper = hdr->idFrom == IDC_UPPER;
        CCellCtrl& grid = upper ? m_Upper : m_Lower;
        if (hdr->code == 5) {  // the selected lines changed
            // The first selected line stands for the whole selection here; Join and ReturnToHead
            // go through the grid again for the rest.
            const int first = FirstSelected(grid);
            const int g = first >= 0 ? grid.GetLineData(first) : -1;
            if (upper) {
                m_UpperBushou = g;
                Enable(IDC_APPOINT, g >= 0);
                Enable(IDC_JOIN, g >= 0);
            } else {
                m_LowerBushou = g;
                Enable(IDC_RETURN, g >= 0);
            }
            return TRUE;
        }
        if (hdr->code == 6) {  // a column title
            const int column = reinterpret_cast<const NM_CELLCTRL_TITLE*>(lParam)->column;
            // The range check guards kSortKeys. The column is remembered so that the next
            // FillUpper or FillLower sorts the same way.
            if (column >= 0 && column < 14) {
                (upper ? m_UpperSort : m_LowerSort) = column;
                grid.SortItems(&CompareLines, kSortKeys[column]);
            }
            return TRUE;
        }
    }
    if (hdr->idFrom == IDC_CORPS && hdr->code == 1) {
        const int line = reinterpret_cast<const NM_CELLCTRL*>(lParam)->line;
        // A click outside the lines deselects the corps, and FillLower then empties the lower
        // grid.
        if (line >= 0 && line < m_Corps.GetLineSize()) {
            m_Gundan = m_Corps.GetLineData(line);
            m_GundanLine = line;
        } else {
            m_Gundan = -1;
            m_GundanLine = -1;
        }
        Enable(IDC_JOIN, m_UpperBushou >= 0);
        FillLower();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
