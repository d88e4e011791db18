// Reading and writing a scenario at the tables' capacities: 999 clans, 10000
// castles (100 per province over 100 provinces) joined in a chain, 30000
// generals, 200 seasonal events and 2000 condition events.
#include "BigScenario.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "MsgBoxRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The capacity scenario of the game's benchmarks, its routes bent, with 200
// seasonal and 2000 condition events after it.
std::string BigScenarioWithEvents()
{
    std::string s = BigScenario(1550, true);
    char line[512];
    s += "Event {\n";
    // The IDs E000 to E199 must match those of the EventDetail blocks written below.
    for (int i = 0; i < 200; ++i) {
        std::snprintf(line, sizeof line, "E%03d, \"事件%d\"\n", i, i);
        s += line;
    }
    s += "}\nEventDetail {\n";
    for (int i = 0; i < 200; ++i) {
        // The probability line cycles through provinces K1 to K100, so event 150 uses K51. A
        // record has to fit into the 512 bytes of line, as snprintf cuts off the rest silently.
        std::snprintf(line, sizeof line,
                      "E%03d {\nEffect : KOKUDAKA, -4.5, 1\nPeriodStart : 1550, 3\nPeriodEnd : NONE\n"
                      "KuniProbability {\nK%d : 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 12.5\n}\n"
                      "Message {\n\"事件が起きました\"\n}\nColor : 200, 100, 50\n}\n",
                      i, i % 100 + 1);
        s += line;
    }
    s += "}\nConditionalEvent {\n";
    for (int i = 0; i < 2000; ++i) {
        // Clan numbers wrap at 999, so event 999 refers to D0000 again; the general and castle
        // numbers stay below 2000, well inside the tables.
        std::snprintf(line, sizeof line,
                      "C%04d {\nTitle : \"条件%d\"\nCondition {\n"
                      "CONDITION_DAIMYOU_EXIST, D%04d, NONE, NONE, NONE, \"\", \"\"\n"
                      "CONDITION_EQUAL, NONE, NONE, NONE, NONE, \"$a\", \"%d\"\n}\n"
                      "Message {\n\"条件%d\"\n}\nHappening {\n"
                      "HAPPENING_BUSHOU_MOVE, NONE, NONE, S%05d, NONE, B%05d, NONE, \"\", \"\"\n}\n}\n",
                      i, i, i % 999, i, i, i % 10000, i);
        s += line;
    }
    s += "}\n";
    return s;
}

void Install()
{
    ZoMsgBoxRecorder::SetRecording(true);
    InstallTestMap(100);
    // Setting a loader returns the previous one, so the current loader is taken out, put back and
    // then given to the editor as well.
    const ScenarioMapLoader loader = SetScenarioMapLoader(nullptr);
    SetScenarioMapLoader(loader);
    Scenwright::SetMapLoader(loader);
}

std::unique_ptr<CScenwrightDoc> Load(const std::string& bytes)
{
    auto doc = std::make_unique<CScenwrightDoc>();
    // The file reads directly from the string's memory, so the string must live until Serialize is
    // done.
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    doc->Serialize(ar);
    return doc;
}

size_t Save(CScenwrightDoc& doc)
{
    // Grows in steps of 1 MiB and buffers 64 KiB in the archive, which keeps reallocations and
    // small writes out of the measured time.
    CMemFile memory(1 << 20);
    CArchive ar(&memory, CArchive::store, 1 << 16);
    doc.Serialize(ar);
    // Close flushes the archive's buffer; before it, GetLength could miss the last bytes.
    ar.Close();
    return static_cast<size_t>(memory.GetLength());
}

void BM_ReadScenarioAtCapacity(benchmark::State& state)
{
    Install();
    const std::string text = BigScenarioWithEvents();
    // The text is built once outside the loop. Each pass times the reading, the checks and also
    // the destruction of the document.
    for (auto _ : state) {
        auto doc = Load(text);
        // Checks the counts as well as the error code, so that a scenario read only in part is not
        // reported as a fast result.
        if (doc->LoadError() != 0 || doc->m_bushouCount != 30000 || doc->m_condEventCount != 2000) {
            state.SkipWithError("the scenario did not load");
            break;
        }
        ZoMsgBoxRecorder::Reset();
    }
    // Total bytes over all passes, from which the library derives the throughput; file_MB counts
    // in millions of bytes, so 5,000,000 bytes show as 5.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadScenarioAtCapacity)->Unit(benchmark::kMillisecond);

void BM_WriteScenarioAtCapacity(benchmark::State& state)
{
    Install();
    auto doc = Load(BigScenarioWithEvents());
    if (doc->LoadError() != 0) {
        state.SkipWithError("the scenario did not load");
        return;
    }
    size_t bytes = 0;
    // Every pass writes the same loaded document, so the size of the last pass stands for all of
    // them.
    for (auto _ : state)
        bytes = Save(*doc);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteScenarioAtCapacity)->Unit(benchmark::kMillisecond);

// The check a save makes before it replaces the author's file: the written
// bytes read back and written again. Its cost beside the save's writing.
void CheckSave(benchmark::State& state, CScenwrightDoc* doc)
{
    // A null document comes from LoadSample when the path is not set or the file does not open.
    if (!doc || doc->LoadError() != 0) {
        state.SkipWithError("the scenario did not load (the sample: set ZO_SAMPLE_SCENARIO)");
        return;
    }
    // Made before the loop, so the writing of these bytes is not part of the measured time.
    const std::string bytes = doc->StoreToBytes();
    for (auto _ : state) {
        // An empty text means no difference; anything else ends the benchmark with an error
        // instead of a time.
        if (!doc->ReadBackDifference(bytes).IsEmpty()) {
            state.SkipWithError("the scenario reads back differently");
            break;
        }
        ZoMsgBoxRecorder::Reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_SaveCheckAtCapacity(benchmark::State& state)
{
    Install();
    // The temporary pointer lives until the end of this full expression, so the document outlasts
    // the whole CheckSave call.
    CheckSave(state, Load(BigScenarioWithEvents()).get());
}
BENCHMARK(BM_SaveCheckAtCapacity)->Unit(benchmark::kMillisecond);

// The sample scenario that content/ generates, with its own map: the path
// in ZO_SAMPLE_SCENARIO.
std::unique_ptr<CScenwrightDoc> LoadSample()
{
    const char* path = std::getenv("ZO_SAMPLE_SCENARIO");
    if (!path)
        return nullptr;
    ZoMsgBoxRecorder::SetRecording(true);
    // The benchmarks share one process, and Install leaves its test map loader set in both places;
    // clearing them keeps that map away from the sample.
    SetScenarioMapLoader(nullptr);
    Scenwright::SetMapLoader(nullptr);
    auto doc = std::make_unique<CScenwrightDoc>();
    if (!doc->OnOpenDocument(path))
        return nullptr;
    return doc;
}

void BM_WriteSampleScenario(benchmark::State& state)
{
    auto doc = LoadSample();
    if (!doc || doc->LoadError() != 0) {
        state.SkipWithError("no sample scenario (set ZO_SAMPLE_SCENARIO)");
        return;
    }
    // The size is handed to DoNotOptimize because nothing else uses it; no throughput is reported
    // here.
    for (auto _ : state)
        benchmark::DoNotOptimize(Save(*doc));
}
BENCHMARK(BM_WriteSampleScenario)->Unit(benchmark::kMillisecond);

void BM_SaveCheckSampleScenario(benchmark::State& state)
{
    CheckSave(state, LoadSample().get());
}
BENCHMARK(BM_SaveCheckSampleScenario)->Unit(benchmark::kMillisecond);

}  // namespace

// Without ZO_SAMPLE_SCENARIO the two sample benchmarks report an error, while the capacity ones
// still run.
BENCHMARK_MAIN();
