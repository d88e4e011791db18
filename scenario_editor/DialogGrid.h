// Cell grids in the editor's dialogs: created over a hidden placeholder
// static, and the selected line.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

// Creates grid as child id of dlg over the rectangle of the placeholder.
void CreateGridOver(CWnd& dlg, CCellCtrl& grid, int placeholder, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);
// The line of the selected cell, -1 for none.
int SelectedGridLine(CCellCtrl& grid);
