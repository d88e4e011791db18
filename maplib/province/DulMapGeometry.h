// Walking the border geometry of a province map safely: the checks that the
// file reader applies before it takes a map over, and that drawing and hit
// testing apply again to maps the programs filled themselves.
#pragma once

#include "CtrlDulMap.h"

namespace ZoDulMap {

// The five geometry arrays of a map (or of a map being read), not owned.
struct GeometryView {
    const POINT* EndPoint = nullptr;
    int EndPointCount = 0;
    const POINT* ViaPoint = nullptr;
    int ViaPointCount = 0;
    const tagSEGMENT* Segment = nullptr;
    int SegmentCount = 0;
    const int* PolygonBuffer = nullptr;
    int PolygonBufferCount = 0;
    const tagPOLYGON* Polygon = nullptr;
    int PolygonCount = 0;

    // Index of the (-1, -1) pair that ends the via run starting at first; -1
    // when first lies outside the via points or the run is not closed.
    int ViaRunEnd(int first) const;
    // Both end points exist and the via run is closed.
    bool IsSegmentValid(int s) const;
    // Index of the -1 that ends polygon p's run of segment indexes; -1 when
    // the run starts outside the buffer, is not closed or names a segment
    // that is not valid.
    int PolygonRunEnd(int p) const;
    // Every segment and every polygon run is sound, and each polygon's
    // province lies below kuniCount (negative: none).
    bool IsSound(int kuniCount) const;
};

}  // namespace ZoDulMap
