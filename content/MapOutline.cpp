/*
 * Walks a polygon's chain of map segments into a list of points and tests a position against such
 * lists. PointInKuni rebuilds the outline through PolygonOutline for each polygon of the province
 * it tries, so nothing is kept between calls.
 */
#include "MapOutline.h"

std::vector<POINT> PolygonOutline(const ZoDulMap::CCtrlDulMap& map, int p)
{
    std::vector<POINT> out;
    if (p < 0 || p >= map.m_PolygonCount)
        return out;
    int e = map.m_pPolygon[p].FirstEntry;
    if (e < 0 || e >= map.m_PolygonBufferCount)
        return out;
    const int first = map.m_pPolygonBuffer[e];
    if (first < 0 || first >= map.m_SegmentCount)
        return out;
    int current = map.m_pSegment[first].From;
    // The segment list ends at -1. A segment may be stored in either direction, so current, the
    // end point reached so far, tells which way to walk it.
    for (; e < map.m_PolygonBufferCount && map.m_pPolygonBuffer[e] != -1; ++e) {
        const int s = map.m_pPolygonBuffer[e];
        if (s < 0 || s >= map.m_SegmentCount)
            return {};
        const ZoDulMap::tagSEGMENT& seg = map.m_pSegment[s];
        int viaEnd = seg.FirstVia;
        while (viaEnd < map.m_ViaPointCount && map.m_pViaPoint[viaEnd].x != -1)
            ++viaEnd;
        if (seg.From == current) {
            out.push_back(map.m_pEndPoint[seg.From]);
            for (int i = seg.FirstVia; i < viaEnd; ++i)
                out.push_back(map.m_pViaPoint[i]);
            current = seg.To;
        } else {
            // Walked backwards, via points last to first. The far end is left out because the next
            // segment begins with it.
            out.push_back(map.m_pEndPoint[seg.To]);
            for (int i = viaEnd - 1; i >= seg.FirstVia; --i)
                out.push_back(map.m_pViaPoint[i]);
            current = seg.From;
        }
    }
    return out;
}

bool PointInKuni(const ZoDulMap::CCtrlDulMap& map, int k, double x, double y)
{
    for (int p = 0; p < map.m_PolygonCount; ++p) {
        if (map.m_pPolygon[p].Kuni != k)
            continue;
        const std::vector<POINT> pts = PolygonOutline(map, p);
        if (pts.size() < 3)
            continue;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
            // The half-open comparison counts a shared corner once and skips level edges, so yj -
            // yi is never zero here.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        if (inside)
            return true;
    }
    return false;
}
