#include "GunsenTable.h"

#include "AfxArchive.h"
#include "GameUi.h"
#include "PortSearch.h"
#include "RecordImage.h"
#include "RouteCost.h"
#include "RouteGuide.h"
#include "ShiroInit.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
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
short s_goals[SHIRO_MAX];
short s_roomy[SHIRO_MAX];
bool s_roomyOpen[SHIRO_MAX];

// The castles by rising cost from one castle by one route type, as far as
// searches went (complete: every reachable castle is there).
struct RouteWalk {
    std::vector<short> shiro, cost;
    bool complete = false;
};

// Doubly linked lists through the items 0 .. Items-1, one per key 0 ..
// Keys-1; an item is in one list (keyOf) or, with a key outside, in none
// (keyOf -1).
template <int Items, int Keys>
struct ListsByKey {
    int head[Keys];
    int next[Items];
    int prev[Items];
    int keyOf[Items];

    void Clear()
    {
        std::fill(std::begin(head), std::end(head), -1);
        std::fill(std::begin(keyOf), std::end(keyOf), -1);
    }
    void Link(int item, int key)
    {
        if (key < 0 || key >= Keys) {
            keyOf[item] = -1;
            return;
        }
        keyOf[item] = key;
        prev[item] = -1;
        next[item] = head[key];
        if (head[key] >= 0)
            prev[head[key]] = item;
        head[key] = item;
    }
    void Unlink(int item)
    {
        const int key = keyOf[item];
        if (key < 0)
            return;
        if (prev[item] >= 0)
            next[prev[item]] = next[item];
        else
            head[key] = next[item];
        if (next[item] >= 0)
            prev[next[item]] = prev[item];
        keyOf[item] = -1;
    }
};

}  // namespace

struct CGunsenTable::CastleLists {
    // Routes do not change while a scope lives: the outermost scope pins
    // them for its life (the lists outlive it, kept for the next scope).
    std::unique_ptr<CRouteTablesPin> routesPinned;
    // The entries by castle (keyOf: the castle the entry is listed under).
    ListsByKey<GUNSEN_ENTRY_MAX, SHIRO_MAX> entries;
    int count = 0;  // entries 0 .. count-1 are listed
    // The castles with a water route by their top clan (clans 0 ..
    // DAIMYOU_MAX-1), made at the first search for a port; sideOf[c] is the
    // list c is in, -1 none.
    bool portsMade = false;
    std::vector<std::vector<short>> ports;
    std::vector<int> sideOf;
    // Every castle's top clan (ShiroTop), made with the ports.
    std::vector<int> tops;

    // The routes' tables, made with the ports.
    const CRouteTables* routes = nullptr;
    // The walks from castles (key castle * 4 + route type) the searches for
    // ports went: routes and their costs do not change while a scope lives.
    std::unordered_map<int, RouteWalk> walks;
    // Lower bounds of the cost to the nearest port of a side (key side * 2 +
    // part kind), made when a walk from a castle goes far: they hold while
    // the side gains no port. They are kept for later scopes with what they
    // were made from (the routes' tables, the routes' costs and the side's
    // ports), and used there while that is the same.
    struct KeptBound {
        std::vector<int> bound;
        unsigned routesMade = 0;
        int roadCost[4] = {};
        std::vector<short> ports;  // in index order
        bool checked = false;      // found the same in this scope
    };
    std::unordered_map<int, KeptBound> bounds;

    // The side's bound for part kind k when one is kept that holds, else
    // null.
    const std::vector<int>* KeptBoundOf(int side, int k)
    {
        auto it = bounds.find(side * 2 + k);
        if (it == bounds.end())
            return nullptr;
        KeptBound& b = it->second;
        if (!b.checked) {
            std::vector<short> now = ports[static_cast<size_t>(side)];
            std::sort(now.begin(), now.end());
            if (b.routesMade != routes->made || !std::equal(b.roadCost, b.roadCost + 4, g_roadCost) ||
                b.ports != now) {
                bounds.erase(it);
                return nullptr;
            }
            b.checked = true;
        }
        return &b.bound;
    }
    const std::vector<int>& MakeBound(int side, int k, int routeType)
    {
        KeptBound& b = bounds[side * 2 + k];
        b.bound = RouteCostBoundsTo(*routes, ports[static_cast<size_t>(side)], routeType);
        b.routesMade = routes->made;
        std::copy(g_roadCost, g_roadCost + 4, b.roadCost);
        b.ports = ports[static_cast<size_t>(side)];
        std::sort(b.ports.begin(), b.ports.end());
        b.checked = true;
        return b.bound;
    }
    // The guided searches' answers from castles (key castle * 4 + route
    // type) with the ports they looked for: the same ports give the same
    // answer while the routes and their costs do not change.
    struct GuidedAnswer {
        std::vector<short> goals, found;
        int count;
    };
    std::unordered_map<int, std::vector<GuidedAnswer>> answers;
    // The castles by owner as stored (0 .. DAIMYOU_MAX-1), made at the first
    // question.
    bool ownersMade = false;
    ListsByKey<SHIRO_MAX, DAIMYOU_MAX> owners;

    void MakeOwners()
    {
        owners.Clear();
        for (int c = g_shiroCount - 1; c >= 0; --c)
            ListOwner(c);
        ownersMade = true;
    }
    void ListOwner(int c) { owners.Link(c, c < g_shiroCount ? g_shiro[c].daimyou : -1); }

    // knownTops: every castle's top clan as ShiroTop gives it, when the
    // caller has it at hand (null: read from the castles).
    void MakePorts(const int* knownTops = nullptr)
    {
        // The routes' tables first: their pass over the castles notes which
        // have a water route. Then every castle's side, then each list at
        // its size (the lists keep their room from scope to scope).
        routes = &CurrentRouteTables();
        const BYTE* water = routes->water.data();
        ports.resize(DAIMYOU_MAX);
        sideOf.assign(SHIRO_MAX, -1);
        std::vector<int> counts(DAIMYOU_MAX, 0);
        tops.resize(static_cast<size_t>(g_shiroCount));
        for (int c = 0; c < g_shiroCount; ++c) {
            const int top = knownTops ? knownTops[c] : ShiroTop(c);
            tops[static_cast<size_t>(c)] = top;
            if (water[c] && top >= 0 && top < DAIMYOU_MAX) {
                sideOf[static_cast<size_t>(c)] = top;
                ++counts[static_cast<size_t>(top)];
            }
        }
        for (int d = 0; d < DAIMYOU_MAX; ++d) {
            std::vector<short>& list = ports[static_cast<size_t>(d)];
            list.clear();
            if (counts[static_cast<size_t>(d)] > 0)
                list.reserve(static_cast<size_t>(counts[static_cast<size_t>(d)]));
        }
        for (int c = 0; c < g_shiroCount; ++c) {
            if (sideOf[static_cast<size_t>(c)] >= 0)
                ports[static_cast<size_t>(sideOf[static_cast<size_t>(c)])].push_back(static_cast<short>(c));
        }
        portsMade = true;
    }
    // The side whose port the castle is, -1 none (tops made).
    int SideAsPort(int c) const
    {
        const int top = HasWaterRoute(c) ? tops[static_cast<size_t>(c)] : -1;
        return top >= 0 && top < DAIMYOU_MAX ? top : -1;
    }
    void ListPort(int c)
    {
        if (c < g_shiroCount)
            tops[static_cast<size_t>(c)] = ShiroTop(c);
        const int top = c < g_shiroCount ? SideAsPort(c) : -1;
        if (top < 0)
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

    // The lists hold every entry under its castle: what the last scope
    // left them as, when nothing moved since (the order within a castle's
    // list does not matter).
    bool Holds(const CGunsenTable& t) const
    {
        if (count != t.m_count)
            return false;
        for (int i = 0; i < count; ++i) {
            const int shiro = t.m_entries[i].shiro;
            if (entries.keyOf[i] != (shiro >= 0 && shiro < SHIRO_MAX ? shiro : -1))
                return false;
        }
        return true;
    }
    void Build(const CGunsenTable& t)
    {
        entries.Clear();
        count = 0;
        for (int i = 0; i < t.m_count; ++i)
            Add(i, t.m_entries[i].shiro);
    }
    void Add(int entry, int shiro)
    {
        count = entry + 1;
        entries.Link(entry, shiro);
    }
};

CGunsenTable::CGunsenTable() = default;
CGunsenTable::~CGunsenTable() = default;

CGunsenIndexScope::CGunsenIndexScope(CGunsenTable& table) : m_table(table), m_outermost(!table.m_lists)
{
    if (m_outermost) {
        m_table.m_lists = m_table.m_spareLists ? std::move(m_table.m_spareLists)
                                               : std::make_unique<CGunsenTable::CastleLists>();
        m_table.m_lists->routesPinned = std::make_unique<CRouteTablesPin>();
    }
    if (!m_table.m_lists->Holds(m_table))
        m_table.m_lists->Build(m_table);
    m_table.m_lists->portsMade = false;
    m_table.m_lists->ownersMade = false;
    m_table.m_lists->walks.clear();
    // The bounds kept are checked again at their first use; past a few
    // dozen sides' the room they take is given back.
    constexpr size_t KEPT_BOUNDS = 64;
    if (m_table.m_lists->bounds.size() > KEPT_BOUNDS)
        m_table.m_lists->bounds.clear();
    for (auto& kept : m_table.m_lists->bounds)
        kept.second.checked = false;
    m_table.m_lists->answers.clear();
}

CGunsenIndexScope::~CGunsenIndexScope()
{
    if (m_outermost) {
        m_table.m_lists->routesPinned.reset();
        m_table.m_spareLists = std::move(m_table.m_lists);
    }
}

void CGunsenTable::Relist(int entry)
{
    CastleLists* l = m_lists.get();
    if (!l || entry < 0 || entry >= l->count || l->entries.keyOf[entry] == m_entries[entry].shiro)
        return;
    l->entries.Unlink(entry);
    l->entries.Link(entry, m_entries[entry].shiro);
}

void CGunsenTable::ShiroOwnerChanged(int shiro)
{
    CastleLists* l = m_lists.get();
    if (!l || shiro < 0 || shiro >= SHIRO_MAX)
        return;
    if (l->ownersMade) {
        l->owners.Unlink(shiro);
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

void CGunsenTable::OfferShiroTops(const int* tops)
{
    CastleLists* l = m_lists.get();
    if (l && !l->portsMade)
        l->MakePorts(tops);
}

const int* CGunsenTable::ShiroTops() const
{
    const CastleLists* l = m_lists.get();
    return l && l->portsMade ? l->tops.data() : nullptr;
}

bool CGunsenTable::ShiroOfOwner(int daimyou, std::vector<int>& castles) const
{
    CastleLists* l = m_lists.get();
    if (!l || daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return false;
    if (!l->ownersMade)
        l->MakeOwners();
    castles.clear();
    for (int c = l->owners.head[daimyou]; c >= 0; c = l->owners.next[c])
        castles.push_back(c);
    return true;
}

bool CGunsenTable::EntriesAtShiro(int shiro, std::vector<int>& entries) const
{
    const CastleLists* l = m_lists.get();
    if (!l || l->count != m_count || shiro < 0 || shiro >= SHIRO_MAX)
        return false;
    entries.clear();
    for (int i = l->entries.head[shiro]; i >= 0; i = l->entries.next[i])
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
    // The ships at or bound for a castle other than `from` that take its
    // room (the ships sent from `from` take none but at their destination).
    auto takesRoom = [&](const GUNSEN_ENTRY& e, int candidate) {
        if (e.shiro == candidate)
            return IsBlockading(e) == blockading && (e.destination == -1 || e.destination == candidate);
        return e.destination == candidate;
    };
    // One walk over the entries at `from` (the scope's list of them, else
    // the table) finds the entries that can go, in table order: sending
    // changes no other entry's state, and the rest of a split entry is
    // appended idle at the table's end, so the entries still to go stay in
    // table order after those sent. The lists' room is kept from call to
    // call.
    static std::vector<int> atFrom, idle;
    const bool listed = EntriesAtShiro(from, atFrom);
    const int steps = listed ? static_cast<int>(atFrom.size()) : m_count;
    idle.clear();
    int total = 0;
    for (int step = 0; step < steps; ++step) {
        const int i = listed ? atFrom[static_cast<size_t>(step)] : step;
        if (available(m_entries[i])) {
            total += m_entries[i].ships;
            idle.push_back(i);
        }
    }
    if (ships > total)
        ships = total;
    if (ships <= 0)
        return;

    size_t sent = 0;  // idle[0 .. sent-1] were sent
    bool costsMade = false;
    int pass = 1;
    int candidate = to;
    for (;;) {
        int present = 0;
        if (candidate != from) {
            for (int i = 0; i < m_count; ++i) {
                if (takesRoom(m_entries[i], candidate))
                    present += m_entries[i].ships;
            }
        }
        int room = SHIPS_PER_SHIRO - present;
        if (room > ships)
            room = ships;
        while (room > 0 && sent < idle.size()) {
            GUNSEN_ENTRY& e = m_entries[idle[sent++]];
            e.destination = static_cast<short>(candidate);
            if (e.ships > room) {
                // The rest stays idle as a new entry; with a full table the
                // whole entry goes.
                if (Append(e.flags, e.daimyou, e.shiro, e.ships - room, -1)) {
                    e.ships = static_cast<short>(room);
                    idle.push_back(m_count - 1);
                }
                ships -= room;
                break;
            }
            room -= e.ships;
            ships -= e.ships;
        }
        if (ships <= 0)
            return;
        // The ships left spill over to the nearest castles not tried yet.
        if (!costsMade) {
            for (int c = 0; c < g_shiroCount; ++c)
                s_visited[c] = 0;
            CalcRouteCost(top, 0, to, s_costs, ROUTE_TYPE_SEA);
            CalcRouteCost(top, 0, from, s_costsFrom, ROUTE_TYPE_SEA);
            costsMade = true;
        }
        s_visited[candidate] = 1;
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
    // With the scope's lists a castle's side as a port is known: a castle
    // listed under the side has a water route and the side as its top clan
    // (neither changes behind the scope's back).
    auto qualifies = [&](int c, bool blockadedToo) {
        if (ports)
            return m_lists->sideOf[static_cast<size_t>(c)] == top &&
                   (blockadedToo || g_shiro[c].fuusaDaimyou == -1) && CountAtShiro(c) < SHIPS_PER_SHIRO;
        return HasWaterRoute(c) && (blockadedToo || g_shiro[c].fuusaDaimyou == -1) && ShiroTop(c) == top &&
               CountAtShiro(c) < SHIPS_PER_SHIRO;
    };
    // With the scope's lists, the side's ports with room (s_roomy, and
    // whether each is free of a blockade), looked at once for all the
    // questions below.
    int roomy = 0;
    if (ports) {
        for (short c : *ports) {
            if (qualifies(c, true)) {
                s_roomyOpen[roomy] = g_shiro[c].fuusaDaimyou == -1;
                s_roomy[roomy++] = c;
            }
        }
    }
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
        for (int j = 0; j < roomy; ++j) {
            const int c = s_roomy[j];
            if ((!part || (*part)[static_cast<size_t>(c)] == (*part)[static_cast<size_t>(shiro)]) &&
                (blockadedToo || s_roomyOpen[j]))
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
            for (int j = 0; j < roomy; ++j) {
                const int c = s_roomy[j];
                if (part[static_cast<size_t>(c)] == part[static_cast<size_t>(shiro)] && (blockadedToo || s_roomyOpen[j])) {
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
        // the search guided by the bounds of those ports; once the bounds
        // are made, the guided search goes no further than the walk would,
        // and a walk not made yet is not made.
        constexpr size_t FEW_PORTS = 32;
        size_t guideFrom = SIZE_MAX;
        if (ports && ports->size() <= FEW_PORTS)
            guideFrom = m_lists->KeptBoundOf(top, kind) ? 0 : static_cast<size_t>(g_shiroCount / 128 + 1);
        for (size_t i = 0;; ++i) {
            if (i == walk.shiro.size()) {
                if (walk.complete)
                    break;
                if (i >= guideFrom) {
                    const std::vector<int>* bound = m_lists->KeptBoundOf(top, kind);
                    if (!bound)
                        bound = &m_lists->MakeBound(top, kind, routeType);
                    // Only the side's ports can qualify: the search ends
                    // once it has met all those that do.
                    int goals = 0;
                    for (int j = 0; j < roomy; ++j) {
                        if (blockadedToo || s_roomyOpen[j])
                            s_goals[goals++] = s_roomy[j];
                    }
                    std::vector<CastleLists::GuidedAnswer>& known = m_lists->answers[shiro * 4 + routeType];
                    const CastleLists::GuidedAnswer* answer = nullptr;
                    for (const CastleLists::GuidedAnswer& a : known) {
                        if (std::equal(a.goals.begin(), a.goals.end(), s_goals, s_goals + goals))
                            answer = &a;
                    }
                    if (!answer) {
                        const int found = CheapestGoalsGuided(*m_lists->routes, shiro, routeType, *bound, s_goals,
                                                              goals, s_found);
                        known.push_back({std::vector<short>(s_goals, s_goals + goals),
                                         std::vector<short>(s_found, s_found + std::max(found, 0)), found});
                        answer = &known.back();
                    }
                    const int n = answer->count;
                    std::copy(answer->found.begin(), answer->found.end(), s_found);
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
    // through the table would stop at. Their room is kept from call to call
    // (nothing below withdraws again).
    static std::vector<int> atShiro;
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
        // By castle field + 32768; kept from call to call with every slot
        // -1 between calls (the slots used are put back below).
        static std::vector<int> firstAt(65536, -1);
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
        for (int i = 0; i < m_count; ++i)
            firstAt[static_cast<size_t>(m_entries[i].shiro + 32768)] = -1;
    }
    char text[256];
    // Each entry's castle is read: asked for from memory a few entries ahead.
    constexpr int AHEAD = 8;
    for (int i = 0; i < m_count; ++i) {
        if (i + AHEAD < m_count && IsValidShiro(m_entries[i + AHEAD].shiro))
            __builtin_prefetch(&g_shiroInit[m_entries[i + AHEAD].shiro].flags);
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
        if (!IsBlockading(e) && GameUi().ShowsDebugNotices() && GetTopDaimyou(e.daimyou) != ShiroTop(e.shiro)) {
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
    for (int i = l->entries.head[shiro]; i >= 0; i = l->entries.next[i]) {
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
