// A world at the tables' capacities (999 clans and the watcher, 10,000
// castles, 30,000 generals, 100 corps, 5,000 war-ship entries): how long the
// generator takes to build it and the checksum to read it.
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include "World.h"

#include <benchmark/benchmark.h>

namespace {

WORLD_GEN_SPEC CapacitySpec()
{
    WORLD_GEN_SPEC spec;
    spec.daimyou = DAIMYOU_MAX - 1;
    spec.shiro = SHIRO_MAX;
    spec.bushou = BUSHOU_MAX;
    spec.mitoujou = 0;
    spec.kuni = KUNI_MAX;
    spec.gundan = GUNDAN_MAX;
    spec.gunsen = GUNSEN_ENTRY_MAX;
    return spec;
}

void BM_GenerateCapacityWorld(benchmark::State& state)
{
    const WORLD_GEN_SPEC spec = CapacitySpec();
    for (auto _ : state)
        GenerateWorld(spec);
}
BENCHMARK(BM_GenerateCapacityWorld)->Unit(benchmark::kMillisecond);

void BM_ChecksumCapacityWorld(benchmark::State& state)
{
    GenerateWorld(CapacitySpec());
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldChecksum());
}
BENCHMARK(BM_ChecksumCapacityWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
