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

namespace {

// The routes into a castle (Forward false: a search from castles towards
// sources) or out of it (true: from sources to castles), with where they are
// kept to ask for them from memory ahead.
template <bool Forward>
struct Steps;

template <>
struct Steps<false> {
    const int* at;
    const unsigned* routes;
    explicit Steps(const CRouteTables& t) : at(t.into.data()), routes(t.fromRoute.data()) {}
    const void* First(int c) const { return routes + at[c]; }
    // f(kind, castle) for each.
    template <typename F>
    void ForEach(int c, F&& f) const
    {
        const unsigned* end = routes + at[c + 1];
        for (const unsigned* r = routes + at[c]; r != end; ++r)
            f(static_cast<int>(*r & 3), static_cast<int>(*r >> 2));
    }
};

template <>
struct Steps<true> {
    const int* at;
    const short* to;
    const BYTE* kind;
    explicit Steps(const CRouteTables& t) : at(t.out.data()), to(t.to.data()), kind(t.toKind.data()) {}
    const void* First(int c) const { return to + at[c]; }
    template <typename F>
    void ForEach(int c, F&& f) const
    {
        for (int j = at[c]; j < at[c + 1]; ++j)
            f(static_cast<int>(kind[j]), static_cast<int>(to[j]));
    }
};

// The largest route cost the route type counts.
int WidestCost(const KindCosts& costs, int k)
{
    int widest = 0;
    for (int kind = 0; kind <= ROUTE_SEA; ++kind) {
        if ((k == 1 || kind == ROUTE_SEA) && costs.cost[kind] > widest)
            widest = costs.cost[kind];
    }
    return widest;
}

// The cheapest costs between every castle and the nearest of `sources`
// (from them when Forward, to them otherwise) into bound, INT_MAX where no
// route leads.
template <bool Forward>
void CheapestCosts(const CRouteTables& t, const short* sources, size_t sourceCount, int routeType,
                   std::vector<int>& bound)
{
    const int n = g_shiroCount;
    const int k = PartKind(routeType);
    const KindCosts costs(routeType);
    bound.assign(static_cast<size_t>(n), INT_MAX);
    const int widest = WidestCost(costs, k);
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
    const Steps<Forward> steps(t);
    // The routes of a castle queued are asked for from memory: first where
    // they begin, then, once it is next in its list, the routes themselves.
    auto push = [&](int c, long long cost, int step) {
        __builtin_prefetch(&steps.at[c]);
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
        steps.ForEach(c, [&](int kind, int f) {
            if (k == 0 && kind != ROUTE_SEA)
                return;
            const long long cheaper = cost + costs.cost[kind];
            if (cheaper < bounds[f]) {
                bounds[f] = static_cast<int>(cheaper);
                push(f, cheaper, costs.cost[kind]);
            }
        });
    };
    for (size_t i = 0; i < sourceCount; ++i) {
        const short c = sources[i];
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
                    __builtin_prefetch(steps.First(castle[static_cast<size_t>(h)]));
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
}

}  // namespace

std::vector<int> RouteCostBoundsTo(const CRouteTables& t, const std::vector<short>& targets, int routeType)
{
    std::vector<int> bound;
    CheapestCosts<false>(t, targets.data(), targets.size(), routeType, bound);
    return bound;
}

namespace {

// The landmarks of one route type, with what they were made for.
struct LandmarksMade {
    unsigned made = 0;
    int costs[4] = {};
    bool usable = false;
    CRouteLandmarks landmarks;
};

// One for each route type the landmarks serve: ROUTE_TYPE_ALL,
// ROUTE_TYPE_SEA, ROUTE_TYPE_DEAR_SEA.
LandmarksMade s_landmarks[3];

void MakeLandmarks(const CRouteTables& t, int routeType, CRouteLandmarks& l)
{
    constexpr int COUNT = CRouteLandmarks::COUNT;
    constexpr int NO_ROUTE = CRouteLandmarks::NO_ROUTE;
    const int n = g_shiroCount;
    l.partKind = PartKind(routeType);
    const int* part = t.part[l.partKind].data();
    l.cost.resize(static_cast<size_t>(n) * 2 * COUNT);
    // One search serves the landmarks of one rank in every part at once: no
    // route leaves a part. The first landmark of a part is the castle
    // farthest from its first castle (the part's number), each next one the
    // castle farthest from the nearest landmark before it; the lowest such
    // castle of equal ones; a castle no route leads to counts as farthest.
    std::vector<short> sources;
    for (int c = 0; c < n; ++c) {
        if (part[c] == c)
            sources.push_back(static_cast<short>(c));
    }
    std::vector<int> from, to;
    // Each castle's cost from the nearest landmark so far (from the part's
    // first castle before the first), and each part's farthest castle by it
    // (at the part's number).
    std::vector<int> nearest;
    std::vector<int> farthest(static_cast<size_t>(n));
    // Where every route has a way back of its kind, the costs from a castle
    // are the costs to it.
    bool symmetric = true;
    for (int c = 0; c < n && symmetric; ++c) {
        for (int j = t.out[c]; j < t.out[c + 1] && symmetric; ++j) {
            const int next = t.to[static_cast<size_t>(j)];
            bool back = false;
            for (int i = t.out[next]; i < t.out[next + 1] && !back; ++i)
                back = t.to[static_cast<size_t>(i)] == c && t.toKind[static_cast<size_t>(i)] == t.toKind[static_cast<size_t>(j)];
            symmetric = back;
        }
    }
    if (symmetric)
        CheapestCosts<false>(t, sources.data(), sources.size(), routeType, nearest);
    else
        CheapestCosts<true>(t, sources.data(), sources.size(), routeType, nearest);
    for (int rank = 0; rank < COUNT; ++rank) {
        std::fill(farthest.begin(), farthest.end(), -1);
        for (int c = 0; c < n; ++c) {
            int& f = farthest[static_cast<size_t>(part[c])];
            if (f == -1 || nearest[static_cast<size_t>(c)] > nearest[static_cast<size_t>(f)])
                f = c;
        }
        sources.clear();
        for (int c = 0; c < n; ++c) {
            if (part[c] == c)
                sources.push_back(static_cast<short>(farthest[static_cast<size_t>(c)]));
        }
        CheapestCosts<false>(t, sources.data(), sources.size(), routeType, to);
        if (symmetric)
            from = to;
        else
            CheapestCosts<true>(t, sources.data(), sources.size(), routeType, from);
        for (int c = 0; c < n; ++c) {
            int* row = &l.cost[static_cast<size_t>(c) * 2 * COUNT];
            const int a = to[static_cast<size_t>(c)], b = from[static_cast<size_t>(c)];
            row[rank] = a == INT_MAX ? NO_ROUTE : a;
            row[COUNT + rank] = b == INT_MAX ? -NO_ROUTE : -b;
            nearest[static_cast<size_t>(c)] = rank == 0 ? b : std::min(nearest[static_cast<size_t>(c)], b);
        }
    }
}

}  // namespace

const CRouteLandmarks* RouteLandmarks(const CRouteTables& t, int routeType)
{
    const int type = routeType == ROUTE_TYPE_SEA ? 1 : routeType == ROUTE_TYPE_DEAR_SEA ? 2 : 0;
    LandmarksMade& m = s_landmarks[type];
    const KindCosts costs(routeType);
    if (m.made != t.made || std::memcmp(m.costs, costs.cost, sizeof m.costs) != 0) {
        m.made = t.made;
        std::memcpy(m.costs, costs.cost, sizeof m.costs);
        // Kept costs stay below NO_ROUTE / 2: a difference of two of them
        // then never reaches the difference between NO_ROUTE and one of them.
        m.usable = static_cast<long long>(WidestCost(costs, PartKind(routeType))) * g_shiroCount <
                   CRouteLandmarks::NO_ROUTE / 2;
        if (m.usable)
            MakeLandmarks(t, routeType, m.landmarks);
        else
            m.landmarks.cost.clear();
    }
    return m.usable ? &m.landmarks : nullptr;
}

namespace {

CLandmarkBound::Kept s_kept[SHIRO_MAX];
unsigned s_keptStamp = 0;

}  // namespace

CLandmarkBound::CLandmarkBound(const CRouteTables& t, const CRouteLandmarks& l, const std::vector<short>& targets)
    : m_part(t.part[l.partKind].data()), m_cost(l.cost.data()), m_kept(s_kept)
{
    constexpr int ROW = 2 * CRouteLandmarks::COUNT;
    for (short c : targets) {
        if (c < 0 || c >= g_shiroCount)
            continue;
        const int* row = &m_cost[static_cast<size_t>(c) * ROW];
        m_targets.insert(m_targets.end(), row, row + ROW);
        m_targets.push_back(m_part[c]);
    }
    if (++s_keptStamp == 0) {
        for (Kept& k : s_kept)
            k.stamp = 0;
        s_keptStamp = 1;
    }
    m_stamp = s_keptStamp;
}

int CLandmarkBound::Work(int c) const
{
    constexpr int COUNT = CRouteLandmarks::COUNT;
    constexpr int NO_ROUTE = CRouteLandmarks::NO_ROUTE;
    const int* row = &m_cost[static_cast<size_t>(c) * 2 * COUNT];
    const int part = m_part[c];
    // A difference of NO_ROUTE / 2 or more says that no route leads to the
    // target: the target reaches a landmark that c does not, or the other way
    // round.
    int least = NO_ROUTE;
    for (auto t = m_targets.begin(); t != m_targets.end(); t += 2 * COUNT + 1) {
        if (t[2 * COUNT] != part)
            continue;
        int most = 0;
        for (int l = 0; l < 2 * COUNT; ++l)
            most = std::max(most, row[l] - t[l]);
        least = std::min(least, most);
    }
    Kept& k = m_kept[c];
    k.stamp = m_stamp;
    k.bound = least >= NO_ROUTE / 2 ? INT_MAX : least;
    return k.bound;
}
