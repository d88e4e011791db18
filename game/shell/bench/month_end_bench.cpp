// A month end with the world steps on a world at the tables' capacities.
#include "GameFlow.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

static void BM_MonthEndAtCapacity(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(CapacityWorldSetup());
        g_fullDelegation = 1;
        g_viewDaimyou = g_playerDaimyou = g_daimyouInitCount - 1;
        g_autoRunning = 1;
        g_month = 9;  // with the harvest, the growth and the tax levels
        CGameFlow flow;
        state.ResumeTiming();
        flow.ProcessMonthEnd();
    }
}
BENCHMARK(BM_MonthEndAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
