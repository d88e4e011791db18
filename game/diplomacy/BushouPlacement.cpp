/*
 * Places a general in the castle asked for when that castle qualifies, and otherwise searches his
 * top clan's castles by route cost, relaxing the conditions in steps. Both paths end in the same
 * helper, which updates the castle lists and the general's own record together. The cost table is
 * one static array overwritten by each fallback search, so its values mean nothing between calls.
 */
#include "BushouPlacement.h"

#include "RouteCost.h"
#include "World.h"

namespace {

// Detach the general from his old castle's list and list him in `shiro`
// when it has room.
void PlaceInShiro(int bushou, int shiro)
{
    CBushou& b = g_bushou[bushou];
    if (b.shiro >= 0 && b.shiro < g_shiroCount) {
        CShiro& old = g_shiro[b.shiro];
        // The flag tells which of the old castle's lists holds him, so this must run before the
        // castle index and the flag are overwritten below.
        if (b.flags & BUSHOU_FLAG_BESIEGING)
            old.RemoveHouiBushou(bushou);
        else
            old.RemoveBushou(bushou);
    }
    b.shiro = static_cast<short>(shiro);
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
    CShiro& s = g_shiro[shiro];
    // With a full list he still gets the castle index but no list entry, which a forced placement
    // can lead to.
    if (s.bushouCount >= 0 && s.bushouCount < SHIRO_BUSHOU_MAX)
        s.bushouList[s.bushouCount++] = bushou;
}

short s_costs[SHIRO_MAX];

}  // namespace

bool MoveBushouToShiro(int bushou, int shiro, bool force, bool expensiveSea)
{
    if (shiro < 0 || shiro >= g_shiroCount)
        return false;
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    const CShiro& target = g_shiro[shiro];
    if (GetTopDaimyou(target.daimyou) == top && target.bushouCount < SHIRO_BUSHOU_MAX &&
        target.houiBushouCount == 0) {
        PlaceInShiro(bushou, shiro);
        return true;
    }

    // One cost calculation around the requested castle serves all three searches below.
    CalcRouteCost(-1, 0, shiro, s_costs, expensiveSea ? 3 : 0);
    auto best = [&](auto qualifies) {
        int chosen = -1;
        int bestCost = 1000000;
        for (int i = 0; i < g_shiroCount; ++i) {
            const CShiro& s = g_shiro[i];
            if (GetTopDaimyou(s.daimyou) != top || !qualifies(s))
                continue;
            // The strict comparison keeps the lowest castle index on equal costs; a cost of
            // 1000000 or more is never chosen.
            if (s_costs[i] < bestCost) {
                bestCost = s_costs[i];
                chosen = i;
            }
        }
        return chosen;
    };
    int chosen = best([](const CShiro& s) {
        return s.houiBushouCount == 0 && s.bushouCount < SHIRO_BUSHOU_MAX;
    });
    if (chosen < 0)
        chosen = best([](const CShiro& s) { return s.bushouCount < SHIRO_BUSHOU_MAX; });
    if (chosen < 0 && force)
        chosen = best([](const CShiro&) { return true; });
    if (chosen < 0)
        return false;
    PlaceInShiro(bushou, chosen);
    return true;
}
