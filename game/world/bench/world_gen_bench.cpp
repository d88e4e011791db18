// A world at the tables' capacities (999 clans and the watcher, 10,000
// castles, 30,000 generals, 100 corps, 5,000 war-ship entries): how long the
// generator takes to build it and the checksum to read it.
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include "World.h"

#include <benchmark/benchmark.h>

namespace {

WORLD_GEN_SETUP CapacitySetup()
{
    WORLD_GEN_SETUP setup;
    setup.daimyou = DAIMYOU_MAX - 1;
    setup.shiro = SHIRO_MAX;
    setup.bushou = BUSHOU_MAX;
    setup.mitoujou = 0;
    setup.kuni = KUNI_MAX;
    setup.gundan = GUNDAN_MAX;
    setup.gunsen = GUNSEN_ENTRY_MAX;
    return setup;
}

void BM_GenerateCapacityWorld(benchmark::State& state)
{
    const WORLD_GEN_SETUP setup = CapacitySetup();
    for (auto _ : state)
        GenerateWorld(setup);
}
BENCHMARK(BM_GenerateCapacityWorld)->Unit(benchmark::kMillisecond);

void BM_ChecksumCapacityWorld(benchmark::State& state)
{
    GenerateWorld(CapacitySetup());
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldChecksum());
}
BENCHMARK(BM_ChecksumCapacityWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
