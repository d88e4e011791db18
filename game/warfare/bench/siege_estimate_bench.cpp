// The siege estimate's simulation of up to twelve months of assaults, as the
// computer's sieges and plans ask for it: on a generated world at the
// tables' capacities, each castle besieged by the generals of its first
// neighbour against its own, at most n on each side: one attacker against
// the garrison alone (n = 0 defenders) is what most sieges of a month are.
#include "Random.h"
#include "SiegeBattle.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_SimulateSiegeMonths(benchmark::State& state)
{
    GenerateWorld(CapacityWorldSetup());
    const int castles = std::min(g_shiroCount, 2000);
    const int attackersMax = static_cast<int>(state.range(0));
    const int defendersMax = static_cast<int>(state.range(1));
    for (auto _ : state) {
        MsSrand(1);
        long long months = 0;
        for (int c = 0; c < castles; ++c) {
            const int other = g_shiroInit[c].route[0];
            if (other < 0 || other >= g_shiroCount)
                continue;
            const CShiro& a = g_shiro[other];
            const CShiro& d = g_shiro[c];
            months += SimulateSiegeMonths(false, a.daimyou, c, std::min(attackersMax, static_cast<int>(a.bushouCount)), a.bushouList,
                                          std::min(defendersMax, static_cast<int>(d.bushouCount)), d.bushouList);
        }
        benchmark::DoNotOptimize(months);
    }
    ClearWorld();
}
BENCHMARK(BM_SimulateSiegeMonths)->Args({1, 0})->Args({1, 1})->Args({3, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
