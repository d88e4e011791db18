// The new-game set-up from the capacity scenario of the reader benchmark
// (BigScenario.h), every general on the map.
#include "../../scenario/bench/BigScenario.h"
#include "../../scenario/tests/ScenarioFixture.h"
#include "MsgBox.h"
#include "NewGame.h"
#include "Random.h"
#include "ScenarioTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_SetupNewGameAtCapacity(benchmark::State& state)
{
    ZoMsgBoxRecorder::SetRecording(true);
    InstallTestMap(100);
    if (LoadScenarioText(BigScenario(0)) != 0 || g_bushouInitCount != 30000) {
        state.SkipWithError("the scenario did not load");
        return;
    }
    for (auto _ : state) {
        MsSrand(1);
        SetupNewGame();
    }
    state.counters["generals"] = g_bushouCount;
    state.counters["castles"] = g_shiroCount;
}
BENCHMARK(BM_SetupNewGameAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
