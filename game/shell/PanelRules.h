// The command panel without its window: the keyboard focus grid (2 columns
// by 9 rows of button ids), where a key moves the focus, the province
// board's lines, the clans stored for the colour-coded display and the
// clan list's fit to the panel.
#pragma once

#include "Afx.h"

#include <functional>
#include <vector>

// The focus grid's button ids, [row][column].
extern const int g_panelFocusGrid[9][2];

// The clans of the colour-coded display (the first rows of the panel's
// clan list) and their number.
extern int g_colorCodedDaimyou[10];
extern int g_colorCodedDaimyouCount;

enum PanelKey { PANEL_KEY_UP, PANEL_KEY_DOWN, PANEL_KEY_LEFT, PANEL_KEY_RIGHT };
// Where an arrow key moves the focus from the cell (column, row): true with
// the target cell, false when the focus stays. Up and Down go to the nearest
// enabled cell in the column; Left and Right only onto an enabled cell.
bool PanelFocusTarget(PanelKey key, int column, int row, const std::function<bool(int, int)>& enabled,
                      int* toColumn, int* toRow);

// One line of the province board: label at x = 10, value at x = 76.
struct KuniBoardLine {
    CString label;
    CString value;  // empty for the province -1
    int y = 0;
    bool operator==(const KuniBoardLine& o) const { return y == o.y && label == o.label && value == o.value; }
};
std::vector<KuniBoardLine> KuniBoardLines(int kuni);

// Copies the first (at most ten) clans of the list into g_colorCodedDaimyou.
void StoreListedClans(const std::vector<int>& listed);

// The clan list's new bottom for a panel of this height: false when the
// list's top leaves no 22 pixels below it (the list keeps its height).
bool FitClanListBottom(int listTop, int height, int* bottom);
