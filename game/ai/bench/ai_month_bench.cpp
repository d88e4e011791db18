// One month of computer decisions on generated worlds, every clan run by the
// computer: armament, domestic affairs, strategy with its moves, and the
// sortie orders (the battles are not resolved). The world is rebuilt outside
// the timing.
#include "ArmamentAI.h"
#include "DomesticAI.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "StrategyAI.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

void RunClans(void (*step)(int, void*), void* ai)
{
    for (int c = 0; c < g_activeDaimyouCount; ++c)
        if (g_daimyou[c].toushu != TOUSHU_EXTINCT)
            step(c, ai);
}

void RunMonth()
{
    CArmamentAI armament;
    CDomesticAI domestic;
    CStrategyAI strategy;
    CMilitaryPhase sortie;
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    RunClans([](int c, void* p) { static_cast<CArmamentAI*>(p)->RunDaimyou(c); }, &armament);
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    RunClans([](int c, void* p) { static_cast<CDomesticAI*>(p)->RunDaimyou(c); }, &domestic);
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i].strategyMark = 0;
        g_shiro[i].arrivalCount = 0;
    }
    g_gunsenTable.ClearDestinations();
    RunClans([](int c, void* p) { static_cast<CStrategyAI*>(p)->RunDaimyou(c); }, &strategy);
    strategy.ExecuteMoves();
    for (int b = 0; b < g_bushouCount; ++b)
        g_bushou[b].flags = static_cast<WORD>(g_bushou[b].flags & ~BUSHOU_FLAG_ORDERED);
    g_gunsenTable.ClearDestinations();
    RunClans([](int c, void* p) { static_cast<CMilitaryPhase*>(p)->RunDaimyou(c); }, &sortie);
}

void RunBench(benchmark::State& state, const WORLD_GEN_SETUP& setup)
{
    for (auto _ : state) {
        state.PauseTiming();
        GenerateWorld(setup);
        MsSrand(1);
        state.ResumeTiming();
        RunMonth();
    }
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
