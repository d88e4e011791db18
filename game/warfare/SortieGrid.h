// What the sortie dialogs share: the general grid (nine columns, a row per
// general or the garrison), its column sort, the limit label and centring
// on the main window. Windows only.
#pragma once

#include "CellCtrl.h"

#include <vector>

// Separator 0, font size 0, style 133 and the nine columns.
void SetUpGeneralGrid(CCellCtrl& grid);
// One row per general (name, cavalry, foot and guns x HeiUnit, abilities);
// a garrison row (castle | 0x8000) shows "%s守備兵" and the garrison as foot.
void FillGeneralGrid(CCellCtrl& grid, const std::vector<int>& rows);
// Sorts by the key of a clicked column (0-8).
void SortGeneralGrid(CCellCtrl& grid, int column);
// The data of the selected rows, in grid order.
std::vector<int> SelectedRows(CCellCtrl& grid);
// "出陣武将数上限 = %d" or "移動武将数上限 = %d", BUSHOU replaced.
CString GeneralLimitText(bool sortie, int limit);
// Centres the dialog on the main window, keeping its left and top edges at
// non-negative coordinates.
void CentreOnMainWindow(CWnd& dialog);
