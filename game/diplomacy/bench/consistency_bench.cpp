// The general table's consistency pass and the battles' clean-up on a
// generated world at the tables' capacities. The world is settled by one
// consistency pass first (it archives the generated ronin); then every 50th
// general who leads neither a clan nor a corps dies (the pass takes them out
// of the table), or every 10th general
// fought this month (the clean-up moves them to the table's end).
#include "GeneralPlacement.h"
#include "MilitaryPhase.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void SettledWorld()
{
    GenerateWorld(CapacityWorldSetup());
    g_autoRunning = 1;
    ValidateBushouLocations();
}

void BM_ConsistencyPassAtCapacity(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SettledWorld();
        std::vector<char> leads(static_cast<size_t>(g_bushouCount), 0);
        for (const CDaimyou& d : g_daimyou)
            if (d.toushu >= 0 && d.toushu < g_bushouCount)
                leads[static_cast<size_t>(d.toushu)] = 1;
        for (const CGundan& k : g_gundan)
            if (k.gundanchou >= 0 && k.gundanchou < g_bushouCount)
                leads[static_cast<size_t>(k.gundanchou)] = 1;
        for (int i = 0; i < g_bushouCount; i += 50)
            if (g_bushou[i].daimyou >= 0 && !leads[static_cast<size_t>(i)])
                g_bushou[i].daimyou = BUSHOU_GONE;
        state.ResumeTiming();
        ValidateBushouLocations();
        benchmark::ClobberMemory();
    }
}

void BM_BattleCleanUpAtCapacity(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SettledWorld();
        for (int i = 0; i < g_bushouCount; i += 10)
            g_bushou[i].flags |= BUSHOU_FLAG_BATTLE;
        CMilitaryPhase phase;
        state.ResumeTiming();
        phase.CleanUp();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ConsistencyPassAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BattleCleanUpAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
