// Route costs, reachability and adjacency over the castles' routes
// (SHIRO_INIT route lists).
#pragma once

#include "ZoBase.h"

constexpr short ROUTE_COST_UNREACHABLE = 0x7FFF;
constexpr short ROUTE_COST_MAX = 0x7FFE;

// Route types of CalcRouteCost.
enum {
    ROUTE_TYPE_ALL = 0,
    ROUTE_TYPE_SEA = 1,        // sea routes only
    ROUTE_TYPE_LAND = 2,       // land routes only
    ROUTE_TYPE_DEAR_SEA = 3,   // all routes, sea at least twice the dearest land route
};

// Costs from castle `start` to every castle (g_shiroCount entries of `costs`):
// 0 for the start, ROUTE_COST_UNREACHABLE where no route leads, at most
// ROUTE_COST_MAX otherwise. With a clan other than -1 only castles whose top
// clan is that clan are entered. A change between land and sea raises the
// running cost to the next multiple of g_distanceLimit above it (no raise
// when the limit is not positive). A negative road cost counts as 0. `unused`
// is passed on by callers and ignored.
void CalcRouteCost(int daimyou, int unused, int start, short* costs, int routeType);

// While one lives, CalcRouteCost remembers its owner-blind results (clan -1)
// by start castle and route type and gives them again without searching: the
// search's result depends only on the castle count, the routes, the road
// costs and the distance limit. A change of the count, a road cost or the
// limit is noticed at the next call and forgets everything; the routes must
// not change while one lives (only loading, generating and editing a world
// join castles). Scopes nest: an inner one shares the outer one's memory.
class CRouteCostCache {
public:
    CRouteCostCache();
    ~CRouteCostCache();
    CRouteCostCache(const CRouteCostCache&) = delete;
    CRouteCostCache& operator=(const CRouteCostCache&) = delete;

    // Owner-blind searches run and answered from memory since the outermost
    // scope began (0 without a scope).
    static int Searches();
    static int Hits();
    // Off, every call searches (tests compare the two).
    static void SetEnabled(bool enabled);
};

// Marks (1) the start and every castle reachable from it through neighbours
// whose top clan is `daimyou`; all others 0 (g_shiroCount entries).
void MarkConnectedShiro(int daimyou, int start, BYTE* marks);

// Kind of the connection from a to b: 0-2 the best land kind, 3 sea only,
// 4-6 sea and the best land kind 0-2, 7 not joined.
int GetRoadKind(int a, int b);

// Some castle owned by a (owner as stored) has a neighbour owned by b.
bool IsDaimyouAdjacent(int a, int b);
// Some castle of province a has a neighbour in province b.
bool IsKuniAdjacent(int a, int b);
// A neighbour has another owner toward whom the owner is hostile (relation
// code below 2), or no owner at all.
bool IsZensenShiro(int shiro);

// Joins castles a and b by a route of the kind, in the first free route slot
// of each; false (nothing joined) when either has all its slots taken.
bool JoinShiro(int a, int b, int kind);
