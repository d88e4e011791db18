// The generals of each fallen castle found through the castle index are those
// a pass over every general finds, while generals retreat, withdraw, flee,
// die and are captured during the month's sieges: every look-up is compared
// with the pass, and whole months on generated worlds give the same world,
// texts and draws either way.
#include "CastleGeneralIndex.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::uint64_t Hash(const CString& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const char* p = text; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

struct MonthCase {
    unsigned seed;
    int castles, generals, clans;
    int generalStep, entryStep;  // the sortie orders
    bool playerClan;             // the player holds clan 0 (his screens may open)
};

// Two months of battles with the castle index in the mode given; one line
// per month: world, report, fates and the next draw. Between the months the withdrawn are let go as the month end
// lets them (without its moves).
std::vector<std::string> PlayMonths(const MonthCase& c, CCastleGeneralIndex::Mode mode)
{
    WORLD_GEN_SETUP setup;
    setup.seed = c.seed;
    setup.daimyou = c.clans;
    setup.shiro = c.castles;
    setup.bushou = c.generals;
    setup.kuni = 20;
    setup.gundan = 10;
    setup.gunsen = c.castles;
    GenerateWorld(setup);
    if (c.playerClan)
        g_playerDaimyou = 0;
    CCastleGeneralIndex::SetMode(mode);
    std::vector<std::string> months;
    for (int m = 0; m < 2; ++m) {
        for (int g = 0; g < g_bushouCount; ++g)
            g_bushou[g].flags &= static_cast<WORD>(~BUSHOU_FLAG_WITHDREW);
        GiveWorldSortieOrders(c.generalStep, c.entryStep);
        MsSrand(c.seed * 7 + static_cast<unsigned>(m));
        CMilitaryPhase phase;
        phase.ResolveBattles();
        char line[160];
        std::snprintf(line, sizeof line, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %d", WorldChecksum(),
                      Hash(phase.reportText), Hash(phase.fateText), MsRand());
        months.push_back(line);
    }
    CCastleGeneralIndex::SetMode(CCastleGeneralIndex::Mode::Indexed);
    return months;
}

// Full castles (ten generals and more each) make retreating and settled
// generals land in castles still besieged, which may fall later the same
// month.
TEST(CastleGeneralIndexTest, MonthsAsWithThePlainScan)
{
    const MonthCase cases[] = {
        {11u, 300, 1200, 30, 3, 2, false}, {12u, 300, 3000, 30, 3, 2, true},
        {13u, 300, 3000, 30, 2, 1, false}, {14u, 300, 3000, 100, 3, 2, false},
        {15u, 600, 6000, 60, 3, 2, true},
    };
    const BYTE autoRunning = g_autoRunning;
    g_autoRunning = 1;
    using Mode = CCastleGeneralIndex::Mode;
    CCastleGeneralIndex::s_checks = {};
    for (const MonthCase& c : cases)
        EXPECT_EQ(PlayMonths(c, Mode::Plain), PlayMonths(c, Mode::Checked)) << "seed " << c.seed;
    const CCastleGeneralIndex::CHECKS checks = CCastleGeneralIndex::s_checks;
    EXPECT_EQ(0, checks.mismatches) << "of " << checks.collects << " fallen castles";
    // Enough castles fell, and enough of their generals had arrived during
    // the month, for the comparison to mean something.
    EXPECT_GT(checks.collects, 100);
    EXPECT_GT(checks.arrivals, 10);
    g_autoRunning = autoRunning;
    ClearWorld();
    ResetScenarioSettings();
}

}  // namespace
