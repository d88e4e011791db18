// The month's battles on a generated world at the tables' capacities (and at
// a quarter of them), with a
// month of sorties (every seventh general marches on his castle's first
// neighbour) and fleets (every fifth war-ship entry sails to its castle's
// first sea neighbour).
#include "GunsenTable.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Resolve(benchmark::State& state, const WORLD_GEN_SETUP& setup)
{
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(setup);
        GiveWorldSortieOrders(7, 5);
        g_autoRunning = 1;
        MsSrand(1);
        CMilitaryPhase phase;
        state.ResumeTiming();
        phase.ResolveBattles();
    }
}

// A quarter of the capacities (2500 castles, 7500 generals, 250 clans).
WORLD_GEN_SETUP QuarterWorldSetup()
{
    WORLD_GEN_SETUP setup = CapacityWorldSetup();
    setup.shiro = SHIRO_MAX / 4;
    setup.bushou = BUSHOU_MAX / 4;
    setup.daimyou = DAIMYOU_MAX / 4;
    setup.gunsen = GUNSEN_ENTRY_MAX / 4;
    return setup;
}

void BM_ResolveBattlesCapacityWorld(benchmark::State& state) { Resolve(state, CapacityWorldSetup()); }

// Only the steps before the sieges, at the capacities (with armies meeting
// on the roads at every `range(0)`-th march, none at 0).
void BM_FirstStepsCapacityWorld(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(CapacityWorldSetup());
        GiveWorldSortieOrders(7, 5);
        if (state.range(0) > 0)
            SendWorldArmiesBack(static_cast<int>(state.range(0)));
        g_autoRunning = 1;
        MsSrand(1);
        CMilitaryPhase phase;
        std::vector<BYTE> navalFightDone(static_cast<size_t>(g_shiroCount), 0);
        {
            CGunsenIndexScope shipsByCastle;
            state.ResumeTiming();
            phase.FightFirstSteps(navalFightDone.data());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStepsCapacityWorld)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(5);
void BM_ResolveBattlesQuarterWorld(benchmark::State& state) { Resolve(state, QuarterWorldSetup()); }
BENCHMARK(BM_ResolveBattlesQuarterWorld)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResolveBattlesCapacityWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
