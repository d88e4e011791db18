// What the map edits of the scenario document need of windows: the route-type
// and label dialogs and the extent of a label's text in its font. Tests and
// headless runs install recorders; without one the dialogs are cancelled
// (natively) and text is measured as half the font height per byte.
#pragma once

#include "Afx.h"

class CScenwrightDoc;

namespace Scenwright {

// The values of a route slot that the route-type dialog edits.
struct RouteTypeValues {
    int kind = 0;          // 0 main road, 1 road, 2 mountain path, 3 waterway
    int drawing = 0;       // 0 straight, 1 arcs
    int hloop = 0;         // wraps left/right
    int vloop = 0;         // wraps top/bottom
    int invisible = 0;     // 0 none, 1 first, 2 last, 3 first and last segment
    int freeEdition = 0;   // a waterway in the LT edition: 0 automatic, 1 deleted, 2 kept as a road
};

// A map label as the label dialog edits it. size 0: a new label.
struct LabelValues {
    CString text;
    int palette = 0;
    int size = 0;
    int flags = 0;         // bit 0 whole main map, bit 2 bold, bit 3 italic
    int kuni = -1;
};

}  // namespace Scenwright

class IScenwrightMapDialogs {
public:
    virtual ~IScenwrightMapDialogs() = default;
    // true for OK, with the values changed.
    virtual bool EditRouteType(CScenwrightDoc& doc, Scenwright::RouteTypeValues& values) = 0;
    virtual bool EditLabel(CScenwrightDoc& doc, Scenwright::LabelValues& values) = 0;
    // The extent of a label's text in "ＭＳ Ｐゴシック" of the height.
    virtual SIZE LabelTextExtent(const char* text, int height, bool bold, bool italic) = 0;
};

// Installs an implementation (nullptr: the default); returns the previous.
IScenwrightMapDialogs* SetScenwrightMapDialogs(IScenwrightMapDialogs* dialogs);
IScenwrightMapDialogs& ScenwrightMapDialogs();

#ifdef ZO_WINDOWS
// The extent measured with GDI (the default in the Windows build).
SIZE ScenwrightLabelTextExtentGdi(const char* text, int height, bool bold, bool italic);
#endif
