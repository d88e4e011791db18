// A world at the tables' capacities (999 clans and the watcher, 10,000
// castles, 30,000 generals, 100 corps, 5,000 war-ship entries): how long the
// generator takes to build it and the checksum to read it.
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateCapacityWorld(benchmark::State& state)
{
    const WORLD_GEN_SETUP setup = CapacityWorldSetup();
    for (auto _ : state)
        GenerateWorld(setup);
}
BENCHMARK(BM_GenerateCapacityWorld)->Unit(benchmark::kMillisecond);

void BM_ChecksumCapacityWorld(benchmark::State& state)
{
    GenerateWorld(CapacityWorldSetup());
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldChecksum());
}
BENCHMARK(BM_ChecksumCapacityWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
