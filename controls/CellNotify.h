// The records a cell grid sends to its parent with WM_NOTIFY (wParam = the
// grid's control id). Each begins with NMHDR {grid window, grid id, code};
// columns are grid columns, points are in the grid's client coordinates. A
// record lives only during the call.
#pragma once

#include "AfxWin.h"
#include "CellNotifyInfo.h"

// Codes 1 (selection changed; column -1 when the pane has no selected
// column) and 8 (in-cell edit requested).
struct NM_CELLCTRL {
    NMHDR hdr;
    int column;
    int line;
};

// Codes 0 (left button in the cell area), 3 (right button down),
// 4 (right button up) and 7 (double click).
struct NM_CELLCTRL_POINT {
    NMHDR hdr;
    int column;
    int line;
    int x;
    int y;
};

// Code 2: an edit changed the cell. For types 0, 1, 3 and 5 oldValue is the
// value before the edit and oldText is empty; for types 2 and 6 oldValue is 0
// and oldText the previous text.
struct NM_CELLCTRL_EDITEND {
    NMHDR hdr;
    int column;
    int line;
    double oldValue;
    CString oldText;
};

// Code 6: a column title was clicked (32767 the corner above the line numbers).
struct NM_CELLCTRL_TITLE {
    NMHDR hdr;
    int column;
};

// Code 5 (line selected marks changed) carries the NMHDR alone.
