// Turns a grid of province labels into the province map's border geometry:
// end points where three or more areas meet (or one chosen point on a closed
// border), segments along the cell edges between them, thinned to fewer via
// points, and one polygon for every connected piece of a province, walked
// clockwise on screen along segments that neighbouring pieces share.
#pragma once

#include "CtrlDulMap.h"

#include <vector>

struct TracedBorders {
    std::vector<POINT> endPoints;
    std::vector<POINT> viaPoints;                // each segment's run ends with (-1, -1)
    std::vector<ZoDulMap::tagSEGMENT> segments;
    std::vector<int> polygonBuffer;              // each polygon's run ends with -1
    std::vector<ZoDulMap::tagPOLYGON> polygons;  // Kind 0 (textured), SubKind 0
    std::vector<int> polygonCells;               // cells of each polygon's piece
};

// labels: width x height cells, row by row; a negative label is no province
// (sea or land outside the map's provinces). Corner (cx, cy) of the cells
// lies at map units ((cx x unit) - unit / 2, (cy x unit) - unit / 2), clamped
// to 0, so that cell (x, y) surrounds grid sample (x, y). Borders between a
// province and no province get coastAttr, those between provinces
// borderAttr. tolerance: how far (map units) thinning may move a border.
TracedBorders TraceBorders(const std::vector<int>& labels, int width, int height, int unit,
                           short borderAttr, short coastAttr, double tolerance);
