// The list of the player's corps shared by the corps dialogs. Windows only.
#pragma once

#include "AfxWin.h"
#include "ListCtrl.h"

// Sets up the columns (with the undeployed guns column for the asset
// dialog) and one row per corps of the player, in the order of the leaders
// in the general table; item data = the corps.
void FillCorpsList(CListCtrl& list, bool assets);
// Rewrites every cell but the names.
void RefreshCorpsList(CListCtrl& list, bool assets);
// True when the notification is a click on the list `listId`; then the
// corps of the selected row, if any, becomes `gundan`.
bool CorpsListClicked(LPARAM lParam, int listId, const CListCtrl& list, int& gundan);
// What a corps row shows: its generals, its fief castles and their koku
// ("%d万%04d石" with the scenario's word), its target provinces joined by "・".
struct CorpsSummary {
    int generals = 0;
    int castles = 0;
    CString koku;
    CString targets;
};
CorpsSummary SummarizeCorps(int gundan);
// The action order's name (待機, 侵攻, 内政, 侵攻・内政).
const char* GundanPolicyName(int policy);
