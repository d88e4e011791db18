// Rows of generals in the dialogs' report lists. Windows only.
#pragma once

#include "AfxWin.h"
#include "ListCtrl.h"

#include <vector>

// Adds a row for general `bushou` of g_bushou (item data = the index) with
// the cells named by `columns`: 'n' name, 'h' home clan (his clan for a
// free general), 'p' position ("当主" for his clan's head), 'a' age,
// 'b' 武勇, 's' 政治, 'c' 智謀, 'y' 野戦統率, 'w' 水軍統率, 'k' kind (通常,
// 捕虜, 人質, 客将), 'q' province of his castle, 'r' his castle, '-' empty.
// Returns the row.
int AddBushouRow(CListCtrl& list, int bushou, const char* columns);
// Indexes of the selected rows, lowest first.
std::vector<int> SelectedRows(const CListCtrl& list);

// Button ids of the prisoner actions.
enum { IDC_RELEASE = 1110, IDC_RECRUIT = 1111, IDC_EXECUTE = 1112, IDC_KEEP = 1113 };
// Carries out the action on every selected prisoner of the list (a refused
// recruitment is shown and keeps its row) and removes the handled rows.
void ActOnSelectedPrisoners(CListCtrl& list, UINT action);

// Sorts the list by the general-list key of the clicked column (keys[column],
// CompareBushou).
void SortBushouRows(CListCtrl& list, const int* keys, int keyCount, int column);
// The province name of a castle ("" when the map has none).
CString KuniNameOfShiro(int shiro);

// The client rectangle of the dialog's placeholder control, which is hidden
// (a window created there takes its place); (0, 0, 100, 100) without one.
CRect TakePlaceholder(CWnd& dialog, int id);
// The corps of the selected row of a corps list, else -1.
int SelectedCorps(const CListCtrl& list);
