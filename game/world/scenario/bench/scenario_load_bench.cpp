// Reading a scenario at the tables' capacities: 999 clans (the most a
// scenario may have), 10000 castles (100 per province over 100 provinces),
// 30000 generals, routes between neighbouring castles.
#include "MsgBox.h"
#include "../tests/ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string BigScenario()
{
    std::string s = "ScenarioVer 11\nMapFile test.map\n";
    char line[512];
    s += "Daimyou {\n";
    for (int i = 0; i < 999; ++i) {
        std::snprintf(line, sizeof line,
                      "D%04d, 大名家%d, NORMAL, 5, 500, 1000, 20, 4, YES, NORMAL, \"説明\\n二行目\"\n", i, i);
        s += line;
    }
    s += "}\nShiro {\n";
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(line, sizeof line,
                      "S%05d, 城%d, K%d, 5, 0, %d, %d, 5000, 4000, 300, 200, 10, 5, NO, 0, 3, NO, 50, "
                      "NORMAL, D%04d, \"\"\n",
                      i, i, i / 100 + 1, (i * 7) % 70000, (i * 13) % 50000, i % 999);
        s += line;
    }
    s += "}\nShiroConnect {\n";
    for (int i = 0; i + 1 < 10000; ++i) {
        std::snprintf(line, sizeof line, "S%05d, S%05d, BROAD, LINE\n", i, i + 1);
        s += line;
    }
    s += "}\nBushou {\n";
    for (int i = 0; i < 30000; ++i) {
        std::snprintf(line, sizeof line,
                      "B%05d, 武将%d, 5, 5, 5, 5, 5, 5, 5, 100, 200, 50, 1530, 1590, BYOUSHI, 1550, "
                      "D%04d, 0, S%05d, \"\"\n",
                      i, i, i % 999, i % 10000);
        s += line;
    }
    s += "}\n";
    return s;
}

void BM_LoadScenarioAtCapacity(benchmark::State& state)
{
    ZoMsgBoxRecorder::SetRecording(true);
    InstallTestMap(100);
    const std::string text = BigScenario();
    const std::string path = WriteTempFile(text, "big.snr");
    for (auto _ : state) {
        CScenarioReader reader;
        const int code = reader.LoadScenarioFile(path.c_str());
        if (code != 0 || g_bushouInitCount != 30000 || g_shiroCount != 10000) {
            std::fprintf(stderr, "code %d: %s\n", code,
                         ZoMsgBoxRecorder::Entries().empty() ? "" : ZoMsgBoxRecorder::Entries().back().text.c_str());
            state.SkipWithError("the scenario did not load");
            break;
        }
        ZoMsgBoxRecorder::Reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadScenarioAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
