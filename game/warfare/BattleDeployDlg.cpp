#include "BattleDeployDlg.h"

#include "BattleScreenWin.h"
#include "BattleUnit.h"
#include "BushouRows.h"
#include "CellNotify.h"
#include "ListCompare.h"
#include "WordAssign.h"
#include "World.h"

namespace {

int CompareLines(int a, int b, int key)
{
    return CompareBushou(a, b, key);
}

// The clan number is checked before it is used as an index, so a general whose daimyou names no
// clan is simply not a head.
bool IsHead(int g)
{
    const CBushou& b = g_bushou[g];
    return b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].toushu == g;
}

bool OfVassalClan(int g)
{
    const CBushou& b = g_bushou[g];
    return b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].type == DAIMYOU_SHINJUU;
}

}  // namespace

CBattleDeployDlg::CBattleDeployDlg(GameDeployment& deployment, CWnd* pParent)
    : CHelpDialog(IDD, pParent), m_Deployment(deployment)
{
}

CBattleDeployDlg::~CBattleDeployDlg() = default;

BOOL CBattleDeployDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int ids[4] = {IDOK, IDC_VANGUARD, IDC_SECOND, IDC_HEADQUARTERS};
    for (int i = 0; i < 4; ++i)
        m_Buttons[i].SubclassDlgItem(ids[i], this);
    SetDlgItemText(1352, ReplaceWordBushou("未配備武将"));
    SetDlgItemText(1093, ReplaceWordBushou("武将を各陣に振り分けてください"));
    SetDlgItemText(IDC_HEADING, m_Deployment.texts[0].c_str());
    // Texts 1 to 8 go to the controls 1103 to 1110.
    for (int i = 1; i < 9; ++i)
        SetDlgItemText(1102 + i, m_Deployment.texts[i].c_str());
    const CString titles[7] = {"名前", "地位", ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"),
                               ReplaceWordTeppou("鉄砲数"), "武勇", "野戦統率"};
    const int widths[7] = {92, 37, 48, 48, 48, 37, 60};
    for (int g = 0; g < 4; ++g) {
        m_Grids[g].SetSeparater(0);
        m_Grids[g].SetFontSize(0);
        m_Grids[g].SetStyle(g == 0 ? 133 : 6);
        for (int c = 0; c < 7; ++c)
            m_Grids[g].SetColumn(c, c < 2 ? 2 : 0, widths[c], titles[c], 0);
        const DWORD style = WS_CHILD | WS_VISIBLE | (g == 0 ? WS_TABSTOP | WS_GROUP : 0);
        m_Grids[g].CreateEx(WS_EX_CLIENTEDGE, nullptr, "", style, TakePlaceholder(*this, IDC_PLACE0 + g), this,
                            IDC_GRID0 + g);
    }
    // Drops an earlier placement, so every unit is handed out afresh.
    for (std::vector<int>& line : m_Deployment.lines)
        line.clear();
    for (int g : m_Deployment.units) {
        // The first head of a clan that is not a vassal takes the headquarters by itself. Any
        // further head, and a vassal's head, waits in grid 0; with no such head the player has to
        // choose.
        if (m_Deployment.lines[2].empty() && IsHead(g) && !OfVassalClan(g))
            m_Deployment.lines[2].push_back(g);
        else
            AddRow(m_Grids[0], g, false);
    }
    // A negative castle number means that no garrison takes part.
    if (m_Deployment.garrisonShiro >= 0)
        AddRow(m_Grids[0], BATTLE_GARRISON_BIT | m_Deployment.garrisonShiro, false);
    // Nothing is selected yet, so all three place buttons start disabled. Refresh then shows a
    // head placed above and sets the OK button.
    UpdateButtons();
    Refresh();
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    return TRUE;
}

void CBattleDeployDlg::AddRow(CCellCtrl& grid, int entry, bool placed)
{
    const int line = grid.GetLineSize();
    grid.InsertLine(line, 0);
    // The entry travels with its row, so a row can still be identified after sorting or deleting.
    grid.SetLineData(line, entry);
    // Handled first and left by return, because a garrison entry is no index into g_bushou. The
    // general's columns get fixed values, and the soldiers come from the castle.
    if (entry & BATTLE_GARRISON_BIT) {
        const int shiro = entry & 0x7FFF;
        CString name;
        name.Format("%s守備兵", g_shiroInit[shiro].name);
        grid.SetLineItem(line, 0, name);
        grid.SetLineItem(line, 1, "");
        grid.SetLineItem(line, 2, 0.0);
        grid.SetLineItem(line, 3, static_cast<double>(g_shiro[shiro].shubihei * g_heiUnit));
        grid.SetLineItem(line, 4, 0.0);
        grid.SetLineItem(line, 5, 3.0);
        grid.SetLineItem(line, 6, 0.0);
        return;
    }
    const CBushou& b = g_bushou[entry];
    grid.SetLineItem(line, 0, b.name);
    const char* rank = "";
    // Placed rows mark only a clan head; waiting rows show whether a vassal clan's general is a
    // guest or not.
    if (placed)
        rank = IsHead(entry) ? "当主" : "";
    else if (OfVassalClan(entry))
        rank = b.status == BUSHOU_GUEST ? "客将" : "臣従";
    grid.SetLineItem(line, 1, rank);
    // Troops are stored in units of g_heiUnit: 80 with a unit of 10 shows as 800.
    grid.SetLineItem(line, 2, static_cast<double>(b.kibahei * g_heiUnit));
    grid.SetLineItem(line, 3, static_cast<double>(b.ashigaruhei * g_heiUnit));
    grid.SetLineItem(line, 4, static_cast<double>(b.teppou * g_heiUnit));
    grid.SetLineItem(line, 5, static_cast<double>(b.buyuu));
    grid.SetLineItem(line, 6, static_cast<double>(b.yasenTousotsu));
}

// Rebuilds the three placed grids from the lines, so callers change m_Deployment first and then
// call this. Grid 0 is not rebuilt; its rows must already be deleted.
void CBattleDeployDlg::Refresh()
{
    for (int l = 0; l < 3; ++l) {
        CCellCtrl& grid = m_Grids[l + 1];
        grid.DeleteAllLine();
        for (int entry : m_Deployment.lines[l])
            AddRow(grid, entry, true);
        grid.Invalidate();
    }
    EnableControl(this, IDOK, m_Grids[0].GetLineSize() == 0);
}

// Gives row numbers of grid 0 in rising order, not entries. They hold only until a row is deleted
// or the grid is sorted.
std::vector<int> CBattleDeployDlg::SelectedLines() const
{
    std::vector<int> lines;
    CCellCtrl& grid = const_cast<CCellCtrl&>(m_Grids[0]);
    for (int i = 0; i < grid.GetLineSize(); ++i) {
        if (grid.GetSelectStat(i))
            lines.push_back(i);
    }
    return lines;
}

void CBattleDeployDlg::UpdateButtons()
{
    const bool any = !SelectedLines().empty();
    const bool filled = !m_Deployment.lines[2].empty();
    EnableControl(this, IDC_VANGUARD, any && filled);
    EnableControl(this, IDC_SECOND, any && filled);
    EnableControl(this, IDC_HEADQUARTERS, any && !filled);
}

void CBattleDeployDlg::PlaceInLine(int line)
{
    if (m_Deployment.lines[2].empty())
        return;  // the headquarters first
    const std::vector<int> selected = SelectedLines();
    for (int row : selected) {
        if (m_Deployment.lines[line].size() < 20)
            m_Deployment.lines[line].push_back(m_Grids[0].GetLineData(row));
    }
    // Deleting from the bottom keeps the remaining numbers right. With rows 1 and 3, removing 1
    // first would turn row 3 into row 2.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        m_Grids[0].DeleteLine(*it);
    m_Grids[0].Invalidate();
    Refresh();
    // The selected rows are gone, so the buttons stay off until the next selection.
    for (int id : {IDC_VANGUARD, IDC_SECOND, IDC_HEADQUARTERS})
        EnableControl(this, id, false);
}

void CBattleDeployDlg::PlaceInHeadquarters()
{
    if (!m_Deployment.lines[2].empty())
        return;
    const std::vector<int> selected = SelectedLines();
    if (selected.empty())
        return;
    // The selection is kept, so the player can reduce it and try again.
    if (selected.size() > 1) {
        GameUi().Notice(ReplaceWordBushou("本陣（大将）は１武将しか配置できません"));
        return;
    }
    // Read before the row is deleted, as the row number then belongs to another unit.
    const int entry = m_Grids[0].GetLineData(selected[0]);
    // The garrison bit is tested first because OfVassalClan uses the entry as an index. Garrisons,
    // guests and generals of other clans pass without a question; any answer but OK leaves
    // everything as it was.
    if (!(entry & BATTLE_GARRISON_BIT) && OfVassalClan(entry) && g_bushou[entry].status != BUSHOU_GUEST) {
        const CString question = ReplaceWordBushou(
            "臣従武将（客将以外）を総大将にする場合は野戦統率値による采配効果が得られませんがよろしいですか？");
        if (GameUi().AskOkCancel(question, false) != IDOK)
            return;
    }
    m_Deployment.lines[2].push_back(entry);
    m_Grids[0].DeleteLine(selected[0]);
    m_Grids[0].Invalidate();
    Refresh();
    for (int id : {IDC_VANGUARD, IDC_SECOND, IDC_HEADQUARTERS})
        EnableControl(this, id, false);
}

void CBattleDeployDlg::OnOK()
{
    if (m_Grids[0].GetLineSize() == 0)
        CDialog::OnOK();
}

// Cancel does not undo anything: it is refused while units wait, and afterwards the lines keep
// what was placed.
void CBattleDeployDlg::OnCancel()
{
    if (m_Grids[0].GetLineSize() == 0)
        CDialog::OnCancel();
}

BOOL CBattleDeployDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_VANGUARD: PlaceInLine(0); return TRUE;
        case IDC_SECOND: PlaceInLine(1); return TRUE;
        case IDC_HEADQUARTERS: PlaceInHeadquarters(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CBattleDeployDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Code 5 from grid 0 brings the place buttons in step with the selection.
    if (hdr->idFrom == IDC_GRID0 && hdr->code == 5) {
        UpdateButtons();
        *pResult = 0;
        return TRUE;
    }
    if (hdr->idFrom == IDC_GRID0 && hdr->code == 6) {
        // Sort key for each clicked column title; -1 marks the rank column, which does not sort.
        // Column 6, for example, sorts by key 11.
        static const int kKeys[7] = {0, -1, 3, 4, 5, 6, 11};
        const int column = reinterpret_cast<const NM_CELLCTRL_TITLE*>(lParam)->column;
        if (column >= 0 && column < 7 && kKeys[column] >= 0)
            m_Grids[0].SortItems(&CompareLines, kKeys[column]);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
