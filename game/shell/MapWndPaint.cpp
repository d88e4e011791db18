#include "MapWndPaint.h"

namespace MapWndPaint {

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    if (right <= left || bottom <= top)
        return;
    const RECT r{left, top, right, bottom};
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Blit(HDC dc, const ZoBmp::CControlBmp& bmp, int x, int y)
{
    if (!bmp.GetHbmp())
        return;
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem, bmp.GetHbmp());
    ::BitBlt(dc, x, y, bmp.GetWidth(), bmp.GetHeight(), mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

}  // namespace MapWndPaint
