/*
 * Fills and handles list controls whose rows each stand for one general. Adding a row stores the
 * general's table index as its item data, and sorting and the prisoner actions get back to the
 * general through that number, not through the row position, which changes with sorting and
 * deletion. The remaining helpers look up a castle's province name, take over a placeholder's
 * rectangle and read the selection.
 */
#include "BushouRows.h"

#include "ListCompare.h"
#include "MsgBox.h"
#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "PersonnelServices.h"
#include "RecruitSelectDlg.h"
#include "World.h"

// Column 0 is always the name, so columns[0] is skipped and the string needs at least one
// character. With "nhb", column 1 shows the clan and column 2 the 武勇 value. An unknown letter
// leaves its cell blank but still takes up a column.
int AddBushouRow(CListCtrl& list, int bushou, const char* columns)
{
    const CBushou& b = g_bushou[bushou];
    const int row = list.InsertItem(list.GetItemCount(), b.name);
    list.SetItemData(row, static_cast<DWORD_PTR>(bushou));
    // A held general is shown under his home clan, since his daimyou field then contains the
    // BUSHOU_HELD marker instead of a clan index.
    const int clan = b.daimyou == BUSHOU_HELD ? b.homeDaimyou : b.daimyou;
    for (int col = 1; columns[col]; ++col) {
        CString cell;
        switch (columns[col]) {
        case 'h':
            if (clan >= 0 && clan < DAIMYOU_MAX)
                cell = g_daimyou[clan].name;
            break;
        case 'p':
            if (clan >= 0 && clan < DAIMYOU_MAX && g_daimyou[clan].toushu == bushou)
                cell = "当主";
            break;
        case 'a':
            cell = FormatBushouAge(b.birthYear, b.flags);
            break;
        case 'b': cell.Format("%d", b.buyuu); break;
        case 's': cell.Format("%d", b.seiji); break;
        case 'c': cell.Format("%d", b.chibou); break;
        case 'y': cell.Format("%d", b.yasenTousotsu); break;
        case 'w': cell.Format("%d", b.suigunTousotsu); break;
        case 'k': {
            static const char* const kinds[] = {"通常", "捕虜", "人質", "客将"};
            // A status outside 0 to 3 gives an empty cell instead of reading past the table.
            if (b.status >= 0 && b.status < 4)
                cell = kinds[b.status];
            break;
        }
        case 'q': cell = KuniNameOfShiro(b.shiro); break;
        case 'r':
            if (b.shiro >= 0 && b.shiro < g_shiroCount)
                cell = g_shiroInit[b.shiro].name;
            break;
        default: break;
        }
        list.SetItemText(row, col, cell);
    }
    return row;
}

std::vector<int> SelectedRows(const CListCtrl& list)
{
    std::vector<int> rows;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

void ActOnSelectedPrisoners(CListCtrl& list, UINT action)
{
    std::vector<int> handled;
    // The selection is copied up front in ascending row order, and no row is deleted until the
    // loop ends, so the row numbers stay valid throughout.
    for (int row : SelectedRows(list)) {
        const int g = static_cast<int>(list.GetItemData(row));
        if (action == IDC_EXECUTE) {
            ExecuteBushou(g);
        } else if (action == IDC_RECRUIT) {
            if (!RecruitPrisoner(g)) {
                CString text;
                text.Format("%s は登用を拒否しました", g_bushou[g].name);
                ZoMsgBox(text);
                // A prisoner who refuses keeps his row, because it never reaches the handled list.
                continue;
            }
        } else if (action == IDC_RELEASE) {
            ReleasePrisoner(g, false);
        }
        handled.push_back(row);
    }
    // Deleting from the bottom up keeps the remaining numbers right: with rows 1 and 3 handled,
    // removing 1 first would move row 3 to 2.
    for (auto it = handled.rbegin(); it != handled.rend(); ++it)
        list.DeleteItem(*it);
}

void SortBushouRows(CListCtrl& list, const int* keys, int keyCount, int column)
{
    if (column < 0 || column >= keyCount)
        return;
    // The list control passes the item data of two rows to the callback, so CompareBushou receives
    // two general indices plus the key chosen for the column.
    list.SortItems(reinterpret_cast<PFNLVCOMPARE>(&CompareBushou), static_cast<DWORD_PTR>(keys[column]));
}

CString KuniNameOfShiro(int shiro)
{
    if (shiro < 0 || shiro >= g_shiroCount)
        return CString();
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const int kuni = g_shiroInit[shiro].kuni;
    // Province names come from the map control, so the result is empty while it has no province
    // data.
    if (kuni >= map.m_KuniCount || map.m_pKuni == nullptr)
        return CString();
    return map.KuniName(kuni);
}

CRect TakePlaceholder(CWnd& dialog, int id)
{
    CRect place(0, 0, 100, 100);
    if (CWnd* placeholder = dialog.GetDlgItem(id)) {
        placeholder->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, while a child control is positioned in the
        // dialog's client coordinates. Without the placeholder, the default 100 by 100 rectangle
        // is returned.
        dialog.ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    return place;
}

int SelectedCorps(const CListCtrl& list)
{
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    // Returns the item data of the first selected row, or -1 when nothing is selected.
    return row >= 0 ? static_cast<int>(list.GetItemData(row)) : -1;
}
