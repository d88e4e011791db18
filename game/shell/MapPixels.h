// Small pixel helpers for the map windows' 24- and 32-bit bitmaps, clipped to
// the bitmap (screen-like coordinates, right and bottom exclusive). Other
// depths and empty bitmaps are left alone.
#pragma once

#include "ControlBmp.h"

namespace MapPixels {

void FillRect(ZoBmp::CControlBmp& bmp, int left, int top, int right, int bottom, COLORREF color);
inline void SetPixel(ZoBmp::CControlBmp& bmp, int x, int y, COLORREF color)
{
    FillRect(bmp, x, y, x + 1, y + 1, color);
}
// target becomes a copy of src: the pixels copied over when both have one
// size and depth, else a full Duplicate.
void CopyBitmap(ZoBmp::CControlBmp& target, const ZoBmp::CControlBmp& src);
// One-pixel outline of the rectangle.
void FrameRect(ZoBmp::CControlBmp& bmp, int left, int top, int right, int bottom, COLORREF color);
// The pixel's colour; 0 outside the bitmap.
COLORREF GetPixel(const ZoBmp::CControlBmp& bmp, int x, int y);
// Whether the rectangle meets 0 .. width - 1, 0 .. height - 1.
inline bool Touches(int left, int top, int right, int bottom, int width, int height)
{
    return right > 0 && bottom > 0 && left < width && top < height && left < right && top < bottom;
}
// The same for a box given by its corners, both inclusive.
inline bool BoxTouches(int left, int top, int right, int bottom, int width, int height)
{
    return right >= 0 && bottom >= 0 && left < width && top < height;
}

}  // namespace MapPixels
