// The strategy phase's movers: single generals toward a castle, war ships
// counted, booked, sent and gathered by spare-ship counts, and the moves
// carried out at the phase end.
#include "StrategyAI.h"

#include "AiUnit.h"
#include "ClanIndexScope.h"
#include "GeneralPlacement.h"
#include "RouteCost.h"
#include "SortInt.h"
#include "SortList.h"
#include "World.h"
#include "WorldSums.h"

#include <algorithm>
#include <vector>

// Ship orders in this part go through here, since two sets of spare counts are in play: the kept
// m_spare, and the caller's array that FillSpareCounts copies from it. SendShips and GatherShips
// lower the caller's array themselves, while this method brings m_spare back in line with the ship
// table, so a later fill starts from true numbers.
void CStrategyAI::Sail(int from, int daimyou, int to, int ships, bool blockading)
{
    g_gunsenTable.SendGunsen(from, daimyou, to, ships, blockading);
    // Only ships at `from` were ordered away, and blockading ones are no
    // spare ships. A clan's spare ships at a castle are its idle stationed
    // ships (none at a blockaded castle): that one count is taken anew. A
    // corps' counts are narrowed further and are all taken anew.
    if (blockading || !m_spareValid)
        return;
    // Dropping the flag makes the next FillSpareCounts take all counts anew. The range test also
    // guards the index into m_spare below.
    if (m_gundan >= 0 || from < 0 || from >= g_shiroCount) {
        m_spareValid = false;
        return;
    }
    // The count must follow SendGunsen, so that it is taken from a table that already holds the
    // new order.
    m_spare[static_cast<size_t>(from)] =
        static_cast<short>(g_shiro[from].fuusaDaimyou == -1 ? g_gunsenTable.CountIdleAtShiro(from) : 0);
    ++m_spareCountsRetaken;
}

int CStrategyAI::CountStaleSpareCounts() const
{
    if (!m_spareValid)
        return 0;
    std::vector<short> fresh(static_cast<size_t>(std::max(g_shiroCount, 1)));
    g_gunsenTable.CountSparePerShiro(fresh.data(), m_gundan);
    int stale = 0;
    for (int c = 0; c < g_shiroCount; ++c)
        stale += fresh[static_cast<size_t>(c)] != m_spare[static_cast<size_t>(c)];
    return stale;
}

// `out` needs room for g_shiroCount entries. The caller gets a copy, so bookings made in it leave
// m_spare alone. The kept counts are those of m_gundan and hold only while that unit is planning.
void CStrategyAI::FillSpareCounts(short* out)
{
    if (!m_spareValid) {
        m_spare.assign(static_cast<size_t>(std::max(g_shiroCount, 1)), 0);
        g_gunsenTable.CountSparePerShiro(m_spare.data(), m_gundan);
        m_spareValid = true;
    }
    std::copy(m_spare.begin(), m_spare.begin() + g_shiroCount, out);
}

const std::vector<int>& CStrategyAI::SourceShiro()
{
    if (m_sourcesValid)
        return m_sources;
    m_sourcesValid = true;
    m_sources.clear();
    // A castle of the side is judged by the first test alone: under siege it is no source, even
    // with generals inside. A foreign castle counts only while its besieger is on the side.
    auto source = [&](int c) {
        const CShiro& s = g_shiro[c];
        return IsSideShiro(c, m_daimyou) ? !IsShiroBesieged(c) && s.bushouCount > 0
                                         : s.houiDaimyou >= 0 && IsSideDaimyou(s.houiDaimyou, m_daimyou);
    };
    // Outside a run of clan steps each castle is tested. Within one, only the side's castles and
    // the besieged ones are, since no other can pass `source`; both ways give index order.
    const CClanIndexSteps* steps = CClanIndexSteps::Live();
    if (!steps) {
        for (int c = 0; c < g_shiroCount; ++c)
            if (source(c))
                m_sources.push_back(c);
        return m_sources;
    }
    // The side's castles merged with the castles under siege (both in table
    // order; a castle in both is taken once).
    if (m_besiegedSerial != steps->Serial()) {
        m_besiegedSerial = steps->Serial();
        m_besieged.clear();
        for (int c = 0; c < g_shiroCount; ++c)
            if (g_shiro[c].houiDaimyou >= 0)
                m_besieged.push_back(c);
    }
    std::vector<int> scratch;
    const std::vector<int>& side = SideShiro(m_daimyou, scratch);
    size_t i = 0, j = 0;
    while (i < side.size() || j < m_besieged.size()) {
        // With side castles 2, 5 and besieged 5, 9 this takes 2, then 5 from the side while
        // stepping past the besieged 5, then 9. The size tests come first so that neither list is
        // read past its end.
        const bool fromSide = j == m_besieged.size() || (i < side.size() && side[i] <= m_besieged[j]);
        const int c = fromSide ? side[i] : m_besieged[j];
        if (fromSide && j < m_besieged.size() && m_besieged[j] == c)
            ++j;
        fromSide ? ++i : ++j;
        if (source(c))
            m_sources.push_back(c);
    }
    return m_sources;
}

void CStrategyAI::OrderBushou(int bushou, int shiro)
{
    CBushou& b = g_bushou[bushou];
    b.moveTarget = static_cast<short>(shiro);
    // ExecuteMoves moves only generals with the ordered flag and lists none that are besieging, so
    // both bits must change for him to turn up at the new castle.
    b.flags = static_cast<WORD>((b.flags & ~BUSHOU_FLAG_BESIEGING) | BUSHOU_FLAG_ORDERED);
    CShiro& s = g_shiro[shiro];
    if (s.arrivalCount < SHIRO_BUSHOU_MAX)
        s.arrivalList[s.arrivalCount++] = bushou;
}

bool CStrategyAI::SendBushouToFront(int daimyou, int target, int bushou)
{
    return MoveBushou(daimyou, target, bushou, true);
}

bool CStrategyAI::MoveBushouToward(int daimyou, int goal, int bushou)
{
    return MoveBushou(daimyou, goal, bushou, false);
}

// Pass 0 looks for a castle reachable by land, pass 1 by any route. For the front, the castle
// nearest to the start among those linked to the goal by land wins, then the nearest linked by
// sea, then the one with the least cost to the goal. False means no order for the general, though
// ships may have been sent for.
bool CStrategyAI::MoveBushou(int daimyou, int goal, int bushou, bool toFront)
{
    // Must precede the GetRouteCost calls: the arrays they return stay in use to the end of the
    // call.
    TrimRouteMemo();
    CBushou& b = g_bushou[bushou];
    const int from = b.shiro;
    if (from < 0 || from >= g_shiroCount)
        return false;
    // He already stands next to the goal: he is marked as ordered and planned as an arrival at his
    // own castle, and no move target is set.
    if (toFront && !(b.flags & BUSHOU_FLAG_BESIEGING)) {
        const SHIRO_INIT& init = g_shiroInit[from];
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            if (init.route[r] != goal)
                continue;
            b.flags = static_cast<WORD>(b.flags | BUSHOU_FLAG_ORDERED);
            CShiro& s = g_shiro[from];
            if (s.arrivalCount < SHIRO_BUSHOU_MAX)
                s.arrivalList[s.arrivalCount++] = bushou;
            return true;
        }
    }

    const int reach = g_distanceLimit;
    for (int pass = 0; pass < 2; ++pass) {
        // Without a water route at the start castle the second pass is left out.
        if (pass == 1 && !(g_shiroInit[from].flags & SHIRO_FLAG_WATER_ROUTE))
            break;
        const short* toGoal = GetRouteCost(pass == 0 ? ROUTE_TYPE_DEAR_SEA : ROUTE_TYPE_ALL, goal);
        const short* fromS = GetRouteCost(pass == 0 ? ROUTE_TYPE_LAND : ROUTE_TYPE_ALL, from);
        int land = -1, sea = -1, other = -1;
        for (int c : WithinReach(pass == 0 ? ROUTE_TYPE_LAND : ROUTE_TYPE_ALL, from)) {
            if (!IsSideShiro(c, daimyou) || fromS[c] > reach || IsShiroBesieged(c) ||
                g_shiro[c].arrivalCount >= SHIRO_BUSHOU_MAX)
                continue;
            if (toFront) {
                const int kind = GetRoadKind(c, goal);
                // Kind 7 counts as neither a land nor a sea link; such a castle competes by its
                // cost to the goal.
                if (kind != ROUTE_SEA && kind != 7) {
                    if (land < 0 || fromS[c] < fromS[land])
                        land = c;
                    continue;
                }
                if (kind == ROUTE_SEA) {
                    if (sea < 0 || fromS[c] < fromS[sea])
                        sea = c;
                    continue;
                }
            }
            if (other < 0 || toGoal[c] < toGoal[other])
                other = c;
        }
        // A land link wins even when farther: at cost 40 it is preferred to a sea link at cost 10.
        // When the best castle is the present one, the pass gives no order.
        const int chosen = land >= 0 ? land : sea >= 0 ? sea : other;
        if (chosen < 0 || chosen == from)
            continue;
        if (pass == 0) {
            OrderBushou(bushou, chosen);
            return true;
        }
        std::vector<ROUTE_STEP> path(static_cast<size_t>(g_shiroCount));
        const int steps = TraceRoute(from, chosen, path.data(), ROUTE_TYPE_ALL);
        if (steps < 1)
            return false;
        // Only the first link matters here, as ships are asked for just when the route starts by
        // sea.
        if (path[0].kind == ROUTE_SEA) {
            // Nothing has touched the ships since the call began: the spare
            // counts are taken only when they are needed.
            std::vector<short> counts(static_cast<size_t>(g_shiroCount));
            FillSpareCounts(counts.data());
            const int bound = g_gunsenTable.CountOrderedBetween(from, chosen);
            // The load is his own soldiers plus those SumIdouHeisuu reports for the same passage,
            // and at least one ship is asked for. If 5 are needed and 2 already ordered, 3 remain;
            // with 1 spare here, 2 are gathered and he waits, with 3 they sail and he goes.
            int need = std::max(1, ShipsForSoldiers(0LL + b.ashigaruhei + b.kibahei + SumIdouHeisuu(from, chosen)));
            if (bound < need) {
                need -= bound;
                if (counts[static_cast<size_t>(from)] < need) {
                    // The huge month count lifts the distance bound up to the cap in GatherShips.
                    GatherShips(from, need - counts[static_cast<size_t>(from)], counts.data(), 10000);
                    return false;
                }
                SendShips(from, chosen, need, counts.data());
            }
        }
        OrderBushou(bushou, chosen);
        return true;
    }
    return false;
}

int CStrategyAI::CountShipsWithin(int shiro, short* counts, int months)
{
    // Outside the unit's provinces only the castle's own ships count.
    if (!InUnitKuni(shiro))
        return counts[shiro];
    int sum = 0;
    ForEachWithin(ROUTE_TYPE_SEA, shiro, 1LL * g_distanceLimit * months, [&](int c) {
        if (counts[c] > 0)
            sum += counts[c];
    });
    return sum;
}

// Books ships nearest first within two months' reach, in the caller's array only; no ship is
// ordered. To book 5 from counts 3 and 4, the nearer drops to 0 and the farther to 2. A shortfall
// is not reported.
void CStrategyAI::ReserveShips(int shiro, int ships, short* counts)
{
    const short* costs = GetRouteCost(ROUTE_TYPE_SEA, shiro);
    std::vector<int> nearby;
    ForEachWithin(ROUTE_TYPE_SEA, shiro, 2LL * g_distanceLimit, [&](int c) {
        if (counts[c] > 0)
            nearby.push_back(c);
    });
    CSortList list(std::max<int>(1, static_cast<int>(nearby.size())));
    list.count = 0;
    for (int c : nearby) {
        list.keys[list.count] = costs[c];
        list.values[list.count++] = c;
    }
    list.SortTopSmall();
    int missing = ships;
    for (int k = 0; k < list.count && missing > 0; ++k) {
        short& count = counts[list.values[k]];
        if (count >= missing) {
            count = static_cast<short>(count - missing);
            return;
        }
        missing -= count;
        count = 0;
    }
}

// The caller must have checked that `from` has enough spare ships; MoveBushou does so before
// calling.
void CStrategyAI::SendShips(int from, int to, int ships, short* counts)
{
    counts[from] = static_cast<short>(counts[from] - ships);
    if (IsSideShiro(from, m_daimyou))
        Sail(from, -1, to, ships, false);
}

// Orders spare ships toward `shiro`, nearest first, and returns how many were ordered, never more
// than asked. Those from beyond a month's reach count too, though they are still on the way.
int CStrategyAI::GatherShips(int shiro, int ships, short* counts, int months)
{
    const int reach = g_distanceLimit;
    // The product is taken in 64 bits and capped within the range of the short costs: reach 100
    // over 10000 months gives 1000000, cut to 32766.
    const long long limit = std::min(1LL * reach * months, 32766LL);
    const short* costs = GetRouteCost(ROUTE_TYPE_SEA, shiro);
    CSortInt list(16);
    ForEachWithin(ROUTE_TYPE_SEA, shiro, limit, [&](int c) {
        if (counts[c] > 0 && IsSideShiro(c, m_daimyou) && InUnitKuni(c) && g_shiro[c].fuusaDaimyou == -1)
            list.AddData(c, costs[c]);
    });
    list.SortTopSmall(-1);
    int got = 0;
    for (int k = 0; k < list.GetCount() && got < ships; ++k) {
        const int x = list.GetItem(k);
        int to = shiro;
        // Too far for one month, so the ships go to the side's castle within a month of x that
        // lies nearest to the destination by sea.
        if (costs[x] > reach) {
            to = -1;
            ForEachWithin(ROUTE_TYPE_SEA, x, reach - 1LL, [&](int y) {
                if (IsSideShiro(y, m_daimyou) && (to < 0 || costs[y] < costs[to]))
                    to = y;
            });
            if (to < 0)
                continue;
        }
        const int rest = ships - got;
        // Asked for 10 with counts 4, 3 and 8, it sends 4 and 3, then 3 of the 8, leaving 5 there.
        if (counts[x] >= rest) {
            Sail(x, -1, to, rest, false);
            counts[x] = static_cast<short>(counts[x] - rest);
            return ships;
        }
        Sail(x, -1, to, counts[x], false);
        got += counts[x];
        counts[x] = 0;
    }
    return got;
}

// The steps depend on their order: castle lists are emptied, generals moved, lists rebuilt from
// the new places, and only then the marks cleared.
void CStrategyAI::ExecuteMoves()
{
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiro[i].bushouCount = 0;
    // All generals move before any list is rebuilt, so two full castles can exchange generals
    // without either seeming overfull.
    for (int b = 0; b < g_bushouCount; ++b) {
        CBushou& r = g_bushou[b];
        if (r.daimyou >= 0 && (r.flags & BUSHOU_FLAG_ORDERED) && r.moveTarget != -1 && r.moveTarget != r.shiro)
            r.shiro = r.moveTarget;
    }
    auto strength = [](int b) {
        const CBushou& r = g_bushou[b];
        // Horsemen weigh three times foot soldiers: 100 and 200 make 500. A general outside any
        // corps gets 30000 more, so corps generals are generally the first to leave.
        return r.kibahei * 3 + r.ashigaruhei + (r.gundan == -1 ? 30000 : 0);
    };
    for (int b = 0; b < g_bushouCount; ++b) {
        CBushou& r = g_bushou[b];
        if (r.daimyou < 0 || (r.flags & BUSHOU_FLAG_BESIEGING) || r.shiro < 0 || r.shiro >= g_shiroCount)
            continue;
        const int c = r.shiro;
        CShiro& s = g_shiro[c];
        if (s.bushouCount < SHIRO_BUSHOU_MAX) {
            s.bushouList[s.bushouCount++] = b;
            continue;
        }
        // Full: the weakest leaves (the first listed of equally weak ones).
        int weakest = 0;
        for (int k = 1; k < s.bushouCount; ++k)
            if (strength(s.bushouList[k]) < strength(s.bushouList[weakest]))
                weakest = k;
        int leaver = b;
        // On equal strength the newcomer stays and the listed general leaves.
        if (strength(b) >= strength(s.bushouList[weakest])) {
            leaver = s.bushouList[weakest];
            s.bushouList[weakest] = b;
        }
        g_bushou[leaver].shiro = -1;
        // A leaver for whom no place is found is lost to his clan.
        if (!MoveBushouToShiro(leaver, c, true, true))
            g_bushou[leaver].daimyou = BUSHOU_GONE;
    }
    for (int b = 0; b < g_bushouCount; ++b) {
        CBushou& r = g_bushou[b];
        // Hostages keep their move target and ordered flag.
        if (r.status == BUSHOU_HOSTAGE)
            continue;
        r.moveTarget = -1;
        r.flags = static_cast<WORD>(r.flags & ~BUSHOU_FLAG_ORDERED);
    }
    g_gunsenTable.ArriveAll();
    ValidateBushouLocations();
}
