// Outlines of the province map's polygons in map units, and point-in-province
// tests on them, for placing castles and checking where they stand.
#pragma once

#include "CtrlDulMap.h"

#include <vector>

// The outline of polygon p: its segments' end and via points in walking
// order, in map units. Empty for a polygon that cannot be walked.
std::vector<POINT> PolygonOutline(const ZoDulMap::CCtrlDulMap& map, int p);

// True when the point (map units) lies inside one of province k's polygons.
bool PointInKuni(const ZoDulMap::CCtrlDulMap& map, int k, double x, double y);
