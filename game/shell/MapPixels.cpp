/*
 * Reads and writes pixels directly in the bitmap's buffer, whose rows are stored bottom-up while
 * callers count y from the top. FillRect does the clipping and the buffer and depth checks for
 * drawing, and FrameRect goes through it, so it needs no bounds checks of its own. GetPixel makes
 * its own checks and also reads 8-bit bitmaps through their palette.
 */
#include "MapPixels.h"

#include <algorithm>
#include <cstring>

namespace MapPixels {

void FillRect(ZoBmp::CControlBmp& bmp, int left, int top, int right, int bottom, COLORREF color)
{
    const int bpp = bmp.GetBitCount() / 8;
    if (!bmp.GetBufferPtr() || bpp < 3)
        return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, bmp.GetWidth());
    bottom = std::min(bottom, bmp.GetHeight());
    const BYTE b = GetBValue(color), g = GetGValue(color), r = GetRValue(color);
    for (int y = top; y < bottom; ++y) {
        // In a bitmap 10 rows high, y = 0 addresses stored row 9.
        BYTE* p = bmp.GetBufferPtr() + static_cast<size_t>(bmp.GetHeight() - 1 - y) * bmp.GetWidthBytes() +
                  static_cast<size_t>(left) * bpp;
        for (int x = left; x < right; ++x, p += bpp) {
            // The fourth byte of a 32-bit pixel stays as it was.
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

void CopyBitmap(ZoBmp::CControlBmp& target, const ZoBmp::CControlBmp& src)
{
    // Bitmaps under 24 bits go to Duplicate, since memcpy would move only their pixel indexes and
    // no palette.
    if (target.GetBufferPtr() && src.GetBufferPtr() && target.GetWidth() == src.GetWidth() &&
        target.GetHeight() == src.GetHeight() && target.GetBitCount() == src.GetBitCount() &&
        target.GetBitCount() >= 24) {
        std::memcpy(target.GetBufferPtr(), src.GetBufferPtr(),
                    static_cast<size_t>(src.GetWidthBytes()) * src.GetHeight());
        return;
    }
    target.Duplicate(&src);
}

void FrameRect(ZoBmp::CControlBmp& bmp, int left, int top, int right, int bottom, COLORREF color)
{
    // Without this an empty rectangle would still get edges: with left = right = 5, the last call
    // would fill column 4.
    if (left >= right || top >= bottom)
        return;
    FillRect(bmp, left, top, right, top + 1, color);
    FillRect(bmp, left, bottom - 1, right, bottom, color);
    FillRect(bmp, left, top, left + 1, bottom, color);
    FillRect(bmp, right - 1, top, right, bottom, color);
}

COLORREF GetPixel(const ZoBmp::CControlBmp& bmp, int x, int y)
{
    const int bpp = bmp.GetBitCount() / 8;
    if (!bmp.GetBufferPtr() || x < 0 || y < 0 || x >= bmp.GetWidth() || y >= bmp.GetHeight())
        return 0;
    const BYTE* p = bmp.GetBufferPtr() + static_cast<size_t>(bmp.GetHeight() - 1 - y) * bmp.GetWidthBytes() +
                    static_cast<size_t>(x) * bpp;
    if (bpp == 1) {
        RGBQUAD pal[256];
        bmp.GetPallet(pal);
        return RGB(pal[p[0]].rgbRed, pal[p[0]].rgbGreen, pal[p[0]].rgbBlue);
    }
    return RGB(p[2], p[1], p[0]);
}

}  // namespace MapPixels
