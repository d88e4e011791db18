// The main dialog's placement and size arithmetic, without any window: the
// stored window rectangle moved into the screen, the log height clamp and
// the rectangles of the children for a client size.
#pragma once

#include "ZoBase.h"

struct MainPlacement {
    RECT rect;       // the window rectangle to use
    bool stored;     // the stored rectangle was used (else the default size)
};

// The stored rectangle (from the profile; -1 each when none) moved into a
// screen of width x height: Left, Top, Right, Bottom in that order, each
// move updating the rectangle. A stored rectangle that is empty, wider or
// taller than the screen gives the default 992 x 736 (each at most the
// screen minus 32), centred.
MainPlacement PlaceMainWindow(RECT stored, int screenWidth, int screenHeight);

// The log height between 20 and windowHeight - 200 (the upper bound first).
int ClampLogHeight(int logHeight, int windowHeight);

// The log height while the splitter is dragged from startY to y: the height
// at the start of the drag plus the way moved up, at most clientHeight - 100
// and at least 16.
int DragLogHeight(int startHeight, int startY, int y, int clientHeight);

// The children's rectangles for a client size: the command panel at the
// right (panelWidth wide, whole height), the title bar above the maps, the
// map area, the splitter bar and the log below it.
struct MainLayout {
    RECT titleBar;
    RECT map;
    RECT splitter;
    RECT log;
    RECT panel;
    RECT province;  // the province map: the whole left side
};
MainLayout LayoutMainChildren(int clientWidth, int clientHeight, int panelWidth, int logHeight);
