// One month of computer decisions on generated worlds, every clan run by the
// computer: armament, domestic affairs, strategy with its moves, and the
// sortie orders (the battles are not resolved). The world is rebuilt outside
// the timing.
#include "ArmamentAI.h"
#include "ClanIndexScope.h"
#include "DomesticAI.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "StrategyAI.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// A run of clan steps, with every clan's castles and generals indexed once as
// the game flow does.
void RunClans(void (*step)(int, void*), void* ai)
{
    CClanIndexSteps index;
    for (int c = 0; c < g_activeDaimyouCount; ++c)
        if (g_daimyou[c].toushu != TOUSHU_EXTINCT)
            step(c, ai);
}

double g_phaseSeconds[5];
long long g_searches = 0;
long long g_lookups = 0;
double g_memoPeakBytes = 0;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void RunMonth()
{
    auto t = std::chrono::steady_clock::now();
    CArmamentAI armament;
    CDomesticAI domestic;
    CStrategyAI strategy;
    CMilitaryPhase sortie;
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    RunClans([](int c, void* p) { static_cast<CArmamentAI*>(p)->RunDaimyou(c); }, &armament);
    g_phaseSeconds[0] += Seconds(t);
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    RunClans([](int c, void* p) { static_cast<CDomesticAI*>(p)->RunDaimyou(c); }, &domestic);
    g_phaseSeconds[1] += Seconds(t);
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i].strategyMark = 0;
        g_shiro[i].arrivalCount = 0;
    }
    g_gunsenTable.ClearDestinations();
    RunClans([](int c, void* p) { static_cast<CStrategyAI*>(p)->RunDaimyou(c); }, &strategy);
    g_phaseSeconds[2] += Seconds(t);
    t = std::chrono::steady_clock::now();
    strategy.ExecuteMoves();
    g_phaseSeconds[3] += Seconds(t);
    t = std::chrono::steady_clock::now();
    g_searches += strategy.m_searches;
    g_memoPeakBytes = std::max(g_memoPeakBytes, 2.0 * strategy.m_peakFilled * g_shiroCount);
    g_lookups += strategy.m_lookups;
    for (int b = 0; b < g_bushouCount; ++b)
        g_bushou[b].flags = static_cast<WORD>(g_bushou[b].flags & ~BUSHOU_FLAG_ORDERED);
    g_gunsenTable.ClearDestinations();
    RunClans([](int c, void* p) { static_cast<CMilitaryPhase*>(p)->RunDaimyou(c); }, &sortie);
    g_phaseSeconds[4] += Seconds(t);
}

void RunBench(benchmark::State& state, const WORLD_GEN_SETUP& setup)
{
    for (double& s : g_phaseSeconds)
        s = 0;
    g_searches = g_lookups = 0;
    g_memoPeakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(setup);
        MsSrand(1);
        state.ResumeTiming();
        RunMonth();
    }
    const double n = static_cast<double>(state.iterations());
    const char* names[5] = {"armament_ms", "domestic_ms", "strategy_ms", "moves_ms", "sortie_ms"};
    for (int k = 0; k < 5; ++k)
        state.counters[names[k]] = g_phaseSeconds[k] * 1000.0 / n;
    state.counters["searches"] = static_cast<double>(g_searches) / n;
    state.counters["searches_saved"] = static_cast<double>(g_lookups - g_searches) / n;
    state.counters["memo_peak_kb"] = g_memoPeakBytes / 1024.0;
    ClearWorld();
}

void BM_AiMonthSmallWorld(benchmark::State& state)
{
    WORLD_GEN_SETUP setup;
    setup.daimyou = 50;
    setup.shiro = 150;
    setup.bushou = 300;
    setup.kuni = 20;
    setup.gundan = 10;
    setup.gunsen = 60;
    RunBench(state, setup);
}
BENCHMARK(BM_AiMonthSmallWorld)->Unit(benchmark::kMillisecond);

void BM_AiMonthCapacityWorld(benchmark::State& state) { RunBench(state, CapacityWorldSetup()); }
BENCHMARK(BM_AiMonthCapacityWorld)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
