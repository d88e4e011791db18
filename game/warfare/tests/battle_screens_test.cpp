// The battle screens' portable halves: the turn drivers of the naval, field
// and siege screens played by scripted actions, their offered actions and
// status, and the scenes' pixels.
#include "world_fixture.h"

#include "BattlePictures.h"
#include "CtrlDulMap.h"
#include "FieldScene.h"
#include "FieldTurnDriver.h"
#include "GameUiRecorder.h"
#include "GunsenTable.h"
#include "MilitaryPhase.h"
#include "NavalScene.h"
#include "NavalTurnDriver.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "SiegeTurnDriver.h"
#include "TickTimer.h"
#include "WordAssign.h"
#include "WorldUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

using ZoBmp::CControlBmp;

namespace {

// Sets up two clans with one castle each: castle[i] belongs to clan i, and clan 0 is the player.
// Tests either drive a turn driver directly or go through phase, the runner that the game's
// battles use.
class BattleScreensTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        ResetWordAssign();
        g_heiUnit = 1;
        for (int i = 0; i < 2; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
            castle[i] = AddShiro({i, -1, i});
            std::snprintf(g_shiroInit[castle[i]].name, sizeof g_shiroInit[castle[i]].name, "城%d", i);
        }
        g_playerDaimyou = 0;
        // Both random sources start from a known state. The pinned outcomes below depend on each
        // number drawn since then.
        MsSrand(1);
        ResetJitterStream();
    }
    void TearDown() override
    {
        ResetScenarioSettings();
        WorldTest::TearDown();
    }
    // A negative shiro puts the general into his clan's own castle. All abilities set here are 5,
    // so a test changes just the one it is about.
    int General(int daimyou, int kiba, int ashigaru, int teppou = 0, int shiro = -1, WORD flags = 0)
    {
        const int b = AddBushou({daimyou, -1, shiro < 0 ? castle[daimyou] : shiro, kiba, ashigaru, teppou, flags});
        g_bushou[b].suigunTousotsu = 5;
        g_bushou[b].yasenTousotsu = 5;
        g_bushou[b].buyuu = 5;
        g_bushou[b].chibou = 5;
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
    // Prepares one general a side and fleets of equal size without the runner. It appends to the
    // unit lists, so call it once for a driver, before Start.
    void Naval(CNavalTurnDriver& d, int a, int b, int ships = 10)
    {
        d.m_engine.m_shiro[0] = castle[0];
        d.m_engine.m_ships[0] = d.m_engine.m_ships[1] = ships;
        d.m_engine.m_units[0][d.m_engine.m_unitCount[0]++] = a;
        d.m_engine.m_units[1][d.m_engine.m_unitCount[1]++] = b;
        d.m_daimyou[0] = 0;
        d.m_daimyou[1] = 1;
    }
    void Field(CFieldTurnDriver& d, std::initializer_list<int> a, std::initializer_list<int> b)
    {
        // The engine keeps a pointer to the fixture's phase, which outlives the drivers declared
        // inside a test.
        d.m_engine.m_phase = &phase;
        d.m_shiro[0] = castle[0];
        for (int x : a)
            d.m_engine.m_bushouList[0][d.m_engine.m_bushouCount[0]++] = x;
        for (int x : b)
            d.m_engine.m_bushouList[1][d.m_engine.m_bushouCount[1]++] = x;
    }

    int castle[2] = {};
    CMilitaryPhase phase;
};

// --- naval -------------------------------------------------------------------

TEST_F(BattleScreensTest, NavalButtonsFollowDistanceAndRain)
{
    CNavalTurnDriver d;
    Naval(d, General(0, 0, 500), General(1, 0, 500));
    d.Start();
    EXPECT_TRUE(d.IsEnabled(NAVAL_ADVANCE));
    EXPECT_TRUE(d.IsEnabled(NAVAL_WAIT));
    EXPECT_TRUE(d.IsEnabled(NAVAL_FIRE));
    EXPECT_FALSE(d.IsEnabled(NAVAL_BOARD));
    EXPECT_TRUE(d.IsEnabled(NAVAL_RETREAT));
    EXPECT_EQ(NAVAL_ADVANCE, d.DefaultAction());
    EXPECT_EQ("ターン 1/20", d.StatusLine());
    // Rain is the one thing changed here, so it alone accounts for the loss of the fire action.
    d.m_engine.m_rain = true;
    EXPECT_FALSE(d.IsEnabled(NAVAL_FIRE));
    // Side 0 is moved up while the enemy keeps its place. That makes the fleets close, and
    // boarding takes over from advancing and waiting.
    d.m_engine.m_position[0] = 6;
    EXPECT_TRUE(d.IsClose());
    EXPECT_TRUE(d.IsEnabled(NAVAL_BOARD));
    EXPECT_FALSE(d.IsEnabled(NAVAL_ADVANCE));
    EXPECT_FALSE(d.IsEnabled(NAVAL_WAIT));
    EXPECT_EQ(NAVAL_BOARD, d.DefaultAction());
}

TEST_F(BattleScreensTest, NavalTwentiethTurnIsADrawWithoutLosses)
{
    // Two waiting fleets: the computer defends and waits in rain.
    CNavalTurnDriver d;
    const int a = General(0, 0, 500), b = General(1, 0, 500);
    Naval(d, a, b);
    d.m_engine.m_attackSide = 1;
    g_weather[0] = 2;
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    d.Start();
    int turns = 0;
    // The bound of 30 ends the loop if the battle should fail to stop by itself; the check below
    // expects exactly 20.
    while (d.Result() == -1 && turns < 30) {
        ASSERT_TRUE(d.Act(NAVAL_WAIT));
        ++turns;
    }
    EXPECT_EQ(20, turns);
    // Result is -1 while the battle runs and 0 for a draw; the retreat test below shows 2 for a
    // win of side 1.
    EXPECT_EQ(0, d.Result());
    EXPECT_EQ("引き分け", d.StatusLine());
    EXPECT_EQ(std::vector<std::string>{"両軍は退却しました"}, ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(500, g_bushou[a].ashigaruhei);
    EXPECT_EQ(500, g_bushou[b].ashigaruhei);
    EXPECT_FALSE(d.Act(NAVAL_WAIT));  // nothing after the end
}

TEST_F(BattleScreensTest, NavalRetreatLosesWithTheDefeatLossesAppliedOnce)
{
    CNavalTurnDriver d;
    const int a = General(0, 0, 1000), b = General(1, 0, 1000);
    Naval(d, a, b);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    d.Start();
    ASSERT_TRUE(d.Act(NAVAL_RETREAT));
    EXPECT_EQ(2, d.Result());
    EXPECT_EQ("家1の勝利", d.StatusLine());
    EXPECT_EQ(std::vector<std::string>{"家0の軍勢は退却しました"}, ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(950, g_bushou[a].ashigaruhei);  // 0.95 once
    // Another status update must not repeat the loss: a second 0.95 would leave about 902 men
    // instead of 950.
    d.UpdateStatus();
    EXPECT_EQ(950, g_bushou[a].ashigaruhei);
    EXPECT_EQ(1000, g_bushou[b].ashigaruhei);
}

// A scripted naval battle of the player through the runner: pinned outcome.
TEST_F(BattleScreensTest, ScriptedNavalBattleThroughTheRunner)
{
    const int a = General(0, 0, 3000), b = General(1, 200, 1500);
    const int listA[1] = {a}, listB[1] = {b};
    CGameUiRecorder ui;
    ui.PushBattleActions({NAVAL_FIRE, NAVAL_FIRE, NAVAL_ADVANCE, NAVAL_ADVANCE});
    CScopedGameUi scope(&ui);
    // The player is side B here: the screen sees him as side 0 and the
    // runner turns the result back.
    const int result = phase.RunNavalBattle(castle[1], -1, 1, 12, 1, listB, 0, 20, 1, listA, 1, false);
    // back() needs at least one entry, so the test stops here if the recorder has none.
    ASSERT_FALSE(ui.Entries().empty());
    const CGameUiRecorder::Entry& e = ui.Entries().back();
    EXPECT_EQ(CGameUiRecorder::kNavalBattle, e.kind);
    char pinned[256];
    // The actions, results, losses and next random number go into one string. The random number
    // differs if the battle draws one number more or less, even when the losses agree.
    std::snprintf(pinned, sizeof pinned, "%s r%d screen%d a%d b%d/%d next%d", e.text.c_str(), result, e.value,
                  g_bushou[a].ashigaruhei, g_bushou[b].kibahei, g_bushou[b].ashigaruhei, MsRand());
    // The screen's 1 is a win for the player as side 0, which the runner returns as 2 because he
    // is side B. The loser keeps 0.95 of his men: 200 becomes 190 and 1500 becomes 1425.
    EXPECT_STREQ("3,3,1,2 r2 screen1 a3000 b190/1425 next3902", pinned);
}

// --- field -------------------------------------------------------------------

TEST_F(BattleScreensTest, FieldButtonsVolleyAndSwap)
{
    CFieldTurnDriver d;
    g_kishuu = false;
    const int a1 = General(0, 0, 500, 100), a2 = General(0, 0, 500), a3 = General(0, 0, 500);
    const int b1 = General(1, 0, 500), b2 = General(1, 0, 500);
    Field(d, {a1, a2, a3}, {b1, b2});
    CGameUiRecorder ui;
    ui.PushDeployment({a1}, {a2}, a3);
    CScopedGameUi scope(&ui);
    d.Start();
    ASSERT_EQ(CGameUiRecorder::kDeploy, ui.Entries()[0].kind);
    EXPECT_EQ("城0で家1との野戦を行います", ui.Entries()[0].text);
    EXPECT_EQ(1, d.m_engine.m_lineCount[0][0]);
    EXPECT_EQ(a3, d.m_engine.m_lines[0][2][0]);
    EXPECT_TRUE(d.IsEnabled(FIELD_VOLLEY));  // the vanguard has guns
    EXPECT_TRUE(d.IsEnabled(FIELD_SWAP));
    EXPECT_TRUE(d.IsEnabled(FIELD_ADVANCE));
    EXPECT_FALSE(d.IsEnabled(FIELD_ATTACK));
    d.m_engine.m_rain = true;
    EXPECT_FALSE(d.IsEnabled(FIELD_VOLLEY));
    // The rain ends before the swap, so the missing guns of a2 are the only reason left for
    // refusing the volley.
    d.m_engine.m_rain = false;
    d.m_engine.SwapLines(0);
    EXPECT_FALSE(d.IsEnabled(FIELD_VOLLEY));  // no guns in the new vanguard
    // At place 6 the armies are close enough to fight, so attacking replaces advancing, also as
    // the default action.
    d.m_engine.m_position[0] = 6;
    EXPECT_TRUE(d.IsEnabled(FIELD_ATTACK));
    EXPECT_FALSE(d.IsEnabled(FIELD_ADVANCE));
    EXPECT_EQ(FIELD_ATTACK, d.DefaultAction());

    std::string cells[7];
    d.UnitRow(0, 2, 0, cells);
    EXPECT_EQ("500", cells[3]);
    EXPECT_EQ("5+5", cells[5]);
    EXPECT_EQ("100", cells[6]);
    // The last cell shows the morale as a number until it reaches 0, and then the word for a rout.
    d.m_engine.m_morale[0][2][0] = 0;
    d.UnitRow(0, 2, 0, cells);
    EXPECT_EQ("敗走", cells[6]);
    // A clan of -1 marks the general as fallen. Morale is still 0 here, so this also shows that
    // death is reported ahead of a rout.
    g_bushou[a3].daimyou = -1;
    d.UnitRow(0, 2, 0, cells);
    EXPECT_EQ("討死", cells[6]);
}

TEST_F(BattleScreensTest, FieldRetreatRefusedDuringTheEnemySurprise)
{
    CFieldTurnDriver d;
    const int a = General(0, 0, 2000);
    const int b = General(1, 0, 500);
    g_bushou[b].chibou = 10;
    g_bushou[b].chargeB = 100;
    g_bushou[a].chibou = 1;
    Field(d, {a}, {b});
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    d.Start();
    // The value 2 stands for a surprise made by side 1. The refusal checked below depends on it,
    // so the test stops here if the surprise did not happen.
    ASSERT_EQ(2, d.m_engine.m_surpriseSide);
    EXPECT_FALSE(d.Act(FIELD_RETREAT));
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("将1 の計略により 家1 の軍勢が奇襲に成功し、家0 の本陣を急襲しました", notices[0]);
    EXPECT_EQ("奇襲により軍勢が混乱しているため撤退できません", notices[1]);
    // A refused retreat must not use up a turn.
    EXPECT_EQ(0, d.m_engine.m_turn);
    // The surprised headquarters stands in front.
    const std::vector<FieldMarker> markers = FieldMarkers(d);
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(2, markers[0].line);
    EXPECT_EQ(4, markers[0].place);
}

TEST_F(BattleScreensTest, ScriptedFieldBattleThroughTheRunner)
{
    g_kishuu = false;
    const int a1 = General(0, 300, 2000, 300), a2 = General(0, 100, 1000);
    const int b1 = General(1, 200, 1500, 200), b2 = General(1, 100, 800);
    const int listA[2] = {a1, a2}, listB[2] = {b1, b2};
    CGameUiRecorder ui;
    ui.PushDeployment({a1}, {}, a2);
    ui.PushBattleActions({FIELD_VOLLEY, FIELD_VOLLEY, FIELD_ADVANCE, FIELD_ADVANCE});
    CScopedGameUi scope(&ui);
    const int kuni[2] = {0, -1};
    const int result = phase.RunFieldBattle(castle[0], -1, 2, listA, -1, 2, listB, -1, 1, kuni);
    // The deployment is the first entry and the battle the last, so there must be at least two for
    // the checks to look at different ones.
    ASSERT_LE(2u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kDeploy, ui.Entries()[0].kind);
    const CGameUiRecorder::Entry& e = ui.Entries().back();
    EXPECT_EQ(CGameUiRecorder::kFieldBattle, e.kind);
    char pinned[256];
    std::snprintf(pinned, sizeof pinned, "%s r%d a%d/%d b%d/%d next%d", e.text.c_str(), result,
                  g_bushou[a1].ashigaruhei, g_bushou[a2].ashigaruhei, g_bushou[b1].ashigaruhei,
                  g_bushou[b2].ashigaruhei, MsRand());
    // The first four actions are the scripted ones, 3,3,1,1; the battle then goes on for eight
    // more after the script has run out.
    EXPECT_STREQ("3,3,1,1,1,1,2,2,2,2,2,1 r1 a1688/1000 b927/760 next3602", pinned);
}

// --- siege -------------------------------------------------------------------

class SiegeScreenTest : public BattleScreensTest {
protected:
    // Puts castle 0 under siege by clan 1, reached over a narrow road from castle 1. The 1000 food
    // keeps the siege from ending at once, as it does on turn 2 with none.
    void SetUp() override
    {
        BattleScreensTest::SetUp();
        g_shiro[castle[0]].level = 3;
        g_shiroInit[castle[0]].maxLevel = 5;
        g_shiro[castle[0]].houiDaimyou = 1;
        g_shiro[castle[0]].hyourou = 1000;
        Join(castle[0], castle[1], ROUTE_NARROW);
    }
    // A besieger belongs to clan 1 but stands at castle 0 with the besieging flag; without the
    // castle argument General would leave him at home.
    int Besieger(int ashigaru = 500)
    {
        return General(1, 0, ashigaru, 0, castle[0], BUSHOU_FLAG_BESIEGING);
    }
};

TEST_F(SiegeScreenTest, ProgressBoardAtScaleThree)
{
    // Each of the three rings takes 100 points, from the outside in. With 150 the outer ring has
    // fallen and the second is at 50%; at 300 the innermost falls too.
    const std::vector<std::string> lines = SiegeProgressLines(3, 150);
    const std::vector<std::string> expected{"攻略軍侵攻度", "本丸 0%", "二の丸 50%", "三の丸 陥落"};
    EXPECT_EQ(expected, lines);
    EXPECT_EQ((std::vector<std::string>{"攻略軍侵攻度", "本丸 0%", "二の丸 0%", "三の丸 0%"}), SiegeProgressLines(3, 0));
    EXPECT_EQ("本丸 陥落", SiegeProgressLines(3, 300)[1]);
}

TEST_F(SiegeScreenTest, EndRulesFirstMatchWins)
{
    struct Case {
        int maxLevel, progress, food, turn;
        bool ended;
        int outcome;
        const char* line;
    };
    // Outcome 1 is a fall and 2 a surrender. A siege still running and one that used up its five
    // turns both give 0, so the ended flag is checked separately.
    const Case cases[] = {
        {0, 0, 0, 1, false, 0, "ターン 1/5"},            // turn 1: no scale-0 fall, no surrender
        {0, 0, 1000, 2, true, 1, "落城しました"},
        {5, 300, 0, 1, true, 1, "強襲により落城しました"},
        {5, 0, 0, 2, true, 2, "兵糧が尽きたので開城しました"},
        {5, 0, 10, 6, true, 0, "城攻略戦終了"},
        {5, 299, 10, 3, false, 0, "ターン 3/5"},
    };
    Besieger();
    for (const Case& c : cases) {
        g_shiroInit[castle[0]].maxLevel = static_cast<signed char>(c.maxLevel);
        g_shiro[castle[0]].siegeProgress = static_cast<short>(c.progress);
        g_shiro[castle[0]].hyourou = c.food;
        // The castle's values are set first and each case gets a new driver, so nothing carries
        // over from the case before.
        CSiegeTurnDriver d(&phase, castle[0], 0);
        d.Setup();
        d.m_turn = c.turn;
        // The turn was changed after Setup, so the end rules have to be applied again before the
        // results are read.
        d.Refresh();
        EXPECT_EQ(c.ended, d.m_ended) << c.line;
        EXPECT_EQ(c.outcome, d.m_outcome) << c.line;
        EXPECT_EQ(c.line, d.m_turnLine);
    }
}

TEST_F(SiegeScreenTest, WaitTextSupplyNoticeAndAssaultLimit)
{
    Besieger();
    General(0, 0, 300);
    CSiegeTurnDriver d(&phase, castle[0], 0);
    d.Setup();
    EXPECT_FALSE(d.m_suppliedBySea);
    EXPECT_EQ("待機（兵糧攻め）", d.m_waitText);
    EXPECT_EQ("城1 → 城0 （小街道）", d.m_routeLine);
    EXPECT_FALSE(d.m_assaultsExhausted);
    // Uses up the month's assaults by setting the counter, with no fighting. Refresh then has to
    // turn the assault off while waiting stays possible.
    d.m_siege.m_assaultsUsed = d.m_siege.GetAssaultsPerMonth();
    d.Refresh();
    EXPECT_TRUE(d.m_assaultsExhausted);
    EXPECT_FALSE(d.IsEnabled(SIEGE_ASSAULT));
    EXPECT_TRUE(d.IsEnabled(SIEGE_WAIT));
    // With a water route and no blockade set up in this test, the castle counts as supplied by
    // sea. The wait text then drops its mention of starving the castle out.
    g_shiroInit[castle[0]].flags |= SHIRO_FLAG_WATER_ROUTE;
    d.Refresh();
    EXPECT_TRUE(d.m_suppliedBySea);
    EXPECT_EQ("待機", d.m_waitText);
    EXPECT_EQ("軍船 0", d.m_stationedShips);
    // Rows: the garrison first, with 武勇 3.
    ASSERT_EQ(2u, d.m_defenderRows.size());
    EXPECT_EQ("城守備兵", d.m_defenderRows[0][0]);
    EXPECT_EQ("3", d.m_defenderRows[0][4]);
    EXPECT_EQ("総兵数 300", d.m_defenderTotal);
}

TEST_F(SiegeScreenTest, ScriptedSiegeAttackedForFiveTurns)
{
    g_playerDaimyou = 1;
    for (int k = 0; k < 3; ++k)
        Besieger();
    General(0, 0, 200);
    g_shiro[castle[0]].shubihei = 100;
    CGameUiRecorder ui;
    ui.PushBattleActions({SIEGE_ASSAULT, SIEGE_ASSAULT, SIEGE_WAIT, SIEGE_ASSAULT, SIEGE_ASSAULT});
    CScopedGameUi scope(&ui);
    CSiegeTurnDriver d(&phase, castle[0], 0);
    GameSiegeResult result;
    // The recorder takes the place of the siege screen and plays the queued actions on the driver.
    // The results below mean nothing unless it succeeds.
    ASSERT_TRUE(ui.FightSiegeInPerson(d, &result));
    EXPECT_TRUE(d.Ended());
    char pinned[256];
    std::snprintf(pinned, sizeof pinned, "%s o%d f%d w%d p%d food%d next%d", ui.Entries().back().text.c_str(),
                  result.outcome, result.field, result.withdrawn ? 1 : 0, g_shiro[castle[0]].siegeProgress,
                  g_shiro[castle[0]].hyourou, MsRand());
    // In the recorded actions 1 is an assault and 0 a wait. The fifth was scripted as an assault
    // but is recorded as a wait.
    EXPECT_STREQ("1,1,0,1,0 o0 f-1 w0 p23 food723 next28321", pinned);
}

TEST_F(SiegeScreenTest, ChallengesOnlyBeforeTheFirstTurn)
{
    g_playerDaimyou = 0;
    g_shiroInit[castle[0]].flags |= SHIRO_FLAG_WATER_ROUTE;
    Besieger(300);
    General(0, 0, 300);
    // Gives both sides ships at castle 0: clan 1 blockades it with 3, and clan 0 has 4 stationed
    // there.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(castle[0]), 3, -1};
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {0, 0, static_cast<short>(castle[0]), 4, -1};
    {
        CSiegeTurnDriver d(&phase, castle[0], 0);
        d.Setup();
        EXPECT_TRUE(d.PlayerDefends());
        EXPECT_TRUE(d.IsEnabled(SIEGE_FIELD_CHALLENGE));
        EXPECT_TRUE(d.IsEnabled(SIEGE_SEA_CHALLENGE));
        // The player is the defender here, so the assault is not offered to him.
        EXPECT_FALSE(d.IsEnabled(SIEGE_ASSAULT));
        // A single wait ends the first turn, and with it both challenges.
        ASSERT_TRUE(d.Act(SIEGE_WAIT));
        EXPECT_FALSE(d.IsEnabled(SIEGE_FIELD_CHALLENGE));
        EXPECT_FALSE(d.IsEnabled(SIEGE_SEA_CHALLENGE));
    }
    {
        CSiegeTurnDriver d(&phase, castle[0], 1);  // a sea fight already this month
        d.Setup();
        EXPECT_FALSE(d.IsEnabled(SIEGE_SEA_CHALLENGE));
    }
    // At a sea base the field challenge is gone while the sea challenge remains. A new driver is
    // set up because the castle's flags have changed.
    g_shiroInit[castle[0]].flags |= SHIRO_FLAG_SEA_BASE;
    CSiegeTurnDriver d(&phase, castle[0], 0);
    d.Setup();
    EXPECT_FALSE(d.IsEnabled(SIEGE_FIELD_CHALLENGE));
    EXPECT_TRUE(d.IsEnabled(SIEGE_SEA_CHALLENGE));
}

TEST_F(SiegeScreenTest, CancelledCrewsEndThePlayersBlockade)
{
    // The player besieges a port; the defenders challenge at sea.
    g_playerDaimyou = 1;
    g_shiroInit[castle[0]].flags |= SHIRO_FLAG_WATER_ROUTE;
    g_shiroInit[castle[1]].flags |= SHIRO_FLAG_WATER_ROUTE;
    Join(castle[0], castle[1], ROUTE_SEA);
    for (int k = 0; k < 3; ++k)
        Besieger(800);
    General(0, 0, 900);
    g_shiro[castle[0]].shubihei = 100;
    // The blockade is entered in two places that have to agree: the castle's blockader here and
    // the flagged ship entry of clan 1 below.
    g_shiro[castle[0]].fuusaDaimyou = 1;
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(castle[0]), 1, -1};
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {0, 0, static_cast<short>(castle[0]), 10, -1};
    CGameUiRecorder ui;
    ui.PushBattleActions({});
    CScopedGameUi scope(&ui);
    CSiegeTurnDriver d(&phase, castle[0], 0);
    d.Setup();
    d.Opening();
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_LE(2u, notices.size());
    EXPECT_EQ("敵兵が海戦を挑んできました。応戦武将を選択してください", notices[0]);
    EXPECT_EQ("当家の軍船は撤退します", notices[1]);
    // When the player's ships withdraw, their blockade entry no longer counts at the castle. No
    // sea result is recorded, which leaves -1, and the siege on land is not given up.
    EXPECT_EQ(0, g_gunsenTable.CountBlockadeAt(castle[0]));
    EXPECT_EQ(-1, d.m_seaResult);
    EXPECT_FALSE(d.m_withdrawn);
}

// --- scenes and timer -----------------------------------------------------------

TEST_F(BattleScreensTest, JitterStreamFirstReadsAndWrap)
{
    ResetJitterStream();
    // Byte 0 is 0x31 = 0011 0001: bits 1 to 7 first.
    const int expected[7] = {0, 0, 0, 1, 1, 0, 0};
    for (int bit : expected)
        EXPECT_EQ(bit, NextJitterBit());
    EXPECT_EQ(1, NextJitterBit());  // bit 0 of byte 1 (0x0f)
    ResetJitterStream();
    // The stream starts at bit 1, so after 799 reads it has passed 1 + 799 = 800 bits, or 100
    // bytes, and is back at its beginning.
    for (int k = 0; k < 799; ++k)
        NextJitterBit();
    EXPECT_EQ(0x31 & 1, NextJitterBit());  // back at bit 0 of byte 0
}

TEST_F(BattleScreensTest, FormationCornersFromAResetStream)
{
    std::string text;
    for (int ships : {1, 5, 7, 12}) {
        // The stream is reset for each fleet, so a formation does not depend on the sizes tried
        // before it.
        ResetJitterStream();
        const std::vector<ShipCorner> corners = NavalFormation(ships, 2 * 49 + 45, -1);
        ASSERT_EQ(static_cast<size_t>(ships), corners.size());
        text += std::to_string(ships) + ":";
        for (const ShipCorner& c : corners)
            text += " " + std::to_string(c.x) + "," + std::to_string(c.y);
        text += "\n";
    }
    // The first seven corners of the twelve ships equal the whole formation of seven, since both
    // start from the same jitter. Five ships are arranged differently, so a smaller fleet is not
    // simply the start of a larger one.
    EXPECT_EQ("1: 108,107\n"
              "5: 115,123 101,93 85,113 97,146 71,83\n"
              "7: 108,107 122,140 96,77 91,130 78,98 105,161 64,66\n"
              "12: 108,107 122,140 96,77 91,130 78,98 105,161 64,66 59,120 73,150 46,88 86,182 32,57\n",
              text);
}

TEST_F(BattleScreensTest, MarkerPixelsRepeatAndEmptySceneDrawsNothing)
{
    CControlBmp a, b;
    ASSERT_TRUE(a.CreateBitmap(60, 60, 24, 0, nullptr));
    ASSERT_TRUE(b.CreateBitmap(60, 60, 24, 0, nullptr));
    // Both buffers are cleared so that the byte comparison sees nothing but what the markers drew.
    a.ClearBuffer();
    b.ClearBuffer();
    DrawFieldMarker(a, 30, 30, 10, 130, 160, 240);
    // A call to the noise generator between the two drawings shows that a marker's pixels do not
    // depend on what was drawn from it before.
    GetNoiseValue(false);
    DrawFieldMarker(b, 30, 30, 10, 130, 160, 240);
    const size_t bytes = static_cast<size_t>(a.GetWidthBytes()) * a.GetHeight();
    EXPECT_EQ(0, std::memcmp(a.GetBufferPtr(), b.GetBufferPtr(), bytes));
    // The hash pins the exact pixels and relies on unsigned arithmetic wrapping around. The count
    // of nonzero bytes makes sure that it is not the hash of an empty picture.
    unsigned hash = 0, lit = 0;
    for (size_t k = 0; k < bytes; ++k) {
        hash = hash * 31 + a.GetBufferPtr()[k];
        lit += a.GetBufferPtr()[k] != 0;
    }
    EXPECT_GT(lit, 50u);
    EXPECT_EQ(3179936183u, hash);
    // Clipped at the edges, nothing on an empty scene.
    DrawFieldMarker(a, 0, 0, 24, 230, 130, 130);
    CControlBmp empty;
    DrawFieldMarker(empty, 10, 10, 24, 230, 130, 130);
    EXPECT_EQ(nullptr, empty.GetBufferPtr());
    // Sizes run from 4 to 24. The smallest also covers a largest line of 0, for which no ratio can
    // be formed.
    EXPECT_EQ(4, CFieldTurnDriver::MarkerSize(0, 0));
    EXPECT_EQ(24, CFieldTurnDriver::MarkerSize(1000, 1000));
    EXPECT_EQ(14, CFieldTurnDriver::MarkerSize(250, 1000));  // sqrt(0.25) x 20 + 4
}

TEST_F(BattleScreensTest, ScenarioPicturesNamedByCastleTypesAndKeys)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    RGBQUAD pal[2] = {};
    pal[1].rgbRed = 200;
    // The pictures are put straight into the map's image slots. Their widths differ, 10, 6 and 4,
    // so a loaded bitmap shows which slot it came from.
    ASSERT_TRUE(map.m_Image[3].CreateBitmap(10, 8, 24, 0, nullptr));
    ASSERT_TRUE(map.m_Image[4].CreateBitmap(6, 4, 8, 2, pal));
    map.m_Image[4].GetBufferPtr()[0] = 1;
    ASSERT_TRUE(map.m_Image[5].CreateBitmap(4, 4, 8, 2, pal));
    ASSERT_TRUE(map.m_Image[6].CreateBitmap(4, 4, 24, 0, nullptr));
    g_shiroTypeCount = 1;
    g_shiroTypes[0] = SHIRO_TYPE();
    g_shiroTypes[0].picture = 3;
    g_shiroTypes[0].fieldPicture[1] = 4;
    // The value has just its top bit set and is negative as a short; the siege picture below still
    // comes from type 0.
    g_shiroInit[castle[0]].shiroType = static_cast<short>(0x8000);
    g_pictureIds[8] = 5;
    g_pictureIds[7] = 6;

    CControlBmp siege, field, winter, sea, left, right, navy;
    LoadSiegePicture(castle[0], siege);
    EXPECT_EQ(10, siege.GetWidth());
    LoadFieldBackground(castle[0], 7, field);  // summer
    // The 8-bit source arrives as a 24-bit background. A pixel is stored as blue, green, red, so
    // byte 2 is the red value 200 of palette index 1.
    ASSERT_EQ(24, field.GetBitCount());
    EXPECT_EQ(6, field.GetWidth());
    EXPECT_EQ(200, field.GetBufferPtr()[2]);  // through the palette
    LoadFieldBackground(castle[0], 12, winter);  // no picture: the store's, missing here
    EXPECT_EQ(nullptr, winter.GetBufferPtr());
    LoadNavalPictures(castle[0], sea, left, right, navy);
    EXPECT_EQ(8, left.GetBitCount());   // the scenario's 8-bit ship
    EXPECT_EQ(nullptr, right.GetBufferPtr());  // a 24-bit one is not taken
    EXPECT_EQ(nullptr, sea.GetBufferPtr());

    // The map's images and the picture tables are global, so they are put back for the tests that
    // follow.
    for (int n = 3; n <= 6; ++n)
        map.m_Image[n].FreeBitmap();
    g_pictureIds[8] = g_pictureIds[7] = -1;
    g_shiroTypeCount = 0;
}

TEST_F(BattleScreensTest, TickTimerElapsedIsUnsignedAcrossTheWrap)
{
    CTickTimer t;
    // The lower bound is exact, while the wide upper one allows for a slow machine.
    t.m_start = CTickTimer::Now() - 5;
    EXPECT_GE(t.GetElapsed(), 5u);
    EXPECT_LT(t.GetElapsed(), 5000u);
    // With a start 10 ticks ahead, the 32-bit difference is 2^32 - 10 = 0xFFFFFFF6 right
    // afterwards, which lies above the limit below. A signed result would be -10.
    t.m_start = CTickTimer::Now() + 10;  // as if the counter wrapped since
    EXPECT_GT(t.GetElapsed(), 0xFFFFFF00u);
}

}  // namespace
