/*
 * Shows the rows built by GeneralRows.cpp in two list controls. Every item carries its general's
 * number as item data, so sorting and opening a text keep working whatever order the rows are in.
 * Header clicks go through SortBy to CompareBushou, while row clicks and Enter meet in
 * ShowBushouText. The check box rebuilds the upper list only; the lower one is filled once at the
 * start.
 */
#include "GeneralListDlg.h"

#include "ClanTotals.h"
#include "DataExchange.h"
#include "GameHelp.h"
#include "GeneralRows.h"
#include "ListCompare.h"
#include "ShellDlgUtil.h"
#include "WordAssign.h"
#include "World.h"

namespace {

// SortItems hands over the item data of two rows, here the generals' numbers, with the sort key as
// the third value.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM key)
{
    return CompareBushou(a, b, key);
}

void Fill(CListCtrl& list, const std::vector<GeneralRow>& rows)
{
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i)
        SetListRow(list, static_cast<int>(i), rows[i].texts, rows[i].icon, static_cast<DWORD_PTR>(rows[i].bushou));
    // Selects and focuses the first row so that Enter has a general to act on; an empty list has
    // no row 0 to select.
    if (!rows.empty()) {
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void SortBy(CListCtrl& list, bool lower, NMHDR* nm)
{
    // The same column index means different things in the two lists, so `lower` picks the key
    // table. Age is column 5 above and column 3 below, and both give key 2. Key 0 is valid; a
    // negative one leaves the order alone.
    const int key = GeneralSortKey(lower, reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem);
    if (key >= 0)
        list.SortItems(CompareRows, static_cast<DWORD_PTR>(key));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGeneralListDlg, CDialog)
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_WITH_VASSALS, OnWithVassals)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, OnColumnClick)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_HELD, OnHeldColumnClick)
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
    ON_NOTIFY(NM_CLICK, IDC_HELD, OnHeldClick)
END_MESSAGE_MAP()

CGeneralListDlg::CGeneralListDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CGeneralListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_WITH_VASSALS, m_WithVassals);
}

BOOL CGeneralListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_HeldList.SubclassDlgItem(IDC_HELD, this);
    SetWindowText(ReplaceWordBushou("武将一覧"));
    SetDlgItemText(IDC_WITH_VASSALS, ReplaceWordBushou(ReplaceWordDaimyouke("臣従大名家の武将も表示")));
    CString title;
    // The range test also covers the default of -1, which would otherwise index before the table;
    // the title then has no clan name.
    title.Format(ReplaceWordBushou("%s 武将一覧"),
                 m_Daimyou >= 0 && m_Daimyou < DAIMYOU_MAX ? g_daimyou[m_Daimyou].name : "");
    SetDlgItemText(IDC_TITLE, title);

    const CString upper[GENERAL_UPPER_COLUMNS] = {
        "名前", "国", ReplaceWordShiro("城"), "所属", "地位", "年齢", ReplaceWordKibahei("騎馬兵"),
        ReplaceWordAshigaruhei("足軽兵"), ReplaceWordTeppou("鉄砲"), "武", "政", "智", "野統", "水統"};
    const int upperWidths[GENERAL_UPPER_COLUMNS] = {100, 70, 80, 80, 100, 37, 50, 50, 37, 26, 26, 26, 37, 37};
    const char* const lower[GENERAL_LOWER_COLUMNS] = {"名前", "身分", "所属", "年齢", "武勇",
                                                      "政治", "智謀", "野戦統率", "水軍統率"};
    const int lowerWidths[GENERAL_LOWER_COLUMNS] = {120, 80, 80, 45, 37, 37, 37, 65, 65};
    for (CListCtrl* list : {&m_List, &m_HeldList}) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        if (m_pImageList) {
            // Without this style each list would destroy the image list along with itself, and the
            // main dialog still needs it.
            list->ModifyStyle(0, LVS_SHAREIMAGELISTS);  // lent by the main dialog
            list->SetImageList(m_pImageList, LVSIL_SMALL);
        }
    }
    // The first five columns hold words and align left; from the age on they hold figures and
    // align right. In the lower list the figures start at column 3.
    for (int c = 0; c < GENERAL_UPPER_COLUMNS; ++c)
        m_List.InsertColumn(c, upper[c], c < 5 ? LVCFMT_LEFT : LVCFMT_RIGHT, upperWidths[c]);
    for (int c = 0; c < GENERAL_LOWER_COLUMNS; ++c)
        m_HeldList.InsertColumn(c, lower[c], c < 3 ? LVCFMT_LEFT : LVCFMT_RIGHT, lowerWidths[c]);
    // The columns must be in place before the rows, whose further texts are stored per column.
    FillUpper();
    Fill(m_HeldList, BuildHeldGeneralRows(m_Daimyou));
    return TRUE;
}

void CGeneralListDlg::FillUpper()
{
    Fill(m_List, BuildGeneralRows(m_Daimyou, m_WithVassals != 0));
}

void CGeneralListDlg::OnWithVassals()
{
    // Copies the check box into m_WithVassals, which FillUpper reads; without it the list would be
    // rebuilt with the old setting.
    UpdateData(TRUE);
    FillUpper();
    // A refill brings the rows back in table order, so they are sorted again by key 0, the name
    // column's key. A column order picked earlier is lost.
    m_List.SortItems(CompareRows, 0);
}

void CGeneralListDlg::OnColumnClick(NMHDR* nm, LRESULT* result)
{
    *result = 0;
    SortBy(m_List, false, nm);
}

void CGeneralListDlg::OnHeldColumnClick(NMHDR* nm, LRESULT* result)
{
    *result = 0;
    SortBy(m_HeldList, true, nm);
}

void CGeneralListDlg::ShowBushouText(CListCtrl& list)
{
    const int row = SelectedListRow(list);
    if (row < 0)
        return;
    const int b = static_cast<int>(list.GetItemData(row));
    CString text;
    // A general without a scenario text opens no window.
    if (!BushouMessage(b, &text))
        return;
    OpenBushouText(b, text);
}

void CGeneralListDlg::OpenBushouText(int bushou, const CString& text)
{
    ShowScenarioText(this, ReplaceWordBushou("武将解説"), g_bushou[bushou].name, text);
}

void CGeneralListDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowBushouText(m_List);
}

void CGeneralListDlg::OnHeldClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowBushouText(m_HeldList);
}

BOOL CGeneralListDlg::PreTranslateMessage(MSG* msg)
{
    // Caught ahead of the dialog's own key handling, where Enter would press the default button.
    // The key is swallowed wherever the focus is, so it does nothing outside the two lists.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        if (focus == m_List.m_hWnd)
            ShowBushouText(m_List);
        else if (focus == m_HeldList.m_hWnd)
            ShowBushouText(m_HeldList);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

BOOL CGeneralListDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
