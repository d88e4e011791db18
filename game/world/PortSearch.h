// The search for the nearest of a few castles (a side's ports that can take
// ships) over the route tables, guided by lower bounds of the rest of the
// way. Costs are CalcRouteCost's.
#pragma once

#include "RouteGuide.h"

#include <vector>

// The cheapest of `goals` (goalCount castles, none twice, e.g. a side's
// ports that can take ships, or its castles with room) from `start` by
// route type ROUTE_TYPE_SEA, ROUTE_TYPE_ALL or ROUTE_TYPE_DEAR_SEA (every
// castle passable) over `tables` (the routes as they are), guided by `bound`
// (RouteCostBoundsTo of the same route type towards targets that include
// every goal). Writes those at the lowest cost to found (in no particular
// order) and gives their number, 0 when none is reachable; -1 when a cost
// reaches the searches' cap (the caller then searches plainly). The search
// ends as soon as every goal is found. Has its own work areas: a
// CRouteSearch under way is left as it was.
int CheapestGoalsGuided(const CRouteTables& tables, int start, int routeType, const std::vector<int>& bound,
                        const short* goals, int goalCount, short* found);

// The same guided by landmark bounds towards targets that include every
// goal, each worked out as the search first reaches its castle.
int CheapestGoalsGuided(const CRouteTables& tables, int start, int routeType, const CLandmarkBound& bound,
                        const short* goals, int goalCount, short* found);
