// The sample scenario of spring 1560: built from the UTF-8 source tables in
// content/scenario (clans, castles with their latitude and longitude,
// generals, and the header with the small sections in the scenario language)
// and the generated province map, into the scenario language the game reads.
#pragma once

#include "CtrlDulMap.h"

#include <string>
#include <vector>

// The scenario as UTF-8 text with LF line ends. ContentError naming the
// source file and line on any fault of the tables.
std::string BuildScenarioText(const std::string& sourceDir, const ZoDulMap::CCtrlDulMap& map);

// UTF-8 text to CP932 bytes with CR LF line ends; ContentError for a
// character CP932 cannot hold.
std::vector<unsigned char> ToCp932Crlf(const std::string& utf8);
