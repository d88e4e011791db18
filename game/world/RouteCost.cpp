#include "RouteCost.h"

#include "World.h"

#include <algorithm>
#include <cstring>

namespace {

// The clan test of MarkConnectedShiro.
BYTE s_clanTest[SHIRO_MAX];

// Calls f(neighbour, kind) for every usable route of castle `shiro`, in list
// order. Entries pointing outside the castle table or of an unknown kind are
// skipped.
template <typename F>
void ForEachRoute(int shiro, F&& f)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX; ++r) {
        const int neighbour = init.route[r];
        if (neighbour < 0)
            break;
        if (neighbour >= g_shiroCount || init.routeKind[r] > ROUTE_SEA)
            continue;
        f(neighbour, static_cast<int>(init.routeKind[r]));
    }
}

bool IsSea(int kind) { return kind == ROUTE_SEA; }

// The cheapest-route search. A route's cost depends on whether the route
// before it was a sea route or a land one (the change raises the running
// cost), so the search runs over states: a castle and how it was entered
// (the start, by land, by sea). Every step's cost is non-decreasing in the
// running cost and never below it, so taking the states by rising cost
// (Dijkstra, with one bucket per cost 0..ROUTE_COST_MAX) gives each state its
// cheapest cost; a castle costs the cheapest of its states.
enum { ENTERED_START = 0, ENTERED_LAND = 1, ENTERED_SEA = 2, ENTERED_KINDS = 3 };
constexpr int STATE_MAX = SHIRO_MAX * ENTERED_KINDS;
constexpr int BUCKET_COUNT = ROUTE_COST_MAX + 1;
// Every state is taken once and tries each of its routes once, so at most
// this many entries are ever queued (one per improvement, plus the start).
constexpr int QUEUED_MAX = STATE_MAX * SHIRO_ROUTE_MAX + 1;

struct Queued {
    int state;
    int next;
};

// What the search keeps of a state, together so that queueing a state reads
// one place: valid while its stamp equals the search's number.
struct StateData {
    unsigned stamp;
    short cost;
    bool taken;
};

constexpr int BUCKET_WORDS = (BUCKET_COUNT + 63) / 64;

// Static work areas, valid while their stamp equals the search's number: a
// search that stops early touches only what it reached.
struct RouteSearchData {
    unsigned search = 0;
    int daimyou = -1;
    int routeType = ROUTE_TYPE_ALL;
    int kindCost[4] = {};
    int cheapestKind = 0;  // the lowest of kindCost
    long long limit = 0;
    int bucket = 0;     // the cost being taken
    int lastBucket = -1;  // the dearest cost queued
    int queued = 0;
    int settled = 0;    // castles settled, in s_order
    bool done = true;
    // The state that settled the last castle, -1 none: its routes are tried
    // when the search goes on, not before (a search that stops there never
    // tries them).
    int unexpanded = -1;
    StateData state[STATE_MAX];
    unsigned shiroStamp[SHIRO_MAX];  // castle settled (its cheapest state taken)
    BYTE passable[SHIRO_MAX];
    unsigned passableStamp[SHIRO_MAX];
    // The costs with entries queued, a bit each: the next one is found a
    // word at a time. A cost's list (head) is valid while its bit is set;
    // the words up to the dearest cost queued are cleared at the next
    // search's beginning.
    unsigned long long occupied[BUCKET_WORDS];
    int head[BUCKET_COUNT];
    Queued queue[QUEUED_MAX];
    short order[SHIRO_MAX];       // castles by rising cost
    short orderCost[SHIRO_MAX];
};

RouteSearchData s_route;
// The castles found by CRouteSearch::Cheapest.
short s_cheapest[SHIRO_MAX];

bool IsPassable(int shiro)
{
    RouteSearchData& r = s_route;
    if (r.daimyou == -1)
        return true;
    if (r.passableStamp[shiro] != r.search) {
        r.passableStamp[shiro] = r.search;
        r.passable[shiro] = GetTopDaimyou(g_shiro[shiro].daimyou) == r.daimyou ? 1 : 0;
    }
    return r.passable[shiro] != 0;
}

void Queue(int state, int cost)
{
    RouteSearchData& r = s_route;
    StateData& d = r.state[state];
    if (d.stamp == r.search && d.cost <= cost)
        return;
    d.stamp = r.search;
    d.cost = static_cast<short>(cost);
    d.taken = false;
    unsigned long long& word = r.occupied[cost >> 6];
    const unsigned long long bit = 1ULL << (cost & 63);
    if (!(word & bit)) {
        word |= bit;
        r.head[cost] = -1;
    }
    r.queue[r.queued] = {state, r.head[cost]};
    r.head[cost] = r.queued++;
    if (cost > r.lastBucket)
        r.lastBucket = cost;
}

void BeginRouteSearch(int daimyou, int start, int routeType)
{
    RouteSearchData& r = s_route;
    if (++r.search == 0) {
        for (StateData& d : r.state)
            d.stamp = 0;
        std::memset(r.shiroStamp, 0, sizeof r.shiroStamp);
        std::memset(r.passableStamp, 0, sizeof r.passableStamp);
        r.search = 1;
    }
    if (r.lastBucket >= 0)
        std::memset(r.occupied, 0, sizeof r.occupied[0] * static_cast<size_t>((r.lastBucket >> 6) + 1));
    r.daimyou = daimyou;
    r.routeType = routeType;
    RouteKindCosts(routeType, r.kindCost);
    r.cheapestKind = std::min({r.kindCost[0], r.kindCost[1], r.kindCost[2], r.kindCost[3]});
    // Without a positive distance limit a change between land and sea costs
    // nothing extra.
    r.limit = g_distanceLimit;
    r.bucket = 0;
    r.lastBucket = -1;
    r.queued = 0;
    r.settled = 0;
    r.unexpanded = -1;
    r.done = start < 0 || start >= g_shiroCount;
    if (!r.done)
        Queue(start * ENTERED_KINDS + ENTERED_START, 0);
}

void Expand(int state)
{
    RouteSearchData& r = s_route;
    const int shiro = state / ENTERED_KINDS;
    const int entered = state % ENTERED_KINDS;
    const long long base = r.state[state].cost;
    ForEachRoute(shiro, [&](int neighbour, int kind) {
        const bool sea = IsSea(kind);
        if ((r.routeType == ROUTE_TYPE_SEA && !sea) || (r.routeType == ROUTE_TYPE_LAND && sea))
            return;
        if (!IsPassable(neighbour))
            return;
        long long cost =
            RouteStepCost(base, entered == ENTERED_START, entered == ENTERED_SEA, sea, r.kindCost[kind], r.limit);
        if (cost > ROUTE_COST_MAX)
            cost = ROUTE_COST_MAX;
        // A castle queued is likely taken soon: its routes, and its record
        // that those walking the castles taken read (owner and counts, which
        // may lie on the next line), are asked for from memory now.
        __builtin_prefetch(&g_shiroInit[neighbour].route[0]);
        __builtin_prefetch(&g_shiroInit[neighbour].routeKind[0]);
        __builtin_prefetch(&g_shiro[neighbour].daimyou);
        __builtin_prefetch(&g_shiro[neighbour].bushouCount);
        Queue(neighbour * ENTERED_KINDS + (sea ? ENTERED_SEA : ENTERED_LAND), static_cast<int>(cost));
    });
}

// The cheapest cost with entries queued, from the one being taken; -1 when
// nothing is queued.
int CheapestQueued()
{
    const RouteSearchData& r = s_route;
    int w = r.bucket >> 6;
    unsigned long long bits = r.occupied[w] & (~0ULL << (r.bucket & 63));
    const int lastWord = r.lastBucket >> 6;
    while (bits == 0 && w < lastWord)
        bits = r.occupied[++w];
    return bits == 0 ? -1 : (w << 6) + __builtin_ctzll(bits);
}

// Searches until one more castle of cost at most `cap` is settled; false
// when none is left. The search takes no entry dearer than `cap`, and the
// routes of the castle settled last are tried only when they may lead to a
// cost within it or an entry within it is queued (those costs are left for
// a later call, whose order of castles is the same).
bool SettleNext(int cap = ROUTE_COST_MAX)
{
    RouteSearchData& r = s_route;
    if (r.unexpanded >= 0) {
        if (cap < ROUTE_COST_MAX && static_cast<long long>(r.state[r.unexpanded].cost) + r.cheapestKind > cap) {
            const int next = CheapestQueued();
            if (next < 0 || next > cap)
                return false;
        }
        Expand(r.unexpanded);
        r.unexpanded = -1;
    }
    while (!r.done) {
        const int next = CheapestQueued();
        if (next < 0) {
            r.done = true;
            break;
        }
        if (next > cap)
            return false;
        r.bucket = next;
        const int w = next >> 6;
        int& head = r.head[r.bucket];
        const Queued q = r.queue[head];
        head = q.next;
        if (head == -1)
            r.occupied[w] &= ~(1ULL << (r.bucket & 63));
        StateData& d = r.state[q.state];
        if (d.taken || d.cost != r.bucket)
            continue;  // a cheaper entry of the state came first
        d.taken = true;
        const int shiro = q.state / ENTERED_KINDS;
        if (r.shiroStamp[shiro] == r.search) {
            Expand(q.state);
            continue;
        }
        r.unexpanded = q.state;
        r.shiroStamp[shiro] = r.search;
        r.order[r.settled] = static_cast<short>(shiro);
        r.orderCost[r.settled] = static_cast<short>(r.bucket);
        ++r.settled;
        return true;
    }
    return false;
}

}  // namespace

void CalcRouteCost(int daimyou, int /*unused*/, int start, short* costs, int routeType)
{
    for (int i = 0; i < g_shiroCount; ++i)
        costs[i] = ROUTE_COST_UNREACHABLE;
    BeginRouteSearch(daimyou, start, routeType);
    while (SettleNext()) {
    }
    for (int i = 0; i < s_route.settled; ++i)
        costs[s_route.order[i]] = s_route.orderCost[i];
}


CRouteSearch::CRouteSearch(int daimyou, int start, int routeType)
{
    BeginRouteSearch(daimyou, start, routeType);
}

bool CRouteSearch::Settled(int i, int* shiro, int* cost) { return SettledWithin(i, ROUTE_COST_MAX, shiro, cost); }

bool CRouteSearch::SettledWithin(int i, int cap, int* shiro, int* cost)
{
    while (s_route.settled <= i) {
        if (!SettleNext(cap))
            return false;
    }
    if (s_route.orderCost[i] > cap)
        return false;
    *shiro = s_route.order[i];
    *cost = s_route.orderCost[i];
    return true;
}

short* CRouteSearch::Buffer() { return s_cheapest; }

void CRouteSearch::SortBuffer(int count) { std::sort(s_cheapest, s_cheapest + count); }

void MarkConnectedShiro(int daimyou, int start, BYTE* marks)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        marks[i] = 0;
        s_clanTest[i] = GetTopDaimyou(g_shiro[i].daimyou) == daimyou ? 1 : 0;
    }
    if (start < 0 || start >= g_shiroCount)
        return;
    marks[start] = 1;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < g_shiroCount; ++i) {
            if (!marks[i])
                continue;
            ForEachRoute(i, [&](int neighbour, int) {
                if (!marks[neighbour] && s_clanTest[neighbour]) {
                    marks[neighbour] = 1;
                    changed = true;
                }
            });
        }
    }
}

int GetRoadKind(int a, int b)
{
    bool sea = false;
    int land = -1;
    ForEachRoute(a, [&](int neighbour, int kind) {
        if (neighbour != b)
            return;
        if (IsSea(kind))
            sea = true;
        else if (land == -1 || kind < land)
            land = kind;
    });
    if (land == -1)
        return sea ? 3 : 7;
    return sea ? 4 + land : land;
}

bool IsDaimyouAdjacent(int a, int b)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiro[i].daimyou != a)
            continue;
        bool found = false;
        ForEachRoute(i, [&](int neighbour, int) { found = found || g_shiro[neighbour].daimyou == b; });
        if (found)
            return true;
    }
    return false;
}

bool IsKuniAdjacent(int a, int b)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiroInit[i].kuni != a)
            continue;
        bool found = false;
        ForEachRoute(i, [&](int neighbour, int) { found = found || g_shiroInit[neighbour].kuni == b; });
        if (found)
            return true;
    }
    return false;
}

bool IsZensenShiro(int shiro)
{
    const int owner = g_shiro[shiro].daimyou;
    bool front = false;
    ForEachRoute(shiro, [&](int neighbour, int) {
        const int other = g_shiro[neighbour].daimyou;
        if (front || other == owner)
            return;
        if (other < 0)
            front = true;
        else if (owner >= 0 && RelationCode(g_daimyou[owner].relation[other]) < REL_FUSEN)
            front = true;
    });
    return front;
}

bool JoinShiro(int a, int b, int kind)
{
    int slot[2];
    for (int side = 0; side < 2; ++side) {
        const SHIRO_INIT& init = g_shiroInit[side == 0 ? a : b];
        int r = 0;
        while (r < SHIRO_ROUTE_MAX && init.route[r] != -1)
            ++r;
        if (r == SHIRO_ROUTE_MAX)
            return false;
        slot[side] = r;
    }
    for (int side = 0; side < 2; ++side) {
        SHIRO_INIT& init = g_shiroInit[side == 0 ? a : b];
        init.route[slot[side]] = static_cast<short>(side == 0 ? b : a);
        init.routeKind[slot[side]] = static_cast<BYTE>(kind);
    }
    return true;
}

void RouteKindCosts(int routeType, int cost[4])
{
    // A negative cost would make the running cost fall: such a cost counts
    // as 0.
    for (int k = 0; k < 4; ++k)
        cost[k] = g_roadCost[k] < 0 ? 0 : g_roadCost[k];
    if (routeType == ROUTE_TYPE_DEAR_SEA) {
        const int dearestLand = std::max({cost[0], cost[1], cost[2]});
        cost[ROUTE_SEA] = std::max(cost[ROUTE_SEA], 2 * dearestLand);
    }
}
