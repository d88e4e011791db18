#include "RouteCost.h"

#include "World.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr int STACK_MAX = 100000;

struct RouteStep {
    short shiro;
    short kind;  // kind of the route that led here, -1 at the start
    short cost;
};

// Static work areas: the search runs for every castle of every clan and
// allocates nothing.
RouteStep s_stack[STACK_MAX];
// The passable table of the search. An entry is valid while its stamp equals
// the search's number, so a search filtered by a clan tests only the castles
// it reaches instead of clearing and filling the whole table.
BYTE s_passable[SHIRO_MAX];
unsigned s_passableStamp[SHIRO_MAX];
unsigned s_search = 0;
// The clan test of MarkConnectedShiro.
BYTE s_clanTest[SHIRO_MAX];

void BeginSearch()
{
    if (++s_search == 0) {
        for (unsigned& stamp : s_passableStamp)
            stamp = 0;
        s_search = 1;
    }
}

bool IsPassable(int daimyou, int shiro)
{
    if (daimyou == -1)
        return true;
    if (s_passableStamp[shiro] != s_search) {
        s_passableStamp[shiro] = s_search;
        s_passable[shiro] = GetTopDaimyou(g_shiro[shiro].daimyou) == daimyou ? 1 : 0;
    }
    return s_passable[shiro] != 0;
}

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

// The remembered owner-blind results of the live CRouteCostCache scopes.
struct RouteCostMemory {
    int depth = 0;
    bool enabled = true;
    int searches = 0;
    int hits = 0;
    size_t stored = 0;  // shorts held
    // What the results depend on besides the routes.
    int shiroCount = 0;
    int distanceLimit = 0;
    int roadCost[4] = {};
    std::unordered_map<long long, std::vector<short>> results;

    // At most this many costs are held (100 MB); later results are not kept.
    static constexpr size_t kMaxStored = 50u * 1000u * 1000u;

    bool Active() const { return depth > 0 && enabled; }
    static long long Key(int start, int routeType)
    {
        return static_cast<long long>(start) * 0x100000000LL + static_cast<unsigned>(routeType);
    }
    void Forget()
    {
        results.clear();
        stored = 0;
        shiroCount = g_shiroCount;
        distanceLimit = g_distanceLimit;
        std::memcpy(roadCost, g_roadCost, sizeof roadCost);
    }
    void CheckInputs()
    {
        if (shiroCount != g_shiroCount || distanceLimit != g_distanceLimit ||
            std::memcmp(roadCost, g_roadCost, sizeof roadCost) != 0)
            Forget();
    }
};

RouteCostMemory s_memory;

void SearchRouteCost(int daimyou, int start, short* costs, int routeType);

}  // namespace

CRouteCostCache::CRouteCostCache()
{
    if (s_memory.depth++ == 0) {
        s_memory.searches = s_memory.hits = 0;
        s_memory.Forget();
    }
}

CRouteCostCache::~CRouteCostCache()
{
    if (--s_memory.depth == 0) {
        s_memory.results.clear();
        s_memory.stored = 0;
    }
}

int CRouteCostCache::Searches() { return s_memory.searches; }
int CRouteCostCache::Hits() { return s_memory.hits; }
void CRouteCostCache::SetEnabled(bool enabled) { s_memory.enabled = enabled; }

void CalcRouteCost(int daimyou, int /*unused*/, int start, short* costs, int routeType)
{
    if (daimyou != -1 || !s_memory.Active() || start < 0 || start >= g_shiroCount) {
        SearchRouteCost(daimyou, start, costs, routeType);
        return;
    }
    s_memory.CheckInputs();
    const size_t n = static_cast<size_t>(g_shiroCount);
    const long long key = RouteCostMemory::Key(start, routeType);
    const auto found = s_memory.results.find(key);
    if (found != s_memory.results.end()) {
        ++s_memory.hits;
        std::memcpy(costs, found->second.data(), n * sizeof(short));
        return;
    }
    ++s_memory.searches;
    SearchRouteCost(daimyou, start, costs, routeType);
    if (s_memory.stored + n <= RouteCostMemory::kMaxStored) {
        s_memory.results.emplace(key, std::vector<short>(costs, costs + n));
        s_memory.stored += n;
    }
}

namespace {

void SearchRouteCost(int daimyou, int start, short* costs, int routeType)
{
    for (int i = 0; i < g_shiroCount; ++i)
        costs[i] = ROUTE_COST_UNREACHABLE;
    if (start < 0 || start >= g_shiroCount)
        return;

    // A negative cost would let costs fall without end around a cycle: such a
    // cost counts as 0, so that the search always ends.
    int kindCost[4];
    for (int k = 0; k < 4; ++k)
        kindCost[k] = g_roadCost[k] < 0 ? 0 : g_roadCost[k];
    if (routeType == ROUTE_TYPE_DEAR_SEA) {
        const int dearestLand = std::max({kindCost[0], kindCost[1], kindCost[2]});
        kindCost[ROUTE_SEA] = std::max(kindCost[ROUTE_SEA], 2 * dearestLand);
    }
    BeginSearch();

    const long long limit = g_distanceLimit;
    int top = 0;
    s_stack[top++] = {static_cast<short>(start), -1, 0};
    costs[start] = 0;
    while (top > 0) {
        const RouteStep step = s_stack[--top];
        if (costs[step.shiro] < step.cost)
            continue;
        ForEachRoute(step.shiro, [&](int neighbour, int kind) {
            if (!IsPassable(daimyou, neighbour))
                return;
            if ((routeType == ROUTE_TYPE_SEA && !IsSea(kind)) ||
                (routeType == ROUTE_TYPE_LAND && IsSea(kind)))
                return;
            long long cost = step.cost;
            if (step.kind != -1 && IsSea(step.kind) != IsSea(kind) && limit > 0)
                cost = (cost / limit + 1) * limit;
            cost += kindCost[kind];
            if (cost > ROUTE_COST_MAX)
                cost = ROUTE_COST_MAX;
            if (cost < costs[neighbour]) {
                costs[neighbour] = static_cast<short>(cost);
                if (top < STACK_MAX)
                    s_stack[top++] = {static_cast<short>(neighbour), static_cast<short>(kind),
                                      static_cast<short>(cost)};
            }
        });
    }
}

}  // namespace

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
