// The event windows' text view: created over a hidden placeholder control
// with the id 2004, a client edge, a border and WS_GROUP. Windows only.
#pragma once

#include "AfxWin.h"
#include "MultiTextCtrl.h"

// Hides the placeholder and creates `ctrl` over its rectangle (client
// coordinates of `dlg`), with line wrapping when `wrap`; returns the rectangle.
RECT CreateTextInPlace(CWnd* dlg, int placeholder, CMultiTextCtrl& ctrl, bool wrap);
