// Two years of a generated world in which the computer plays every clan: the
// clans arm, develop, trade, build ships, march and take castles.
#include "AiUnit.h"
#include "ArmamentAI.h"
#include "ClanIndexScope.h"
#include "DomesticAI.h"
#include "GameFlow.h"
#include "GameUiRecorder.h"
#include "GeneralPlacement.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "ShellGlobals.h"
#include "StrategyAI.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

namespace {

// The computer's steps of one month over every clan, as the benchmark runs
// them, each run of clan steps with or without every clan's index.
struct Players {
    CArmamentAI armament;
    CDomesticAI domestic;
    CStrategyAI strategy;
    CMilitaryPhase sortie;
};

std::vector<std::uint64_t> RunSteps(Players& p, bool indexed)
{
    std::vector<std::uint64_t> sums;
    CArmamentAI& armament = p.armament;
    CDomesticAI& domestic = p.domestic;
    CStrategyAI& strategy = p.strategy;
    CMilitaryPhase& sortie = p.sortie;
    auto run = [&](auto step) {
        std::optional<CClanIndexSteps> index;
        if (indexed)
            index.emplace();
        for (int c = 0; c < g_activeDaimyouCount; ++c)
            if (g_daimyou[c].toushu != TOUSHU_EXTINCT)
                step(c);
        sums.push_back(WorldChecksum());
    };
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    run([&](int c) { armament.RunDaimyou(c); });
    // The last unit's forecast of each clan too: the accounts it comes from
    // are shared by the run.
    run([&](int c) {
        domestic.RunDaimyou(c);
        for (int v : domestic.m_forecast)
            sums.push_back(static_cast<std::uint64_t>(v));
    });
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i].strategyMark = 0;
        g_shiro[i].arrivalCount = 0;
    }
    g_gunsenTable.ClearDestinations();
    run([&](int c) { strategy.RunDaimyou(c); });
    strategy.ExecuteMoves();
    for (int b = 0; b < g_bushouCount; ++b)
        g_bushou[b].flags = static_cast<WORD>(g_bushou[b].flags & ~BUSHOU_FLAG_ORDERED);
    g_gunsenTable.ClearDestinations();
    run([&](int c) { sortie.RunDaimyou(c); });
    return sums;
}

// Three months; between them castles and generals change hands and a clan
// becomes a vassal, as battles and diplomacy would do.
std::vector<std::uint64_t> RunMonthsOfSteps(bool indexed)
{
    MakeWarWorld();
    MsSrand(7);
    std::vector<std::uint64_t> sums;
    // The players live across the months, as the game flow's do.
    Players players;
    for (int m = 0; m < 3; ++m) {
        const std::vector<std::uint64_t> month = RunSteps(players, indexed);
        sums.insert(sums.end(), month.begin(), month.end());
        for (int i = 3 * m; i < 3 * m + 3; ++i)
            g_shiro[i].daimyou = static_cast<short>((g_shiro[i].daimyou + 1) % 8);
        for (int b = 10 * m; b < 10 * m + 10; ++b)
            g_bushou[b].daimyou = static_cast<short>((g_bushou[b].daimyou + 3) % 8);
        g_daimyou[2 + m].type = DAIMYOU_SHINJUU;
        g_daimyou[2 + m].shuka = 1;
        // Two generals lay siege to a castle of another clan.
        for (int b = 40 + 20 * m; b < 42 + 20 * m; ++b) {
            CBushou& r = g_bushou[b];
            for (int c = (7 * m + 11) % g_shiroCount; c < g_shiroCount; ++c)
                if (r.daimyou >= 0 && g_shiro[c].daimyou != r.daimyou) {
                    r.shiro = static_cast<short>(c);
                    r.flags = static_cast<WORD>(r.flags | BUSHOU_FLAG_BESIEGING);
                    r.ashigaruhei = static_cast<short>(r.ashigaruhei + 50);
                    break;
                }
        }
        ValidateBushouLocations();
        int besieged = 0;
        for (int c = 0; c < g_shiroCount; ++c)
            besieged += g_shiro[c].houiDaimyou >= 0;
        EXPECT_GT(besieged, 0);
    }
    ClearWorld();
    return sums;
}

}  // namespace

// Runs of clan steps over every clan's index give the world the plain
// whole-table computation gives, phase by phase.
TEST(AiGame, ClanIndexLeavesEveryStepUnchanged)
{
    const std::vector<std::uint64_t> plain = RunMonthsOfSteps(false);
    const std::vector<std::uint64_t> indexed = RunMonthsOfSteps(true);
    EXPECT_EQ(indexed, plain);
}

namespace {

// Larger worlds, where the side's lists, the memo's reached castles and its
// trimming matter.
void MakeLargerWorld(unsigned seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 60;
    setup.shiro = 600;
    setup.bushou = 2400;
    setup.kuni = 30;
    setup.gundan = 30;
    setup.gunsen = 500;
    GenerateWorld(setup);
}

std::uint64_t LargerWorldMonths(unsigned seed, int memoCap, int* peakFilled)
{
    MakeLargerWorld(seed);
    MsSrand(seed);
    Players players;
    players.strategy.m_memoCap = memoCap;
    std::vector<std::uint64_t> sums;
    for (int m = 0; m < 2; ++m) {
        const std::vector<std::uint64_t> month = RunSteps(players, true);
        sums.insert(sums.end(), month.begin(), month.end());
    }
    sums.push_back(static_cast<std::uint64_t>(MsRand()));
    *peakFilled = players.strategy.m_peakFilled;
    ClearWorld();
    std::uint64_t all = 1469598103934665603ULL;
    for (std::uint64_t v : sums)
        all = (all ^ v) * 1099511628211ULL;
    return all;
}

}  // namespace

// Two months of every clan's steps on larger worlds give the world the
// whole-table scans and searches gave (pinned), and so does a route memo
// emptied whenever it holds more than two arrays.
TEST(AiGame, LargerWorldMonthsKeepTheirChecksums)
{
    const std::uint64_t pinned[] = {0x4bb51ab568aa065bULL, 0x7e1ee3a07a36aab2ULL};
    for (unsigned seed = 1; seed <= 2; ++seed) {
        int peak = 0, cappedPeak = 0;
        const std::uint64_t sum = LargerWorldMonths(seed, ROUTE_MEMO_CAP, &peak);
        EXPECT_EQ(sum, pinned[seed - 1]) << std::hex << sum;
        EXPECT_EQ(LargerWorldMonths(seed, 2, &cappedPeak), sum);
        EXPECT_LT(cappedPeak, peak);
    }
}

// A clan unit's spare-ship counts, kept while its ships sail (each sailing
// castle's count taken anew), equal fresh counts after the unit's planning.
TEST(AiGame, KeptSpareCountsMatchFreshCounts)
{
    MakeLargerWorld(3);
    CStrategyAI ai;
    int stale = 0;
    for (int c = 0; c < g_activeDaimyouCount; ++c) {
        if (g_daimyou[c].toushu == TOUSHU_EXTINCT)
            continue;
        ai.RunGundan(c, -1);
        stale += ai.CountStaleSpareCounts();
    }
    EXPECT_GT(ai.m_spareCountsRetaken, 0);
    EXPECT_EQ(stale, 0);
    ClearWorld();
}

// The strategy player's source castles, from the run's list of castles under
// siege and the side's castles, are those of the plain scan.
TEST(AiGame, SourceCastlesOverTheClanIndexMatchThePlainScan)
{
    MakeWarWorld();
    g_daimyou[3].type = DAIMYOU_SHINJUU;
    g_daimyou[3].shuka = 1;
    // Generals of every clan besiege a castle of the next clan.
    for (int c = 0; c < 8; ++c) {
        int target = -1;
        for (int i = 0; i < g_shiroCount && target < 0; ++i)
            if (g_shiro[i].daimyou == (c + 1) % 8)
                target = i;
        for (int b = 0, n = 0; b < g_bushouCount && n < 2 && target >= 0; ++b)
            if (g_bushou[b].daimyou == c) {
                g_bushou[b].shiro = static_cast<short>(target);
                g_bushou[b].flags = static_cast<WORD>(g_bushou[b].flags | BUSHOU_FLAG_BESIEGING);
                ++n;
            }
    }
    ValidateBushouLocations();
    CStrategyAI plainAi, indexedAi;
    std::vector<std::vector<int>> plain;
    int besiegedSources = 0;
    for (int c = 0; c < 8; ++c) {
        plainAi.SetUnit(c, -1);
        plain.push_back(plainAi.SourceShiro());
        for (int i : plain.back())
            besiegedSources += g_shiro[i].daimyou != c;
    }
    CClanIndexSteps steps;
    for (int c = 0; c < 8; ++c) {
        CClanShiroScope scope(c);
        indexedAi.SetUnit(c, -1);
        EXPECT_EQ(indexedAi.SourceShiro(), plain[static_cast<size_t>(c)]) << "clan " << c;
    }
    EXPECT_GT(besiegedSources, 0);
    ClearWorld();
}
