/*
 * Converts between client pixels, scroll pixels and grid cells for one zoom, scroll position and
 * margin. Points going to the grid lose the margin and gain the scroll offset before scaling;
 * rectangles going to the display are scaled first and then shifted by the margin. The products
 * and sums on scroll positions are mostly done in long long and narrowed at the end.
 */
#include "ReliefViewGeometry.h"

#include <algorithm>

CPoint ReliefViewGeometry::ClientToCell(CPoint point) const
{
    const long long px = static_cast<long long>(point.x) + scroll.x - margin.cx;
    const long long py = static_cast<long long>(point.y) + scroll.y - margin.cy;
    if (div != 1 || mul == 1)
        return CPoint(static_cast<int>(px * div), static_cast<int>(py * div));
    // Adding half a cell rounds to the nearest grid point: at mul 10, pixel 14 gives 1 and pixel
    // 15 gives 2.
    return CPoint(static_cast<int>((px + mul / 2) / mul), static_cast<int>((py + mul / 2) / mul));
}

CRect ReliefViewGeometry::GridRectToDisplay(const CRect& cells) const
{
    CRect r;
    if (div != 1 || mul == 1) {
        r = CRect(cells.left / div, cells.top / div, cells.right / div, cells.bottom / div);
    } else {
        // The far corner is the last pixel of its cell: at mul 10, cell 3 covers 30 to 39.
        r = CRect(cells.left * mul, cells.top * mul, mul * (cells.right + 1) - 1,
                  mul * (cells.bottom + 1) - 1);
    }
    r.OffsetRect(margin.cx, margin.cy);
    return r;
}

CRect ReliefViewGeometry::MapDisplayRect(CSize displaySize) const
{
    return CRect(margin.cx, margin.cy, margin.cx + displaySize.cx, margin.cy + displaySize.cy);
}

bool ReliefViewGeometry::VisibleWindow(int gridW, int gridH, Window& out) const
{
    long long px = static_cast<long long>(scroll.x) - margin.cx;
    long long py = static_cast<long long>(scroll.y) - margin.cy;
    long long ex = client.cx, ey = client.cy;
    // The map starts inside the client area here, so the strip before it is taken off the extent:
    // scroll 0, margin 400 and client 800 leave 400 pixels of map.
    if (px < 0) {
        ex += px;
        px = 0;
    }
    if (py < 0) {
        ey += py;
        py = 0;
    }
    long long x, y, w, h;
    if (div == 1) {
        // Two spare cells cover those cut by the window's edges; the clamp to the grid below
        // removes any excess.
        w = (ex + 2 * mul) / mul;
        h = (ey + 2 * mul) / mul;
        x = px / mul;
        y = py / mul;
    } else {
        w = ex * div;
        h = ey * div;
        x = px * div;
        y = py * div;
    }
    w = std::min(w, gridW - x);
    h = std::min(h, gridH - y);
    if (w <= 0 || h <= 0)
        return false;
    out.x = static_cast<int>(x);
    out.y = static_cast<int>(y);
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.dw = static_cast<int>(w * mul / div);
    out.dh = static_cast<int>(h * mul / div);
    // Computed from the whole cell x, not from px, so the picture starts on a cell boundary: at
    // mul 10, px 47 gives x 4 and 40 plus the margin.
    out.dest = CPoint(static_cast<int>(x * mul / div + margin.cx),
                      static_cast<int>(y * mul / div + margin.cy));
    return true;
}

CPoint ReliefViewGeometry::TopLeftVisibleCell() const
{
    const long long px = std::max<long long>(0, static_cast<long long>(scroll.x) - margin.cx);
    const long long py = std::max<long long>(0, static_cast<long long>(scroll.y) - margin.cy);
    if (div != 1 || mul == 1)
        return CPoint(static_cast<int>(px * div), static_cast<int>(py * div));
    return CPoint(static_cast<int>(px / mul), static_cast<int>(py / mul));
}

CRect ReliefViewGeometry::PenRepaintRect(const CRect& rect) const
{
    CRect r = rect;
    if (scroll.x < margin.cx)
        r.OffsetRect(margin.cx - scroll.x, 0);
    if (scroll.y < margin.cy)
        r.OffsetRect(0, margin.cy - scroll.y);
    return r;
}

CPoint ReliefViewGeometry::ScrollToGrid(CPoint scroll, int div, int mul)
{
    return CPoint(scroll.x * div / mul, scroll.y * div / mul);
}

CPoint ReliefViewGeometry::GridToScroll(CPoint grid, int div, int mul)
{
    return CPoint(grid.x / div * mul, grid.y / div * mul);
}
