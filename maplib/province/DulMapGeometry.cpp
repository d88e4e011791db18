/*
 * Bounds-checks border geometry stored as index chains, from polygon to buffer entries to segments
 * to end points and closed via runs, each check calling the one below it so that an index is
 * tested before it is used.
 */
#include "DulMapGeometry.h"

namespace ZoDulMap {

int GeometryView::ViaRunEnd(int first) const
{
    if (first < 0)
        return -1;
    for (int i = first; i < ViaPointCount; ++i)
        if (ViaPoint[i].x == -1 && ViaPoint[i].y == -1)
            return i;
    return -1;
}

bool GeometryView::IsSegmentValid(int s) const
{
    if (s < 0 || s >= SegmentCount)
        return false;
    const tagSEGMENT& seg = Segment[s];
    return seg.From >= 0 && seg.From < EndPointCount && seg.To >= 0 && seg.To < EndPointCount &&
           ViaRunEnd(seg.FirstVia) >= 0;
}

int GeometryView::PolygonRunEnd(int p) const
{
    if (p < 0 || p >= PolygonCount)
        return -1;
    const int first = Polygon[p].FirstEntry;
    if (first < 0)
        return -1;
    for (int e = first; e < PolygonBufferCount; ++e) {
        // The terminator is tested before the segment check, which would reject -1; an empty run
        // therefore returns its own start.
        if (PolygonBuffer[e] == -1)
            return e;
        if (!IsSegmentValid(PolygonBuffer[e]))
            return -1;
    }
    return -1;
}

bool GeometryView::IsSound(int kuniCount) const
{
    for (int s = 0; s < SegmentCount; ++s)
        if (!IsSegmentValid(s))
            return false;
    for (int p = 0; p < PolygonCount; ++p) {
        if (PolygonRunEnd(p) < 0 || Polygon[p].Kuni >= kuniCount)
            return false;
    }
    return true;
}

}  // namespace ZoDulMap
