// The month's battle steps as they run against their plain forms, on
// generated worlds in their second month of war (the first leaves sieges
// behind): the first steps walking only the marching generals (the sea steps
// only those at sea, the arrivals only those that may move) against the same
// steps walking the whole general table, and the clean-up with its passes
// folded together against the passes one after the other.
#include "BushouLifecycle.h"
#include "ClanTops.h"
#include "GameUiRecorder.h"
#include "GeneralPlacement.h"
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
    std::string report, fates;
    std::vector<BYTE> navalFightDone;
    int nextDraw = 0;
    int besiegersBefore = 0;
    int stranded = 0;
};

// The world's and the phase's results once the steps are done (the next
// draw taken).
void TakeResults(const CMilitaryPhase& phase, StepsResult& r)
{
    r.checksum = WorldChecksum();
    r.report = static_cast<LPCSTR>(phase.reportText);
    r.fates = static_cast<LPCSTR>(phase.fateText);
    r.nextDraw = MsRand();
}

void ExpectSameResults(const StepsResult& a, const StepsResult& b, unsigned int seed)
{
    EXPECT_EQ(a.checksum, b.checksum) << seed;
    EXPECT_EQ(a.report, b.report) << seed;
    EXPECT_EQ(a.fates, b.fates) << seed;
    EXPECT_EQ(a.navalFightDone, b.navalFightDone) << seed;
    EXPECT_EQ(a.nextDraw, b.nextDraw) << seed;
}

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

// Leaves every ninth general without orders at a neighbouring castle of
// another side (friendly or not) instead of his own; the number left.
int StrandAbroad()
{
    int stranded = 0;
    for (int g = 0; g < g_bushouCount; g += 9) {
        CBushou& b = g_bushou[g];
        const int home = b.shiro;
        if (b.daimyou < 0 || home < 0 || b.sortieTarget != -1 || (b.flags & BUSHOU_FLAG_BESIEGING))
            continue;
        const SHIRO_INIT& init = g_shiroInit[home];
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            CShiro& other = g_shiro[init.route[r]];
            if (other.daimyou < 0 || GetTopDaimyou(other.daimyou) == GetTopDaimyou(b.daimyou) ||
                other.bushouCount >= SHIRO_BUSHOU_MAX || !g_shiro[home].RemoveBushou(g))
                continue;
            other.bushouList[other.bushouCount++] = g;
            b.shiro = static_cast<short>(init.route[r]);
            b.originShiro = static_cast<short>(home);
            ++stranded;
            break;
        }
    }
    return stranded;
}

// A world with a month of war behind it and the next month's orders given;
// the number of generals left abroad.
int SecondMonth(unsigned int seed)
{
    GenerateWorld(WarWorld(seed));
    g_autoRunning = 1;
    MsSrand(seed);
    GiveWorldSortieOrders(7, 5);
    CMilitaryPhase().ResolveBattles();
    // The month end takes the withdrawal marks away before new orders.
    for (int g = 0; g < g_bushouCount; ++g)
        g_bushou[g].flags &= static_cast<WORD>(~BUSHOU_FLAG_WITHDREW);
    GiveWorldSortieOrders(4, 3);
    SendWorldArmiesBack(3);
    return StrandAbroad();
}

StepsResult RunSteps(unsigned int seed, bool walkMarching)
{
    StepsResult r;
    r.stranded = SecondMonth(seed);
    for (int g = 0; g < g_bushouCount; ++g)
        r.besiegersBefore += (g_bushou[g].flags & BUSHOU_FLAG_BESIEGING) ? 1 : 0;
    CMilitaryPhase phase;
    CGunsenIndexScope shipsByCastle;
    r.navalFightDone.assign(static_cast<size_t>(g_shiroCount), 0);
    std::vector<int> settling, atSea;
    const std::vector<int> marching = CMilitaryPhase::ListMarchingGenerals(&settling, &atSea);
    const std::vector<int>* walk = walkMarching ? &marching : nullptr;
    phase.FightCrossingFleets(r.navalFightDone.data(), walkMarching ? &atSea : nullptr);
    phase.FightConvergingFleets(walkMarching ? &atSea : nullptr);
    phase.FightRoadBattles(walk);
    phase.ApplyWarDamage(walk);
    phase.FightConvergingArmies(walk);
    phase.SettleArrivals(walkMarching ? &settling : nullptr);
    TakeResults(phase, r);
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
        EXPECT_GT(whole.stranded, 0) << seed;
        EXPECT_NE(std::string::npos, whole.report.find("野戦")) << seed;
        EXPECT_NE(std::string::npos, whole.report.find("海戦")) << seed;
        EXPECT_NE(std::string::npos, whole.report.find("間で")) << seed;  // on the roads
        ExpectSameResults(whole, listed, seed);
    }
}

namespace {

struct CleanUpResult {
    std::uint64_t checksum = 0;
    std::vector<std::string> notices;
    int fought = 0;
    int assaulted = 0;
};

// The clean-up's passes one after the other, as it was first written.
void PlainCleanUp()
{
    std::vector<char> fought(static_cast<size_t>(g_bushouCount), 0);
    for (int g = 0; g < g_bushouCount; ++g) {
        if (!(g_bushou[g].flags & BUSHOU_FLAG_BATTLE))
            continue;
        g_bushou[g].flags &= static_cast<WORD>(~BUSHOU_FLAG_BATTLE);
        fought[static_cast<size_t>(g)] = 1;
    }
    MoveMarkedBushouToTableEnd(fought);
    ValidateBushouLocations();
    g_gunsenTable.CheckAndCompact();
    for (int c = 0; c < g_shiroCount; ++c) {
        if (g_shiro[c].houiBushouCount == 0)
            g_shiro[c].siegeProgress = 0;
    }
}

CleanUpResult RunCleanUp(unsigned int seed, bool plain)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    SecondMonth(seed);
    CMilitaryPhase phase;
    CleanUpResult r;
    {
        CGunsenIndexScope shipsByCastle;
        std::vector<BYTE> done(static_cast<size_t>(g_shiroCount), 0);
        phase.FightCrossingFleets(done.data());
        phase.FightConvergingFleets();
        phase.FightRoadBattles();
        phase.ApplyWarDamage();
        phase.FightConvergingArmies();
        phase.SettleArrivals();
        phase.PlaySieges(done.data());
        phase.SettleClans();
        // Some lords among the fought and the others, some castles no longer
        // besieged with their assault begun.
        for (int c = 0; c < g_shiroCount; c += 3)
            g_shiro[c].shireikan = static_cast<short>((c * 7) % g_bushouCount);
        for (int c = 0; c < g_shiroCount; c += 5)
            g_shiro[c].siegeProgress = static_cast<short>(1 + c % 9);
        for (int g = 0; g < g_bushouCount; ++g)
            r.fought += (g_bushou[g].flags & BUSHOU_FLAG_BATTLE) ? 1 : 0;
        ui.Reset();
        if (plain)
            PlainCleanUp();
        else
            phase.CleanUp();
    }
    for (int c = 0; c < g_shiroCount; ++c)
        r.assaulted += g_shiro[c].siegeProgress != 0 ? 1 : 0;
    r.checksum = WorldChecksum();
    for (const CGameUiRecorder::Entry& e : ui.Entries())
        r.notices.push_back(std::to_string(static_cast<int>(e.kind)) + e.text);
    return r;
}

}  // namespace

TEST(MonthWalks, CleanUpGivesThePassesOneAfterTheOthersResults)
{
    for (unsigned int seed : {3u, 11u}) {
        const CleanUpResult plain = RunCleanUp(seed, true);
        const CleanUpResult folded = RunCleanUp(seed, false);
        EXPECT_GT(plain.fought, 0) << seed;
        EXPECT_GT(plain.assaulted, 0) << seed;
        EXPECT_EQ(plain.checksum, folded.checksum) << seed;
        EXPECT_EQ(plain.notices, folded.notices) << seed;
    }
}

namespace {

StepsResult RunMonth(unsigned int seed, bool tablesServe)
{
    SecondMonth(seed);
    CClanTops::SetTablesServe(tablesServe);
    CMilitaryPhase phase;
    phase.ResolveBattles();
    CClanTops::SetTablesServe(true);
    StepsResult r;
    TakeResults(phase, r);
    return r;
}

}  // namespace

// The month's first steps ask the top clans from a table made at the start:
// the same month as with every answer looked up (every sixth generated clan
// is a vassal, whose generals fight under their master).
TEST(MonthWalks, TopClansTableGivesTheLookupsResults)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    for (unsigned int seed : {3u, 11u, 29u}) {
        const StepsResult looked = RunMonth(seed, false);
        const StepsResult tabled = RunMonth(seed, true);
        EXPECT_NE(std::string::npos, looked.report.find("野戦")) << seed;
        ExpectSameResults(looked, tabled, seed);
    }
}
