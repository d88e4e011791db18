// Blockades lifted on a world at the tables' capacities: every sixteenth
// war-ship entry blockades its castle for one of the first 24 clans, and every
// blockade is lifted in table order, as the consistency pass lifts those
// whose siege ended; the ships look for the nearest port of their side with
// room. The table's castle lists live for the whole walk, as in a month's
// battles (their making is timed too); the world's set-up is not timed.
#include "GunsenTable.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

void Blockade()
{
    for (int i = 0; i < g_gunsenTable.m_count; i += 16) {
        GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        if (e.daimyou < 0 || e.shiro < 0)
            continue;
        e.flags = GUNSEN_FLAG_BLOCKADE;
        e.daimyou = static_cast<short>(i / 16 % 24);
        g_shiro[e.shiro].fuusaDaimyou = e.daimyou;
    }
}

void BM_LiftBlockadesAtCapacity(benchmark::State& state)
{
    const WORLD_GEN_SETUP setup = CapacityWorldSetup();
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(setup);
        Blockade();
        state.ResumeTiming();
        CGunsenIndexScope scope;
        for (int i = 0; i < g_gunsenTable.m_count; ++i) {
            const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
            if (e.ships > 0 && (e.flags & GUNSEN_FLAG_BLOCKADE))
                g_gunsenTable.WithdrawBlockade(e.shiro, -1, e.shiro, 10000);
        }
    }
}
BENCHMARK(BM_LiftBlockadesAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
