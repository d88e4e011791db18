// One clan's diplomatic step on a generated world at capacity (999 clans,
// 10000 castles, 30000 generals): an independent clan and a follower. The
// world is put back outside the timed region after every step.
#include "DiplomacyAI.h"
#include "Random.h"
#include "Treaties.h"
#include "World.h"
#include "WorldGenerator.h"
#include "WorldSums.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Snapshot of the clan, general, reserve, castle, corps and coalition tables. Constructing it
// copies the globals as they stand at that moment, at full capacity and not just up to the counts,
// so Restore also resets slots that a step filled beyond them.
struct Saved {
    std::vector<CDaimyou> daimyou{g_daimyou, g_daimyou + DAIMYOU_MAX};
    std::vector<CBushou> bushou{g_bushou, g_bushou + BUSHOU_MAX};
    std::vector<CBushou> mitoujou{g_mitoujouBushou, g_mitoujouBushou + BUSHOU_MAX};
    std::vector<CShiro> shiro{g_shiro, g_shiro + SHIRO_MAX};
    std::vector<CGundan> gundan{g_gundan, g_gundan + GUNDAN_MAX};
    std::vector<CRengou> rengou{g_rengou, g_rengou + RENGOU_MAX};
    int bushouCount = g_bushouCount, mitoujouCount = g_mitoujouCount, rengouCount = g_rengouCount;

    void Restore() const
    {
        std::copy(daimyou.begin(), daimyou.end(), g_daimyou);
        std::copy(bushou.begin(), bushou.end(), g_bushou);
        std::copy(mitoujou.begin(), mitoujou.end(), g_mitoujouBushou);
        std::copy(shiro.begin(), shiro.end(), g_shiro);
        std::copy(gundan.begin(), gundan.end(), g_gundan);
        std::copy(rengou.begin(), rengou.end(), g_rengou);
        g_bushouCount = bushouCount;
        g_mitoujouCount = mitoujouCount;
        g_rengouCount = rengouCount;
    }
};

// The generated world, built once, with an independent clan and a follower
// (made one when the world has none), each owning at least two castles.
const Saved& World(int& independent, int& follower)
{
    // Static, so generation is paid for once and both benchmark arguments start from the same
    // world.
    static std::unique_ptr<Saved> saved;
    static int ind = -1, fol = -1;
    if (!saved) {
        GenerateWorld(CapacityWorldSetup());
        // Takes the first fitting clan of each kind and stops as soon as both are found.
        for (int c = 0; c < g_activeDaimyouCount && (ind < 0 || fol < 0); ++c) {
            if (CountChokkatsuShiro(c) < 2)
                continue;
            if (g_daimyou[c].type == DAIMYOU_INDEPENDENT && ind < 0)
                ind = c;
            else if (g_daimyou[c].type != DAIMYOU_INDEPENDENT && fol < 0)
                fol = c;
        }
        // Turns a second independent clan into a follower of the first. If no independent clan
        // qualified, ind is still -1, but then no candidate here passes the type and castle tests
        // either, so MakeJuuzoku is not called with -1.
        if (fol < 0) {
            for (int c = ind + 1; c < g_activeDaimyouCount; ++c)
                if (g_daimyou[c].type == DAIMYOU_INDEPENDENT && CountChokkatsuShiro(c) >= 2 &&
                    MakeJuuzoku(ind, c, true)) {
                    fol = c;
                    break;
                }
        }
        // Taken after the follower is made, so that Restore keeps the subordination.
        saved.reset(new Saved());
    }
    independent = ind;
    follower = fol;
    return *saved;
}

// Argument 0 measures the independent clan, any other the follower.
void BM_DiplomacyRunDaimyou(benchmark::State& state)
{
    int independent = -1, follower = -1;
    const Saved& saved = World(independent, follower);
    const int clan = state.range(0) == 0 ? independent : follower;
    if (clan < 0) {
        state.SkipWithError("no such clan in the generated world");
        return;
    }
    CDiplomacyAI ai;
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Each step changes the world, so it is put back with the clock stopped; otherwise later
        // iterations would measure a different position.
        saved.Restore();
        ai.m_text.Empty();
        // Iteration n runs with seed n, so both arguments go through the same series of seeds.
        MsSrand(seed++);
        state.ResumeTiming();
        ai.RunDaimyou(clan);
        // Uses a result of the step so that the optimizer cannot discard it.
        benchmark::DoNotOptimize(ai.m_mainShiroCount);
    }
    state.SetLabel(state.range(0) == 0 ? "independent" : "follower");
}

}  // namespace

BENCHMARK(BM_DiplomacyRunDaimyou)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
