// Province-map documents built in code for the editor's tests, fuzz target
// and benchmark, and the file round trips they use.
#pragma once

#include "MapwrightDoc.h"

#include <memory>
#include <string>
#include <vector>

namespace MapFixture {

// A new document with a gridW x gridH relief: sea left of column seaCols,
// land (100) from it on.
std::unique_ptr<CMapwrightDoc> NewDoc(int gridW = 64, int gridH = 48, int seaCols = 0);

// Positions in display pixels at 1:1 (x 128 in map units).
int AddEndpoint(CMapwrightDoc& d, int x, int y);
int AddSegment(CMapwrightDoc& d, int from, int to, const std::vector<POINT>& vias = {},
               int attr = 0);
int AddPolygon(CMapwrightDoc& d, const std::vector<int>& segs, int kind = 0x40, int sub = 0,
               int kuni = -1);
void AddKuni(CMapwrightDoc& d, const char* id, const char* name, int region = -1);
void AddRegion(CMapwrightDoc& d, const char* id, const char* name);
int AddLabel(CMapwrightDoc& d, int x, int y, const char* text, WORD style = 0);

// A square polygon (four endpoints, four segments) with its top-left corner at
// (x, y) and side s, display pixels at 1:1.
int AddSquare(CMapwrightDoc& d, int x, int y, int s, int kind = 0x40, int sub = 0);

enum LoadResult { kLoaded, kUserMessage, kArchiveError };
LoadResult LoadBytes(CMapwrightDoc& d, const std::vector<BYTE>& bytes);
std::vector<BYTE> StoreBytes(CMapwrightDoc& d);
std::vector<BYTE> ReadFile(const std::string& path);   // empty when missing

// The sample map's path (empty when this build has none).
std::string SampleMapPath();

// The geometry is sound by the map library's own check (indexes, runs).
bool IsSound(const CMapwrightDoc& d);
// Every table the file holds is equal (images and textures by their bytes).
bool TablesEqual(const CMapwrightDoc& a, const CMapwrightDoc& b, std::string* why = nullptr);
// The document's tables equal those of a map the library read.
bool TablesEqual(const CMapwrightDoc& a, const ZoDulMap::CCtrlDulMap& m, std::string* why = nullptr);

// The texts of the message boxes recorded since the last reset.
std::vector<std::string> Messages();

// The render bitmap's pixels.
std::vector<BYTE> Pixels(const CMapwrightDoc& d);

}  // namespace MapFixture
