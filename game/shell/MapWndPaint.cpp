/*
 * Fills, copies and drag-scrolls for the map windows with plain GDI calls. A drag keeps its
 * starting state in MapDrag, and each Move works from that state rather than from the previous
 * move.
 */
#include "MapWndPaint.h"

namespace MapWndPaint {

// An opaque text call without text fills the rectangle with the background colour, so no brush is
// needed; the DC keeps that colour afterwards.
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

void MapDrag::Start(CWnd& wnd, CPoint p)
{
    active = true;
    point = p;
    scroll = CPoint(wnd.GetScrollPos(SB_HORZ), wnd.GetScrollPos(SB_VERT));
}

bool MapDrag::Move(CWnd& wnd, UINT flags, CPoint p, SIZE total, SIZE client)
{
    // The release can go to another window, so the button state of the move also ends the drag.
    if (active && !(flags & MK_RBUTTON))
        active = false;
    if (!active)
        return false;
    // Content follows the mouse: pressed at x 300 with scroll 100, a move to 260 sets 140.
    if (client.cx < total.cx)
        wnd.SetScrollPos(SB_HORZ, scroll.x + (point.x - p.x), TRUE);
    if (client.cy < total.cy)
        wnd.SetScrollPos(SB_VERT, scroll.y + (point.y - p.y), TRUE);
    return true;
}

}  // namespace MapWndPaint
