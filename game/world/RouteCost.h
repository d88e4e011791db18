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

// The routes' costs by kind (cost[4], indexed by route kind) as the route
// searches count them for a route type: a negative road cost counts as 0;
// with ROUTE_TYPE_DEAR_SEA a sea route costs at least twice the dearest land
// route.
void RouteKindCosts(int routeType, int cost[4]);

// The running cost of a search after one more route, of cost kindCost, from
// a state of cost `base`: a change between land and sea (on any route but
// the first) first raises the cost to the next multiple of a positive
// distance limit strictly above it.
inline long long RouteStepCost(long long base, bool fromStart, bool enteredBySea, bool sea, int kindCost,
                               long long limit)
{
    if (!fromStart && enteredBySea != sea && limit > 0)
        base = (base / limit + 1) * limit;
    return base + kindCost;
}

// Costs of the cheapest routes from castle `start` to every castle
// (g_shiroCount entries of `costs`): 0 for the start, ROUTE_COST_UNREACHABLE
// where no route leads, at most ROUTE_COST_MAX otherwise. With a clan other
// than -1 only castles whose top clan is that clan are entered (the start is
// left whatever its owner). A change between land and sea raises the running
// cost to the next multiple of g_distanceLimit strictly above it (no raise
// when the limit is not positive); each step's cost is capped at
// ROUTE_COST_MAX. A negative road cost counts as 0. `unused` is passed on by
// callers and ignored. Allocates nothing.
void CalcRouteCost(int daimyou, int unused, int start, short* costs, int routeType);

// A cheapest-route search that settles castles one by one by rising cost,
// for questions about the nearest castles that need not cost every castle.
// Costs are CalcRouteCost's. All searches share one work area: beginning one,
// or calling CalcRouteCost, ends the one before.
class CRouteSearch {
public:
    CRouteSearch(int daimyou, int start, int routeType);
    CRouteSearch(const CRouteSearch&) = delete;
    CRouteSearch& operator=(const CRouteSearch&) = delete;

    // The i-th castle by rising cost (castles of one cost in no particular
    // order) and its cost, searching further as needed; false when fewer
    // than i + 1 castles are reachable. Any i already given may be asked
    // again.
    bool Settled(int i, int* shiro, int* cost);
    // The same while the i-th castle costs at most `cap`: the search takes
    // nothing dearer (false then, and a later call goes on from there).
    bool SettledWithin(int i, int cap, int* shiro, int* cost);

    // The lowest cost of a reachable castle for which qualifies(castle)
    // holds, ROUTE_COST_UNREACHABLE when there is none, and all such castles
    // at that cost in index order (in a buffer kept until the next call).
    // The castles before the `from`-th (by rising cost) are known not to
    // qualify. The search takes nothing dearer than that cost.
    template <typename Q>
    int Cheapest(Q&& qualifies, const short** castles, int* count, int from = 0)
    {
        short* found = Buffer();
        int n = 0;
        int best = ROUTE_COST_UNREACHABLE;
        int shiro = 0;
        int cost = 0;
        for (int i = from; n == 0 ? Settled(i, &shiro, &cost) : SettledWithin(i, best, &shiro, &cost); ++i) {
            if (qualifies(shiro)) {
                best = cost;
                found[n++] = static_cast<short>(shiro);
            }
        }
        SortBuffer(n);
        *castles = found;
        *count = n;
        return best;
    }

private:
    static short* Buffer();
    static void SortBuffer(int count);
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
