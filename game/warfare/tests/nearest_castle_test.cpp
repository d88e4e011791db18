// Withdrawals look for the nearest castle (a general's new post) and the
// nearest port (a fleet's new station) by a search that stops at the first
// cost above the answer's. On generated worlds at war, the answers equal those
// of the whole cost array scanned in index order.
#include "GeneralPlacement.h"
#include "GunsenTable.h"
#include "Random.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
}

int Top(int shiro) { return GetTopDaimyou(g_shiro[shiro].daimyou); }

std::vector<short> FullCosts(int start, int type)
{
    std::vector<short> costs(static_cast<size_t>(g_shiroCount));
    CalcRouteCost(-1, 0, start, costs.data(), type);
    return costs;
}

// The general's new castle by the whole cost array: the castle itself when
// it is his side's, free of sieges and has room; else the cheapest castle of
// his side (lowest index of equal ones, unreachable ones last) without a
// siege and with room, then with room, then (forced) any.
int ExpectedPost(int bushou, int shiro, bool force, bool expensiveSea)
{
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    auto room = [](int c) { return g_shiro[c].bushouCount < SHIRO_BUSHOU_MAX; };
    if (Top(shiro) == top && room(shiro) && g_shiro[shiro].houiBushouCount == 0)
        return shiro;
    const std::vector<short> costs = FullCosts(shiro, expensiveSea ? ROUTE_TYPE_DEAR_SEA : ROUTE_TYPE_ALL);
    for (int pass = 0; pass < (force ? 3 : 2); ++pass) {
        int chosen = -1;
        int best = 1000000;
        for (int c = 0; c < g_shiroCount; ++c) {
            if (Top(c) != top || (pass < 2 && !room(c)) || (pass == 0 && g_shiro[c].houiBushouCount != 0))
                continue;
            if (costs[c] < best) {
                best = costs[c];
                chosen = c;
            }
        }
        if (chosen != -1)
            return chosen;
    }
    return -1;
}

// The fleet's new station by the whole cost arrays: the nearest port of the
// side with room and without a blockade by sea, then by any route, then also
// a blockaded one; of equal costs the first, or the last of `own`.
int ExpectedPort(int shiro, int top, int own)
{
    const std::vector<short> bySea = FullCosts(shiro, ROUTE_TYPE_SEA);
    const std::vector<short> byAny = FullCosts(shiro, ROUTE_TYPE_ALL);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::vector<short>& costs = attempt == 1 ? bySea : byAny;
        int best = ROUTE_COST_UNREACHABLE;
        int port = -1;
        for (int c = 0; c < g_shiroCount; ++c) {
            const int cost = costs[c];
            if (cost > best || cost >= ROUTE_COST_UNREACHABLE)
                continue;
            if (cost == best && (own == -1 || g_shiro[c].daimyou != own))
                continue;
            if (!(g_shiroInit[c].flags & SHIRO_FLAG_WATER_ROUTE) || Top(c) != top)
                continue;
            if ((attempt < 3 && g_shiro[c].fuusaDaimyou != -1) || g_gunsenTable.CountAtShiro(c) >= 200)
                continue;
            best = cost;
            port = c;
        }
        if (port != -1)
            return port;
    }
    return -1;
}

class NearestCastleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearWorld();
        ResetScenarioSettings();
    }
};

TEST_F(NearestCastleTest, GeneralsPostEqualsFullScan)
{
    for (const unsigned seed : {1u, 5u, 9u}) {
        MakeWorldAtWar(seed);
        MsSrand(seed);
        for (int i = 0; i < 150; ++i) {
            const int g = MsRand() % g_bushouCount;
            if (g_bushou[g].daimyou < 0 || g_bushou[g].shiro < 0)
                continue;
            const int shiro = MsRand() % g_shiroCount;
            const bool force = MsRand() % 2;
            const bool expensiveSea = MsRand() % 2;
            const int expected = ExpectedPost(g, shiro, force, expensiveSea);
            const int before = g_bushou[g].shiro;
            EXPECT_EQ(expected != -1, MoveBushouToShiro(g, shiro, force, expensiveSea)) << "seed " << seed;
            EXPECT_EQ(expected == -1 ? before : expected, g_bushou[g].shiro) << "seed " << seed << " " << i;
        }
    }
}

TEST_F(NearestCastleTest, FleetsStationEqualsFullScan)
{
    for (const unsigned seed : {2u, 6u, 11u}) {
        MakeWorldAtWar(seed);
        MsSrand(seed);
        int stationed = 0;
        for (int i = 0; i < 150 && g_gunsenTable.m_count > 0; ++i) {
            const int entry = MsRand() % g_gunsenTable.m_count;
            GUNSEN_ENTRY& e = g_gunsenTable.m_entries[entry];
            if (e.daimyou < 0 || e.ships <= 0)
                continue;
            // One ship, so that it goes whole to the first port found.
            e.ships = 1;
            const int shiro = MsRand() % g_shiroCount;
            const int top = GetTopDaimyou(e.daimyou);
            int expected = shiro;
            if (Top(shiro) != top || g_shiro[shiro].fuusaDaimyou != -1 || g_gunsenTable.CountAtShiro(shiro) >= 200)
                expected = ExpectedPort(shiro, top, e.daimyou);
            g_gunsenTable.RelocateEntry(entry, shiro);
            if (expected == -1) {
                EXPECT_EQ(0, g_gunsenTable.m_entries[entry].ships) << "seed " << seed;
            } else {
                EXPECT_EQ(expected, g_gunsenTable.m_entries[entry].shiro) << "seed " << seed << " " << i;
                ++stationed;
            }
        }
        EXPECT_GT(stationed, 0);
    }
}

}  // namespace
