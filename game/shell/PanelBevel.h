// The textured title bar's picture without a window: the texture laid over
// the panel's size (tiled), a three-line bevel round the edge and faint
// horizontal stripes inside it.
#pragma once

#include "ControlBmp.h"

// Makes `out` a 24-bit picture of w x h from the texture (a plain fill
// without one) and bevels it. False, `out` emptied, for a size below 1.
bool BuildPanelBevel(const ZoBmp::CControlBmp& texture, int w, int h, ZoBmp::CControlBmp& out);
// The bevel and stripes over a picture of its own size. Lines of zero or
// negative length (panels below 7 pixels) draw nothing.
void ApplyPanelBevel(ZoBmp::CControlBmp& bmp);
