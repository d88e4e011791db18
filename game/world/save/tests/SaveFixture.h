// A full small world for the saved-game tests, fuzz target and benchmark.
#pragma once

#include "ZoBase.h"

#include <string>
#include <vector>

// Reads the fixture scenario with the test map and sets a running game on
// it: clans, generals on and off the map, castles with their lists, corps, a
// coalition, war ships, gun orders, relations, script variables, a changed
// term, an ending picture, the shell's state.
void BuildSmallWorld();

// Reads the fixture scenario and sets up a new game on it.
void BuildNewGame();

// Fills every table to its capacity (1000 clan slots, 10000 castles, 30000
// generals in each general table) on the small map.
void BuildFullWorld();

// A fresh path in the test's own temporary folder.
std::string SaveTestPath(const char* name);

// The whole saved form of the running game: equal for equal worlds.
std::vector<BYTE> WorldBytes();
