// Window helper of the windows build.
#pragma once

#include "ZoBase.h"

#ifdef ZO_WINDOWS
// Moves a child window by (dx, dy) in its parent's client coordinates,
// keeping its size, without repainting. False when the window is not valid.
bool MoveWindowBy(HWND window, int dx, int dy);
#endif
