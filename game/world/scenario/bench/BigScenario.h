// A scenario at the tables' capacities for the benchmarks: 999 clans (the
// most a scenario may have), 10000 castles (100 per province over 100
// provinces, so the test map needs 100 provinces), 30000 generals, routes
// between neighbouring castles. `appearYear` 0 puts every general on the map
// at a new game. With `waypoints` every route also bends through one point.
#pragma once

#include <string>

std::string BigScenario(int appearYear = 1550, bool waypoints = false);
