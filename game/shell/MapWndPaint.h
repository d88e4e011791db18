// Painting helpers shared by the two map windows (Windows only).
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"

namespace MapWndPaint {

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color);
// Copies the bitmap with its pixel (0, 0) at (x, y).
void Blit(HDC dc, const ZoBmp::CControlBmp& bmp, int x, int y);
// Paints through an off-screen bitmap of the client size: paint(memoryDc).
template <class Paint>
void Buffered(HDC target, int width, int height, Paint paint)
{
    if (width <= 0 || height <= 0)
        return;
    HDC mem = ::CreateCompatibleDC(target);
    HBITMAP bmp = ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    paint(mem);
    ::BitBlt(target, 0, 0, width, height, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
}

// The right-button drag of both map windows: started by a press, ended by
// the release or by a move without the button; while it lasts the scroll
// positions follow the mouse where the client is smaller than the total.
struct MapDrag {
    bool active = false;
    CPoint point;    // where the button went down
    CPoint scroll;   // the scroll positions then

    void Start(CWnd& wnd, CPoint p);
    void End() { active = false; }
    // True when the positions were moved (the caller then redraws).
    bool Move(CWnd& wnd, UINT flags, CPoint p, SIZE total, SIZE client);
};

}  // namespace MapWndPaint
