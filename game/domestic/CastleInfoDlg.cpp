/*
 * Runs the castle board dialog. OnInitDialog reads the world tables once, draws the boards and
 * fills the four lists; the handlers afterwards only open descriptions, sort a general list or
 * call the clan hook, and none of them refills the board. The caller must set m_Shiro to a valid
 * castle, and the icon list and hook if wanted, before the dialog opens. The general lists carry
 * each general's index as item data, which both sorting and the description lookup depend on.
 */
#include "CastleInfoDlg.h"

#include "CastleBoard.h"
#include "DomesticLists.h"
#include "ListCompare.h"
#include "MessageDlg.h"
#include "ProvinceMapView.h"
#include "RecruitSelectDlg.h"
#include "ScenarioPicture.h"
#include "ScenarioTables.h"
#include "WarshipPlan.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>

namespace {

// The list columns' sort keys (the "行動" column does not sort).
const int kSortKeys[12] = {0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

// Writes the word on an icon: black one pixel lower, then white.
void LabelIcon(ZoBmp::CControlBmp& icon, const CString& word, CFont* font)
{
    if (!icon.GetHbmp())
        return;
    // Top and bottom both move down by one, so the centred word keeps its shape and lands one
    // pixel lower. The white pass must come second to lie on top of the black one.
    RECT r = {0, 1, icon.GetWidth(), icon.GetHeight() + 1};
    icon.DrawTextA(word, &r, RGB(0, 0, 0), font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    r = {0, 0, icon.GetWidth(), icon.GetHeight()};
    icon.DrawTextA(word, &r, RGB(255, 255, 255), font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The window's members are filled before DoModal, which returns only when the window has been
// closed.
void ShowDescription(const CString& caption, const char* name, const CString& text)
{
    CMessageDlg dlg(nullptr);
    dlg.m_Caption = caption;
    dlg.m_Heading = name;
    dlg.m_Text = text;
    dlg.DoModal();
}

}  // namespace

// Only the three buttons are routed here; clicks in the general lists arrive through OnNotify.
BEGIN_MESSAGE_MAP(CCastleInfoDlg, CDialog)
    ON_BN_CLICKED(1198, OnDescription)
    ON_BN_CLICKED(1012, OnClanInfo)
    ON_BN_CLICKED(1036, OnMasterInfo)
END_MESSAGE_MAP()

CCastleInfoDlg::CCastleInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CCastleInfoDlg::~CCastleInfoDlg() = default;

// Inserts the columns, one row per valid general, and the two troop totals. It does not clear the
// list first, so it is meant to run once per list, after the control has been subclassed.
void CCastleInfoDlg::FillGenerals(CListCtrl& list, const int* bushou, int count, bool action, int kibaId,
                                  int ashigaruId)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (m_SmallImages) {
        // The icons belong to the program: the list must not destroy them.
        list.ModifyStyle(0, LVS_SHAREIMAGELISTS);
        ListView_SetImageList(list.m_hWnd, m_SmallImages, LVSIL_SMALL);
    }
    // The order is shared with the cell numbers below and with kSortKeys, so a new or moved column
    // must change all three. The action column stands last so that it can be dropped by stopping
    // at 12.
    const struct { CString title; int width; } columns[13] = {
        {"名前", 100}, {"所属", 80}, {"地位", 100}, {"年齢", 36}, {ReplaceWordKibahei("騎馬兵"), 48},
        {ReplaceWordAshigaruhei("足軽兵"), 48}, {ReplaceWordTeppou("鉄砲"), 36}, {"武", 24}, {"政", 24},
        {"智", 24}, {"野統", 36}, {"水統", 36}, {"行動", 36}};
    for (int c = 0; c < (action ? 13 : 12); ++c)
        list.InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
    long long kiba = 0, ashigaru = 0;
    for (int i = 0; i < count && i < SHIRO_BUSHOU_MAX; ++i) {
        const int id = bushou[i];
        // Skipped entries leave no gap: the row number comes from the list's own count, not from
        // i, and their troops stay out of the totals.
        if (id < 0 || id >= g_bushouCount)
            continue;
        const CBushou& b = g_bushou[id];
        // Image 1 marks a general who has a description, image 0 one who has none.
        const int item = list.InsertItem(list.GetItemCount(), b.name, BushouDescription(id).IsEmpty() ? 0 : 1);
        list.SetItemText(item, 1, b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX ? g_daimyou[b.daimyou].name : "");
        list.SetItemText(item, 2, BushouPositionText(id));
        list.SetItemText(item, 3, FormatBushouAge(b.birthYear, b.flags));
        // Troops and guns are stored in units of g_heiUnit and are scaled up for display; the five
        // abilities are shown as stored. The entries fill columns 4 to 11.
        const int values[8] = {b.kibahei * g_heiUnit, b.ashigaruhei * g_heiUnit, b.teppou * g_heiUnit, b.buyuu,
                               b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu};
        for (int c = 0; c < 8; ++c) {
            CString v;
            v.Format("%d", values[c]);
            list.SetItemText(item, 4 + c, v);
        }
        if (action)
            list.SetItemText(item, 12, BushouActionText(id));
        // Sorting moves rows, so a row number cannot identify a general; SortItems also hands this
        // value to the compare function.
        list.SetItemData(item, id);
        // The 1LL factor makes the product 64 bits wide before it is added to the total.
        kiba += 1LL * b.kibahei * g_heiUnit;
        ashigaru += 1LL * b.ashigaruhei * g_heiUnit;
    }
    // Selecting the first row lets Return open a description as soon as the list has the focus,
    // without a click first.
    if (list.GetItemCount() > 0)
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CString v;
    v.Format("%lld", kiba);
    SetDlgItemText(kibaId, v);
    v.Format("%lld", ashigaru);
    SetDlgItemText(ashigaruId, v);
}

// Fills one ship list and its total, from rows summed per clan or, for the blockade, one row per
// entry.
void CCastleInfoDlg::FillShips(CListCtrl& list, bool blockade, int totalId)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "所属", LVCFMT_LEFT, 75);
    list.InsertColumn(1, ReplaceWordGunsen("軍船数"), LVCFMT_LEFT, 50);
    const std::vector<GUNSEN_ROW> rows = blockade ? BlockadeGunsenRows(m_Shiro) : StationedGunsenRows(m_Shiro);
    long long total = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int d = rows[i].daimyou;
        // A row whose clan is out of range stays in the list with a blank name, and its ships
        // still count in the total.
        const int item = list.InsertItem(static_cast<int>(i), d >= 0 && d < DAIMYOU_MAX ? g_daimyou[d].name : "");
        CString v;
        v.Format("%d", rows[i].ships);
        list.SetItemText(item, 1, v);
        total += rows[i].ships;
    }
    CString v;
    v.Format(blockade ? "総数 %lld" : "総数  %lld", total);
    SetDlgItemText(totalId, v);
    if (blockade && rows.empty())
        list.EnableWindow(FALSE);
}

// The order of the steps matters: the base call comes first, fonts exist before the boards that
// use them, boards before anything is drawn on them, and each list is subclassed before it is
// filled.
BOOL CCastleInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[4] = {IDOK, 1012, 1036, 1198};
    // The four ids match the four elements of m_Buttons.
    SubclassButtons(this, m_Buttons, buttons);
    const CShiro& s = g_shiro[m_Shiro];
    const SHIRO_INIT& init = g_shiroInit[m_Shiro];
    SetWindowText(ReplaceWordShiro("城情報"));
    SetDlgItemText(1012, ReplaceWordDaimyouke("大名家情報"));
    for (int id : {1338, 1340})
        SetDlgItemText(id, ReplaceWordKibahei("総騎馬兵"));
    for (int id : {1339, 1341})
        SetDlgItemText(id, ReplaceWordAshigaruhei("総足軽兵"));
    SetDlgItemText(1198, ReplaceWordShiro("城解説"));
    // The title contains both replaceable words, so the replacements are nested.
    SetDlgItemText(1350, ReplaceWordBushou(ReplaceWordShiro("城内武将")));
    SetDlgItemText(1351, ReplaceWordBushou("包囲武将"));
    SetDlgItemText(1333, ReplaceWordSuiro(ReplaceWordGunsen("水路封鎖軍船")));
    for (int id : {1012, 1036})
        GetDlgItem(id)->EnableWindow(m_OpenClanInfo != nullptr);
    GetDlgItem(1198)->EnableWindow(!ShiroDescription(m_Shiro).IsEmpty());

    // The fonts are members because the boards created next are handed pointers to them.
    m_SmallFont.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    m_LargeFont.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    CreateBoardInPlace(this, m_NameBoard, IDC_NAME, &m_LargeFont, false);
    CreateBoardInPlace(this, m_InfoBoard, IDC_INFO, &m_SmallFont, true);
    CreateBoardInPlace(this, m_SiegeBoard, IDC_SIEGE, &m_SmallFont, true);
    CreateBoardInPlace(this, m_ProvisionsBoard, IDC_PROVISIONS, &m_SmallFont, true);

    RECT r = {0, 0, m_NameBoard.m_Width, m_NameBoard.m_Height};
    m_NameBoard.DrawText(init.name, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Six edges bound five cells: cell c runs from columns[c] to columns[c + 1]. The last edge
    // lies far to the right, so the fifth cell is not cut short. Row 0 covers y 4 to 20 and row 1
    // covers 26 to 42.
    const int columns[6] = {10, 150, 370, 530, 650, 10000};
    for (int row = 0; row < 2; ++row) {
        const std::vector<CString> cells = CastleInfoRow(m_Shiro, row);
        for (int c = 0; c < 5; ++c) {
            RECT cell = {columns[c], 4 + row * 22, columns[c + 1], 20 + row * 22};
            m_InfoBoard.DrawText(cells[c], &cell, DT_LEFT | DT_SINGLELINE);
        }
    }
    const std::vector<SIEGE_LAYER> layers = SiegeLayers(m_Shiro);
    // Ten bands match the cap in SiegeLayers. All of them get the striped background, and those
    // beyond the castle's layers stay without text. Band 2, for example, covers y 29 to 43.
    for (int band = 0; band < 10; ++band) {
        RECT b = {1, 1 + band * 14, m_SiegeBoard.m_Width - 1, 15 + band * 14};
        m_SiegeBoard.FillSolidRect(&b, band % 2 ? RGB(235, 235, 235) : RGB(245, 245, 245));
        if (band < static_cast<int>(layers.size())) {
            RECT word = {6, b.top, m_SiegeBoard.m_Width / 2, b.bottom};
            RECT value = {m_SiegeBoard.m_Width / 2, b.top, m_SiegeBoard.m_Width - 6, b.bottom};
            m_SiegeBoard.DrawText(layers[band].word, &word, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            m_SiegeBoard.DrawText(layers[band].text, &value, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    // Drawn after the information cells because the icons go onto the same board.
    DrawIcons();
    RECT p = {6, 0, m_ProvisionsBoard.m_Width, m_ProvisionsBoard.m_Height};
    m_ProvisionsBoard.DrawText(CastleProvisionsText(m_Shiro), &p, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    m_Inside.SubclassDlgItem(IDC_INSIDE, this);
    m_Besiegers.SubclassDlgItem(IDC_BESIEGERS, this);
    FillGenerals(m_Inside, s.bushouList, s.bushouCount, ShowsActionColumn(m_Shiro, false), 1105, 1107);
    FillGenerals(m_Besiegers, s.houiBushouList, s.houiBushouCount, ShowsActionColumn(m_Shiro, true), 1106, 1108);
    // The besiegers' list has already been filled at this point; it is disabled when no general
    // besieges the castle or the besieging clan is out of range.
    if (s.houiBushouCount > 0 && s.houiDaimyou >= 0 && s.houiDaimyou < DAIMYOU_MAX)
        SetDlgItemText(IDC_BESIEGER_NAME, g_daimyou[s.houiDaimyou].name);
    else
        m_Besiegers.EnableWindow(FALSE);
    if (s.daimyou >= 0 && s.daimyou < DAIMYOU_MAX) {
        const CDaimyou& owner = g_daimyou[s.daimyou];
        SetDlgItemText(IDC_OWNER, owner.name);
        // The master's name and button are kept only for an owner of this type whose shuka is a
        // valid clan; for other owners both are hidden.
        if (owner.type == DAIMYOU_SHINJUU && owner.shuka >= 0 && owner.shuka < DAIMYOU_MAX) {
            CString master;
            master.Format("主家　%s", g_daimyou[owner.shuka].name);
            SetDlgItemText(IDC_MASTER, master);
        } else {
            GetDlgItem(IDC_MASTER)->ShowWindow(SW_HIDE);
            GetDlgItem(1036)->ShowWindow(SW_HIDE);
        }
    }
    CString building;
    building.Format("建造中 %d", WarshipsOrdered(m_Shiro));
    SetDlgItemText(1282, building);
    m_Gunsen.SubclassDlgItem(IDC_GUNSEN, this);
    m_Blockade.SubclassDlgItem(IDC_BLOCKADE, this);
    FillShips(m_Gunsen, false, 1280);
    FillShips(m_Blockade, true, 1281);
    // The ship controls were filled regardless of the castle; without a water route the lists,
    // totals, caption and icon are hidden together.
    if (!(init.flags & SHIRO_FLAG_WATER_ROUTE))
        for (int id : {static_cast<int>(IDC_GUNSEN), static_cast<int>(IDC_BLOCKADE), 1280, 1282, 1333, 1281, 1247})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    LoadShiroPicture(m_Picture, ShiroTypeOf(m_Shiro).picture);
    ShowPicture(m_hWnd, 1161, m_Picture);
    // The same flag guards the icon, so the picture is loaded only when its control is left
    // visible.
    if (init.flags & SHIRO_FLAG_WATER_ROUTE) {
        LoadScenarioPicture(m_GunsenIcon, PICTURE_GUNSEN, &CPictureStore::LoadGunsenSmall);
        LabelIcon(m_GunsenIcon, g_wordAssign[WORD_GUNSEN], &m_SmallFont);
        ShowPicture(m_hWnd, 1247, m_GunsenIcon);
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

// Places the icons from the right edge of the information board towards the left, so the board
// must already exist. With a board 700 wide and icons 40 wide, the first is drawn at x 656 and the
// second at 612, with a gap of 4 between them.
void CCastleInfoDlg::DrawIcons()
{
    const SHIRO_INIT& init = g_shiroInit[m_Shiro];
    int right = m_InfoBoard.m_Width - 4;
    auto place = [&](ZoBmp::CControlBmp& icon, int key, void (CPictureStore::*standard)(ZoBmp::CControlBmp&),
                     const CString& word) {
        LoadScenarioPicture(icon, key, standard);
        // Returning before right moves means that a picture that did not load takes no space, and
        // the next icon fills its place.
        if (!icon.GetHbmp())
            return;
        LabelIcon(icon, word, &m_SmallFont);
        right -= icon.GetWidth();
        m_InfoBoard.DrawBmp(icon.GetHbmp(), CPoint(right, 2));
        right -= 4;
    };
    // The port icon goes first and so stands rightmost; at a castle without a port the mine icon
    // takes that spot.
    if (init.flags & SHIRO_FLAG_PORT)
        place(m_KouekisenIcon, PICTURE_KOUEKISEN, &CPictureStore::LoadKouekisenSmall, g_wordAssign[WORD_KOUEKISEN]);
    if (init.maxKouzan > 0)
        place(m_KouzanIcon, PICTURE_KOUZAN, &CPictureStore::LoadKouzan, ReplaceWordKouzan("鉱山"));
}

// The owner is read from the table at the click and checked again, so a castle without a valid
// clan opens nothing.
void CCastleInfoDlg::OnClanInfo()
{
    const int owner = g_shiro[m_Shiro].daimyou;
    if (m_OpenClanInfo && owner >= 0 && owner < DAIMYOU_MAX)
        m_OpenClanInfo(this, owner);
}

// Checks only the range of shuka, not the owner's type; OnInitDialog hides the button for owners
// of other types.
void CCastleInfoDlg::OnMasterInfo()
{
    const int owner = g_shiro[m_Shiro].daimyou;
    if (!m_OpenClanInfo || owner < 0 || owner >= DAIMYOU_MAX)
        return;
    const int master = g_daimyou[owner].shuka;
    if (master >= 0 && master < DAIMYOU_MAX)
        m_OpenClanInfo(this, master);
}

void CCastleInfoDlg::OnDescription()
{
    const CString text = ShiroDescription(m_Shiro);
    if (!text.IsEmpty())
        ShowDescription(ReplaceWordShiro("城解説"), g_shiroInit[m_Shiro].name, text);
}

// The result tells PreTranslateMessage whether Return was used up: it is false when no row is
// selected or the general has no text, and no window opens then.
bool CCastleInfoDlg::ShowBushouDescription(CListCtrl& list)
{
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0)
        return false;
    const int bushou = static_cast<int>(list.GetItemData(item));
    const CString text = BushouDescription(bushou);
    if (text.IsEmpty())
        return false;
    ShowDescription(ReplaceWordBushou("武将解説"), g_bushou[bushou].name, text);
    return true;
}

// Handles clicks and header clicks of the two general lists; everything else, including the ship
// lists' notifications, goes on to CDialog.
BOOL CCastleInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    CListCtrl* list = hdr->idFrom == IDC_INSIDE ? &m_Inside : hdr->idFrom == IDC_BESIEGERS ? &m_Besiegers : nullptr;
    if (list && hdr->code == NM_CLICK) {
        // The result is ignored, since the click counts as handled whether or not a description
        // opened.
        ShowBushouDescription(*list);
        *pResult = 0;
        return TRUE;
    }
    if (list && hdr->code == LVN_COLUMNCLICK) {
        // NMLISTVIEW begins with the NMHDR, so the same lParam can be read as the larger
        // structure; for a header click iSubItem is the column.
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        // Column 10, for example, sorts by key 11. A click on the action column, 12, is swallowed
        // without sorting.
        if (column >= 0 && column < 12)
            list->SortItems(&CompareBushou, static_cast<DWORD_PTR>(kSortKeys[column]));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Catches Return before the dialog turns it into a press of the default button. It is consumed
// only when a general list has the focus and a description was shown; otherwise the key keeps its
// usual effect.
BOOL CCastleInfoDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CListCtrl* list = pMsg->hwnd == m_Inside.m_hWnd ? &m_Inside
                          : pMsg->hwnd == m_Besiegers.m_hWnd ? &m_Besiegers : nullptr;
        if (list && ShowBushouDescription(*list))
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
