// The automatic-progress screen's ranking, target checks and run, with a
// fake main dialog.
#include "ClanRanking.h"

#include "DaimyouStats.h"
#include "fake_progress_host.h"
#include "ShellGlobals.h"
#include "world_fixture.h"

#include <vector>

namespace {

using RankingTest = WorldTest;

// Sets up small worlds of living clans and castles and checks the ranking built from them, then
// the entry checks and the stepping of an automatic run. A head of 0 makes a clan count as living,
// while -1 marks it destroyed. The ranking tests call FillRankingStats before BuildRanking, so
// that the rows are made from current totals. The run tests go through Open, Start and repeated
// Step calls against a fake host, sharing the date, phase and stop globals that their fixture
// resets.
CDaimyou& Living(int index, int type = DAIMYOU_INDEPENDENT, int shuka = -1)
{
    CDaimyou& d = AddDaimyou(index, type, shuka);
    d.toushu = 0;
    return d;
}

TEST_F(RankingTest, VassalCastleCountsForItAndItsMaster)
{
    Living(0);
    Living(1, DAIMYOU_SHINJUU, 0);
    Living(2, DAIMYOU_JUUZOKU, 0);
    AddShiro({0, -1, 0, 1000});
    AddShiro({1, -1, 0, 300});
    AddShiro({2, -1, 0, 50});
    AddShiro({-1, -1, 0, 7777});  // no owner: passed over
    FillRankingStats();
    // Column 0 is the number of castles, column 1 the clan's own koku and column 2 the koku with
    // vassals: 1000 + 300 = 1300, with the subordinate's 50 left out.
    EXPECT_EQ(1, g_daimyouStats[0][0]);
    EXPECT_EQ(1000, g_daimyouStats[0][1]);
    EXPECT_EQ(1300, g_daimyouStats[0][2]);
    EXPECT_EQ(300, g_daimyouStats[1][1]);
    EXPECT_EQ(300, g_daimyouStats[1][2]);
    EXPECT_EQ(50, g_daimyouStats[2][2]);  // a subordinate counts for itself only
}

TEST_F(RankingTest, KokuTexts)
{
    EXPECT_STREQ("123万4567石", FormatKokudaka(123 * 10000 + 4567));
    // The part above ten thousand is written even when it is 0, and the rest is padded to four
    // digits.
    EXPECT_STREQ("0万0050石", FormatKokudaka(50));
}

TEST_F(RankingTest, TwelveClansFillTenPlacesAndIcons)
{
    for (int c = 0; c < 12; ++c) {
        Living(c);
        // Koku rises with the index, so the order is 11 down to 0: place 0 has 12000 and place 9
        // is clan 2 with 3000.
        AddShiro({c, -1, 0, 1000 * (c + 1)});
    }
    g_daimyou[5].type = DAIMYOU_SHINJUU;
    g_daimyou[5].shuka = 11;
    Living(12).toushu = -1;  // destroyed: not ranked
    FillRankingStats();
    const std::vector<RankingRow> rows = BuildRanking(RANK_BY_KOKUDAKA);
    ASSERT_EQ(12u, rows.size());
    EXPECT_EQ(11, rows[0].daimyou);
    EXPECT_EQ(0, rows[0].icon);
    EXPECT_EQ(9, rows[9].icon);
    // Icons follow the place only for the first ten rows; the eleventh row gets 10.
    EXPECT_EQ(10, rows[10].icon);
    EXPECT_EQ(10, g_topDaimyouCount);
    EXPECT_EQ(11, g_topDaimyou[0]);
    EXPECT_EQ(2, g_topDaimyou[9]);
    for (const RankingRow& r : rows) {
        if (r.daimyou == 5) {
            // With 6000 koku clan 5 stands at place 6, yet its icon is not 6. It still takes up a
            // place among the top ten, or the last of them would be clan 1 instead of 2.
            EXPECT_EQ(11, r.icon);
        }
    }
    EXPECT_EQ(0xFFFFFFu, g_rankColors[0]);
    EXPECT_EQ(0x00FFFFu, g_rankColors[1]);
}

TEST_F(RankingTest, EachSortKey)
{
    Living(0);
    Living(1);
    // This vassal decides the third key: clan 1 has 250 of its own against 300, but 250 + 200
    // beats it once vassals count.
    Living(2, DAIMYOU_SHINJUU, 1);
    AddShiro({0, -1, 0, 100});
    AddShiro({0, -1, 0, 100});
    AddShiro({0, -1, 0, 100});
    AddShiro({1, -1, 0, 250});
    AddShiro({2, -1, 0, 200});
    FillRankingStats();
    EXPECT_EQ(0, BuildRanking(RANK_BY_SHIRO)[0].daimyou);             // 3 castles
    EXPECT_EQ(0, BuildRanking(RANK_BY_KOKUDAKA)[0].daimyou);          // 300 against 250
    EXPECT_EQ(1, BuildRanking(RANK_BY_KOKUDAKA_WITH_VASSALS)[0].daimyou);  // 450
    EXPECT_EQ(0, BuildRanking(99)[0].daimyou);                        // other keys: own koku
    const RankingRow row = BuildRanking(RANK_BY_SHIRO)[0];
    EXPECT_STREQ("3", row.shiro);
    EXPECT_STREQ("0万0300石", row.kokudaka);
}

TEST(AutoTarget, Table)
{
    // The order of the checks shows in the results: year 0 and month 0 of 1560 also lie before the
    // current 1560/5, yet each gets its own answer instead of "not later". The current month
    // itself is refused.
    struct Case {
        int year, month;
        AutoTargetCheck expected;
    } cases[] = {
        {1560, 4, AUTO_TARGET_NOT_LATER}, {1559, 12, AUTO_TARGET_NOT_LATER}, {1560, 5, AUTO_TARGET_NOT_LATER},
        {1560, 6, AUTO_TARGET_OK},        {1561, 1, AUTO_TARGET_OK},         {0, 6, AUTO_TARGET_YEAR_ZERO},
        {1560, 13, AUTO_TARGET_BAD_MONTH}, {1560, 0, AUTO_TARGET_BAD_MONTH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CheckAutoTarget(c.year, c.month, 1560, 5)) << c.year << "/" << c.month;
    EXPECT_EQ(AUTO_TARGET_OK, CheckAutoTarget(1, 1, -1, 12));  // -1 is followed by 1
    EXPECT_STREQ("0年は指定できません", AutoTargetMessage(AUTO_TARGET_YEAR_ZERO));
    EXPECT_STREQ("現在よりも後の年月を入力してください", AutoTargetMessage(AUTO_TARGET_NOT_LATER));
    EXPECT_EQ(nullptr, AutoTargetMessage(AUTO_TARGET_OK));
}

TEST(BenchmarkYears, BelowOneRefused)
{
    EXPECT_STREQ("実行する年数は1以上で入力してください", CheckBenchmarkYears(0));
    EXPECT_NE(nullptr, CheckBenchmarkYears(-1));
    // Null means the number is accepted; otherwise the result is the message to show.
    EXPECT_EQ(nullptr, CheckBenchmarkYears(5));
    EXPECT_EQ(nullptr, CheckBenchmarkYears(1001));
}

using FakeHost = FakeProgressHost;

class AutoRunTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Living(0);
        AddShiro({0, -1, 0, 100});
        g_year = 1560;
        g_month = 5;
        g_phase = 1;
        g_gameOver = 0;
        g_autoStopRequest = 0;
    }
    // The flags are cleared here too, since a failed ASSERT leaves a test early, possibly with a
    // run still marked as going.
    void TearDown() override
    {
        g_gameOver = 0;
        g_autoRunning = 0;
        g_autoStopRequest = 0;
        WorldTest::TearDown();
    }
    FakeHost host;
};

TEST_F(AutoRunTest, RunsToPhaseOneOfTheTargetMonthAndRestoresRanking)
{
    CAutoProgressRun run(&host);
    run.Open();
    EXPECT_EQ(1, host.showRanking);
    ASSERT_EQ(AUTO_TARGET_OK, run.Start(1560, 6));
    EXPECT_EQ(1, g_autoRunning);
    int ticks = 0;
    CAutoProgressRun::Tick t;
    while ((t = run.Step()) == CAutoProgressRun::TICK_AGAIN)
        ++ticks;
    EXPECT_EQ(CAutoProgressRun::TICK_REACHED, t);
    // Going from phase 1 of month 5 to phase 1 of month 6 takes six steps: five that ask for
    // another tick and the one that reports the target. Each step paints once, hence 6 paints.
    EXPECT_EQ(5, ticks);
    EXPECT_EQ(6, g_month);
    EXPECT_EQ(1, g_phase);
    EXPECT_EQ(0, g_autoRunning);
    EXPECT_EQ(6, host.paints);
    ASSERT_EQ(1u, run.m_Rows.size());
    // After reaching the target the test restores the display itself; after an end request or a
    // game over the old value is back without this call.
    run.RestoreRanking();
    EXPECT_EQ(0, host.showRanking);
}

TEST_F(AutoRunTest, StopLetsTheNextTickOnlyEnd)
{
    CAutoProgressRun run(&host);
    run.Open();
    ASSERT_EQ(AUTO_TARGET_OK, run.Start(1561, 1));
    EXPECT_EQ(CAutoProgressRun::TICK_AGAIN, run.Step());
    CAutoProgressRun::RequestStop();
    EXPECT_EQ(CAutoProgressRun::TICK_STOPPED, run.Step());
    // The one entry comes from the first step; the step that sees the stop request ends no further
    // phase.
    EXPECT_EQ(1u, host.ended.size());
    EXPECT_EQ(0, g_autoRunning);
}

TEST_F(AutoRunTest, EndRequestedAndGameOver)
{
    // A value other than 0 or 1 shows that the saved setting is put back, not merely switched off.
    host.showRanking = 7;
    host.endAt = 2;
    CAutoProgressRun run(&host);
    run.Open();
    ASSERT_EQ(AUTO_TARGET_OK, run.Start(1561, 1));
    EXPECT_EQ(CAutoProgressRun::TICK_AGAIN, run.Step());
    EXPECT_EQ(CAutoProgressRun::TICK_END_REQUESTED, run.Step());
    EXPECT_EQ(7, host.showRanking);

    FakeHost over;
    // The first run has already moved the world on, so the current phase is read here to make the
    // very first step end the game.
    over.gameOverAt = g_phase;
    CAutoProgressRun second(&over);
    second.Open();
    ASSERT_EQ(AUTO_TARGET_OK, second.Start(1561, 1));
    EXPECT_EQ(CAutoProgressRun::TICK_GAME_OVER, second.Step());
    EXPECT_EQ(0, over.showRanking);
}

TEST_F(AutoRunTest, RefusedTargetStartsNothing)
{
    CAutoProgressRun run(&host);
    EXPECT_EQ(AUTO_TARGET_NOT_LATER, run.Start(1560, 5));
    EXPECT_EQ(AUTO_TARGET_YEAR_ZERO, run.Start(0, 5));
    // A refused Start must leave the running flag alone.
    EXPECT_EQ(0, g_autoRunning);
}

}  // namespace
