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
// A state's number: its castle times 4 plus how it was entered.
constexpr int STATE_SHIFT = 2;
constexpr int StateOf(int shiro, int entered) { return (shiro << STATE_SHIFT) | entered; }
constexpr int ShiroOf(int state) { return state >> STATE_SHIFT; }
constexpr int EnteredOf(int state) { return state & ((1 << STATE_SHIFT) - 1); }
constexpr int STATE_MAX = SHIRO_MAX * ENTERED_KINDS;
constexpr int BUCKET_COUNT = ROUTE_COST_MAX + 1;
// Every state is taken once and tries each of its routes once, so at most
// this many entries are ever queued (one per improvement, plus the start).
constexpr int QUEUED_MAX = STATE_MAX * SHIRO_ROUTE_MAX + 1;

struct Queued {
    int state;
    int next;
};

// What the search keeps of a state in the tables of all states, together so
// that queueing a state reads one place: valid while its stamp equals the
// search's number.
struct StateData {
    unsigned stamp;
    short cost;
    bool taken;
};

// Most searches stop after a few castles. What they keep of a castle (its
// states, whether it was settled, whether it may be entered) is kept in a
// small table, keyed by castle, that stays in the cache from one search to
// the next; a search that reaches more castles moves it once to the tables
// of all states and castles and goes on there. Where the search keeps what it
// knows changes nothing of its order.
struct alignas(16) CastleData {
    unsigned stamp;               // valid while it equals the search's number
    short shiro;                  // the key
    short cost[ENTERED_KINDS];    // valid where `queued` has the kind's bit
    BYTE queued;                  // a bit per way entered
    BYTE taken;                   // a bit per way entered; SETTLED_BIT
    BYTE passable;                // PASSABLE_UNKNOWN, _YES or _NO
};
constexpr BYTE SETTLED_BIT = 1 << ENTERED_KINDS;  // the castle's cheapest state taken
enum : BYTE { PASSABLE_UNKNOWN = 0, PASSABLE_YES = 1, PASSABLE_NO = 2 };

constexpr int SMALL_BITS = 9;
constexpr int SMALL_SLOTS = 1 << SMALL_BITS;
// The castles the small table takes (half its slots, so that probes stay
// short); a search moves before an expansion could pass it.
constexpr int SMALL_LIMIT = SMALL_SLOTS / 2;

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
    bool small = true;  // what the search knows is kept in smallTable
    int smallCount = 0;  // castles in smallTable
    // The state that settled the last castle, -1 none, and its cost: its
    // routes are tried when the search goes on, not before (a search that
    // stops there never tries them).
    int unexpanded = -1;
    int unexpandedCost = 0;
    CastleData smallTable[SMALL_SLOTS];
    StateData state[STATE_MAX];      // by castle times 3 plus how entered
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

// The small table's record of a castle, a fresh one when the search has none
// yet.
CastleData& SmallCastle(int shiro)
{
    RouteSearchData& r = s_route;
    unsigned slot = (static_cast<unsigned>(shiro) * 0x9E3779B1u) >> (32 - SMALL_BITS);
    for (;;) {
        CastleData& d = r.smallTable[slot];
        if (d.stamp != r.search) {
            ++r.smallCount;
            d.stamp = r.search;
            d.shiro = static_cast<short>(shiro);
            d.queued = 0;
            d.taken = 0;
            d.passable = PASSABLE_UNKNOWN;
            return d;
        }
        if (d.shiro == shiro)
            return d;
        slot = (slot + 1) & (SMALL_SLOTS - 1);
    }
}

// The small table might not take the neighbours of one more castle.
bool SmallTableFull()
{
    return s_route.smallCount + SHIRO_ROUTE_MAX > SMALL_LIMIT;
}

// Moves what the small table knows to the tables of all states and castles;
// the search keeps it there from now on.
void LeaveSmallTable()
{
    RouteSearchData& r = s_route;
    for (const CastleData& d : r.smallTable) {
        if (d.stamp != r.search)
            continue;
        for (int entered = 0; entered < ENTERED_KINDS; ++entered) {
            const bool taken = (d.taken & (1 << entered)) != 0;
            if (d.queued & (1 << entered))
                r.state[d.shiro * ENTERED_KINDS + entered] = {r.search, d.cost[entered], taken};
        }
        if (d.taken & SETTLED_BIT)
            r.shiroStamp[d.shiro] = r.search;
        if (d.passable != PASSABLE_UNKNOWN) {
            r.passableStamp[d.shiro] = r.search;
            r.passable[d.shiro] = d.passable == PASSABLE_YES ? 1 : 0;
        }
    }
    r.small = false;
}

// Whether the search may enter the castle.
template <bool Small>
bool IsPassable(int shiro)
{
    RouteSearchData& r = s_route;
    if (r.daimyou == -1)
        return true;
    auto test = [&] { return GetTopDaimyou(g_shiro[shiro].daimyou) == r.daimyou; };
    if constexpr (Small) {
        CastleData& d = SmallCastle(shiro);
        if (d.passable == PASSABLE_UNKNOWN)
            d.passable = test() ? PASSABLE_YES : PASSABLE_NO;
        return d.passable == PASSABLE_YES;
    } else {
        if (r.passableStamp[shiro] != r.search) {
            r.passableStamp[shiro] = r.search;
            r.passable[shiro] = test() ? 1 : 0;
        }
        return r.passable[shiro] != 0;
    }
}

// Queues the state of the castle entered so at the cost, unless it was
// queued at most as dear.
template <bool Small>
void Queue(int shiro, int entered, int cost)
{
    RouteSearchData& r = s_route;
    if constexpr (Small) {
        CastleData& d = SmallCastle(shiro);
        const BYTE kind = static_cast<BYTE>(1 << entered);
        if ((d.queued & kind) && d.cost[entered] <= cost)
            return;
        d.queued |= kind;
        d.cost[entered] = static_cast<short>(cost);
        d.taken &= static_cast<BYTE>(~kind);
    } else {
        StateData& d = r.state[shiro * ENTERED_KINDS + entered];
        if (d.stamp == r.search && d.cost <= cost)
            return;
        d.stamp = r.search;
        d.cost = static_cast<short>(cost);
        d.taken = false;
    }
    unsigned long long& word = r.occupied[cost >> 6];
    const unsigned long long bit = 1ULL << (cost & 63);
    if (!(word & bit)) {
        word |= bit;
        r.head[cost] = -1;
    }
    r.queue[r.queued] = {StateOf(shiro, entered), r.head[cost]};
    r.head[cost] = r.queued++;
    if (cost > r.lastBucket)
        r.lastBucket = cost;
}

// Begins a search; `small` keeps its castles in the small table until it
// outgrows it (a search that runs to the end starts in the table of all
// castles).
void BeginRouteSearch(int daimyou, int start, int routeType, bool small)
{
    RouteSearchData& r = s_route;
    if (++r.search == 0) {
        for (CastleData& d : r.smallTable)
            d.stamp = 0;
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
    r.small = small;
    r.smallCount = 0;
    r.unexpanded = -1;
    r.done = start < 0 || start >= g_shiroCount;
    if (!r.done)
        small ? Queue<true>(start, ENTERED_START, 0) : Queue<false>(start, ENTERED_START, 0);
}

// Tries the routes of `state`, taken at cost `base`. With Small, the small
// table has room for its neighbours.
template <bool Small>
void Expand(int state, long long base)
{
    RouteSearchData& r = s_route;
    const int shiro = ShiroOf(state);
    const int entered = EnteredOf(state);
    ForEachRoute(shiro, [&](int neighbour, int kind) {
        const bool sea = IsSea(kind);
        if ((r.routeType == ROUTE_TYPE_SEA && !sea) || (r.routeType == ROUTE_TYPE_LAND && sea))
            return;
        if (!IsPassable<Small>(neighbour))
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
        Queue<Small>(neighbour, sea ? ENTERED_SEA : ENTERED_LAND, static_cast<int>(cost));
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
// a later call, whose order of castles is the same). Small tells where the
// search keeps its castles: it goes on in the table of all castles once the
// small one might not take the neighbours of the next castle expanded.
template <bool Small>
bool SettleNextIn(int cap)
{
    RouteSearchData& r = s_route;
    if (r.unexpanded >= 0) {
        if (cap < ROUTE_COST_MAX && static_cast<long long>(r.unexpandedCost) + r.cheapestKind > cap) {
            const int next = CheapestQueued();
            if (next < 0 || next > cap)
                return false;
        }
        if (Small && SmallTableFull()) {
            LeaveSmallTable();
            return SettleNextIn<false>(cap);
        }
        Expand<Small>(r.unexpanded, r.unexpandedCost);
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
        const int shiro = ShiroOf(q.state);
        const int entered = EnteredOf(q.state);
        bool settled;
        if constexpr (Small) {
            CastleData& d = SmallCastle(shiro);
            const BYTE kind = static_cast<BYTE>(1 << entered);
            if ((d.taken & kind) || d.cost[entered] != r.bucket)
                continue;  // a cheaper entry of the state came first
            d.taken |= kind;
            settled = (d.taken & SETTLED_BIT) != 0;
            d.taken |= SETTLED_BIT;
        } else {
            StateData& d = r.state[shiro * ENTERED_KINDS + entered];
            if (d.taken || d.cost != r.bucket)
                continue;  // a cheaper entry of the state came first
            d.taken = true;
            settled = r.shiroStamp[shiro] == r.search;
            r.shiroStamp[shiro] = r.search;
        }
        if (settled) {
            if (Small && SmallTableFull()) {
                LeaveSmallTable();
                Expand<false>(q.state, r.bucket);
                return SettleNextIn<false>(cap);
            }
            Expand<Small>(q.state, r.bucket);
            continue;
        }
        r.unexpanded = q.state;
        r.unexpandedCost = r.bucket;
        r.order[r.settled] = static_cast<short>(shiro);
        r.orderCost[r.settled] = static_cast<short>(r.bucket);
        ++r.settled;
        return true;
    }
    return false;
}

bool SettleNext(int cap = ROUTE_COST_MAX)
{
    return s_route.small ? SettleNextIn<true>(cap) : SettleNextIn<false>(cap);
}

}  // namespace

void CalcRouteCost(int daimyou, int /*unused*/, int start, short* costs, int routeType)
{
    for (int i = 0; i < g_shiroCount; ++i)
        costs[i] = ROUTE_COST_UNREACHABLE;
    BeginRouteSearch(daimyou, start, routeType, false);
    while (SettleNext()) {
    }
    for (int i = 0; i < s_route.settled; ++i)
        costs[s_route.order[i]] = s_route.orderCost[i];
}


CRouteSearch::CRouteSearch(int daimyou, int start, int routeType)
{
    BeginRouteSearch(daimyou, start, routeType, true);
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
