// One field battle between the largest armies allowed: 20 generals a side at
// 32767 cavalry, foot and guns, and a garrison each, fought to its end.
#include "MilitaryPhase.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds the whole world anew, since a battle changes the generals who fight in it. On return
// lists[s] holds the indices of side s's 20 generals, as RunFieldBattle takes them.
void SetUpArmies(int lists[2][20])
{
    ClearWorldTables();
    ResetScenarioSettings();
    for (int s = 0; s < 2; ++s) {
        CDaimyou& d = g_daimyou[s];
        d = CDaimyou();
        d.toushu = TOUSHU_NONE;
        d.shuka = s;
        std::snprintf(d.name, sizeof d.name, "clan%d", s);
        CShiro& castle = g_shiro[s];
        castle = CShiro();
        castle.daimyou = static_cast<short>(s);
        castle.shubihei = 32767;
        for (int k = 0; k < 20; ++k) {
            const int i = g_bushouCount++;
            CBushou& b = g_bushou[i];
            b = CBushou();
            b.daimyou = static_cast<short>(s);
            b.shiro = static_cast<short>(s);
            b.kibahei = b.ashigaruhei = b.teppou = 32767;
            // The remainder keeps both abilities between 0 and 10 and varies them within a side:
            // for s = 0 buyuu runs 0, 3, 6, 9, 1 and so on.
            b.buyuu = static_cast<BYTE>((k * 3 + s) % 11);
            b.yasenTousotsu = static_cast<BYTE>((k * 7 + s) % 11);
            castle.bushouList[castle.bushouCount++] = i;
            lists[s][k] = i;
        }
    }
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 2;
    g_shiroCount = 2;
    g_kuniCount = 1;
}

void BM_FieldBattleOfTheLargestArmies(benchmark::State& state)
{
    int lists[2][20];
    const int kuni[2] = {0, -1};
    unsigned seed = 1;
    for (auto _ : state) {
        // Building the armies is left out of the measured time.
        state.PauseTiming();
        SetUpArmies(lists);
        // Each iteration fights with another seed, but the sequence starts at 1 in each call, so
        // equal iteration counts replay the same battles.
        MsSrand(seed++);
        CMilitaryPhase phase;
        state.ResumeTiming();
        benchmark::DoNotOptimize(phase.RunFieldBattle(0, 1, 20, lists[0], 0, 20, lists[1], 1, 1, kuni));
    }
}
BENCHMARK(BM_FieldBattleOfTheLargestArmies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
