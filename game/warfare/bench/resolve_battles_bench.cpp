// The month's battles on a generated world at the tables' capacities, with a
// month of sorties (every seventh general marches on his castle's first
// neighbour) and fleets (every fifth war-ship entry sails to its castle's
// first sea neighbour).
#include "MilitaryPhase.h"
#include "Random.h"
#include "RouteCost.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

void GiveOrders()
{
    for (int g = 0; g < g_bushouCount; g += 7) {
        CBushou& b = g_bushou[g];
        if (b.daimyou < 0 || b.shiro < 0)
            continue;
        const int target = g_shiroInit[b.shiro].route[0];
        if (target < 0)
            continue;
        b.sortieTarget = static_cast<short>(target);
        b.originShiro = b.shiro;
        b.flags |= BUSHOU_FLAG_ORDERED;
        if (g_shiroInit[b.shiro].routeKind[0] == ROUTE_SEA)
            b.flags |= BUSHOU_FLAG_BY_SEA;
    }
    for (int e = 0; e < g_gunsenTable.m_count; e += 5) {
        GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        const SHIRO_INIT& init = g_shiroInit[entry.shiro];
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            if (init.routeKind[r] == ROUTE_SEA) {
                entry.destination = init.route[r];
                break;
            }
        }
    }
}

void BM_ResolveBattlesCapacityWorld(benchmark::State& state)
{
    const WORLD_GEN_SETUP setup = CapacityWorldSetup();
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(setup);
        GiveOrders();
        g_autoRunning = 1;
        MsSrand(1);
        CMilitaryPhase phase;
        state.ResumeTiming();
        phase.ResolveBattles();
        // Owner-blind route searches run and answered from memory.
        state.counters["searches"] = CRouteCostCache::Searches();
        state.counters["remembered"] = CRouteCostCache::Hits();
    }
}
BENCHMARK(BM_ResolveBattlesCapacityWorld)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
