// The month's battles remember owner-blind route searches by start castle and
// route type: a resolution with the memory gives exactly what one without it
// gives (report, fates, world, next draw), and the memory forgets when what
// the searches depend on changes.
#include "MilitaryPhase.h"
#include "Random.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A generated world with a month of sorties and fleets, as the benchmark
// gives them: every third general marches on his castle's first neighbour,
// every second war-ship entry sails to its castle's first sea neighbour.
void MakeWorldAtWar(unsigned seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 30;
    setup.shiro = 300;
    setup.bushou = 1200;
    setup.kuni = 20;
    setup.gundan = 10;
    setup.gunsen = 400;
    GenerateWorld(setup);
    GiveWorldSortieOrders(3, 2);
    g_autoRunning = 1;
}

struct Resolution {
    std::string report, fates;
    unsigned long long checksum = 0;
    int nextDraw = 0;
};

Resolution Resolve(unsigned seed, bool remember)
{
    MakeWorldAtWar(seed);
    MsSrand(seed);
    CRouteCostCache::SetEnabled(remember);
    CMilitaryPhase phase;
    phase.ResolveBattles();
    CRouteCostCache::SetEnabled(true);
    return {static_cast<LPCSTR>(phase.reportText), static_cast<LPCSTR>(phase.fateText), WorldChecksum(), MsRand()};
}

class RouteCacheTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CRouteCostCache::SetEnabled(true);
        ClearWorld();
        ResetScenarioSettings();
        g_autoRunning = 0;
    }
};

TEST_F(RouteCacheTest, ResolutionWithMemoryEqualsPlainOne)
{
    for (const unsigned seed : {1u, 7u}) {
        const Resolution plain = Resolve(seed, false);
        const Resolution remembered = Resolve(seed, true);
        EXPECT_GT(CRouteCostCache::Hits(), 0) << "seed " << seed;
        EXPECT_FALSE(plain.report.empty());
        EXPECT_EQ(plain.report, remembered.report) << "seed " << seed;
        EXPECT_EQ(plain.fates, remembered.fates) << "seed " << seed;
        EXPECT_EQ(plain.checksum, remembered.checksum) << "seed " << seed;
        EXPECT_EQ(plain.nextDraw, remembered.nextDraw) << "seed " << seed;
    }
}

TEST_F(RouteCacheTest, RememberedCostsEqualSearchedOnesAndForgetOnChange)
{
    MakeWorldAtWar(3);
    const size_t n = static_cast<size_t>(g_shiroCount);
    auto search = [&](int daimyou, int start, int type) {
        std::vector<short> costs(n);
        CalcRouteCost(daimyou, 0, start, costs.data(), type);
        return costs;
    };
    const CRouteCostCache scope;
    for (int round = 0; round < 2; ++round) {
        for (int start = 0; start < g_shiroCount; start += 37) {
            for (int type = ROUTE_TYPE_ALL; type <= ROUTE_TYPE_DEAR_SEA; ++type) {
                const std::vector<short> got = search(-1, start, type);
                CRouteCostCache::SetEnabled(false);
                EXPECT_EQ(search(-1, start, type), got) << start << " " << type;
                CRouteCostCache::SetEnabled(true);
            }
        }
    }
    EXPECT_GT(CRouteCostCache::Hits(), 0);
    EXPECT_EQ(CRouteCostCache::Searches(), CRouteCostCache::Hits());

    // A clan's search is never remembered; a changed limit or road cost is
    // searched again.
    const int searches = CRouteCostCache::Searches();
    search(0, 0, ROUTE_TYPE_ALL);
    EXPECT_EQ(CRouteCostCache::Searches(), searches);
    const std::vector<short> before = search(-1, 0, ROUTE_TYPE_ALL);
    g_distanceLimit = 40;
    g_roadCost[ROUTE_SEA] = 3;
    const std::vector<short> after = search(-1, 0, ROUTE_TYPE_ALL);
    EXPECT_EQ(CRouteCostCache::Searches(), searches + 1);
    EXPECT_NE(before, after);
    CRouteCostCache::SetEnabled(false);
    EXPECT_EQ(search(-1, 0, ROUTE_TYPE_ALL), after);
}

}  // namespace
