/*
 * Does the map's arithmetic for drawing and hit testing; the functions keep no state and depend
 * only on their arguments. CircleThrough is the base of the arc work: it supplies the centre from
 * which the angles of the other points are compared, to choose a drawing direction or to tell
 * whether a point lies beside the arc. Collinear points have no such centre and are handled as a
 * straight segment.
 */
#include "ScenwrightMapGeometry.h"

#include "WorldUtil.h"

#include <algorithm>
#include <cmath>

namespace Scenwright {

// A direction of 0 counts as a step in. The steps are matched by exact value, so a zoom outside
// the ladder is mostly returned unchanged.
Zoom StepZoom(Zoom zoom, int direction)
{
    if (direction < 0) {
        if (zoom.divisor == 1) {
            switch (zoom.factor) {
            case 20: return Zoom{10, 1};
            case 10: return Zoom{5, 1};
            case 5: return Zoom{2, 1};
            case 2: return Zoom{1, 1};
            default: return Zoom{1, 2};
            }
        }
        switch (zoom.divisor) {
        case 2: return Zoom{1, 5};
        case 5: return Zoom{1, 10};
        default: return zoom;
        }
    }
    if (zoom.divisor == 1) {
        switch (zoom.factor) {
        case 1: return Zoom{2, 1};
        case 2: return Zoom{5, 1};
        case 5: return Zoom{10, 1};
        case 10: return Zoom{20, 1};
        default: return zoom;
        }
    }
    switch (zoom.divisor) {
    case 10: return Zoom{1, 5};
    case 5: return Zoom{1, 2};
    case 2: return Zoom{1, 1};
    default: return zoom;
    }
}

// The division cuts: 1/1 gives 8, 2/1 gives 10, 5/1 gives 16 and is held at 14, 1/5 gives 1 and is
// raised to 4.
int ShiroMarkSize(Zoom zoom)
{
    const int s = zoom.divisor > 0 ? (2 * zoom.factor + 6) / zoom.divisor : 4;
    return std::clamp(s, 4, 14);
}

namespace {

COLORREF MapChannels(COLORREF c, int (*f)(int))
{
    const int r = f(GetRValue(c)), g = f(GetGValue(c)), b = f(GetBValue(c));
    return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

double Angle(POINT p, double cx, double cy) { return std::atan2(p.y - cy, p.x - cx); }

}  // namespace

// The light shades average the colour with a bright value, the shadows divide it. A channel of 50
// becomes 140 and 170 for the light rings, 25 and 12 for the dark ones.
MarkShades ShiroMarkShades(COLORREF base, int size)
{
    MarkShades s;
    s.base = base;
    s.edgeLight = MapChannels(base, [](int c) { return (c + 230) / 2; });
    s.innerLight = MapChannels(base, [](int c) { return (c + 460) / 3; });
    s.innerShadow = MapChannels(base, [](int c) { return c / 2; });
    s.outerShadow = MapChannels(base, [](int c) { return c / 4; });
    // A mark this small has no room for a second ring, so the inner one takes the base colour.
    if (size <= 4)
        s.innerLight = s.innerShadow = base;
    return s;
}

// With a width of 1000, a.x = 950 and b.x = 50 the gap of 900 is at least 500, so the shift is
// +1000 and b is reached at 1050, past the right edge. A gap of exactly half the span already
// wraps.
POINT WrapShift(POINT a, POINT b, bool wrapX, bool wrapY, int width, int height)
{
    POINT d{0, 0};
    auto shift = [](long from, long to, int span) -> long {
        if (from - to >= span / 2)
            return span;
        if (to - from >= span / 2)
            return -span;
        return 0;
    };
    if (wrapX && width > 0)
        d.x = shift(a.x, b.x, width);
    if (wrapY && height > 0)
        d.y = shift(a.y, b.y, height);
    return d;
}

bool CircleThrough(POINT a, POINT m, POINT b, double& cx, double& cy, double& radius)
{
    const double ax = a.x, ay = a.y, mx = m.x, my = m.y, bx = b.x, by = b.y;
    // The cross product of a to m and m to b; zero means collinear or coinciding points. The
    // output parameters are then left unset, so callers must test the result first.
    const double d = (mx - ax) * (by - my) - (mx - bx) * (ay - my);
    if (d == 0)
        return false;
    // The centre is equally far from a, m and b: two linear equations.
    const double a1 = 2 * (mx - ax), b1 = 2 * (my - ay), c1 = mx * mx + my * my - ax * ax - ay * ay;
    const double a2 = 2 * (bx - mx), b2 = 2 * (by - my), c2 = bx * bx + by * by - mx * mx - my * my;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0)
        return false;
    // Cramer's rule. For (0,0), (1,1), (2,0) det is -8, the centre (1,0) and the radius 1.
    cx = (c1 * b2 - c2 * b1) / det;
    cy = (a1 * c2 - a2 * c1) / det;
    radius = std::hypot(ax - cx, ay - cy);
    return true;
}

bool ArcRunsFromEnd(POINT a, POINT m, POINT b, double cx, double cy)
{
    const double start = Angle(a, cx, cy);
    const double toM = NormalizeAngle(Angle(m, cx, cy) - start);
    const double toB = NormalizeAngle(Angle(b, cx, cy) - start);
    // Screen y grows downward, so growing angles run clockwise. Meeting m before b that way means
    // a to b is clockwise, and GDI has to start from b.
    return toB > toM;
}

double DistanceToSegment(POINT p, POINT a, POINT b)
{
    double best = NO_DISTANCE;
    // Skipping equal coordinates also avoids a division by zero. For a (0,0), b (10,20) and p
    // (5,4) the horizontal distance is 3 and the vertical 6, so 3 is returned.
    if (a.y != b.y && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) {
        const double x = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        best = std::min(best, std::fabs(p.x - x));
    }
    if (a.x != b.x && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)) {
        const double y = a.y + static_cast<double>(p.x - a.x) * (b.y - a.y) / (b.x - a.x);
        best = std::min(best, std::fabs(p.y - y));
    }
    return best;
}

double DistanceToArc(POINT p, POINT a, POINT m, POINT b, int& half)
{
    half = 0;
    double cx, cy, r;
    if (!CircleThrough(a, m, b, cx, cy, r))
        return DistanceToSegment(p, a, b);
    const double start = Angle(a, cx, cy);
    const double am = NormalizeAngle(Angle(m, cx, cy) - start);
    const double ab = NormalizeAngle(Angle(b, cx, cy) - start);
    const double ap = NormalizeAngle(Angle(p, cx, cy) - start);
    // Measured from a, p must fall on the same side of b as m does. With m at 90 and b at 180
    // degrees, p at 270 is off the arc, while p at 120 is on it and in the second half.
    if ((ab > am) != (ab > ap))
        return NO_DISTANCE;
    half = (ab >= am && am <= ap) || (ab < am && ap <= am) ? 1 : 0;
    return std::fabs(r - std::hypot(p.x - cx, p.y - cy));
}

int LabelFontHeight(int size, bool whole, Zoom zoom, int mapWidth, int mapMinWidth, double kuniZoom,
                    bool oldForm)
{
    long long h;
    if (whole) {
        // Size 14 on a map 800 wide at zoom 2 with a minimum width of 400 gives 14 * 1600 / 400 =
        // 56. oldForm has no effect in this branch.
        const long long shown = static_cast<long long>(mapWidth * zoom.Value());
        h = size * shown / std::max(1, mapMinWidth);
    } else {
        h = static_cast<long long>(zoom.Value() * size / std::max(1.0, kuniZoom));
        if (oldForm)
            h *= 2;
    }
    return static_cast<int>(std::clamp<long long>(h, 2, 100000));
}

}  // namespace Scenwright
