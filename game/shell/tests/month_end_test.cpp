/*
 * Runs month ends through CTestFlow on the global game state, then reads the result from the
 * phase, the game-over flag and the screens kept by the ui recorder. A month end that does not
 * finish the game goes on to phase 1; one that does leaves the phase at 0. The test flow can
 * record its steps and can be given the result of the condition events, so an ending is reached
 * without setting up a real event.
 */
#include "turnflow_fixture.h"

#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "World.h"

#include <algorithm>

TEST_F(TurnFlowTest, MonthEndRunsItsStepsInOrder)
{
    CTestFlow flow;
    flow.recordSteps = true;
    g_month = 2;  // not the start date: prices drift
    flow.ProcessMonthEnd();
    // The first statistics pass comes before the events and the last two after phase 1 has
    // started, so a pass that is moved or dropped fails the comparison.
    const std::vector<std::string> expected = {
        "UpdateDaimyouStats", "RunTimedEvents", "ProcessIllnessDeaths", "RunConditionEvents",
        "RaiseUprisings", "RecordStrengthHistory", "CountDownShiro", "DeliverTeppou",
        "CompleteWarships", "DriftPrices", "StartPhase 1", "UpdateDaimyouStats", "UpdateDaimyouStats"};
    EXPECT_EQ(flow.steps, expected);
    EXPECT_EQ(g_phase, 1);
    // The month's screens: the month end, the events screen, the caption.
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kMonthEnd), (std::vector<std::string>{"3"}));
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kGeneralEvents).size(), 1u);

    // At the start date the prices stay; in an automatic run no events screen.
    flow.steps.clear();
    ui.Reset();
    g_month = g_startMonth;
    g_year = g_startYear;
    g_autoRunning = 1;
    flow.ProcessMonthEnd();
    EXPECT_EQ(std::count(flow.steps.begin(), flow.steps.end(), "DriftPrices"), 0);
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kGeneralEvents).empty());
}

TEST_F(TurnFlowTest, UnificationNeedsEveryCastleAndEndsTheGame)
{
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    g_daimyou[2].type = DAIMYOU_JUUZOKU;
    g_daimyou[2].shuka = 0;
    // Castles go round clans 0, 1 and 2. The latter two serve clan 0, so the three together can
    // unite the country though none holds every castle.
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiro[i].daimyou = static_cast<short>(i % 3);
    g_shiro[g_shiroCount - 1].daimyou = -1;  // one castle without owner
    g_endingText = "%Daimyou%の天下 %Year%年";
    CTestFlow flow;
    flow.ProcessMonthEnd();
    EXPECT_FALSE(g_gameOver);
    EXPECT_EQ(g_phase, 1);

    // Given to a vassal, not to clan 0 itself: it still completes the unification.
    g_shiro[g_shiroCount - 1].daimyou = 1;
    flow.ProcessMonthEnd();
    EXPECT_TRUE(g_gameOver);
    EXPECT_EQ(g_phase, 0);
    // The ending belongs to the master of the other two clans.
    EXPECT_EQ(flow.m_endingDaimyou, 0);
    const std::vector<std::string> endings = ui.Texts(CGameUiRecorder::kLongText);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0], std::string(g_daimyou[0].name) + "の天下 1560年");
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kStartMenu).size(), 1u);
}

// The condition events' result in a normal game, an automatic run and a
// benchmark.
TEST_F(TurnFlowTest, EventEndingsByRunKind)
{
    // Result -1 lets the game go on, -2 ends it without an ending text, and 2 ends it with one. A
    // normal game then returns to the start menu, an automatic run asks for the program's exit
    // instead, and a benchmark does neither and shows no ending, as RunBenchmark finishes by
    // itself.
    struct Case {
        int result;
        bool autoRun, benchmark;
        size_t endings, startMenus;
        bool exitRequested;
    } cases[] = {
        {-1, false, false, 0, 0, false},
        {-2, false, false, 0, 1, false},
        {2, false, false, 1, 1, false},
        {2, true, false, 1, 0, true},
        {-2, true, false, 0, 0, true},
        {2, true, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The counts below are totals, so each case needs an emptied recorder as well as a new
        // world.
        MakeSmallWorld();
        ui.Reset();
        g_autoRunning = c.autoRun;
        g_benchmarkRun = c.benchmark;
        CTestFlow flow;
        flow.conditionResult = c.result;
        flow.ProcessMonthEnd();
        EXPECT_EQ(g_gameOver != 0, c.result != -1) << c.result;
        EXPECT_EQ(ui.Texts(CGameUiRecorder::kLongText).size(), c.endings) << c.result;
        EXPECT_EQ(ui.Texts(CGameUiRecorder::kStartMenu).size(), c.startMenus) << c.result;
        EXPECT_EQ(flow.m_exitRequested, c.exitRequested) << c.result;
        EXPECT_EQ(g_phase, c.result == -1 ? 1 : 0);
    }
}

TEST_F(TurnFlowTest, BenchmarkStopsAtGameEndWithThePassedMonths)
{
    CTestFlow flow;
    g_autoRunning = 1;
    g_benchmarkRun = 1;
    flow.RunBenchmark(0);  // years below 1 run nothing
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice).back(), "実行速度 --- 秒／月");
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kEndProgram).size(), 1u);
    EXPECT_EQ(g_month, 1);

    MakeSmallWorld();
    CTestFlow second;
    g_autoRunning = 1;
    g_benchmarkRun = 1;
    // Only entries from here on belong to the traced run.
    const size_t before = ui.Entries().size();
    // Has to run before the result is changed: this month end must start phase 1, so that the
    // benchmark has a month to play.
    second.ProcessMonthEnd();
    second.conditionResult = 0;  // the first month end ahead ends the game
    second.RunBenchmark(1);
    EXPECT_TRUE(g_gameOver);
    // The date moves on before the month end that finishes the game, so one month of the year
    // asked for has passed.
    EXPECT_EQ(g_month, 2);
    // The national map is redrawn before every phase end: month end (M),
    // each phase's turn (T) and the redraw (R) that comes before its end.
    std::string steps;
    for (size_t i = before; i < ui.Entries().size(); ++i)
        switch (ui.Entries()[i].kind) {
        case CGameUiRecorder::kMonthEnd: steps += 'M'; break;
        case CGameUiRecorder::kPlayerTurn: steps += 'T'; break;
        case CGameUiRecorder::kRedrawBeforePhaseEnd: steps += 'R'; break;
        default: break;
        }
    // One month end, six phases of a turn and a redraw each, then the month end that stops the
    // run.
    EXPECT_EQ(steps, "MTRTRTRTRTRTRM");
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kLongText).empty());
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kStartMenu).empty());
    // The measured time differs from run to run, so only the start of the text is compared.
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice).back().find("実行速度 "), 0u);
}

TEST_F(TurnFlowTest, MonthlyCountersAndFallenMasters)
{
    // 127 is left alone by the monthly countdown, while 1 goes down to 0.
    g_bushou[0].refusal = 127;
    g_bushou[1].refusal = 1;
    // Clans 1 and 2 are subordinates of clan 0, which falls.
    for (int c : {1, 2}) {
        g_daimyou[c].type = DAIMYOU_JUUZOKU;
        g_daimyou[c].shuka = 0;
    }
    // Clans 1 and 2 are tied only through their common master; the relation to clan 3 has nothing
    // to do with him and must survive his fall.
    g_daimyou[1].relation[2] = REL_JUUZOKU_DOUSHUKA;
    g_daimyou[2].relation[1] = REL_JUUZOKU_DOUSHUKA;
    g_daimyou[1].relation[3] = REL_SHUKUTEKI;
    g_daimyou[0].toushu = TOUSHU_EXTINCT;
    g_autoRunning = 0;
    CTestFlow flow;
    flow.ProcessMonthEnd();
    EXPECT_EQ(g_bushou[0].refusal, 127);
    EXPECT_EQ(g_bushou[1].refusal, 0);
    EXPECT_EQ(RelationCode(g_daimyou[1].relation[2]), REL_FUSEN);
    EXPECT_EQ(RelationCode(g_daimyou[2].relation[1]), REL_FUSEN);
    EXPECT_EQ(RelationCode(g_daimyou[1].relation[3]), REL_SHUKUTEKI);
    EXPECT_EQ(g_daimyou[1].type, DAIMYOU_INDEPENDENT);
    // An independent clan is its own master, so its shuka is its own index.
    EXPECT_EQ(g_daimyou[2].shuka, 2);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[0].find(g_daimyou[1].name), 0u);
}
