// What the domestic dialogs share: the set-up of their buttons, lists, count
// spin, money field and boards, the row that a list notification newly selects, and
// the general list of the conscription and gun deployment dialogs. Windows
// only.
#pragma once

#include "AfxWin.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "ListCtrl.h"

// Subclasses the dialog's buttons `ids` into `buttons`, in order.
template <int N>
void SubclassButtons(CWnd* dlg, CGradationButton (&buttons)[N], const int (&ids)[N])
{
    for (int i = 0; i < N; ++i)
        buttons[i].SubclassDlgItem(ids[i], dlg);
}
// Subclasses the dialog's list `listId`, selecting whole rows.
void SubclassRowList(CWnd* dlg, CListCtrl& list, int listId);
// Subclasses the spin of the count field `countId`: the field is its buddy,
// and its range is empty until a row is chosen.
void SubclassCountSpin(CWnd* dlg, CSpinButtonCtrl& spin, int spinId, int countId);
// Shows the money left in the field `id`.
void ShowMoneyLeft(CWnd* dlg, int id, long long money);
// Hides the placeholder control and creates `board` over its rectangle,
// cleared, with `font` and a sunken edge when `sink`.
void CreateBoardInPlace(CWnd* dlg, CDisplayBoard& board, int placeholder, CFont* font, bool sink);

// The item that the notification newly selects in list `listId`, else -1.
int NewlySelectedItem(LPARAM lParam, int listId);
int GeneralSortKey(int column);
// The twelve columns of a general list.
void InsertGeneralColumns(CListCtrl& list);
// A general's row: name, position, age, troops (x g_heiUnit), abilities,
// castle; the item data is the general.
void InsertGeneralRow(CListCtrl& list, int item, int bushou, LPCSTR position);
