#include "RouteGuide.h"

#include "RouteCost.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The routes' costs by kind for a route type, as the route searches count
// them.
struct KindCosts {
    int cost[4];
    explicit KindCosts(int routeType) { RouteKindCosts(routeType, cost); }
};

// The routes a search takes: 0 sea routes only, 1 all routes.
int PartKind(int routeType)
{
    return routeType == ROUTE_TYPE_SEA ? 0 : 1;
}

// f(r, neighbour) for the routes of castle c in the tables, in list order up
// to the first empty slot.
template <typename F>
void ForEachSlot(const CRouteTables& t, int c, F&& f)
{
    const short* row = &t.route[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
    for (int r = 0; r < SHIRO_ROUTE_MAX && row[r] >= 0; ++r)
        f(r, static_cast<int>(row[r]));
}

}  // namespace

bool CRouteTables::Usable(int c, int r, int k) const
{
    const size_t i = static_cast<size_t>(c) * SHIRO_ROUTE_MAX + r;
    return route[i] < g_shiroCount && kind[i] <= ROUTE_SEA && (k == 1 || kind[i] == ROUTE_SEA);
}

bool CRouteTables::HasRouteBack(int from, int to, int k) const
{
    bool back = false;
    ForEachSlot(*this, from, [&](int r, int n) { back = back || (n == to && Usable(from, r, k)); });
    return back;
}

void CRouteTables::Make()
{
    const int n = g_shiroCount;
    for (int k = 0; k < 2; ++k) {
        std::vector<int>& p = part[k];
        p.resize(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            p[static_cast<size_t>(c)] = c;
        auto root = [&](int c) {
            while (p[static_cast<size_t>(c)] != c)
                c = p[static_cast<size_t>(c)] = p[static_cast<size_t>(p[static_cast<size_t>(c)])];
            return c;
        };
        for (int c = 0; c < n; ++c) {
            ForEachSlot(*this, c, [&](int r, int to) {
                if (!Usable(c, r, k))
                    return;
                const int a = root(c), b = root(to);
                if (a != b)
                    p[static_cast<size_t>(a < b ? b : a)] = a < b ? a : b;
            });
        }
        for (int c = 0; c < n; ++c)
            p[static_cast<size_t>(c)] = root(c);
        twoWay[k] = true;
        for (int c = 0; c < n && twoWay[k]; ++c) {
            ForEachSlot(*this, c, [&](int r, int to) {
                if (twoWay[k] && Usable(c, r, k))
                    twoWay[k] = HasRouteBack(to, c, k);
            });
        }
    }
    into.assign(static_cast<size_t>(n) + 1, 0);
    for (int c = 0; c < n; ++c) {
        ForEachSlot(*this, c, [&](int r, int to) {
            if (Usable(c, r, 1))
                ++into[static_cast<size_t>(to) + 1];
        });
    }
    for (int c = 0; c < n; ++c)
        into[static_cast<size_t>(c) + 1] += into[static_cast<size_t>(c)];
    out.assign(static_cast<size_t>(n) + 1, 0);
    to.clear();
    toKind.clear();
    for (int c = 0; c < n; ++c) {
        ForEachSlot(*this, c, [&](int r, int next) {
            if (!Usable(c, r, 1))
                return;
            to.push_back(static_cast<short>(next));
            toKind.push_back(kind[static_cast<size_t>(c) * SHIRO_ROUTE_MAX + r]);
        });
        out[static_cast<size_t>(c) + 1] = static_cast<int>(to.size());
    }
    static unsigned s_makings = 0;
    made = ++s_makings;
    std::vector<int> fill(into.begin(), into.end() - 1);
    fromRoute.assign(static_cast<size_t>(into[static_cast<size_t>(n)]), 0);
    static_assert(ROUTE_SEA < 4, "a usable route's kind takes two bits");
    for (int c = 0; c < n; ++c) {
        ForEachSlot(*this, c, [&](int r, int to) {
            if (!Usable(c, r, 1))
                return;
            const size_t j = static_cast<size_t>(fill[static_cast<size_t>(to)]++);
            fromRoute[j] = static_cast<unsigned>(c) << 2 | kind[static_cast<size_t>(c) * SHIRO_ROUTE_MAX + r];
        });
    }
}

namespace {

CRouteTables s_tables;
bool s_made = false;
int s_pins = 0;
bool s_pinnedChecked = false;  // compared with the routes under the live pins

}  // namespace

CRouteTablesPin::CRouteTablesPin() { ++s_pins; }

CRouteTablesPin::~CRouteTablesPin()
{
    if (--s_pins == 0)
        s_pinnedChecked = false;
}

const CRouteTables& CurrentRouteTables()
{
    CRouteTables& t = s_tables;
    if (s_pinnedChecked)
        return t;
    const size_t size = static_cast<size_t>(g_shiroCount) * SHIRO_ROUTE_MAX;
    bool same = s_made && t.route.size() == size;
    t.route.resize(size);
    t.kind.resize(size);
    t.water.resize(static_cast<size_t>(g_shiroCount));
    for (int c = 0; c < g_shiroCount; ++c) {
        const SHIRO_INIT& init = g_shiroInit[c];
        short* route = &t.route[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
        BYTE* kind = &t.kind[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
        if (std::memcmp(route, init.route, SHIRO_ROUTE_MAX * sizeof *route) != 0 ||
            std::memcmp(kind, init.routeKind, SHIRO_ROUTE_MAX * sizeof *kind) != 0) {
            same = false;
            std::memcpy(route, init.route, SHIRO_ROUTE_MAX * sizeof *route);
            std::memcpy(kind, init.routeKind, SHIRO_ROUTE_MAX * sizeof *kind);
        }
        t.water[static_cast<size_t>(c)] = (init.flags & SHIRO_FLAG_WATER_ROUTE) != 0;
    }
    if (!same)
        t.Make();
    s_made = true;
    s_pinnedChecked = s_pins > 0;
    return t;
}

std::vector<int> RouteCostBoundsTo(const CRouteTables& t, const std::vector<short>& targets, int routeType)
{
    const int n = g_shiroCount;
    const int k = PartKind(routeType);
    const KindCosts costs(routeType);
    std::vector<int> bound(static_cast<size_t>(n), INT_MAX);
    int widest = 0;
    for (int kind = 0; kind <= ROUTE_SEA; ++kind) {
        if ((k == 1 || kind == ROUTE_SEA) && costs.cost[kind] > widest)
            widest = costs.cost[kind];
    }
    // The castles by rising cost (Dijkstra): the costs still queued lie
    // between the one being taken and widest above it, so one list per cost
    // modulo widest + 1 holds one cost at a time; a heap where routes are
    // dearer. Entries of castles that got cheaper since are skipped.
    const bool listed = widest < (1 << 16);
    static std::vector<int> head, castle, next;
    head.assign(listed ? static_cast<size_t>(widest) + 1 : 0, -1);
    castle.clear();
    next.clear();
    // Keys of the heap: cost in the high half, castle in the low one.
    std::vector<unsigned long long> open;
    auto later = std::greater<unsigned long long>();
    long long queued = 0;
    // The list of the cost being taken (cost modulo widest + 1, kept step by
    // step rather than divided out).
    int slot = 0;
    const int slots = widest + 1;
    int* bounds = bound.data();
    const int* into = t.into.data();
    const unsigned* routes = t.fromRoute.data();
    // The routes of a castle queued are asked for from memory: first where
    // they begin, then, once it is next in its list, the routes themselves.
    auto push = [&](int c, long long cost, int step) {
        __builtin_prefetch(&into[c]);
        if (listed) {
            int at = slot + step;
            if (at >= slots)
                at -= slots;
            int& h = head[static_cast<size_t>(at)];
            castle.push_back(c);
            next.push_back(h);
            h = static_cast<int>(castle.size()) - 1;
        } else {
            open.push_back(static_cast<unsigned long long>(cost) << 32 | static_cast<unsigned>(c));
            std::push_heap(open.begin(), open.end(), later);
        }
        ++queued;
    };
    auto take = [&](int c, long long cost) {
        if (cost != bounds[c])
            return;
        const unsigned* end = routes + into[c + 1];
        for (const unsigned* r = routes + into[c]; r != end; ++r) {
            const int kind = static_cast<int>(*r & 3);
            if (k == 0 && kind != ROUTE_SEA)
                continue;
            const int f = static_cast<int>(*r >> 2);
            const long long cheaper = cost + costs.cost[kind];
            if (cheaper < bounds[f]) {
                bounds[f] = static_cast<int>(cheaper);
                push(f, cheaper, costs.cost[kind]);
            }
        }
    };
    for (short c : targets) {
        if (c >= 0 && c < n && bound[static_cast<size_t>(c)] != 0) {
            bound[static_cast<size_t>(c)] = 0;
            push(c, 0, 0);
        }
    }
    if (listed) {
        for (long long cost = 0; queued > 0; ++cost, slot = slot + 1 == slots ? 0 : slot + 1) {
            int& h = head[static_cast<size_t>(slot)];
            while (h != -1) {
                const int i = h;
                h = next[static_cast<size_t>(i)];
                if (h != -1)
                    __builtin_prefetch(routes + into[castle[static_cast<size_t>(h)]]);
                --queued;
                take(castle[static_cast<size_t>(i)], cost);
            }
        }
    } else {
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), later);
            const unsigned long long key = open.back();
            open.pop_back();
            take(static_cast<int>(key & 0xFFFFFFFFu), static_cast<long long>(key >> 32));
        }
    }
    return bound;
}
