// Maps built in code for the province-map tests, fuzz seeds and benchmarks,
// and an independent writer of the province-map file in any of its versions.
#pragma once

#include "CtrlDulMap.h"

#include <map>
#include <vector>

namespace DulMapFixture {

using ZoDulMap::CCtrlDulMap;

// Two square provinces side by side on a 40 x 30 grid (unit 128), sharing
// the border segment 1 at x = 16, which the right province walks backwards:
//   province 0 "K0": (4, 4) - (16, 4) - (16, 20) - (4, 20), colour 1
//   province 1 "K1": (16, 4) - (28, 4) - (28, 20) - (16, 20), colour 2
// in grid samples; both polygons are custom colour with flags 0x60 (flat fill
// over land and sea). Palette entry n is RGB(10 n, 20 + n, 200 - n). The
// grid is sea (0) left of column 20 and land (100) from it on. One region,
// one named picture, one one-season texture set (the relief map's built-in
// pictures are not used), two labels.
void BuildSmallMap(CCtrlDulMap& m);

// A map of cols x rows provinces laid out as a grid over a gridW x gridH
// relief with hills, with wavy shared borders, two texture sets, a few lakes
// and colour polygons: the shape of a real map for benchmarks and seeds.
void BuildGridMap(CCtrlDulMap& m, int cols, int rows, int gridW, int gridH);

// Replaces the map's geometry arrays (allocated with new[], as the reader does).
void SetGeometry(CCtrlDulMap& m, const std::vector<POINT>& ends, const std::vector<POINT>& vias,
                 const std::vector<ZoDulMap::tagSEGMENT>& segs, const std::vector<int>& buffer,
                 const std::vector<ZoDulMap::tagPOLYGON>& polys);

std::vector<BYTE> Store(CCtrlDulMap& m);                 // Serialize into bytes
bool Load(CCtrlDulMap& m, const std::vector<BYTE>& bytes); // Serialize from bytes

// The blocks whose counts WriteVersioned can replace.
enum Block { kImages, kTextureSets, kEndPoints, kViaPoints, kSegments, kBuffer, kPolygons,
             kLabels, kRegions, kKuni };

// The new form of the map at the given version, written block by block as
// older writers did (bare bitmaps for texture sets before version 2, no
// pictures before 1, no lake colour before 4). A count in `counts` is written
// in place of the real one; the records written stay the real ones.
std::vector<BYTE> WriteVersioned(CCtrlDulMap& m, int version,
                                 const std::map<Block, DWORD>& counts = {});

// The old form: the map's geometry, regions, provinces, palette and m_MapRect
// under a header of the given version text ("0.01" ... "0.03"); the palette
// only from version 2.
std::vector<BYTE> WriteOldForm(CCtrlDulMap& m, const char* versionText);

}  // namespace DulMapFixture
