// Reading a scenario at the tables' capacities (BigScenario.h).
#include "BigScenario.h"
#include "MsgBox.h"
#include "../tests/ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The text is built and written once, before the loop, so that only reading it is timed. Each pass
// uses a new reader.
void BM_LoadScenarioAtCapacity(benchmark::State& state)
{
    ZoMsgBoxRecorder::SetRecording(true);
    // The castles name provinces K1 to K100, so the default of four would not do.
    InstallTestMap(100);
    const std::string text = BigScenario();
    const std::string path = WriteTempFile(text, "big.snr");
    for (auto _ : state) {
        CScenarioReader reader;
        const int code = reader.LoadScenarioFile(path.c_str());
        // The counts are checked too, so that a partly read scenario is not reported as a fast
        // one.
        if (code != 0 || g_bushouInitCount != 30000 || g_shiroCount != 10000) {
            std::fprintf(stderr, "code %d: %s\n", code,
                         ZoMsgBoxRecorder::Entries().empty() ? "" : ZoMsgBoxRecorder::Entries().back().text.c_str());
            state.SkipWithError("the scenario did not load");
            break;
        }
        // Keeps recorded boxes from piling up over the passes.
        ZoMsgBoxRecorder::Reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadScenarioAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
