#include "GunsenPlan.h"

#include "AiUnit.h"
#include "Random.h"
#include "RouteCost.h"
#include "SortInt.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

int PlanGunsenOrders(int daimyou, short* plan)
{
    std::fill(plan, plan + g_shiroCount, static_cast<short>(0));
    if (g_daimyou[daimyou].type == DAIMYOU_SHINJUU)
        return 0;
    return PlanGunsenOrdersSub(daimyou, plan);
}

int PlanGunsenOrdersSub(int daimyou, short* plan)
{
    const int n = g_shiroCount;
    if (n <= 0)
        return 0;

    // Sea groups, numbered in the order of their lowest castle: a group
    // takes the castles its first port reaches by sea from that port on.
    // Only the side's ports start groups, and a group reaches the castles of
    // the side and their neighbours alone, so the castles are kept by index.
    std::unordered_map<int, int> group;
    int groups = 0;
    std::vector<int> sideScratch;
    for (int d : SideShiro(daimyou, sideScratch)) {
        if (group.count(d) || !(g_shiroInit[d].flags & SHIRO_FLAG_WATER_ROUTE))
            continue;
        CRouteSearch search(daimyou, d, ROUTE_TYPE_SEA);
        int c = 0, cost = 0;
        for (int i = 0; search.Settled(i, &c, &cost); ++i)
            if (c >= d)
                group.emplace(c, groups);
        ++groups;
    }
    if (groups == 0)
        return 0;

    // Castles by group, shuffled within each group; those without a group
    // sort last and take no further part, but their shuffle still draws (one
    // draw for each of them but the first).
    std::vector<int> grouped;
    for (const auto& entry : group)
        grouped.push_back(entry.first);
    std::sort(grouped.begin(), grouped.end());
    CSortInt order(64);
    for (int c : grouped)
        order.AddData(c, group[c]);
    const int ungrouped = n - static_cast<int>(grouped.size());
    order.SortTopSmall(-1);
    order.Randomize();
    if (ungrouped > 1)
        MsRandDiscard(ungrouped - 1);

    auto isHostilePort = [&](int b) {
        const int owner = g_shiro[b].daimyou;
        if (IsSideShiro(b, daimyou))
            return false;
        return owner < 0 || RelationCode(g_daimyou[daimyou].relation[owner]) <= REL_NOTHING;
    };

    // Threats, ships and ships in construction per group.
    std::vector<int> first(static_cast<size_t>(groups), -1), ships(static_cast<size_t>(groups), 0),
        building(static_cast<size_t>(groups), 0), threats(static_cast<size_t>(groups), 0);
    std::vector<char> front(static_cast<size_t>(order.GetCount()), 0);  // by place in order
    std::unordered_map<int, int> seen;  // the group that saw the enemy port
    for (int k = 0; k < order.GetCount(); ++k) {
        const int m = order.GetItem(k);
        const int g = order.GetSort(k);
        if (first[static_cast<size_t>(g)] < 0)
            first[static_cast<size_t>(g)] = k;
        ships[static_cast<size_t>(g)] += g_gunsenTable.CountAtShiro(m);
        building[static_cast<size_t>(g)] += g_shiro[m].gunsenOrder & 0x0F;
        bool newEnemy = false;
        const SHIRO_INIT& init = g_shiroInit[m];
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            const int b = init.route[r];
            if (init.routeKind[r] != ROUTE_SEA || b >= n || !isHostilePort(b))
                continue;
            front[static_cast<size_t>(k)] = 1;
            const auto found = seen.find(b);
            if (found != seen.end() && found->second == g)
                continue;
            seen[b] = g;
            const int blockader = g_shiro[b].fuusaDaimyou;
            if (blockader < 0 || GetTopDaimyou(blockader) != daimyou)
                newEnemy = true;
        }
        if (newEnemy)
            ++threats[static_cast<size_t>(g)];
    }

    // The army: the 20 strongest generals of the side.
    int army[SHIRO_BUSHOU_MAX];
    const int armyCount = ListArmy(daimyou, false, army);
    long long a = 0;
    for (int k = 0; k < armyCount; ++k)
        a += BushouSoldiers(army[k]);
    const long long o = ShipsForSoldiers(a);
    const long long rating = GunsenKenzou(daimyou);

    int total = 0;
    for (int g = 0; g < groups; ++g) {
        const long long threat = threats[static_cast<size_t>(g)];
        long long have = ships[static_cast<size_t>(g)] + building[static_cast<size_t>(g)];
        if (have >= o * threat)
            continue;
        std::vector<int> ports;  // front ports without ships in construction, sorted order
        for (int k = first[static_cast<size_t>(g)]; k >= 0 && k < order.GetCount(); ++k) {
            const int t = order.GetItem(k);
            if (order.GetSort(k) != g)
                break;
            if (front[static_cast<size_t>(k)] && (g_shiro[t].gunsenOrder & 0x0F) == 0)
                ports.push_back(t);
        }
        for (int t : ports) {
            const int h = g_gunsenTable.CountAtShiro(t);
            const int w = ShipsForSoldiers(g_shiro[t].SumHeisuu());
            if (h >= w)
                continue;
            const int add = std::max(0, std::min(w - h, 5 - plan[t]));
            plan[t] = static_cast<short>(plan[t] + add);
            total += add;
            have += add;
        }
        const long long x = (o * rating + 9) / 10;
        long long u = x * threat - have;
        if (u <= 0)
            continue;
        const int count = static_cast<int>(ports.size());
        for (int k = 0; k < count; ++k) {
            const int t = ports[static_cast<size_t>(k)];
            const long long w = std::min<long long>(u / (count - k), std::max(0, 5 - plan[t]));
            plan[t] = static_cast<short>(plan[t] + w);
            total += static_cast<int>(w);
            u -= w;
        }
    }
    return total;
}
