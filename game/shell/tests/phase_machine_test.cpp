/*
 * Takes the flow through the six phases of a month and reads from g_playerLog who ran and in what
 * order. Starting a phase runs the clans placed before the player; ending it runs the rest and
 * starts the next phase, so one call can log entries of two phases. Ending phase 6 moves the date
 * and leads into the month end and phase 1. Further tests cover the statistics and ranking, the
 * commands and caption, and the entry into a game, all on global state that is set up before each
 * call.
 */
#include "turnflow_fixture.h"

#include "DaimyouStats.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"

namespace {

std::vector<std::string> Ran(int phase, std::initializer_list<int> clans)
{
    std::vector<std::string> v;
    for (int c : clans)
        v.push_back("RunDaimyou " + std::to_string(phase) + " " + std::to_string(c));
    return v;
}

}  // namespace

// Who runs in which half, by order, player and delegation.
TEST_F(TurnFlowTest, HalvesFollowOrderPlayerAndDelegation)
{
    // With order 2, 0, 3, 1 and player 3, clans 2 and 0 run at the start, the player's own place
    // runs nothing, and clan 1 waits for the phase end. Delegation does not move the split: with
    // 1, 3, 0, 2 the first half still stops before clan 3, but the second half now begins with it.
    struct Case {
        std::vector<int> order;
        int player;        // -1 watched
        bool delegated;    // full delegation of a player's clan
        std::vector<int> first, second;
    } cases[] = {
        {{2, 0, 3, 1}, 3, false, {2, 0}, {1}},
        {{3, 0, 2, 1}, 3, false, {}, {0, 2, 1}},        // the player drawn first
        {{0, 1, 2, 3}, -1, false, {0, 1, 2, 3}, {}},    // watched: all in the first half
        {{1, 0, 2, 3}, 3, true, {1, 0, 2}, {3}},        // delegated, drawn last
        {{1, 3, 0, 2}, 3, true, {1}, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        MakeSmallWorld();
        SetPlayer(c.player);
        if (c.delegated)
            g_fullDelegation = 1;
        CTestFlow flow;
        // Set before the start, since that is when the phase takes its order.
        flow.fixedOrder = c.order;
        g_playerLog.clear();
        flow.StartJinjiPhase();
        std::vector<std::string> first;
        for (int x : c.first)
            first.push_back("RunDaimyou 1 " + std::to_string(x));
        EXPECT_EQ(g_playerLog, first) << "player " << c.player;
        g_playerLog.clear();
        flow.fixedOrder.clear();  // the next phase's order does not matter here
        flow.m_statsEnabled = false;
        std::vector<std::string> second;
        for (int x : c.second)
            second.push_back("RunDaimyou 1 " + std::to_string(x));
        // End of phase 1 runs the second half and starts phase 2.
        flow.fixedOrder = {0, 1, 2, 3};
        flow.EndJinjiPhase();
        // The log goes on with the first half of phase 2, so only as many entries as the second
        // half should have are compared.
        std::vector<std::string> endHalf(g_playerLog.begin(),
                                         g_playerLog.begin() + static_cast<long>(second.size()));
        EXPECT_EQ(endHalf, second) << "player " << c.player;
        EXPECT_EQ(g_phase, 2);
    }
}

TEST_F(TurnFlowTest, DeadClanKeepsItsPlaceAndPlayerCorpsRunAtPhaseEnd)
{
    SetPlayer(2);
    // The extinct clan stands first in the order below: it does not run but still counts as a
    // place.
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    // Corps 0 has a leader and belongs to the player's clan, so it runs at the phase end; corps 1,
    // with leader -1, does not.
    g_gundan[0].gundanchou = 5;
    g_gundan[0].daimyou = 2;
    g_gundan[1].gundanchou = -1;
    CTestFlow flow;
    flow.fixedOrder = {1, 0, 2, 3};
    flow.StartGunbiPhase();
    EXPECT_EQ(g_playerLog, Ran(2, {0}));
    // Index of the player in 1, 0, 2, 3, where the first half stopped.
    EXPECT_EQ(g_orderPosition, 2);
    g_playerLog.clear();
    flow.EndGunbiPhase();
    const std::vector<std::string> expected = {"RunGundan 2 0", "RunDaimyou 2 3", "RunDaimyou 3 1 "};
    ASSERT_GE(g_playerLog.size(), 2u);
    EXPECT_EQ(g_playerLog[0], expected[0]);
    EXPECT_EQ(g_playerLog[1], expected[1]);
    EXPECT_EQ(g_phase, 3);
}

TEST_F(TurnFlowTest, DiplomacyLogGrowsAndStrategyExecutesMovesOnce)
{
    CTestFlow flow;
    flow.fixedOrder = {0, 1, 2, 3};
    g_phase = 2;
    flow.StartGaikouPhase();
    // The log: emptied at the start, then shown again after clan 0 wrote.
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kShowLog), (std::vector<std::string>{"", "line\n"}));
    g_playerLog.clear();
    flow.EndGaikouPhase();  // starts phase 4
    flow.EndNaiseiPhase();  // starts phase 5
    g_playerLog.clear();
    flow.EndSenryakuPhase();
    int moves = 0;
    // Counted over the whole log instead of searched for, so a second execution would be noticed.
    for (const std::string& s : g_playerLog)
        moves += s == "ExecuteMoves 5 -1";
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(g_phase, 6);
}

TEST_F(TurnFlowTest, DestroyedPlayerIsAskedOnceAndNoEndsTheProgram)
{
    SetPlayer(1);
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    CTestFlow flow;
    // One answer is enough for both months, because the question must not come back.
    ui.PushAnswer(IDYES);
    g_phase = 6;
    flow.EndShutsujinPhase();
    EXPECT_EQ(g_month, 2);
    EXPECT_TRUE(flow.m_playerLost);
    // Six phase ends make up the whole next month, up to and past the point where the question was
    // asked before.
    for (int p = 1; p <= 6; ++p)
        flow.OnPhaseEnd();
    EXPECT_EQ(g_month, 3);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kYesNo).size(), 1u);

    // A fresh game: No ends the program and the date stays.
    MakeSmallWorld();
    SetPlayer(1);
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    CTestFlow other;
    ui.Reset();
    ui.PushAnswer(IDNO);
    g_phase = 6;
    other.EndShutsujinPhase();
    // The question is therefore settled before the date moves, not after it.
    EXPECT_EQ(g_month, 1);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kEndProgram).size(), 1u);
    EXPECT_TRUE(other.m_programEnded);
}

TEST_F(TurnFlowTest, DateRollsWithoutYearZero)
{
    CTestFlow flow;
    // Each row holds the year and month before, then after. December of -1 is followed by January
    // of 1.
    const int dates[][4] = {{1560, 12, 1561, 1}, {-1, 12, 1, 1}, {1560, 5, 1560, 6}};
    for (const auto& d : dates) {
        g_year = d[0];
        g_month = d[1];
        // Put back for each date, as the call leaves phase 1 behind.
        g_phase = 6;
        flow.EndShutsujinPhase();
        EXPECT_EQ(g_year, d[2]);
        EXPECT_EQ(g_month, d[3]);
        EXPECT_EQ(g_phase, 1);
    }
}

TEST_F(TurnFlowTest, StatsCountVassalsForThemselvesAndTheirMasters)
{
    // Clan 1 is clan 0's vassal; clan 2 a subordinate of clan 0.
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    g_daimyou[2].type = DAIMYOU_JUUZOKU;
    g_daimyou[2].shuka = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        // Castles 0 to 2 go to clan 0, 3 and 4 to clan 1, 5 to clan 2, and the rest have no owner.
        // The koku sums are 10000 + 20000 + 30000 = 60000, then 40000 + 50000 = 90000, then 60000.
        g_shiro[i].daimyou = static_cast<short>(i < 3 ? 0 : i < 5 ? 1 : i < 6 ? 2 : -1);
        g_shiro[i].kokudaka = 10000 * (i + 1);
    }
    CTestFlow flow;
    // The qualified name skips any override in the test flow and runs the real calculation.
    flow.CGameFlow::UpdateDaimyouStats();
    EXPECT_EQ(g_daimyouStats[0][0], 3);
    EXPECT_EQ(g_daimyouStats[0][1], 60000);
    // Column 2 adds the vassals' koku to the clan's own. Clan 2's 60000 is missing from it,
    // because a subordinate is not counted for its master.
    EXPECT_EQ(g_daimyouStats[0][2], 60000 + 90000);
    EXPECT_EQ(g_daimyouStats[1][1], 90000);
    EXPECT_EQ(g_daimyouStats[1][2], 90000);
    EXPECT_EQ(g_daimyouStats[2][2], 60000);
    ASSERT_EQ(ui.lastRanking.size(), 4u);
    EXPECT_EQ(ui.lastRanking[0].daimyou, 0);
    // 150000 splits into 15 and a remainder of 0, which is padded to four digits.
    EXPECT_EQ(ui.lastRanking[0].kokudaka, "15万0000石");
    EXPECT_EQ(ui.lastRanking[1].daimyou, 1);
    EXPECT_EQ(ui.lastRanking[1].image, 11);  // a vassal
    // A subordinate keeps the image of its place, unlike the vassal above it.
    EXPECT_EQ(ui.lastRanking[2].image, 2);
}

TEST_F(TurnFlowTest, RankingKokuTextsAreTheFormatsText)
{
    // The ranking builds the koku text itself where it can: it must read as
    // the format would, in the scenario's words (one holding a conversion).
    // One flow ranks with each word in turn: texts made with one word are
    // not shown with the next.
    MakeSmallWorld(12, 24, 60);
    // Covers padding (10001 gives 1 and 0001), the largest int and negatives, where both parts
    // carry the sign: -123456 gives -12 and -3456.
    const int koku[] = {0, 7, 9999, 10000, 10001, 123456, 2147483647, -5, -123456};
    CTestFlow flow;
    for (const char* word : {"石", "貫", "%%石", ""}) {
        g_wordAssign[WORD_KOKU] = word;
        // The world is not rebuilt for each word, so the owners are cleared before one castle goes
        // to each of nine clans.
        for (int i = 0; i < g_shiroCount; ++i)
            g_shiro[i].daimyou = -1;
        for (int c = 0; c < 9 && c < g_shiroCount; ++c) {
            g_daimyou[c].type = DAIMYOU_INDEPENDENT;
            g_daimyou[c].shuka = static_cast<short>(c);
            g_shiro[c].daimyou = static_cast<short>(c);
            g_shiro[c].kokudaka = koku[c];
        }
        flow.CGameFlow::UpdateDaimyouStats();
        // The word becomes part of the format, so a %% in it comes out as a single % once
        // formatted.
        const CString format = ReplaceWordKoku("%d万%04d石");
        ASSERT_GE(ui.lastRanking.size(), 9u);
        for (const GameClanRow& row : ui.lastRanking) {
            const int k = g_daimyouStats[row.daimyou][2];
            CString text;
            text.Format(format, k / 10000, k % 10000);
            EXPECT_EQ(row.kokudaka, static_cast<LPCSTR>(text)) << word << " " << k;
        }
    }
    // The words are global and would otherwise stay changed for later tests.
    ResetWordAssign();
}

TEST_F(TurnFlowTest, RankingImagesPastTenthPlace)
{
    MakeSmallWorld(12, 24, 60);
    for (int c = 0; c < 12; ++c) {
        g_daimyou[c].type = DAIMYOU_INDEPENDENT;
        g_daimyou[c].shuka = c;
    }
    CTestFlow flow;
    flow.CGameFlow::UpdateDaimyouStats();
    ASSERT_EQ(ui.lastRanking.size(), 12u);
    // Images 0 to 9 follow the place and 10 serves all later ones. Row 11 must not get 11, which
    // is the vassals' image.
    for (size_t r = 0; r < 12; ++r)
        EXPECT_EQ(ui.lastRanking[r].image, r < 10 ? static_cast<int>(r) : 10);
}

TEST_F(TurnFlowTest, CommandsCaptionAndMenuWithScenarioWords)
{
    g_wordAssign[WORD_SHIRO] = "砦";
    g_wordAssign[WORD_RIKURO] = "街道";
    SetPlayer(0);
    CTestFlow flow;
    flow.SetPhaseCommands(2);
    // Button texts take the scenario's word for a castle, while the menu entry checked below keeps
    // 城.
    EXPECT_EQ(ui.lastCommands.buttons[3].text, "砦兵糧補充");
    EXPECT_TRUE(ui.lastCommands.buttons[3].enabled);
    EXPECT_FALSE(ui.lastCommands.buttons[8].visible);
    EXPECT_TRUE(ui.lastCommands.fundsVisible);
    EXPECT_FALSE(ui.lastCommands.autoVisible);
    ASSERT_EQ(ui.lastCommands.menu.size(), 12u);
    EXPECT_EQ(ui.lastCommands.menu[0].id, 1008);
    EXPECT_EQ(ui.lastCommands.menu[5].text, "城兵糧補充(&4)");  // menu items as stored
    EXPECT_EQ(ui.lastCommands.menu[5].id, 1061);
    EXPECT_EQ(ui.lastCommands.menu[11].id, 1375);

    flow.SetPhaseCommands(5);
    EXPECT_EQ(ui.lastCommands.buttons[0].text, "街道移動");

    // Under full delegation the button is disabled rather than hidden, and the menu shrinks to one
    // entry.
    g_fullDelegation = 1;
    flow.SetPhaseCommands(4);
    EXPECT_FALSE(ui.lastCommands.buttons[0].enabled);
    EXPECT_TRUE(ui.lastCommands.autoVisible);
    EXPECT_EQ(ui.lastCommands.menu.size(), 1u);

    // The caption goes by g_phase, not by the phase last given to SetPhaseCommands, which was 4.
    g_phase = 6;
    flow.UpdateCaption();
    EXPECT_EQ(ui.lastCaption.text, "出陣フェイズ");
    EXPECT_EQ(ui.lastCaption.top, RGB(170, 126, 91));
    // Delegation is still on here, so this also shows that view-only mode wins: the button is
    // hidden, the menu empty and the phase name replaced in the caption.
    g_viewOnly = 1;
    flow.SetPhaseCommands(4);
    EXPECT_TRUE(ui.lastCommands.menu.empty());
    EXPECT_FALSE(ui.lastCommands.buttons[0].visible);
    g_phase = 2;
    flow.UpdateCaption();
    EXPECT_EQ(ui.lastCaption.text, "閲覧専用");
    EXPECT_EQ(ui.lastCaption.bottom, RGB(82, 97, 97));
}

TEST_F(TurnFlowTest, GameStartAppendsTheWatcherSlot)
{
    CTestFlow flow;
    // The fixture's count already includes the watcher's slot, so it is taken off for EnterGame to
    // add again.
    const int clans = g_daimyouInitCount - 1;
    g_daimyouInitCount = g_daimyouCount = clans;  // as the scenario left it
    ASSERT_TRUE(flow.EnterGame(2, false));
    EXPECT_EQ(g_daimyouInitCount, clans + 1);
    EXPECT_EQ(g_playerDaimyou, 2);
    // The added slot is marked extinct, so it is not taken for a living clan.
    EXPECT_EQ(g_daimyou[clans].toushu, TOUSHU_EXTINCT);

    // The first call raised the count; without this the second would append another slot.
    g_daimyouInitCount = g_daimyouCount = clans;
    ASSERT_TRUE(flow.EnterGame(-1, true));
    // Player -1 means nobody plays, and the watcher's slot, the one after the last real clan,
    // stands in as the player.
    EXPECT_EQ(g_playerDaimyou, clans);
    EXPECT_TRUE(g_fullDelegation);
    EXPECT_TRUE(g_spectator);
    EXPECT_TRUE(g_benchmarkRun);

    // At 1000 clans there is no room for the extra slot, so the game is refused and the count
    // stays as it was.
    g_daimyouInitCount = g_daimyouCount = 1000;
    EXPECT_FALSE(flow.EnterGame(0, false));
    EXPECT_EQ(g_daimyouInitCount, 1000);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice).back(),
              "大名家数がＭＡＸの場合は全自動モードは実行できません");
}
