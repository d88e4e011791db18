// The arithmetic of the scenario map: the zoom ladder, the castle mark's size
// and shades, the wrap shift of routes that leave through a map edge, the
// circle through three points of an arc route, the distances the route hit
// test measures and the font height of a map label.
#pragma once

#include "Afx.h"

namespace Scenwright {

// A zoom of factor / divisor; only 20/1, 10/1, 5/1, 2/1, 1/1, 1/2, 1/5, 1/10.
struct Zoom {
    int factor = 1;
    int divisor = 1;
    double Value() const { return divisor != 0 ? static_cast<double>(factor) / divisor : 1.0; }
};

// One step out (direction < 0) or in along the ladder; the ends stay.
Zoom StepZoom(Zoom zoom, int direction);

// The side of a castle mark in pixels: (2 x factor + 6) / divisor, 4 to 14.
int ShiroMarkSize(Zoom zoom);

// The shades of a castle mark's bevel made from its base colour.
struct MarkShades {
    COLORREF base, edgeLight, innerLight, innerShadow, outerShadow;
};
MarkShades ShiroMarkShades(COLORREF base, int size);

// The shift that joins a (current) to b (next) across a map edge: +span
// when a lies at least half a span right of (below) b, -span the other way,
// else 0; per axis only when that axis wraps.
POINT WrapShift(POINT a, POINT b, bool wrapX, bool wrapY, int width, int height);

// The circle through three points: false when they lie on one line.
bool CircleThrough(POINT a, POINT m, POINT b, double& cx, double& cy, double& radius);
// GDI draws arcs counter-clockwise from its start to its end: true when the
// arc through a, m, b must run from b to a for it to pass m.
bool ArcRunsFromEnd(POINT a, POINT m, POINT b, double cx, double cy);

constexpr double NO_DISTANCE = 1e10;
// The smaller of the horizontal and vertical distances from p to the line
// ab where p lies within the segment's span on that axis; NO_DISTANCE when
// neither applies.
double DistanceToSegment(POINT p, POINT a, POINT b);
// The distance from p to the arc through a, m, b (a straight segment when
// they are collinear); half is 1 when p lies beside the part from m to b.
double DistanceToArc(POINT p, POINT a, POINT m, POINT b, int& half);

// The font height of a map label. whole: shown on the whole main map;
// mapWidth x zoom is the displayed map width; kuniZoom the magnification of
// its province (or the average); oldForm doubles it. Divisors below 1 count
// as 1; the height is at least 2.
int LabelFontHeight(int size, bool whole, Zoom zoom, int mapWidth, int mapMinWidth, double kuniZoom,
                    bool oldForm);

}  // namespace Scenwright
