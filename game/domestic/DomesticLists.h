// What the domestic dialogs' lists share: the row that a list notification
// newly selects, the value of a number field, and the general list of the
// conscription and gun deployment dialogs. Windows only.
#pragma once

#include "AfxWin.h"
#include "ListCtrl.h"

// The item that the notification newly selects in list `listId`, else -1.
int NewlySelectedItem(LPARAM lParam, int listId);
int GeneralSortKey(int column);
// The twelve columns of a general list.
void InsertGeneralColumns(CListCtrl& list);
// A general's row: name, position, age, troops (x g_heiUnit), abilities,
// castle; the item data is the general.
void InsertGeneralRow(CListCtrl& list, int item, int bushou, LPCSTR position);
