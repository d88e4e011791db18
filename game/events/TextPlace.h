// The event windows' placeholders: a hidden template control whose rectangle
// a window created at run time takes, and the text view created over one
// with the id 2004, a client edge, a border and WS_GROUP. Windows only.
#pragma once

#include "AfxWin.h"
#include "MultiTextCtrl.h"

// Hides the placeholder and returns its rectangle (client coordinates of
// `dlg`; empty when the template has no such control).
RECT TakePlaceRect(CWnd* dlg, int placeholder);
// Creates `ctrl` over the placeholder's rectangle, with line wrapping when
// `wrap`; returns the rectangle.
RECT CreateTextInPlace(CWnd* dlg, int placeholder, CMultiTextCtrl& ctrl, bool wrap);
