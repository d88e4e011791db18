// The province-map view's arithmetic, without a window: which cells of the
// elevation grid a scrolled window shows, where their picture goes, where a
// click lands, and the scroll position a zoom step keeps.
//
// The map's top-left corner sits at the margin (half the client size) inside
// the scroll area, so every edge of the map can reach the window's middle; a
// scroll-area point p is the map display point p - margin.
#pragma once

#include "Afx.h"

class CMapwrightDoc;

struct MapViewWindow {
    bool visible = false;
    RECT cells{0, 0, 0, 0};     // window of the grid, in cells
    SIZE display{0, 0};         // its size in display pixels
    POINT dest{0, 0};           // where the picture goes, scroll-area coordinates
};

// The part of the map a client area of size client shows at scroll position
// scroll with the given margin.
MapViewWindow VisibleMapWindow(const CMapwrightDoc& doc, POINT scroll, SIZE client, POINT margin);

// The map display point of a client point; false when its cell lies outside
// the grid (a click in the margin reaches no tool).
bool ClientToMapDisplay(const CMapwrightDoc& doc, POINT client, POINT scroll, POINT margin,
                        POINT* display);

// A scroll position expressed at the zoom before a step (kept = scroll x
// divisor / factor) and brought back at the zoom after it.
POINT ZoomKeptPoint(const CMapwrightDoc& doc, POINT scroll);
POINT ZoomRestoredScroll(const CMapwrightDoc& doc, POINT kept);
