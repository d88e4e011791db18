#include "StrategyAI.h"

#include "RouteCost.h"
#include "World.h"

CStrategyAI::CStrategyAI()
{
    for (auto& table : m_costs)
        table.resize(SHIRO_MAX);
}

CStrategyAI::~CStrategyAI()
{
    for (int kind = 0; kind < STRATEGY_ROUTE_KINDS; ++kind)
        ClearRouteCache(kind);
}

void CStrategyAI::RunDaimyou(int daimyou)
{
    RunGundan(daimyou, -1);
    for (int slot = 0; slot < GUNDAN_MAX; ++slot)
        if (g_gundan[slot].gundanchou != -1 && g_gundan[slot].daimyou == daimyou)
            RunGundan(daimyou, slot);
}

void CStrategyAI::RunGundan(int daimyou, int gundan)
{
    m_daimyou = daimyou;
    m_gundan = gundan;
    for (int kind = 0; kind < STRATEGY_ROUTE_KINDS; ++kind)
        ClearRouteCache(kind);
}

void CStrategyAI::ClearRouteCache(int kind)
{
    for (auto& slot : m_costs[kind])
        slot.reset();
}

const short* CStrategyAI::GetRouteCost(int kind, int source)
{
    ++m_lookups;
    std::unique_ptr<short[]>& slot = m_costs[kind][static_cast<size_t>(source)];
    if (!slot) {
        slot.reset(new short[static_cast<size_t>(g_shiroCount > 0 ? g_shiroCount : 1)]);
        CalcRouteCost(m_daimyou, m_gundan, source, slot.get(), kind);
        ++m_searches;
    }
    return slot.get();
}

int CStrategyAI::TraceRoute(int from, int to, ROUTE_STEP* path, int kind)
{
    if (from == to)
        return 0;
    const int costKind = kind == ROUTE_TYPE_SEA || kind == ROUTE_TYPE_LAND ? kind : ROUTE_TYPE_ALL;
    const short* costs = GetRouteCost(costKind, to);
    int at = from;
    for (int steps = 0; steps < g_shiroCount; ++steps) {
        const SHIRO_INIT& init = g_shiroInit[at];
        int best = -1;
        int bestKind = 0;
        short bestCost = ROUTE_COST_UNREACHABLE;
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            const int next = init.route[r];
            const bool sea = init.routeKind[r] == ROUTE_SEA;
            if (next >= g_shiroCount || (kind == ROUTE_TYPE_SEA && !sea) || (kind == ROUTE_TYPE_LAND && sea))
                continue;
            if (costs[next] < bestCost) {
                bestCost = costs[next];
                best = next;
                bestKind = init.routeKind[r];
            }
        }
        if (best < 0)
            return -1;
        path[steps].shiro = static_cast<short>(best);
        path[steps].kind = static_cast<short>(bestKind);
        if (best == to)
            return steps + 1;
        at = best;
    }
    return -1;
}
