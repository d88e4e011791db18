// What a grid pane reports to the grid's parent, before it is packed into the
// WM_NOTIFY record of its code. Columns are grid columns; points are in the
// grid window's client coordinates.
#pragma once

#include "Afx.h"

enum CellNotifyCode {
    CELLN_CLICK = 0,        // left button in the cell area: column, line, x, y
    CELLN_SELCHANGE = 1,    // the pane's selected cell changed: column, line
    CELLN_EDITEND = 2,      // an edit changed a cell: column, line, old value, old text
    CELLN_RCLICK = 3,       // right button down: column, line, x, y
    CELLN_RBUTTONUP = 4,    // right button up: column, line, x, y
    CELLN_LINESELECT = 5,   // line selected marks changed
    CELLN_TITLECLICK = 6,   // column title clicked: column (32767 the corner)
    CELLN_DBLCLICK = 7,     // double click in the cell area: column, line, x, y
    CELLN_EDITREQUEST = 8,  // an in-cell edit was requested: column, line
};

struct CCellNotifyInfo {
    int code = 0;
    int column = -1;
    int line = -1;
    int x = 0;
    int y = 0;
    double oldValue = 0.0;
    CString oldText;
};
