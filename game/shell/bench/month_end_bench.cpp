// A month end with the world steps on a world at the tables' capacities.
// The generated world's first month end archives its many ronin (the
// consistency pass takes them out of the table one by one), so the world is
// settled by one month end first and the next one is measured, in January
// and in September (harvest, tax levels, koku growth).
#include "GameFlow.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

static void MonthEnd(benchmark::State& state, int month, bool settle)
{
    for (auto _ : state) {
        state.PauseTiming();
        WORLD_GEN_SETUP setup = CapacityWorldSetup();
        setup.month = month;
        GenerateWorld(setup);
        g_fullDelegation = 1;
        g_viewDaimyou = g_playerDaimyou = g_daimyouInitCount - 1;
        g_autoRunning = 1;
        CGameFlow flow;
        if (settle) {
            flow.ProcessMonthEnd();
            g_month = month;
        }
        state.ResumeTiming();
        flow.ProcessMonthEnd();
    }
}

static void BM_MonthEndAtCapacity_January(benchmark::State& state) { MonthEnd(state, 1, true); }
static void BM_MonthEndAtCapacity_September(benchmark::State& state) { MonthEnd(state, 9, true); }
static void BM_FirstMonthEndOfGeneratedWorld(benchmark::State& state) { MonthEnd(state, 1, false); }
BENCHMARK(BM_MonthEndAtCapacity_January)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthEndAtCapacity_September)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstMonthEndOfGeneratedWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
