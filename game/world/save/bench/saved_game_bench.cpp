// Saving and loading a game whose tables are all at their capacities.
#include "GameUiRecorder.h"
#include "SaveFixture.h"
#include "SavedGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_SaveGameFile(benchmark::State& state)
{
    BuildFullWorld();
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    const std::string path = SaveTestPath("bench.vsv");
    for (auto _ : state) {
        // The first pass creates the file and later passes replace it, because SaveTestPath hands
        // out a path with no file there.
        if (!SaveGameFile(path.c_str()))
            std::abort();
    }
}
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMillisecond);

// The file is written once before timing starts, so the loop measures loading alone. A failed load
// aborts, since an early refusal would look like a fast load.
void BM_LoadGameFile(benchmark::State& state)
{
    BuildFullWorld();
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    const std::string path = SaveTestPath("bench_load.vsv");
    if (!SaveGameFile(path.c_str()))
        std::abort();
    for (auto _ : state) {
        if (!LoadGameFile(path.c_str()))
            std::abort();
    }
}
BENCHMARK(BM_LoadGameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
