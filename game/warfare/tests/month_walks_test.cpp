// The month's first battle steps walking only the marching generals against
// the same steps walking the whole general table, on generated worlds in
// their second month of war (the first leaves sieges behind).
#include "GameUiRecorder.h"
#include "GunsenTable.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct StepsResult {
    std::uint64_t checksum = 0;
    std::string report;
    std::vector<BYTE> navalFightDone;
    int nextDraw = 0;
    int besiegersBefore = 0;
};

WORLD_GEN_SETUP WarWorld(unsigned int seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 40;
    setup.shiro = 400;
    setup.bushou = 2000;
    setup.gundan = 20;
    setup.gunsen = 300;
    return setup;
}

StepsResult RunSteps(unsigned int seed, bool walkMarching)
{
    GenerateWorld(WarWorld(seed));
    g_autoRunning = 1;
    MsSrand(seed);
    GiveWorldSortieOrders(7, 5);
    CMilitaryPhase().ResolveBattles();
    GiveWorldSortieOrders(4, 3);
    StepsResult r;
    for (int g = 0; g < g_bushouCount; ++g)
        r.besiegersBefore += (g_bushou[g].flags & BUSHOU_FLAG_BESIEGING) ? 1 : 0;
    CMilitaryPhase phase;
    CGunsenIndexScope shipsByCastle;
    r.navalFightDone.assign(static_cast<size_t>(g_shiroCount), 0);
    const std::vector<int> marching = CMilitaryPhase::ListMarchingGenerals();
    const std::vector<int>* walk = walkMarching ? &marching : nullptr;
    phase.FightCrossingFleets(r.navalFightDone.data(), walk);
    phase.FightConvergingFleets(walk);
    phase.FightRoadBattles(walk);
    phase.ApplyWarDamage(walk);
    phase.FightConvergingArmies(walk);
    r.checksum = WorldChecksum();
    r.report = static_cast<LPCSTR>(phase.reportText);
    r.nextDraw = MsRand();
    return r;
}

}  // namespace

TEST(MonthWalks, MarchingGeneralsGiveTheWholeTablesResults)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    for (unsigned int seed : {3u, 11u, 29u}) {
        const StepsResult whole = RunSteps(seed, false);
        const StepsResult listed = RunSteps(seed, true);
        // Sieges carried over and battles fought, or the comparison shows little.
        EXPECT_GT(whole.besiegersBefore, 0) << seed;
        EXPECT_NE(std::string::npos, whole.report.find("野戦")) << seed;
        EXPECT_NE(std::string::npos, whole.report.find("海戦")) << seed;
        EXPECT_EQ(whole.checksum, listed.checksum) << seed;
        EXPECT_EQ(whole.report, listed.report) << seed;
        EXPECT_EQ(whole.navalFightDone, listed.navalFightDone) << seed;
        EXPECT_EQ(whole.nextDraw, listed.nextDraw) << seed;
    }
}
