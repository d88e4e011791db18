// The sample scenario of spring 1560: built from the UTF-8 source tables in
// content/scenario (clans, castles with their latitude and longitude,
// generals, and the header with the small sections in the scenario language)
// and the generated province map, into the scenario language the game reads.
#pragma once

#include "CtrlDulMap.h"

#include <string>
#include <vector>

// What a province's map window shows ("KuniArea"): the grid samples around
// its outline with a margin of three, at the largest magnification up to
// kMaxKuniScale at which they fill about 440 x 360 pixels.
struct SampleKuniArea {
    int scale = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};
constexpr int kMaxKuniScale = 32;
SampleKuniArea MakeKuniArea(const ZoDulMap::CCtrlDulMap& map, int k);

// What a castle takes on its province's map around its place (x, y) in
// pixels: its marker (20 x 20), its name above it (16 pixels a character of
// the CP932 name, 16 high) and its owner's name below it (14 high, up to
// five characters of 14 pixels whoever comes to own it).
constexpr int kOwnerLabelHalfWidth = 35;
RECT CastleFootprint(const std::string& cp932Name, int x, int y);

// The scenario as UTF-8 text with LF line ends. ContentError naming the
// source file and line on any fault of the tables.
std::string BuildScenarioText(const std::string& sourceDir, const ZoDulMap::CCtrlDulMap& map);

// UTF-8 text to CP932 bytes with CR LF line ends; ContentError for a
// character CP932 cannot hold.
std::vector<unsigned char> ToCp932Crlf(const std::string& utf8);
