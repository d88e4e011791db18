/*
 * Holds the control set-up and the general list that the domestic dialogs have in common.
 * InsertGeneralColumns, InsertGeneralRow and GeneralSortKey share one column order, so a change to
 * it must be made in all three. Each row carries its general's index as item data, which lets
 * callers find the general again after a sort.
 */
#include "DomesticLists.h"

#include "RecruitSelectDlg.h"
#include "WordAssign.h"
#include "World.h"

int NewlySelectedItem(LPARAM lParam, int listId)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The header is tested first because lParam points to an NMLISTVIEW only for list
    // notifications.
    if (static_cast<int>(hdr->idFrom) != listId || hdr->code != LVN_ITEMCHANGED)
        return -1;
    const NMLISTVIEW* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only the change from unselected to selected counts; focus changes and deselection give -1.
    const bool selected = (lv->uChanged & LVIF_STATE) && (lv->uNewState & LVIS_SELECTED) &&
                          !(lv->uOldState & LVIS_SELECTED);
    return selected ? lv->iItem : -1;
}

void SubclassRowList(CWnd* dlg, CListCtrl& list, int listId)
{
    list.SubclassDlgItem(listId, dlg);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

void SubclassCountSpin(CWnd* dlg, CSpinButtonCtrl& spin, int spinId, int countId)
{
    spin.SubclassDlgItem(spinId, dlg);
    spin.SetBuddy(dlg->GetDlgItem(countId));
    spin.SetRange32(0, 0);
}

void ShowMoneyLeft(CWnd* dlg, int id, long long money)
{
    CString text;
    text.Format("%lld", money);
    dlg->SetDlgItemText(id, text);
}

void CreateBoardInPlace(CWnd* dlg, CDisplayBoard& board, int placeholder, CFont* font, bool sink)
{
    RECT r = {};
    if (CWnd* place = dlg->GetDlgItem(placeholder)) {
        // The rectangle comes in screen coordinates, while the board, a child of the dialog, needs
        // client ones. Without the placeholder it stays empty.
        place->GetWindowRect(&r);
        dlg->ScreenToClient(&r);
        place->ShowWindow(SW_HIDE);
    }
    board.Create(r, dlg);
    board.SetFont(font);
    board.SetSinkMode(sink);
    board.ClearBoard();
}

int GeneralSortKey(int column)
{
    // Columns 0-8 by their own key, 野戦統率 11, 水軍統率 12, 城 9.
    static const int keys[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 9};
    return column >= 0 && column < 12 ? keys[column] : -1;
}

void InsertGeneralColumns(CListCtrl& list)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const struct { CString title; int width; } columns[12] = {
        {"名前", 110}, {"地位", 45}, {"年齢", 45}, {ReplaceWordKibahei("騎馬兵"), 62},
        {ReplaceWordAshigaruhei("足軽兵"), 62}, {ReplaceWordTeppou("鉄砲数"), 62}, {"武勇", 45}, {"政治", 45},
        {"智謀", 45}, {"野戦統率", 78}, {"水軍統率", 78}, {ReplaceWordShiro("城"), 110}};
    for (int c = 0; c < 12; ++c)
        list.InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
}

void InsertGeneralRow(CListCtrl& list, int item, int bushou, LPCSTR position)
{
    const CBushou& b = g_bushou[bushou];
    // The list returns the index where the row really landed, and the later calls must use that
    // one.
    item = list.InsertItem(item, b.name);
    list.SetItemText(item, 1, position);
    list.SetItemText(item, 2, FormatBushouAge(b.birthYear, b.flags));
    // In the order of columns 3 to 10; guns, at index 2, land in column 5, which the gun
    // deployment dialog rewrites.
    const int values[8] = {b.kibahei * g_heiUnit, b.ashigaruhei * g_heiUnit, b.teppou * g_heiUnit, b.buyuu,
                           b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu};
    for (int c = 0; c < 8; ++c) {
        CString v;
        v.Format("%d", values[c]);
        list.SetItemText(item, 3 + c, v);
    }
    list.SetItemText(item, 11, b.shiro >= 0 && b.shiro < g_shiroCount ? g_shiroInit[b.shiro].name : "");
    list.SetItemData(item, bushou);
}
