// The siege engine and the siege estimates on small hand-built castles.
#include "world_fixture.h"

#include "Random.h"
#include "ScenarioTables.h"
#include "SiegeBattle.h"
#include "WordAssign.h"

#include <cstdio>
#include <string>

namespace {

// Each test starts from the same small scene: castle, held by clan 0 with 1000 food, is besieged
// by clan 1, whose own castle, base, is its neighbour by a narrow road. Tests add generals with
// Defender and Besieger, adjust the global tables, then call Start, or go straight to the static
// steps and the estimates. Since the engine works on those global tables, what one call changes is
// the starting point of the next.
class SiegeTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        ResetWordAssign();
        // One unit is one soldier here, so counts enter the sums unscaled; WhatATurnEats sets 10
        // to bring the factor in.
        g_heiUnit = 1;
        for (int i = 0; i < 2; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
        }
        castle = AddShiro({0});
        base = AddShiro({1});
        g_shiro[castle].level = 3;
        g_shiroInit[castle].maxLevel = 5;
        g_shiro[castle].houiDaimyou = 1;
        g_shiro[castle].hyourou = 1000;
        Join(castle, base, ROUTE_NARROW);
        // Losses and stratagems draw from this generator, so the fixed seed makes each test
        // repeatable.
        MsSrand(1);
    }
    void TearDown() override
    {
        ResetScenarioSettings();
        WorldTest::TearDown();
    }
    int Defender(int ashigaru, int teppou = 0, int chibou = 0)
    {
        const int b = AddBushou({0, -1, castle, 0, ashigaru, teppou});
        g_bushou[b].chibou = static_cast<BYTE>(chibou);
        // The name carries the record's index, so the log texts in Stratagems depend on the
        // defender being added first (守0) and the besieger second (攻1).
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "守%d", b);
        return b;
    }
    int Besieger(int ashigaru, int chibou = 0)
    {
        const int b = AddBushou({1, -1, castle, 0, ashigaru, 0, BUSHOU_FLAG_BESIEGING});
        g_bushou[b].chibou = static_cast<BYTE>(chibou);
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "攻%d", b);
        return b;
    }
    // Call this after the castle and its blockade are set up, because Init fixes which state of
    // the castle the approach is taken from.
    void Start(CSiegeBattle& siege)
    {
        siege.m_shiro = castle;
        siege.m_attacker = 1;
        siege.Init();
    }

    int castle = -1, base = -1;
};

TEST_F(SiegeTest, ApproachAndAssaultsPerMonth)
{
    Besieger(100);
    CSiegeBattle siege;
    Start(siege);
    siege.FindApproach();
    EXPECT_EQ(ROUTE_NARROW, siege.m_approachKind);
    EXPECT_EQ(base, siege.m_approachShiro);
    EXPECT_EQ(3, siege.GetAssaultsPerMonth());
    // Overwriting the stored kind shows that the number of assaults follows m_approachKind: 3 for
    // the narrow road, 2 for this value.
    siege.m_approachKind = 0x7FFF;
    EXPECT_EQ(2, siege.GetAssaultsPerMonth());
}

// The approach is found when first asked for, from the castle as it stood
// at Init: a blockade by the besiegers lifted or laid in between (by a sea
// fight before the assaults) does not change it. The estimates take the
// castle as it stands.
TEST_F(SiegeTest, TheApproachIsTheOneOfInit)
{
    Besieger(100);
    const int harbour = AddShiro({1});
    Join(castle, harbour, ROUTE_SEA);
    // Clan 1 is the besieger and -1 means no blockade. In the first row the sea route found at
    // Init keeps 5 assaults, while the estimate already sees the blockade lifted and gives 3.
    const struct {
        short blockadeAtInit, blockadeAsked;
        int kind, from, assaults, estimate;
    } cases[] = {
        {1, -1, ROUTE_SEA, harbour, 5, 3},
        {-1, 1, ROUTE_NARROW, base, 3, 5},
        {0, 0, ROUTE_NARROW, base, 3, 3},  // blockaded by another clan
    };
    for (const auto& c : cases) {
        g_shiro[castle].fuusaDaimyou = c.blockadeAtInit;
        CSiegeBattle siege;
        Start(siege);
        // This has to come between Init and the first question about the approach, or the case
        // would not tell the two moments apart.
        g_shiro[castle].fuusaDaimyou = c.blockadeAsked;
        EXPECT_EQ(c.assaults, siege.GetAssaultsPerMonth());
        EXPECT_EQ(c.kind, siege.m_approachKind);
        EXPECT_EQ(c.from, siege.m_approachShiro);
        EXPECT_EQ(c.estimate, EstimateAssaultsPerMonth(false, 1, castle));
    }
    g_shiro[castle].fuusaDaimyou = -1;
}

TEST_F(SiegeTest, WhatATurnEats)
{
    Defender(100);
    g_shiro[castle].shubihei = 6;
    Besieger(100);
    g_heiUnit = 10;
    CSiegeBattle siege;
    Start(siege);
    EXPECT_EQ(0, siege.PlayTurn(0));
    // The 106 are the 100 defenders and the garrison of 6; the besieger's 100 do not eat from the
    // castle's stock.
    EXPECT_EQ(1000 - 212, g_shiro[castle].hyourou);  // RoundAway(106 x 10 / 5)

    g_shiroInit[castle].flags = SHIRO_FLAG_WATER_ROUTE;  // an unblockaded port eats nothing
    EXPECT_EQ(0, siege.PlayTurn(0));
    EXPECT_EQ(788, g_shiro[castle].hyourou);
    EXPECT_TRUE(siege.ChooseAssault());  // starving it is useless

    // With the besiegers' own blockade the port eats again: 212 is wanted, only 100 is there, so
    // the stock stops at 0 and the turn returns 2.
    g_shiro[castle].fuusaDaimyou = 1;
    g_shiro[castle].hyourou = 100;
    EXPECT_EQ(2, siege.PlayTurn(0));
    EXPECT_EQ(0, g_shiro[castle].hyourou);

    g_shiroInit[castle].maxLevel = 0;  // cannot be held: falls before eating
    g_shiro[castle].hyourou = 100;
    EXPECT_EQ(1, siege.PlayTurn(0));
    EXPECT_EQ(100, g_shiro[castle].hyourou);
}

TEST_F(SiegeTest, AnEvenAssaultStillGainsOnePoint)
{
    const int d = Defender(100);
    const int a = Besieger(100);
    // The assault works through pointers into g_bushou, so losses show in the records themselves.
    CBushou* attackers[1] = {&g_bushou[a]};
    CBushou* defenders[1] = {&g_bushou[d]};
    int garrison = 0, progress = 10;
    CSiegeBattle::Assault(1, attackers, 1, defenders, garrison, progress);
    EXPECT_EQ(11, progress);
    EXPECT_LE(g_bushou[d].ashigaruhei, 100);
    // Losses are drawn at random, so the test gives a range: at most 8 of the 100 may fall.
    EXPECT_GE(g_bushou[d].ashigaruhei, 92);

    // Without guns or without progress the month end changes nothing.
    int none = 0;
    EXPECT_FALSE(CSiegeBattle::GunCounterattack(1, attackers, 1, defenders, progress));
    g_bushou[d].teppou = 50;
    EXPECT_FALSE(CSiegeBattle::GunCounterattack(1, attackers, 1, defenders, none));
    // Now both conditions hold, guns and progress above 0, and the counterattack throws all 11
    // points back.
    EXPECT_TRUE(CSiegeBattle::GunCounterattack(1, attackers, 1, defenders, progress));
    EXPECT_EQ(0, progress);
}

TEST_F(SiegeTest, Stratagems)
{
    const int d = Defender(100, 0, 3);
    const int a = Besieger(100, 3);
    g_bushou[a].chargeA = 90;
    g_shiroHyourouMax = 100000;
    CString log = "前";
    CSiegeBattle siege;
    Start(siege);
    siege.m_log = &log;
    bool happened = true;

    g_keiryaku = 0;
    EXPECT_EQ(0, siege.TryStratagems(0, true, &happened, 1));
    EXPECT_FALSE(happened);
    g_keiryaku = 1;
    EXPECT_EQ(0, siege.TryStratagems(0, true, &happened, 1));
    EXPECT_FALSE(happened);  // equal intellect: nobody schemes

    // One point more than the defender's 3 is enough for the besieger to scheme. Success takes 80
    // from his chargeA (90 to 10) and, as the stock is gone, returns 2 like a turn that starves
    // the castle.
    g_bushou[a].chibou = 4;
    EXPECT_EQ(2, siege.TryStratagems(0, true, &happened, 2));  // the granary burns empty
    EXPECT_TRUE(happened);
    EXPECT_EQ(0, g_shiro[castle].hyourou);
    EXPECT_EQ(10, g_bushou[a].chargeA);
    EXPECT_GE(g_bushou[a].waitA, 1);
    // The entry goes on a new line after the text already in the log, and its turn number is the
    // last argument of the call.
    EXPECT_EQ(std::string("前\nターン2【攻略軍の兵糧倉焼き討ち】家1 の 攻1 の手勢が城内に潜入し、兵糧倉の焼き討ちに成功しました"),
              std::string(log));

    // The defenders' decoy, for a castle without an owner.
    g_shiro[castle].daimyou = -1;
    g_bushou[d].chargeA = 80;
    g_bushou[d].chibou = 5;
    log = "";
    EXPECT_EQ(0, siege.TryStratagems(1, true, &happened, 3));
    EXPECT_TRUE(happened);
    // なし stands in place of the clan's name because the castle's daimyou is -1.
    EXPECT_EQ(std::string("ターン3【守備軍の囮部隊による計略】なし の 守0 の囮部隊の誘いにより、家1 の兵の一部が突出して損害を受けました"),
              std::string(log));
    EXPECT_LE(g_bushou[a].ashigaruhei, 100);
}

TEST_F(SiegeTest, Estimates)
{
    Defender(100);
    g_shiro[castle].hyourou = 450;
    // houiDaimyou is already 1, but no besieging general has been added yet; only the 10 passed in
    // the next call makes it a siege.
    EXPECT_EQ(SIEGE_NOT_BESIEGED, EstimateStarvationMonths(castle, -1, -1));
    EXPECT_EQ(5, EstimateStarvationMonths(castle, 10, -1));  // RoundAway(4.5)
    EXPECT_EQ(SIEGE_NO_FOOD_NEEDED, EstimateStarvationMonths(castle, 10, 0));

    const int a = Besieger(1);
    g_bushou[a].ashigaruhei = 1;
    const int attackers[1] = {a};
    // Weak besiegers of a castle of scale 0.
    g_shiro[castle].level = 0;
    // The count of 1 limits the castle's list to its first entry, the defender.
    EXPECT_EQ(SIEGE_IMPOSSIBLE, SimulateSiegeMonths(false, 1, castle, 1, attackers, 1, g_shiro[castle].bushouList));
    // Strong defenders with guns push every month's progress back.
    g_shiro[castle].level = 3;
    g_bushou[g_shiro[castle].bushouList[0]].teppou = 100;
    EXPECT_EQ(SIEGE_NO_PROGRESS, SimulateSiegeMonths(false, 1, castle, 1, attackers, 1, g_shiro[castle].bushouList));
    EXPECT_EQ(3, g_shiro[castle].level);  // the world is not changed
    EXPECT_EQ(1, g_bushou[a].ashigaruhei);

    bool byAssault = true;
    // The guns leave assaults without progress, so the answer is the 5 months of starvation from
    // above, and byAssault, set to true beforehand, must be cleared.
    EXPECT_EQ(5, EstimateSiegeMonths(-1, castle, -1, nullptr, -1, nullptr, 0, &byAssault));
    EXPECT_FALSE(byAssault);
    g_shiroInit[castle].flags = SHIRO_FLAG_WATER_ROUTE;
    EXPECT_EQ(SIEGE_NO_PROGRESS, EstimateSiegeMonths(-1, castle, -1, nullptr, -1, nullptr, 2, &byAssault));
    EXPECT_TRUE(byAssault);  // an open port is taken by assault or not at all
}

TEST_F(SiegeTest, AStrongArmyTakesTheCastleInTheFirstMonth)
{
    Defender(10);
    const int a = Besieger(30000);
    const int attackers[1] = {a};
    // The estimate leaves the records as they are, so the engine below plays the same siege from
    // the same start.
    EXPECT_EQ(1, SimulateSiegeMonths(false, 1, castle, 1, attackers, 1, g_shiro[castle].bushouList));
    CSiegeBattle siege;
    Start(siege);
    EXPECT_EQ(1, siege.PlayTurn(1));
    // One assault is enough, although the narrow road would allow 3 in the month.
    EXPECT_EQ(1, siege.m_assaultsUsed);
}

}  // namespace
