// Two years of a generated world in which the computer plays every clan: the
// clans arm, develop, trade, build ships, march and take castles.
#include "GameFlow.h"
#include "GameUiRecorder.h"
#include "ShellGlobals.h"
#include "StrategyAI.h"
#include "World.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 8 clans at war over 40 castles, 160 generals.
void MakeWarWorld()
{
    WORLD_GEN_SETUP setup;
    setup.daimyou = 8;
    setup.shiro = 40;
    setup.bushou = 160;
    setup.mitoujou = 4;
    setup.kuni = 4;
    setup.gundan = 2;
    setup.gunsen = 6;
    GenerateWorld(setup);
}

}  // namespace

TEST(AiGame, ComputerClansArmDevelopAndConquer)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    MakeWarWorld();
    CGameFlow::SetPlayerModes(-1);
    g_autoRunning = 1;
    g_autoSkipEventMessages = 1;

    std::vector<int> owner, level, keizai, castle;
    int soldiers = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        owner.push_back(g_shiro[i].daimyou);
        level.push_back(g_shiro[i].level);
        keizai.push_back(g_shiro[i].keizai);
    }
    for (int b = 0; b < g_bushouCount; ++b)
        soldiers += g_bushou[b].ashigaruhei + g_bushou[b].kibahei;

    CGameFlow flow;
    // The first strategy phase moves generals.
    flow.ProcessMonthEnd();
    while (g_phase != 5)
        flow.OnPhaseEnd();
    for (int b = 0; b < g_bushouCount; ++b)
        castle.push_back(g_bushou[b].shiro);
    flow.OnPhaseEnd();
    int moved = 0;
    for (int b = 0; b < static_cast<int>(castle.size()); ++b)
        moved += g_bushou[b].shiro != castle[static_cast<size_t>(b)];
    EXPECT_GT(moved, 0);
    flow.OnPhaseEnd();
    int voyages = 0, tradeShips = 0, warships = 0, guns = 0, besieged = 0;
    auto countActivity = [&] {
        for (int i = 0; i < g_shiroCount; ++i) {
            for (const KOUEKI_VOYAGE& v : g_shiro[i].voyages)
                voyages += v.ships > 0;
            tradeShips += g_shiro[i].kouekisen;
            warships += g_shiro[i].gunsenOrder & 0x0F;
            besieged += g_shiro[i].houiBushouCount > 0;
        }
        for (int b = 0; b < g_bushouCount; ++b)
            guns += g_bushou[b].teppou;
    };
    // Month by month: voyages at sea, trade ships, war ships on order,
    // guns and sieges summed over the months.
    for (int m = 0; m < 23; ++m) {
        EXPECT_EQ(flow.RunMonths(1), 1);
        countActivity();
    }

    int taken = 0, raised = 0, developed = 0, soldiersAfter = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        taken += g_shiro[i].daimyou != owner[static_cast<size_t>(i)];
        raised += g_shiro[i].level > level[static_cast<size_t>(i)];
        developed += g_shiro[i].keizai > keizai[static_cast<size_t>(i)];
    }
    for (int b = 0; b < g_bushouCount; ++b)
        soldiersAfter += g_bushou[b].ashigaruhei + g_bushou[b].kibahei;
    EXPECT_GT(taken, 0);
    EXPECT_GT(raised, 0);
    EXPECT_GT(developed, 0);
    EXPECT_GT(soldiersAfter, 0);
    EXPECT_GT(besieged, 0);
    std::printf("moved in the first month %d; castles taken %d, raised %d, developed %d; soldiers %d -> %d; "
                "month sums: voyages %d, trade ships %d, war ships ordered %d, guns %d, sieges %d\n",
                moved, taken, raised, developed, soldiers, soldiersAfter, voyages, tradeShips, warships, guns, besieged);
    ClearWorld();
}

// The route memo of the strategy player equals fresh searches after the
// planning of every clan of a month.
TEST(AiGame, RouteMemoMatchesFreshSearches)
{
    MakeWarWorld();
    CStrategyAI ai;
    int stale = 0;
    long long searches = 0;
    for (int c = 0; c < g_activeDaimyouCount; ++c) {
        if (g_daimyou[c].toushu == TOUSHU_EXTINCT)
            continue;
        ai.RunDaimyou(c);
        stale += ai.CountStaleRouteCosts();
        searches = ai.m_searches;
    }
    ai.ExecuteMoves();
    EXPECT_GT(searches, 0);
    EXPECT_EQ(stale, 0);
    ClearWorld();
}
