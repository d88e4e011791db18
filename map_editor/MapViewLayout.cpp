/*
 * Converts between client, scroll-area, display and cell coordinates from the document's zoom and
 * grid size. The scroll position less the margin gives a display point, which is then scaled by
 * divisor and factor.
 */
#include "MapViewLayout.h"

#include "MapwrightDoc.h"

#include <algorithm>

MapViewWindow VisibleMapWindow(const CMapwrightDoc& doc, POINT scroll, SIZE client, POINT margin)
{
    MapViewWindow v;
    if (client.cx <= 0 || client.cy <= 0 || !doc.m_elvMap.m_Elevation)
        return v;
    const int d = doc.m_zoomDivisor, f = doc.m_zoomFactor;
    const int W = doc.m_elvMap.m_Width, H = doc.m_elvMap.m_Height;
    int px = scroll.x - margin.x, py = scroll.y - margin.y;
    int sx = client.cx, sy = client.cy;
    // While the left margin is in view, that part of the client shows no map: px of -30 shortens
    // sx by 30.
    if (px < 0) {
        sx += px;
        px = 0;
    }
    if (py < 0) {
        sy += py;
        py = 0;
    }
    int cx, cy, cw, ch;
    if (d == 1) {
        cx = px / f;
        cy = py / f;
        // Two extra cells cover the partly visible ones at both edges. At factor 10 with px 7 and
        // sx 95, (95 + 20) / 10 gives 11 cells, enough for the 102 pixels needed.
        cw = (sx + 2 * f) / f;
        ch = (sy + 2 * f) / f;
    } else {
        cx = px * d;
        cy = py * d;
        cw = sx * d;
        ch = sy * d;
    }
    cw = std::min(cw, W - cx);
    ch = std::min(ch, H - cy);
    if (cw < 1 || ch < 1)
        return v;
    v.visible = true;
    v.cells = RECT{cx, cy, cx + cw, cy + ch};
    v.display = SIZE{cw * f / d, ch * f / d};
    v.dest = POINT{margin.x + cx * f / d, margin.y + cy * f / d};
    return v;
}

bool ClientToMapDisplay(const CMapwrightDoc& doc, POINT client, POINT scroll, POINT margin,
                        POINT* display)
{
    const POINT p{client.x + scroll.x - margin.x, client.y + scroll.y - margin.y};
    *display = p;
    const int d = doc.m_zoomDivisor, f = doc.m_zoomFactor;
    // Integer division truncates toward zero: points just left of or above
    // the map must not land in cell 0.
    if (p.x < 0 || p.y < 0)
        return false;
    const int cx = p.x * d / f, cy = p.y * d / f;
    return cx < doc.m_elvMap.m_Width && cy < doc.m_elvMap.m_Height;
}

POINT ZoomKeptPoint(const CMapwrightDoc& doc, POINT scroll)
{
    // A scroll of 500 at factor 5 is kept as 100 and restored at factor 10 as 1000.
    return POINT{scroll.x * doc.m_zoomDivisor / doc.m_zoomFactor,
                 scroll.y * doc.m_zoomDivisor / doc.m_zoomFactor};
}

POINT ZoomRestoredScroll(const CMapwrightDoc& doc, POINT kept)
{
    return POINT{kept.x / doc.m_zoomDivisor * doc.m_zoomFactor,
                 kept.y / doc.m_zoomDivisor * doc.m_zoomFactor};
}
