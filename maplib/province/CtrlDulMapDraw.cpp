// Drawing the province map over its relief and finding the province under a
// point. All filling and line drawing is done by the relief map; this file
// turns the border geometry into outlines of display points.
//
// Geometry the programs may have filled themselves is walked defensively:
// a segment or polygon run that does not hold together ends the outline, and
// a palette index beyond the palette leaves the polygon (or line) undrawn.
#include "CtrlDulMap.h"

#include "DulMapGeometry.h"
#include "Rounding.h"

#include <climits>
#include <vector>

namespace ZoDulMap {
namespace {

const COLORREF kBlack = 0x000000;
const COLORREF kWhite = 0xFFFFFF;
// Subtracted from the drawing origin, so a shadow point comes out 3 display pixels further along
// both x and y than the polygon itself.
const int kShadowOffset = 3;

// Whether two rectangles share any point (right and bottom exclusive).
bool Intersects(const RECT& a, long long left, long long top, long long right, long long bottom)
{
    // The larger of the near edges must lie strictly before the smaller of the far edges. A
    // rectangle from 0 to 10 and a window from 10 to 20 give 10 < 10, so rectangles that only
    // touch do not intersect.
    return (a.left > left ? a.left : left) < (a.right < right ? a.right : right) &&
           (a.top > top ? a.top : top) < (a.bottom < bottom ? a.bottom : bottom);
}

}  // namespace

int CCtrlDulMap::BrightTypeOf(const tagPOLYGON& poly) const
{
    return poly.Kuni == m_SelectedKuni ? m_SelectedBrightType : m_OtherBrightType;
}

// Walks the polygon's run of border segments up to the closing -1 and writes the outline to out,
// relative to origin. Each segment adds its starting end point and its via points but not its far
// end, because the next segment starts there. Returns the number of points, 0 when the run cannot
// be started, and never more than max.
int CCtrlDulMap::ArrangePolygonPointList(int polygon, POINT* out, CSize& origin, int max)
{
    const GeometryView g = Geometry();
    if (!out || polygon < 0 || polygon >= g.PolygonCount)
        return 0;
    int e = g.Polygon[polygon].FirstEntry;
    // The first entry has to be valid before the loop, because its segment is read below to set
    // the starting end point.
    if (e < 0 || e >= g.PolygonBufferCount || !g.IsSegmentValid(g.PolygonBuffer[e]))
        return 0;
    int n = 0;
    // Does not test max itself; each call below is made only after n < max has been established.
    auto put = [&](const POINT& p) {
        const POINT d = DispPoint(p);
        out[n].x = ClampToInt(static_cast<long long>(d.x) - origin.cx);
        out[n].y = ClampToInt(static_cast<long long>(d.y) - origin.cy);
        ++n;
    };
    // The first segment is therefore walked from From to To. If it runs 3 to 7 and the next one is
    // stored as 9 to 7, current is 7, the second From does not match, and that segment is walked
    // backwards with its via points reversed, leaving current at 9.
    int current = g.Segment[g.PolygonBuffer[e]].From;
    for (; e < g.PolygonBufferCount && g.PolygonBuffer[e] != -1; ++e) {
        if (n >= max)
            break;
        const int s = g.PolygonBuffer[e];
        if (!g.IsSegmentValid(s))
            break;
        const tagSEGMENT& seg = g.Segment[s];
        const int viaEnd = g.ViaRunEnd(seg.FirstVia);
        if (seg.From == current) {
            put(g.EndPoint[seg.From]);
            for (int i = seg.FirstVia; i < viaEnd && n < max; ++i)
                put(g.ViaPoint[i]);
            current = seg.To;
        } else {
            put(g.EndPoint[seg.To]);
            for (int i = viaEnd - 1; i >= seg.FirstVia && n < max; --i)
                put(g.ViaPoint[i]);
            current = seg.From;
        }
    }
    return n;
}

// Computes each polygon's bounding rectangle in unscaled map coordinates, right and bottom
// exclusive. An existing array is reused as it is, so it must already have room for PolygonCount
// rectangles.
void CCtrlDulMap::CalcPolygonRect()
{
    const GeometryView g = Geometry();
    if (g.PolygonCount == 0)
        return;
    if (!m_pPolygonRect)
        m_pPolygonRect = new RECT[g.PolygonCount];
    for (int p = 0; p < g.PolygonCount; ++p) {
        // Starts inside out so that the first point sets all four sides. A polygon without a valid
        // segment keeps this shape, which intersects no window.
        RECT r{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
        auto widen = [&r](const POINT& pt) {
            if (pt.x < r.left) r.left = pt.x;
            if (pt.y < r.top) r.top = pt.y;
            if (pt.x > r.right) r.right = pt.x;
            if (pt.y > r.bottom) r.bottom = pt.y;
        };
        const int first = g.Polygon[p].FirstEntry;
        // A negative first entry starts the loop at its end, so nothing is read.
        for (int e = first < 0 ? g.PolygonBufferCount : first;
             e < g.PolygonBufferCount && g.PolygonBuffer[e] != -1; ++e) {
            const int s = g.PolygonBuffer[e];
            if (!g.IsSegmentValid(s))
                break;
            const tagSEGMENT& seg = g.Segment[s];
            widen(g.EndPoint[seg.From]);
            widen(g.EndPoint[seg.To]);
            for (int i = seg.FirstVia, end = g.ViaRunEnd(seg.FirstVia); i < end; ++i)
                widen(g.ViaPoint[i]);
        }
        // Makes the edge exclusive: a largest x of 50 gives right 51. The test keeps the increment
        // from overflowing.
        if (r.right < 0x7FFFFFFF) ++r.right;
        if (r.bottom < 0x7FFFFFFF) ++r.bottom;
        m_pPolygonRect[p] = r;
    }
}

// buf is scratch space shared by a whole drawing pass and must hold DULMAP_MAX_OUTLINE points. An
// outline that comes back empty is not passed on.
void CCtrlDulMap::FillPolygon(int p, POINT* buf, int originX, int originY, int mode, bool relief,
                              bool texture, COLORREF color, bool fillSea)
{
    CSize origin(originX, originY);
    const int n = ArrangePolygonPointList(p, buf, origin, DULMAP_MAX_OUTLINE);
    if (n > 0)
        m_ElvMap.DrawPolygonOnBitmapBuffer(buf, n, mode, relief, texture, color, fillSea);
}

// Fixes the scale and origin that later filling and line drawing use, and stretches the relief to
// the same window. Showing w = 200 at dw = 400 gives a scale of 2, so x = 50 puts the origin at
// display column 100. A size of zero or less leaves the previous window in force and also avoids
// dividing by zero.
void CCtrlDulMap::SetDrawWindow(int x, int y, int w, int h, int dw, int dh)
{
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0)
        return;
    m_ScaleX = static_cast<double>(dw) / w;
    m_ScaleY = static_cast<double>(dh) / h;
    m_OriginX = ClampToInt(static_cast<long long>(x * m_ScaleX));
    m_OriginY = ClampToInt(static_cast<long long>(y * m_ScaleY));
    m_ElvMap.StretchElevationData(x, y, w, h, dw, dh);
}

// Paints in layers, each over the one before: sea, shadows, textured land, coloured land, lakes,
// lines. Changing the order changes what stays visible.
void CCtrlDulMap::DrawMap(int x, int y, int w, int h, int dw, int dh)
{
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0)
        return;
    // Polygon rectangles count m_Unit steps to one step of the window, so the window is scaled up
    // before they are compared. With a unit of 128, x = 10 and w = 5 become 1280 to 1920.
    const long long unit = m_Unit;
    const long long winLeft = x * unit, winTop = y * unit;
    const long long winRight = (static_cast<long long>(x) + w) * unit;
    const long long winBottom = (static_cast<long long>(y) + h) * unit;

    SetDrawWindow(x, y, w, h, dw, dh);
    m_ElvMap.FillSeaColorOnBitmapBuffer();

    const GeometryView g = Geometry();
    std::vector<POINT> buf(DULMAP_MAX_OUTLINE);

    // The shadow is a flag beside the draw type, so a polygon of any type can cast one. All
    // shadows come first so that no shadow falls on top of land.
    for (int p = 0; p < g.PolygonCount; ++p)
        if (g.Polygon[p].Kind & POLY_SHADOW)
            FillPolygon(p, buf.data(), m_OriginX - kShadowOffset, m_OriginY - kShadowOffset, 0,
                        false, false, kBlack, true);

    // Polygons in rising SubKind, array order within one SubKind.
    std::vector<int> order(g.PolygonCount);
    {
        // A counting sort, with 257 slots because SubKind + 1 can reach 256. For SubKinds 2, 0, 2
        // the sums make group 0 start at 0 and group 2 at 1, and the order becomes polygons 1, 0,
        // 2.
        int start[257] = {};
        for (int p = 0; p < g.PolygonCount; ++p)
            ++start[g.Polygon[p].SubKind + 1];
        for (int k = 0; k < 256; ++k)
            start[k + 1] += start[k];
        for (int p = 0; p < g.PolygonCount; ++p)
            order[start[g.Polygon[p].SubKind]++] = p;
    }

    for (int p : order) {
        const tagPOLYGON& poly = g.Polygon[p];
        if ((poly.Kind & POLY_TYPE_MASK) != POLY_TEXTURE)
            continue;
        // Without rectangles nothing is skipped and every textured polygon is drawn.
        if (m_pPolygonRect && !Intersects(m_pPolygonRect[p], winLeft, winTop, winRight, winBottom))
            continue;
        // A set the relief map has not prepared fills nothing there.
        m_ElvMap.SelectTexture(poly.SubKind);
        FillPolygon(p, buf.data(), m_OriginX, m_OriginY, BrightTypeOf(poly),
                    !(poly.Kind & POLY_NO_RELIEF), true, kBlack, (poly.Kind & POLY_FILL_SEA) != 0);
    }

    for (int p : order) {
        const tagPOLYGON& poly = g.Polygon[p];
        // For this draw type SubKind is a palette index, where for textured land it chooses the
        // texture set.
        if ((poly.Kind & POLY_TYPE_MASK) != POLY_COLOR || poly.SubKind >= DULMAP_PALETTE_SIZE)
            continue;
        FillPolygon(p, buf.data(), m_OriginX, m_OriginY, BrightTypeOf(poly),
                    !(poly.Kind & POLY_NO_RELIEF), false, m_Palette[poly.SubKind],
                    (poly.Kind & POLY_FILL_SEA) != 0);
    }

    for (int p = 0; p < g.PolygonCount; ++p) {
        const tagPOLYGON& poly = g.Polygon[p];
        if ((poly.Kind & POLY_TYPE_MASK) == POLY_LAKE)
            FillPolygon(p, buf.data(), m_OriginX, m_OriginY, BrightTypeOf(poly), false, false,
                        m_LakeColor, true);
    }

    DrawLine();
}

// Draws every valid segment once with the scale and origin now in force, so a window must have
// been set before.
void CCtrlDulMap::DrawLine()
{
    const GeometryView g = Geometry();
    // Subtracts the origin just as ArrangePolygonPointList does, which keeps the lines on the
    // edges of the filled outlines.
    auto disp = [this](const POINT& p) {
        const POINT d = DispPoint(p);
        POINT r;
        r.x = ClampToInt(static_cast<long long>(d.x) - m_OriginX);
        r.y = ClampToInt(static_cast<long long>(d.y) - m_OriginY);
        return r;
    };
    for (int s = 0; s < g.SegmentCount; ++s) {
        if (!g.IsSegmentValid(s))
            continue;
        const tagSEGMENT& seg = g.Segment[s];
        // Drops the top bit of the 16-bit attribute and keeps the line code. An Attr of -32748 is
        // 0x8014, which gives code 20 and so palette entry 0.
        const int code = static_cast<WORD>(seg.Attr) & 0x7FFF;
        COLORREF color;
        if (code == 0)
            color = kBlack;
        else if (code == 1)
            color = kWhite;
        else if (code >= 20 && code - 20 < DULMAP_PALETTE_SIZE)
            color = m_Palette[code - 20];
        else
            continue;               // invisible, unused codes, beyond the palette
        // Draws From, the via points and To as one chain; a segment without via points is a single
        // straight line.
        POINT prev = disp(g.EndPoint[seg.From]);
        for (int i = seg.FirstVia, end = g.ViaRunEnd(seg.FirstVia); i < end; ++i) {
            const POINT next = disp(g.ViaPoint[i]);
            m_ElvMap.DrawLineOnBitmapBuffer(prev, next, color);
            prev = next;
        }
        m_ElvMap.DrawLineOnBitmapBuffer(prev, disp(g.EndPoint[seg.To]), color);
    }
}

// Repaints one province in a flat colour on the picture already drawn, using the window set last.
// Invisible polygons are left out, and lakes wait for the second pass.
void CCtrlDulMap::PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief)
{
    const GeometryView g = Geometry();
    std::vector<POINT> buf(DULMAP_MAX_OUTLINE);
    for (int p = 0; p < g.PolygonCount; ++p) {
        const tagPOLYGON& poly = g.Polygon[p];
        const int type = poly.Kind & POLY_TYPE_MASK;
        if (poly.Kuni == kuni && type != POLY_LAKE && type != POLY_INVISIBLE)
            FillPolygon(p, buf.data(), m_OriginX, m_OriginY, brightType, relief, false, color,
                        (poly.Kind & POLY_FILL_SEA) != 0);
    }
    // Lakes follow in a pass of their own because the land fill above may have covered them; they
    // keep the lake colour, not the given one.
    for (int p = 0; p < g.PolygonCount; ++p) {
        const tagPOLYGON& poly = g.Polygon[p];
        if (poly.Kuni == kuni && (poly.Kind & POLY_TYPE_MASK) == POLY_LAKE)
            FillPolygon(p, buf.data(), m_OriginX, m_OriginY, brightType, false, false,
                        m_LakeColor, true);
    }
    // The fills can cover border lines, so the lines of the whole map are drawn again.
    if (drawLines)
        DrawLine();
}

// Returns the province of the first polygon in array order whose outline contains pt, or -1. The
// point is taken at scale 1 with the origin at 0, regardless of the window on display. The draw
// type is not looked at, so lakes and invisible polygons with a province number count too.
int CCtrlDulMap::DetectKuni(CPoint pt)
{
    // The outline code works with the scale members, so they are set to 1 for the search and put
    // back at the end; otherwise the next drawing would use the wrong scale.
    const double scaleX = m_ScaleX, scaleY = m_ScaleY;
    m_ScaleX = m_ScaleY = 1.0;
    const GeometryView g = Geometry();
    std::vector<POINT> buf(DULMAP_MAX_OUTLINE);
    CSize origin(0, 0);
    int found = -1;
    for (int p = 0; p < g.PolygonCount && found < 0; ++p) {
        const tagPOLYGON& poly = g.Polygon[p];
        if (poly.Kuni < 0)
            continue;
        if (m_pPolygonRect) {
            // Every outline point lies between the display points of the
            // rectangle's corners; a point outside them is in no outline.
            const RECT& r = m_pPolygonRect[p];
            const POINT lo = DispPoint(POINT{r.left, r.top});
            // Takes back the exclusive edge: a right of 51 stands for a largest x of 50.
            const POINT hi = DispPoint(POINT{r.right - 1, r.bottom - 1});
            if (pt.x < lo.x || pt.x > hi.x || pt.y < lo.y || pt.y > hi.y)
                continue;
        }
        const int n = ArrangePolygonPointList(p, buf.data(), origin, DULMAP_MAX_OUTLINE);
        if (n > 0 && m_ElvMap.PtInPolygon(pt, buf.data(), n))
            found = poly.Kuni;
    }
    m_ScaleX = scaleX;
    m_ScaleY = scaleY;
    return found;
}

}  // namespace ZoDulMap
