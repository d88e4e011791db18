// The naval battle engine and its runner on small hand-built fleets, and one
// pinned battle.
#include "world_fixture.h"

#include "FieldBattle.h"
#include "MilitaryPhase.h"
#include "NavalBattle.h"
#include "Random.h"
#include "ScenarioTables.h"

#include <cstdio>
#include <string>

namespace {

// Builds two clans with one castle each, so clan i, castle[i] and battle side i all go together,
// and plays small fleets against each other. Some tests go through phase.RunNavalBattle, which
// takes whole unit lists; the others fill a CNavalBattle through Start and call single steps on
// it. Results share one code: -1 goes on, 0 has no winner, 1 is a win for side 0 and 2 a win for
// side 1. Soldiers live in the global tables, so losses are read back from g_bushou and g_shiro.
class NavalBattleTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            castle[i] = AddShiro({i, -1, i});
            std::snprintf(g_shiroInit[castle[i]].name, sizeof g_shiroInit[castle[i]].name, "城%d", i);
        }
        // A fixed seed makes each test's draws repeatable; the first draw after it is 41, which a
        // test below relies on.
        MsSrand(1);
    }

    // Guns are half the foot soldiers, rounded down: 1091 foot give 545. The name carries the
    // table index, so the second general added is 将1.
    int General(int daimyou, int kiba, int ashigaru, int suigun = 5)
    {
        const int b = AddBushou({daimyou, -1, castle[daimyou], kiba, ashigaru, ashigaru / 2});
        g_bushou[b].suigunTousotsu = static_cast<BYTE>(suigun);
        g_bushou[b].buyuu = 5;
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
    // The sides, ships and units must be in place before Init, which picks the commanders from
    // them. Tests that need another position or morale set it after this call.
    void Start(CNavalBattle& n, std::initializer_list<int> a, std::initializer_list<int> b, int shipsA = 10,
               int shipsB = 10, int attack = 0)
    {
        n.m_attackSide = attack;
        n.m_ships[0] = shipsA;
        n.m_ships[1] = shipsB;
        n.m_shiro[0] = castle[0];
        for (int x : a)
            n.m_units[0][n.m_unitCount[0]++] = x;
        for (int x : b)
            n.m_units[1][n.m_unitCount[1]++] = x;
        n.Init();
    }

    int castle[2] = {};
    CMilitaryPhase phase;
};

TEST_F(NavalBattleTest, ASideWithoutShipsOrUnitsLosesBeforeAnyTurn)
{
    const int a = General(0, 100, 100);
    const int b = General(1, 100, 100);
    const int listA[1] = {a}, listB[1] = {b};
    // The lists always hold a general; the counts and ships decide. In turn side 1 has no units,
    // side 1 has no ships, and side 0 has no ships.
    EXPECT_EQ(1, phase.RunNavalBattle(castle[0], -1, 0, 5, 1, listA, 1, 5, 0, listB, 1, false));
    EXPECT_EQ(1, phase.RunNavalBattle(castle[0], -1, 0, 5, 1, listA, 1, 0, 1, listB, 1, false));
    EXPECT_EQ(2, phase.RunNavalBattle(castle[0], -1, 0, 0, 1, listA, 1, 5, 1, listB, 1, false));
    EXPECT_EQ(100, g_bushou[a].ashigaruhei);
    EXPECT_EQ(100, g_bushou[b].ashigaruhei);
    EXPECT_EQ(41, MsRand());  // no draw was made
}

TEST_F(NavalBattleTest, CommanderIsTheLastBestGeneralAndAGarrisonOnlyAlone)
{
    const int a0 = General(0, 10, 10, 7);
    const int a1 = General(0, 10, 10, 7);
    const int garrison = BATTLE_GARRISON_BIT | castle[1];
    CNavalBattle n;
    Start(n, {a0, garrison, a1}, {garrison});
    // Both generals command 7, so the later one wins and trades places with the first: {a0,
    // garrison, a1} becomes {a1, garrison, a0}.
    EXPECT_EQ(a1, n.m_units[0][0]);
    EXPECT_EQ(a0, n.m_units[0][2]);
    EXPECT_EQ(7, n.m_bestCommand[0]);
    EXPECT_STREQ("将1", n.m_commanderName[0]);
    EXPECT_STREQ("城1守備兵", n.m_commanderName[1]);
    EXPECT_EQ(0, n.m_bestCommand[1]);
}

TEST_F(NavalBattleTest, TurnRules)
{
    const int a = General(0, 100, 100);
    const int b = General(1, 100, 100);
    {
        CNavalBattle n;
        Start(n, {a}, {b});
        // Retreat is settled before movement: both sides leaving gives no winner, one leaving
        // gives the other the win.
        int both[2] = {NAVAL_RETREAT, NAVAL_RETREAT};
        EXPECT_EQ(0, n.PlayTurn(both));
        int one[2] = {NAVAL_RETREAT, NAVAL_ADVANCE};
        EXPECT_EQ(2, n.PlayTurn(one));
        EXPECT_EQ(7, n.m_position[1]);  // nothing moved
    }
    {
        CNavalBattle n;
        Start(n, {a}, {b});
        n.m_position[0] = 3;
        n.m_position[1] = 5;
        int advance[2] = {NAVAL_ADVANCE, NAVAL_ADVANCE};
        n.m_morale[0] = 995;
        n.m_morale[1] = 100;
        EXPECT_EQ(-1, n.PlayTurn(advance));
        EXPECT_EQ(4, n.m_position[0]);  // side 0 below 4: only it moves
        EXPECT_EQ(5, n.m_position[1]);
        EXPECT_EQ(1000, n.m_morale[0]);  // no attack: recovery, capped
        // Recovery adds 7 to 17 here, so 100 ends between 107 and 117, while 995 stops at the cap
        // of 1000.
        EXPECT_GE(n.m_morale[1], 107);
        EXPECT_LE(n.m_morale[1], 117);
    }
    {
        CNavalBattle n;
        Start(n, {a}, {b});
        // Emptied only after Start, so the battle begins with troops on both sides and the turn
        // itself has to notice the loss.
        g_bushou[b].kibahei = g_bushou[b].ashigaruhei = 0;
        int wait[2] = {NAVAL_WAIT, NAVAL_WAIT};
        EXPECT_EQ(1, n.PlayTurn(wait));  // no troops left: beaten with its morale
        g_bushou[a].kibahei = g_bushou[a].ashigaruhei = 0;
        EXPECT_EQ(0, n.PlayTurn(wait));
    }
}

TEST_F(NavalBattleTest, RainAndDistanceChoices)
{
    const int a = General(0, 100, 100);
    const int b = General(1, 100, 100);
    CNavalBattle n;
    // The weather has to be set before Start, as m_rain is settled by then.
    g_weather[0] = 2;
    Start(n, {a}, {b}, 10, 10, 1);
    ASSERT_TRUE(n.m_rain);
    n.SimulateExchange();
    EXPECT_EQ(NAVAL_ADVANCE, n.DecideAction(0));
    EXPECT_EQ(NAVAL_WAIT, n.DecideAction(1));
    n.m_position[0] = 6;
    // Simulated again because the distance has shrunk from the opening one to 7 - 6 = 1, where
    // side 1 boards instead of waiting.
    n.SimulateExchange();
    EXPECT_EQ(NAVAL_BOARD, n.DecideAction(1));
}

TEST_F(NavalBattleTest, FireAtDistanceOneCostsOnlyTheRandomTerm)
{
    const int a = General(0, 0, 1000);
    const int b0 = General(1, 0, 1000);
    const int b1 = General(1, 500, 500);
    CNavalBattle n;
    Start(n, {a}, {b0, b1}, 200, 1);
    n.m_position[0] = 6;
    n.FireHourokuhiya(1, false);
    EXPECT_EQ(1000, n.m_morale[1]);
    // The random term takes at most one man from each arm: b0 has only foot and may lose 1, b1 has
    // horse and foot and may lose 2.
    EXPECT_GE(g_bushou[b0].ashigaruhei, 999);
    EXPECT_GE(g_bushou[b1].kibahei + g_bushou[b1].ashigaruhei, 998);
}

TEST_F(NavalBattleTest, DefeatLossesDependOnTheLosersMorale)
{
    const int a = General(0, 100, 100);
    const int b = General(1, 100, 200);
    CNavalBattle n;
    Start(n, {a}, {b, BATTLE_GARRISON_BIT | castle[1]});
    g_shiro[castle[1]].shubihei = 50;
    n.m_morale[1] = 0;
    n.ApplyDefeatLosses(1);
    // Morale 0 costs 30 percent: 100 horse become 70, 200 foot 140 and the garrison's 50 men 35.
    // Guns stay at 100. The argument is the result code, so 1 strikes side 1 and 2 strikes side 0,
    // whose untouched morale costs only 5 percent.
    EXPECT_EQ(70, g_bushou[b].kibahei);
    EXPECT_EQ(140, g_bushou[b].ashigaruhei);
    EXPECT_EQ(100, g_bushou[b].teppou);
    EXPECT_EQ(35, g_shiro[castle[1]].shubihei);
    n.ApplyDefeatLosses(2);
    EXPECT_EQ(95, g_bushou[a].kibahei);
}

TEST_F(NavalBattleTest, PinnedBattle)
{
    g_heiUnit = 10;
    int lists[2][8];
    for (int s = 0; s < 2; ++s) {
        // The remainders spread the values: each side gets seven different foot strengths from 800
        // to 1382, and a single general with the top command of 10, so no tie decides the
        // commander.
        for (int k = 0; k < 7; ++k)
            lists[s][k] = General(s, 100 + 31 * k + 7 * s, 800 + 97 * ((k * 3 + s) % 7), (k * 5 + s) % 11);
        g_shiro[castle[s]].shubihei = static_cast<short>(900 + 300 * s);
        lists[s][7] = BATTLE_GARRISON_BIT | castle[s];
    }
    MsSrand(777);
    const int result =
        phase.RunNavalBattle(castle[0], castle[1], 0, 60, 8, lists[0], 1, 45, 8, lists[1], 1, false);
    std::string soldiers;
    for (int b = 0; b < g_bushouCount; ++b) {
        char text[64];
        std::snprintf(text, sizeof text, "%d/%d/%d ", g_bushou[b].kibahei, g_bushou[b].ashigaruhei,
                      g_bushou[b].teppou);
        soldiers += text;
    }
    soldiers += std::to_string(g_shiro[castle[0]].shubihei) + " " + std::to_string(g_shiro[castle[1]].shubihei);
    EXPECT_EQ(2, result);
    // The next draw pins how many draws the battle made, so an added or dropped one shows even
    // when the losses agree.
    EXPECT_EQ(30310, MsRand());
    // Horse/foot/guns for side 0's seven generals, then side 1's, then both garrisons. The first
    // general began at 100/800/400.
    EXPECT_EQ("91/741/400 121/1019/545 150/1292/691 177/933/497 207/1183/642 237/836/448 266/1111/594 "
              "106/876/448 135/1164/594 164/777/400 196/1071/545 225/1360/691 256/973/497 289/1254/642 "
              "834 1172",
              soldiers);
}

}  // namespace
