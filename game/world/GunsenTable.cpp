#include "GunsenTable.h"

#include "AfxArchive.h"
#include "GameUi.h"
#include "RecordImage.h"
#include "RouteCost.h"
#include "ShiroInit.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace RecordImage;

CGunsenTable g_gunsenTable;

void GUNSEN_ENTRY::WriteImage(BYTE* image) const
{
    PutU16(image, Image::Flags, flags);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::Shiro, shiro);
    PutU16(image, Image::Ships, ships);
    PutU16(image, Image::Destination, destination);
}

void GUNSEN_ENTRY::ReadImage(const BYTE* image)
{
    flags = GetU16(image, Image::Flags);
    daimyou = GetS16(image, Image::Daimyou);
    shiro = GetS16(image, Image::Shiro);
    ships = GetS16(image, Image::Ships);
    destination = GetS16(image, Image::Destination);
}

namespace {

constexpr int SHIPS_PER_SHIRO = 200;

bool IsBlockading(const GUNSEN_ENTRY& e)
{
    return (e.flags & GUNSEN_FLAG_BLOCKADE) != 0;
}

bool IsOfDaimyou(const GUNSEN_ENTRY& e, int daimyou)
{
    return daimyou == -1 || e.daimyou == daimyou;
}

bool IsValidShiro(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount;
}

bool HasWaterRoute(int shiro)
{
    return IsValidShiro(shiro) && (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE);
}

int ShiroTop(int shiro)
{
    return IsValidShiro(shiro) ? GetTopDaimyou(g_shiro[shiro].daimyou) : -1;
}

const char* ShiroName(int shiro)
{
    return IsValidShiro(shiro) ? g_shiroInit[shiro].name : "";
}

// Work areas of the route searches (single-threaded, no allocation).
short s_costs[SHIRO_MAX];
short s_costsFrom[SHIRO_MAX];
BYTE s_visited[SHIRO_MAX];
short s_found[SHIRO_MAX];

// The castles by rising cost from one castle by one route type, as far as
// searches went (complete: every reachable castle is there).
struct RouteWalk {
    std::vector<short> shiro, cost;
    bool complete = false;
};


// A route's cost by its kind, as the route searches count it (a negative
// cost counts as 0).
int KindCost(int kind)
{
    return g_roadCost[kind] < 0 ? 0 : g_roadCost[kind];
}

// The routes of a castle a search of kind k (0 sea routes only, 1 all routes)
// takes, as the route searches walk them: f(neighbour, kind) in list order.
template <typename F>
void ForEachUsableRoute(int shiro, int k, F&& f)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int kind = init.routeKind[r];
        if (init.route[r] < g_shiroCount && kind <= ROUTE_SEA && (k == 1 || kind == ROUTE_SEA))
            f(static_cast<int>(init.route[r]), kind);
    }
}

// The castles' routes as stored, with what depends on them alone. Kept from
// one search to the next and made again when the routes differ from the
// copy.
struct RouteTables {
    std::vector<short> route;  // g_shiroCount rows of SHIRO_ROUTE_MAX
    std::vector<BYTE> kind;
    // The castles joined to each other by sea routes (sea 0) and by any
    // routes (1), routes taken both ways: a route search from a castle
    // reaches no castle outside its part, and when every route of the kind
    // has its way back (twoWay), every castle within it.
    std::vector<int> part[2];
    bool twoWay[2] = {false, false};
    // The usable routes backwards: the castles whose route leads to c are
    // from[into[c] .. into[c + 1]), with the route's kind in fromKind.
    std::vector<int> into, from;
    std::vector<BYTE> fromKind;

    // Route r of castle c leads to a castle of the table by a kind a search
    // of part k (0 sea routes only, 1 all routes) takes.
    bool Usable(int c, int r, int k) const
    {
        const size_t i = static_cast<size_t>(c) * SHIRO_ROUTE_MAX + r;
        return route[i] < g_shiroCount && kind[i] <= ROUTE_SEA && (k == 1 || kind[i] == ROUTE_SEA);
    }
    // f(r, neighbour) for the routes of castle c in list order, up to the
    // first empty slot.
    template <typename F>
    void ForEachSlot(int c, F&& f) const
    {
        const short* row = &route[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
        for (int r = 0; r < SHIRO_ROUTE_MAX && row[r] >= 0; ++r)
            f(r, static_cast<int>(row[r]));
    }
    bool HasRouteBack(int from, int to, int k) const
    {
        bool back = false;
        ForEachSlot(from, [&](int r, int n) { back = back || (n == to && Usable(from, r, k)); });
        return back;
    }

    void Make()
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
                ForEachSlot(c, [&](int r, int to) {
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
                ForEachSlot(c, [&](int r, int to) {
                    if (twoWay[k] && Usable(c, r, k))
                        twoWay[k] = HasRouteBack(to, c, k);
                });
            }
        }
        into.assign(static_cast<size_t>(n) + 1, 0);
        for (int c = 0; c < n; ++c) {
            ForEachSlot(c, [&](int r, int to) {
                if (Usable(c, r, 1))
                    ++into[static_cast<size_t>(to) + 1];
            });
        }
        for (int c = 0; c < n; ++c)
            into[static_cast<size_t>(c) + 1] += into[static_cast<size_t>(c)];
        std::vector<int> fill(into.begin(), into.end() - 1);
        from.assign(static_cast<size_t>(into[static_cast<size_t>(n)]), 0);
        fromKind.assign(from.size(), 0);
        for (int c = 0; c < n; ++c) {
            ForEachSlot(c, [&](int r, int to) {
                if (!Usable(c, r, 1))
                    return;
                const size_t j = static_cast<size_t>(fill[static_cast<size_t>(to)]++);
                from[j] = c;
                fromKind[j] = kind[static_cast<size_t>(c) * SHIRO_ROUTE_MAX + r];
            });
        }
    }
};

// The tables of the castles' routes as they are now.
const RouteTables& CurrentRouteTables()
{
    static RouteTables s_tables;
    static bool s_made = false;
    RouteTables& t = s_tables;
    const size_t size = static_cast<size_t>(g_shiroCount) * SHIRO_ROUTE_MAX;
    bool same = s_made && t.route.size() == size;
    t.route.resize(size);
    t.kind.resize(size);
    for (int c = 0; c < g_shiroCount; ++c) {
        const SHIRO_INIT& init = g_shiroInit[c];
        short* route = &t.route[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
        BYTE* kind = &t.kind[static_cast<size_t>(c) * SHIRO_ROUTE_MAX];
        for (int r = 0; r < SHIRO_ROUTE_MAX; ++r) {
            if (route[r] != init.route[r] || kind[r] != init.routeKind[r]) {
                same = false;
                route[r] = init.route[r];
                kind[r] = init.routeKind[r];
            }
        }
    }
    if (!same)
        t.Make();
    s_made = true;
    return t;
}

// Lower bounds of the cost from every castle to the nearest of `targets`
// by routes of kind k: the routes' costs summed without the raise at a change
// between land and sea, which only ever adds. INT_MAX where no route leads to
// one.
std::vector<int> CostBoundsTo(const RouteTables& t, const std::vector<short>& targets, int k)
{
    const int n = g_shiroCount;
    std::vector<int> bound(static_cast<size_t>(n), INT_MAX);
    int widest = 0;
    for (int kind = 0; kind <= ROUTE_SEA; ++kind) {
        if ((k == 1 || kind == ROUTE_SEA) && KindCost(kind) > widest)
            widest = KindCost(kind);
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
    auto push = [&](int c, long long cost) {
        if (listed) {
            int& h = head[static_cast<size_t>(cost % (widest + 1))];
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
        if (cost != bound[static_cast<size_t>(c)])
            return;
        for (int j = t.into[static_cast<size_t>(c)]; j < t.into[static_cast<size_t>(c) + 1]; ++j) {
            const int kind = t.fromKind[static_cast<size_t>(j)];
            if (k == 0 && kind != ROUTE_SEA)
                continue;
            const int f = t.from[static_cast<size_t>(j)];
            const long long cheaper = cost + KindCost(kind);
            if (cheaper < bound[static_cast<size_t>(f)]) {
                bound[static_cast<size_t>(f)] = static_cast<int>(cheaper);
                push(f, cheaper);
            }
        }
    };
    for (short c : targets) {
        if (c >= 0 && c < n && bound[static_cast<size_t>(c)] != 0) {
            bound[static_cast<size_t>(c)] = 0;
            push(c, 0);
        }
    }
    if (listed) {
        for (long long cost = 0; queued > 0; ++cost) {
            int& h = head[static_cast<size_t>(cost % (widest + 1))];
            while (h != -1) {
                const int i = h;
                h = next[static_cast<size_t>(i)];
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

// The cheapest castles for which qualifies(castle) holds from `start` by
// route type ROUTE_TYPE_SEA or ROUTE_TYPE_ALL, with the route searches'
// costs (every castle passable): a search over the same states (a castle and
// how it was entered) taken by their cost plus `bound`, a lower bound of the
// rest of the way that never falls by more than a route's own cost along
// it, so that the states of qualifying castles come out at their cheapest
// cost, the cheapest first. Writes those at the lowest cost to found (in no
// particular order) and gives their number; -1 when a cost reaches the
// searches' cap (the caller then searches plainly).
template <typename Q>
int CheapestWithin(int start, int routeType, const std::vector<int>& bound, Q&& qualifies, short* found)
{
    enum { START = 0, LAND = 1, SEA = 2 };
    const int k = routeType == ROUTE_TYPE_SEA ? 0 : 1;
    const long long limit = g_distanceLimit;
    // Work areas valid where their stamp is this search's.
    static int s_cost[SHIRO_MAX * 3];
    static unsigned s_costStamp[SHIRO_MAX * 3], s_takenStamp[SHIRO_MAX * 3], s_seenStamp[SHIRO_MAX];
    // The states queued by cost plus bound, one list per value (lists
    // through s_next); a value above BUCKETS sends the caller to the plain
    // walk, as does a cost at the cap.
    constexpr int BUCKETS = 1 << 16;
    static int s_head[BUCKETS];
    static unsigned s_headStamp[BUCKETS];
    static int s_next[SHIRO_MAX * 3 * SHIRO_ROUTE_MAX + 1];
    static int s_state[SHIRO_MAX * 3 * SHIRO_ROUTE_MAX + 1];
    static unsigned s_search = 0;
    if (++s_search == 0) {
        std::fill(std::begin(s_headStamp), std::end(s_headStamp), 0u);
        std::fill(std::begin(s_costStamp), std::end(s_costStamp), 0u);
        std::fill(std::begin(s_takenStamp), std::end(s_takenStamp), 0u);
        std::fill(std::begin(s_seenStamp), std::end(s_seenStamp), 0u);
        s_search = 1;
    }
    const unsigned search = s_search;
    auto costOf = [&](size_t state) { return s_costStamp[state] == search ? s_cost[state] : INT_MAX; };
    int queued = 0;
    long long bucket = 0, last = -1;
    auto push = [&](long long f, int state) {
        if (s_headStamp[f] != search) {
            s_headStamp[f] = search;
            s_head[f] = -1;
        }
        s_state[queued] = state;
        s_next[queued] = s_head[f];
        s_head[f] = queued++;
        if (f > last)
            last = f;
    };
    int count = 0;
    long long best = -1;
    if (bound[static_cast<size_t>(start)] == INT_MAX)
        return 0;
    if (bound[static_cast<size_t>(start)] >= BUCKETS)
        return -1;
    s_cost[static_cast<size_t>(start) * 3 + START] = 0;
    s_costStamp[static_cast<size_t>(start) * 3 + START] = search;
    bucket = bound[static_cast<size_t>(start)];
    push(bucket, start * 3 + START);
    while (bucket <= last) {
        if (best >= 0 && bucket > best)
            break;
        if (s_headStamp[bucket] != search || s_head[bucket] == -1) {
            ++bucket;
            continue;
        }
        const int state = s_state[s_head[bucket]];
        s_head[bucket] = s_next[s_head[bucket]];
        if (s_takenStamp[state] == search)
            continue;
        s_takenStamp[state] = search;
        const int shiro = state / 3, entered = state % 3;
        const long long base = s_cost[state];
        if (s_seenStamp[shiro] != search) {
            s_seenStamp[shiro] = search;
            if (qualifies(shiro)) {
                best = base;
                found[count++] = static_cast<short>(shiro);
            }
        }
        bool giveUp = false;
        ForEachUsableRoute(shiro, k, [&](int next, int kind) {
            const bool sea = kind == ROUTE_SEA;
            long long c = base;
            if (entered != START && (entered == SEA) != sea && limit > 0)
                c = (c / limit + 1) * limit;
            c += KindCost(kind);
            const int rest = bound[static_cast<size_t>(next)];
            const size_t to = static_cast<size_t>(next) * 3 + (sea ? SEA : LAND);
            if (rest == INT_MAX || c >= costOf(to))
                return;
            if (c > ROUTE_COST_MAX || c + rest >= BUCKETS) {
                giveUp = true;
                return;
            }
            s_cost[to] = static_cast<int>(c);
            s_costStamp[to] = search;
            push(c + rest, static_cast<int>(to));
        });
        if (giveUp)
            return -1;
    }
    return count;
}

}  // namespace

struct CGunsenTable::CastleLists {
    // Doubly linked lists through the entries, one per castle (castles
    // 0 .. SHIRO_MAX-1; an entry elsewhere is in none).
    int head[SHIRO_MAX];
    int next[GUNSEN_ENTRY_MAX];
    int prev[GUNSEN_ENTRY_MAX];
    int at[GUNSEN_ENTRY_MAX];  // the castle the entry is listed under, -1 none
    int count = 0;             // entries 0 .. count-1 are listed
    // The castles with a water route by their top clan (clans 0 ..
    // DAIMYOU_MAX-1), made at the first search for a port; sideOf[c] is the
    // list c is in, -1 none.
    bool portsMade = false;
    std::vector<std::vector<short>> ports;
    std::vector<int> sideOf;

    // The routes' tables, made with the ports.
    const RouteTables* routes = nullptr;
    // The walks from castles (key castle * 4 + route type) the searches for
    // ports went: routes and their costs do not change while a scope lives.
    std::unordered_map<int, RouteWalk> walks;
    // Lower bounds of the cost to the nearest port of a side (key side * 2 +
    // part kind), made when a walk from a castle goes far: they hold while
    // the side gains no port.
    std::unordered_map<int, std::vector<int>> bounds;
    // The castles by owner as stored (0 .. DAIMYOU_MAX-1), made at the first
    // question: lists through the castles like those through the entries;
    // ownerOf[c] is the list c is in, -1 none.
    bool ownersMade = false;
    int ownerHead[DAIMYOU_MAX];
    short ownerNext[SHIRO_MAX];
    short ownerPrev[SHIRO_MAX];
    short ownerOf[SHIRO_MAX];

    void MakeOwners()
    {
        for (int& h : ownerHead)
            h = -1;
        for (short& o : ownerOf)
            o = -1;
        for (int c = g_shiroCount - 1; c >= 0; --c)
            ListOwner(c);
        ownersMade = true;
    }
    void ListOwner(int c)
    {
        const int owner = c < g_shiroCount ? g_shiro[c].daimyou : -1;
        if (owner < 0 || owner >= DAIMYOU_MAX)
            return;
        ownerOf[c] = static_cast<short>(owner);
        ownerPrev[c] = -1;
        ownerNext[c] = static_cast<short>(ownerHead[owner]);
        if (ownerHead[owner] >= 0)
            ownerPrev[ownerHead[owner]] = static_cast<short>(c);
        ownerHead[owner] = c;
    }
    void UnlistOwner(int c)
    {
        const int owner = ownerOf[c];
        if (owner < 0)
            return;
        if (ownerPrev[c] >= 0)
            ownerNext[ownerPrev[c]] = ownerNext[c];
        else
            ownerHead[owner] = ownerNext[c];
        if (ownerNext[c] >= 0)
            ownerPrev[ownerNext[c]] = ownerPrev[c];
        ownerOf[c] = -1;
    }

    void MakePorts()
    {
        ports.assign(DAIMYOU_MAX, {});
        sideOf.assign(SHIRO_MAX, -1);
        for (int c = 0; c < g_shiroCount; ++c)
            ListPort(c);
        routes = &CurrentRouteTables();
        portsMade = true;
    }
    void ListPort(int c)
    {
        const int top = HasWaterRoute(c) ? ShiroTop(c) : -1;
        if (top < 0 || top >= DAIMYOU_MAX)
            return;
        sideOf[c] = top;
        ports[top].push_back(static_cast<short>(c));
    }
    void UnlistPort(int c)
    {
        if (sideOf[c] < 0)
            return;
        std::vector<short>& list = ports[sideOf[c]];
        for (size_t k = 0; k < list.size(); ++k) {
            if (list[k] == c) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
        sideOf[c] = -1;
    }

    void Build(const CGunsenTable& t)
    {
        for (int& h : head)
            h = -1;
        count = 0;
        for (int i = 0; i < t.m_count; ++i)
            Add(i, t.m_entries[i].shiro);
    }
    void Add(int entry, int shiro)
    {
        count = entry + 1;
        Link(entry, shiro);
    }
    void Link(int entry, int shiro)
    {
        if (shiro < 0 || shiro >= SHIRO_MAX) {
            at[entry] = -1;
            return;
        }
        at[entry] = shiro;
        prev[entry] = -1;
        next[entry] = head[shiro];
        if (head[shiro] >= 0)
            prev[head[shiro]] = entry;
        head[shiro] = entry;
    }
    void Unlink(int entry)
    {
        const int shiro = at[entry];
        if (shiro < 0)
            return;
        if (prev[entry] >= 0)
            next[prev[entry]] = next[entry];
        else
            head[shiro] = next[entry];
        if (next[entry] >= 0)
            prev[next[entry]] = prev[entry];
        at[entry] = -1;
    }
};

CGunsenTable::CGunsenTable() = default;
CGunsenTable::~CGunsenTable() = default;

CGunsenIndexScope::CGunsenIndexScope(CGunsenTable& table) : m_table(table), m_outermost(!table.m_lists)
{
    if (m_outermost)
        m_table.m_lists.reset(new CGunsenTable::CastleLists);
    m_table.m_lists->Build(m_table);
    m_table.m_lists->portsMade = false;
    m_table.m_lists->ownersMade = false;
    m_table.m_lists->walks.clear();
    m_table.m_lists->bounds.clear();
}

CGunsenIndexScope::~CGunsenIndexScope()
{
    if (m_outermost)
        m_table.m_lists.reset();
}

void CGunsenTable::Relist(int entry)
{
    CastleLists* l = m_lists.get();
    if (!l || entry < 0 || entry >= l->count || l->at[entry] == m_entries[entry].shiro)
        return;
    l->Unlink(entry);
    l->Link(entry, m_entries[entry].shiro);
}

void CGunsenTable::ShiroOwnerChanged(int shiro)
{
    CastleLists* l = m_lists.get();
    if (!l || shiro < 0 || shiro >= SHIRO_MAX)
        return;
    if (l->ownersMade) {
        l->UnlistOwner(shiro);
        l->ListOwner(shiro);
    }
    if (!l->portsMade)
        return;
    l->UnlistPort(shiro);
    l->ListPort(shiro);
    const int side = l->sideOf[static_cast<size_t>(shiro)];
    if (side >= 0) {
        l->bounds.erase(side * 2);
        l->bounds.erase(side * 2 + 1);
    }
}

const std::vector<short>* CGunsenTable::PortsOfSide(int top) const
{
    CastleLists* l = m_lists.get();
    if (!l || top < 0 || top >= DAIMYOU_MAX)
        return nullptr;
    if (!l->portsMade)
        l->MakePorts();
    return &l->ports[static_cast<size_t>(top)];
}

bool CGunsenTable::ShiroOfOwner(int daimyou, std::vector<int>& castles) const
{
    CastleLists* l = m_lists.get();
    if (!l || daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return false;
    if (!l->ownersMade)
        l->MakeOwners();
    castles.clear();
    for (int c = l->ownerHead[daimyou]; c >= 0; c = l->ownerNext[c])
        castles.push_back(c);
    return true;
}

bool CGunsenTable::EntriesAtShiro(int shiro, std::vector<int>& entries) const
{
    const CastleLists* l = m_lists.get();
    if (!l || l->count != m_count || shiro < 0 || shiro >= SHIRO_MAX)
        return false;
    entries.clear();
    for (int i = l->head[shiro]; i >= 0; i = l->next[i])
        entries.push_back(i);
    std::sort(entries.begin(), entries.end());
    return true;
}

void CGunsenTable::SetEntryShiro(int entry, int shiro)
{
    if (entry < 0 || entry >= m_count)
        return;
    m_entries[entry].shiro = static_cast<short>(shiro);
    Relist(entry);
}

bool CGunsenTable::AppendEntry(const GUNSEN_ENTRY& entry)
{
    return Append(entry.flags, entry.daimyou, entry.shiro, entry.ships, entry.destination);
}

void CGunsenTable::AddGunsen(int daimyou, int shiro, int ships)
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.daimyou == daimyou && e.shiro == shiro && e.flags == 0) {
            e.ships = static_cast<short>(e.ships + ships);
            return;
        }
    }
    Append(0, daimyou, shiro, ships, -1);
}

bool CGunsenTable::Append(WORD flags, int daimyou, int shiro, int ships, int destination)
{
    if (m_count >= GUNSEN_ENTRY_MAX)
        return false;
    GUNSEN_ENTRY& e = m_entries[m_count++];
    e.flags = flags;
    e.daimyou = static_cast<short>(daimyou);
    e.shiro = static_cast<short>(shiro);
    e.ships = static_cast<short>(ships);
    e.destination = static_cast<short>(destination);
    if (m_lists && m_lists->count == m_count - 1)
        m_lists->Add(m_count - 1, shiro);
    return true;
}


void CGunsenTable::MoveOrOrder(int shiro, int daimyou, int target, int ships, bool order)
{
    const int count = m_count;  // appended parts are not walked again
    for (int i = 0; i < count && ships > 0; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.shiro != shiro || IsBlockading(e) || e.ships <= 0 || !IsOfDaimyou(e, daimyou))
            continue;
        if (order && e.destination != -1)
            continue;
        if (e.ships <= ships) {
            if (order)
                e.destination = static_cast<short>(target);
            else
                SetEntryShiro(i, target);
            ships -= e.ships;
            continue;
        }
        // Split: the rest goes as a copy; with a full table it stays.
        GUNSEN_ENTRY part = e;
        part.ships = static_cast<short>(ships);
        if (order)
            part.destination = static_cast<short>(target);
        else
            part.shiro = static_cast<short>(target);
        if (Append(part.flags, part.daimyou, part.shiro, part.ships, part.destination))
            e.ships = static_cast<short>(e.ships - ships);
        ships = 0;
    }
}

void CGunsenTable::MoveGunsen(int shiro, int daimyou, int newShiro, int ships)
{
    MoveOrOrder(shiro, daimyou, newShiro, ships, false);
}

void CGunsenTable::SetDestination(int shiro, int daimyou, int destination, int ships)
{
    MoveOrOrder(shiro, daimyou, destination, ships, true);
}

void CGunsenTable::SendGunsen(int from, int daimyou, int to, int ships, bool blockading)
{
    if (!IsValidShiro(from) || !IsValidShiro(to))
        return;
    const int top = GetTopDaimyou(blockading ? g_shiro[from].fuusaDaimyou : g_shiro[from].daimyou);
    auto available = [&](const GUNSEN_ENTRY& e) {
        return e.shiro == from && e.destination == -1 && e.ships > 0 && IsOfDaimyou(e, daimyou) &&
               IsBlockading(e) == blockading;
    };
    int total = 0;
    for (int i = 0; i < m_count; ++i) {
        if (available(m_entries[i]))
            total += m_entries[i].ships;
    }
    if (ships > total)
        ships = total;
    if (ships <= 0)
        return;

    for (int c = 0; c < g_shiroCount; ++c)
        s_visited[c] = 0;
    bool costsMade = false;
    int pass = 1;
    int candidate = to;
    for (;;) {
        int present = 0;
        if (candidate != from) {
            for (int i = 0; i < m_count; ++i) {
                const GUNSEN_ENTRY& e = m_entries[i];
                if (e.shiro == candidate) {
                    if (IsBlockading(e) == blockading &&
                        (e.destination == -1 || e.destination == candidate))
                        present += e.ships;
                } else if (e.destination == candidate) {
                    present += e.ships;
                }
            }
        }
        int room = SHIPS_PER_SHIRO - present;
        if (room > ships)
            room = ships;
        if (room > 0) {
            for (int i = 0; i < m_count && room > 0; ++i) {
                GUNSEN_ENTRY& e = m_entries[i];
                if (!available(e))
                    continue;
                e.destination = static_cast<short>(candidate);
                if (e.ships > room) {
                    // The rest stays idle as a new entry; with a full table the
                    // whole entry goes.
                    if (Append(e.flags, e.daimyou, e.shiro, e.ships - room, -1))
                        e.ships = static_cast<short>(room);
                    ships -= room;
                    break;
                }
                room -= e.ships;
                ships -= e.ships;
            }
        }
        if (ships <= 0)
            return;
        s_visited[candidate] = 1;

        if (!costsMade) {
            CalcRouteCost(top, 0, to, s_costs, ROUTE_TYPE_SEA);
            CalcRouteCost(top, 0, from, s_costsFrom, ROUTE_TYPE_SEA);
            costsMade = true;
        }
        candidate = -1;
        while (candidate == -1 && pass <= 2) {
            int best = ROUTE_COST_UNREACHABLE;
            for (int c = 0; c < g_shiroCount; ++c) {
                if (s_visited[c] || s_costs[c] >= best)
                    continue;
                if (pass == 1 && s_costsFrom[c] > g_distanceLimit)
                    continue;
                best = s_costs[c];
                candidate = c;
            }
            if (candidate == -1)
                ++pass;
        }
        if (candidate == -1)
            return;
    }
}

int CGunsenTable::FindPort(int shiro, int top, int ownDaimyou) const
{
    if (!IsValidShiro(shiro))
        return -1;
    // The nearest port of the side with room, first by sea alone, then by
    // any route, then also among blockaded ports. Of equal ones the first
    // counts, or the last one of `ownDaimyou` when there is one.
    const std::vector<short>* ports = PortsOfSide(top);
    // With the scope's lists a castle's side as a port is known.
    auto qualifies = [&](int c, bool blockadedToo) {
        if (ports && m_lists->sideOf[static_cast<size_t>(c)] != top)
            return false;
        return HasWaterRoute(c) && (blockadedToo || g_shiro[c].fuusaDaimyou == -1) && ShiroTop(c) == top &&
               CountAtShiro(c) < SHIPS_PER_SHIRO;
    };
    // Is there a port that qualifies anywhere (k -1), or (k 0 by sea, 1 by
    // any route) within the part of the castles a search from here covers?
    // Without the scope's lists the parts are not known: maybe.
    auto anyWithin = [&](bool blockadedToo, int k) {
        if (!ports) {
            for (int c = 0; c < g_shiroCount && k < 0; ++c) {
                if (qualifies(c, blockadedToo))
                    return true;
            }
            return k >= 0;
        }
        const std::vector<int>* part = k >= 0 ? &m_lists->routes->part[k] : nullptr;
        for (short c : *ports) {
            if ((!part || (*part)[static_cast<size_t>(c)] == (*part)[static_cast<size_t>(shiro)]) &&
                qualifies(c, blockadedToo))
                return true;
        }
        return false;
    };
    // The castles by rising cost from here: the scope's memory of the walk,
    // else one kept for this call, searched further only as needed (one
    // search per route type and call). Like CRouteSearch::Cheapest, the walk
    // stops at the first cost above the cheapest port's.
    RouteWalk localWalks[2];
    std::unique_ptr<CRouteSearch> searches[2];
    auto nearest = [&](int routeType, bool blockadedToo) {
        const int kind = routeType == ROUTE_TYPE_SEA ? 0 : 1;
        // Where routes go both ways, a lone port that qualifies within the
        // part is the nearest one without a search.
        if (m_lists && m_lists->routes->twoWay[kind] && ports) {
            const std::vector<int>& part = m_lists->routes->part[kind];
            int lone = -1, count = 0;
            for (short c : *ports) {
                if (part[static_cast<size_t>(c)] == part[static_cast<size_t>(shiro)] && qualifies(c, blockadedToo)) {
                    lone = c;
                    if (++count > 1)
                        break;
                }
            }
            if (count == 1)
                return lone;
        }
        RouteWalk& walk = m_lists ? m_lists->walks[shiro * 4 + routeType] : localWalks[kind];
        std::unique_ptr<CRouteSearch>& search = searches[kind];
        int count = 0;
        int best = ROUTE_COST_UNREACHABLE;
        // A walk that goes far towards a side with few ports hands over to
        // the search guided by the bounds of those ports.
        constexpr size_t FEW_PORTS = 32;
        size_t guideFrom = ports && ports->size() <= FEW_PORTS ? static_cast<size_t>(g_shiroCount / 128 + 1) : SIZE_MAX;
        for (size_t i = 0;; ++i) {
            if (i == walk.shiro.size()) {
                if (walk.complete)
                    break;
                if (i >= guideFrom) {
                    auto it = m_lists->bounds.find(top * 2 + kind);
                    if (it == m_lists->bounds.end())
                        it = m_lists->bounds.emplace(top * 2 + kind, CostBoundsTo(*m_lists->routes, *ports, kind)).first;
                    const int n = CheapestWithin(shiro, routeType, it->second,
                                                 [&](int c) { return qualifies(c, blockadedToo); }, s_found);
                    if (n >= 0) {
                        count = n;
                        break;
                    }
                    guideFrom = SIZE_MAX;  // a cost reached the cap: the plain walk
                }
                if (!search)
                    search.reset(new CRouteSearch(-1, shiro, routeType));
                int c = 0, cost = 0;
                if (!search->Settled(static_cast<int>(i), &c, &cost)) {
                    walk.complete = true;
                    break;
                }
                walk.shiro.push_back(static_cast<short>(c));
                walk.cost.push_back(static_cast<short>(cost));
            }
            const int c = walk.shiro[i], cost = walk.cost[i];
            if (count > 0 && cost > best)
                break;
            if (qualifies(c, blockadedToo)) {
                best = cost;
                s_found[count++] = static_cast<short>(c);
            }
        }
        std::sort(s_found, s_found + count);
        int port = count > 0 ? s_found[0] : -1;
        for (int i = 1; i < count && ownDaimyou != -1; ++i) {
            if (g_shiro[s_found[i]].daimyou == ownDaimyou)
                port = s_found[i];
        }
        return port;
    };
    // No search is needed where no port qualifies.
    int port = -1;
    if (anyWithin(false, -1)) {
        if (anyWithin(false, 0))
            port = nearest(ROUTE_TYPE_SEA, false);
        if (port == -1 && anyWithin(false, 1))
            port = nearest(ROUTE_TYPE_ALL, false);
        if (port == -1 && anyWithin(true, 1))
            port = nearest(ROUTE_TYPE_ALL, true);
    } else if (anyWithin(true, -1) && anyWithin(true, 1)) {
        port = nearest(ROUTE_TYPE_ALL, true);
    }
    return port;
}

void CGunsenTable::WithdrawBlockade(int shiro, int daimyou, int port, int ships)
{
    int present = 0;
    const int count = m_count;  // entries appended below are stationed
    // Only the entry at hand changes its castle, so with the scope's lists
    // the entries at the castle, in table order, are the ones the walk
    // through the table would stop at.
    std::vector<int> atShiro;
    const bool listed = EntriesAtShiro(shiro, atShiro);
    const int steps = listed ? static_cast<int>(atShiro.size()) : count;
    for (int step = 0; step < steps && ships > 0; ++step) {
        const int i = listed ? atShiro[static_cast<size_t>(step)] : step;
        if (m_entries[i].shiro != shiro || !IsBlockading(m_entries[i]) ||
            m_entries[i].ships <= 0 || !IsOfDaimyou(m_entries[i], daimyou))
            continue;
        int m = m_entries[i].ships < ships ? m_entries[i].ships : ships;
        while (m > 0) {
            GUNSEN_ENTRY& e = m_entries[i];
            const int top = GetTopDaimyou(e.daimyou);
            if (port != -1 && ShiroTop(port) == top) {
                present = CountAtShiro(port);
                if (present >= SHIPS_PER_SHIRO) {
                    port = -1;
                    continue;
                }
            } else {
                port = FindPort(shiro, top, -1);
                present = port == -1 ? 0 : CountAtShiro(port);
            }
            int take = SHIPS_PER_SHIRO - present;
            if (take > m)
                take = m;
            if (e.ships > take) {
                if (port != -1)
                    Append(0, e.daimyou, port, take, -1);  // lost with a full table
                e.ships = static_cast<short>(e.ships - take);
            } else if (port != -1) {
                e.flags = 0;
                SetEntryShiro(i, port);
                e.destination = -1;
            } else {
                e.ships = 0;
            }
            present += take;
            if (present >= SHIPS_PER_SHIRO)
                port = -1;
            ships -= take;
            m -= take;
        }
    }
    if (IsValidShiro(shiro) && CountBlockadeAt(shiro) == 0)
        g_shiro[shiro].fuusaDaimyou = -1;
}

void CGunsenTable::RelocateEntry(int entry, int shiro)
{
    if (entry < 0 || entry >= m_count)
        return;
    const int daimyou = m_entries[entry].daimyou;
    const int top = GetTopDaimyou(daimyou);
    int remaining = m_entries[entry].ships;
    int target = -1;
    if (IsValidShiro(shiro) && ShiroTop(shiro) == top && g_shiro[shiro].fuusaDaimyou == -1 &&
        CountAtShiro(shiro) < SHIPS_PER_SHIRO)
        target = shiro;
    for (;;) {
        GUNSEN_ENTRY& e = m_entries[entry];
        if (target == -1)
            target = FindPort(shiro, top, daimyou);
        if (target == -1) {
            e.ships = 0;
            e.destination = -1;
            e.flags = 0;
            return;
        }
        int take = SHIPS_PER_SHIRO - CountAtShiro(target);
        if (take > remaining)
            take = remaining;
        if (e.ships > take) {
            Append(0, daimyou, target, take, -1);  // lost with a full table
            e.ships = static_cast<short>(e.ships - take);
            remaining -= take;
            target = -1;
            continue;
        }
        e.flags = 0;
        SetEntryShiro(entry, target);
        e.destination = -1;
        return;
    }
}

void CGunsenTable::ArriveAll()
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.destination == -1)
            continue;
        SetEntryShiro(i, e.destination);
        e.destination = -1;
        e.flags = 0;
    }
    CheckAndCompact();
}

void CGunsenTable::ClearDestinations()
{
    for (int i = 0; i < m_count; ++i)
        m_entries[i].destination = -1;
}

void CGunsenTable::CheckAndCompact()
{
    // The later entries of the same clan, castle and flags, in table order:
    // next[i] is the first such entry after i (-1 none), found among the
    // later entries of i's castle. An entry's key does not change below, only
    // its ships.
    std::vector<int> next(static_cast<size_t>(m_count), -1);
    {
        std::vector<int> firstAt(65536, -1);  // by castle field + 32768
        std::vector<int> laterAt(static_cast<size_t>(m_count), -1);
        for (int i = m_count - 1; i >= 0; --i) {
            const GUNSEN_ENTRY& e = m_entries[i];
            int& first = firstAt[static_cast<size_t>(e.shiro + 32768)];
            int j = first;
            while (j >= 0 && (m_entries[j].daimyou != e.daimyou || m_entries[j].flags != e.flags))
                j = laterAt[static_cast<size_t>(j)];
            next[static_cast<size_t>(i)] = j;
            laterAt[static_cast<size_t>(i)] = first;
            first = i;
        }
    }
    char text[256];
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.ships == 0)
            continue;
        if (e.ships < 0)
            GameUi().Notice("軍船数がマイナスです");
        const bool validClan = e.daimyou >= 0 && e.daimyou < g_daimyouInitCount;
        if (!IsBlockading(e) && validClan && g_daimyou[e.daimyou].toushu == TOUSHU_EXTINCT) {
            e.ships = 0;
            continue;
        }
        if (!HasWaterRoute(e.shiro)) {
            if (GameUi().ShowsDebugNotices()) {
                std::snprintf(text, sizeof text,
                              "Debug Message : 水路がない城（%s）に軍船が存在します", ShiroName(e.shiro));
                GameUi().DebugNotice(text);
            }
            e.ships = 0;
            continue;
        }
        if (!IsBlockading(e) && GetTopDaimyou(e.daimyou) != ShiroTop(e.shiro) && GameUi().ShowsDebugNotices()) {
            std::snprintf(text, sizeof text,
                          "Debug Message : %sで、軍船(%s)と城(%s)の所有大名が異なり、臣従関係でもありません",
                          ShiroName(e.shiro), DaimyouName(e.daimyou),
                          DaimyouName(g_shiro[e.shiro].daimyou));
            GameUi().DebugNotice(text);
        }
        for (int j = next[static_cast<size_t>(i)]; j >= 0; j = next[static_cast<size_t>(j)]) {
            GUNSEN_ENTRY& later = m_entries[j];
            if (later.ships != 0) {
                e.ships = static_cast<short>(e.ships + later.ships);
                later.ships = 0;
            }
        }
    }
    Compact();

    std::vector<int> stationed(static_cast<size_t>(g_shiroCount), 0);
    std::vector<int> blockading(static_cast<size_t>(g_shiroCount), 0);
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (IsValidShiro(e.shiro))
            (IsBlockading(e) ? blockading : stationed)[e.shiro] += e.ships;
    }
    for (int c = 0; c < g_shiroCount; ++c) {
        if (stationed[c] > SHIPS_PER_SHIRO) {
            std::snprintf(text, sizeof text, "%sで軍船数が多すぎます", ShiroName(c));
            GameUi().Notice(text);
        }
        if (blockading[c] > SHIPS_PER_SHIRO) {
            std::snprintf(text, sizeof text, "%sで海上封鎖軍船数が多すぎます", ShiroName(c));
            GameUi().Notice(text);
        }
    }
}

void CGunsenTable::Compact()
{
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].ships != 0)
            m_entries[kept++] = m_entries[i];
    }
    for (int i = kept; i < m_count; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = kept;
    if (m_lists)
        m_lists->Build(*this);
}

void CGunsenTable::RemoveAtLandlockedShiro()
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (!HasWaterRoute(e.shiro))
            e.ships = 0;
    }
    CheckAndCompact();
}

namespace {

template <typename F>
int SumShips(const GUNSEN_ENTRY* entries, int count, F&& match)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        if (match(entries[i]))
            sum += entries[i].ships;
    }
    return sum;
}

// Ships needed to carry the general's foot and cavalry (1000 true soldiers a
// ship, rounded up).
int ShipsToCarry(const CBushou& b)
{
    const int men = (b.kibahei + b.ashigaruhei) * g_heiUnit;
    return (men + 999) / 1000;
}

}  // namespace

template <typename F>
int CGunsenTable::SumAtShiro(int shiro, F&& match) const
{
    const CastleLists* l = m_lists.get();
    if (!l || l->count != m_count || shiro < 0 || shiro >= SHIRO_MAX)
        return SumShips(m_entries, m_count, match);
    int sum = 0;
    for (int i = l->head[shiro]; i >= 0; i = l->next[i]) {
        if (match(m_entries[i]))
            sum += m_entries[i].ships;
    }
    return sum;
}

int CGunsenTable::CountAtShiro(int shiro) const
{
    return SumAtShiro(shiro, [&](const GUNSEN_ENTRY& e) { return e.shiro == shiro && !IsBlockading(e); });
}

int CGunsenTable::CountIdleAtShiro(int shiro) const
{
    return SumAtShiro(shiro, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && !IsBlockading(e) && e.destination == -1;
    });
}

int CGunsenTable::CountBlockadeAt(int shiro) const
{
    return SumAtShiro(shiro, [&](const GUNSEN_ENTRY& e) { return e.shiro == shiro && IsBlockading(e); });
}

int CGunsenTable::CountIdleBlockadeAt(int shiro) const
{
    return SumAtShiro(shiro, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && IsBlockading(e) && e.destination == -1;
    });
}

int CGunsenTable::CountOrderedBetween(int shiro, int destination) const
{
    return SumAtShiro(shiro, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && !IsBlockading(e) && e.destination == destination;
    });
}

int CGunsenTable::CountBoundFor(int shiro, int daimyou) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.destination == shiro && GetTopDaimyou(e.daimyou) == daimyou;
    });
}

int CGunsenTable::CountOfDaimyou(int daimyou) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) { return e.daimyou == daimyou; });
}

void CGunsenTable::CountSparePerShiro(short* out, int gundan) const
{
    std::vector<int> idle(static_cast<size_t>(g_shiroCount), 0);
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (IsValidShiro(e.shiro) && !IsBlockading(e) && e.destination == -1)
            idle[e.shiro] += e.ships;
    }
    const bool narrow = gundan >= 0 && gundan < GUNDAN_MAX;
    const CGundan* corps = narrow ? &g_gundan[gundan] : nullptr;
    const int top = narrow ? GetTopDaimyou(corps->daimyou) : -1;
    for (int c = 0; c < g_shiroCount; ++c) {
        // Without idle ships nothing is spare whatever the castle.
        if (idle[c] == 0) {
            out[c] = 0;
            continue;
        }
        const CShiro& s = g_shiro[c];
        int value = s.fuusaDaimyou == -1 ? idle[c] : 0;
        if (narrow && GetTopDaimyou(s.daimyou) == top) {
            if (!corps->IsTargetKuni(c)) {
                bool corpsHere = false;
                for (int k = 0; k < s.bushouCount && !corpsHere; ++k)
                    corpsHere = g_bushou[s.bushouList[k]].gundan == gundan;
                if (!corpsHere)
                    value = 0;
            } else {
                int reserved = 0;
                for (int k = 0; k < s.bushouCount; ++k) {
                    const CBushou& b = g_bushou[s.bushouList[k]];
                    if (b.gundan <= gundan || b.gundan >= GUNDAN_MAX)
                        continue;
                    const CGundan& other = g_gundan[b.gundan];
                    bool hasTarget = false;
                    for (BYTE kuni : other.targetKuni)
                        hasTarget = hasTarget || kuni != GUNDAN_NO_TARGET;
                    if ((other.policy & 3) != 0 && hasTarget)
                        reserved += ShipsToCarry(b);
                }
                value -= reserved < value ? reserved : value;
            }
        }
        out[c] = static_cast<short>(value);
    }
}

void CGunsenTable::Save(CArchive& ar) const
{
    ar << m_count;
    BYTE image[GUNSEN_ENTRY::Image::Size];
    for (int i = 0; i < m_count; ++i) {
        m_entries[i].WriteImage(image);
        ar.Write(image, sizeof image);
    }
}

bool CGunsenTable::Load(CArchive& ar)
{
    int count = 0;
    ar >> count;
    if (count < 0 || count > GUNSEN_ENTRY_MAX)
        return false;
    constexpr UINT size = GUNSEN_ENTRY::Image::Size;
    std::vector<BYTE> images(static_cast<size_t>(count) * size);
    if (count > 0 && ar.Read(images.data(), static_cast<UINT>(images.size())) != images.size())
        throw CArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < count; ++i)
        m_entries[i].ReadImage(images.data() + static_cast<size_t>(i) * size);
    for (int i = count; i < GUNSEN_ENTRY_MAX; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = count;
    if (m_lists)
        m_lists->Build(*this);
    return true;
}
