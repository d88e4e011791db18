// The player's commands without a window: the dispatch table, the refusals
// in their order, conscription charged from the phase snapshot, the
// allegiance flag of the diplomatic outcomes and the change of clan.
#include "PlayerCommands.h"

#include "GameFlow.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"
#include "turnflow_fixture.h"

#include <cstring>

namespace {

// Makes clan 0 the player and shapes a few castles and generals of the scenario, so the tests know
// which provinces are near the clan's head and that nobody is held captive at the start.
class PlayerCommandsTest : public TurnFlowTest {
protected:
    void SetUp() override
    {
        TurnFlowTest::SetUp();
        SetPlayer(0);
        // Commands write this flag and the table below during a turn, so both are cleared to keep
        // the marks checked later apart from earlier ones.
        g_allegianceChangedThisTurn = 0;
        std::memset(g_negotiatedThisTurn, 0, sizeof g_negotiatedThisTurn);
        // The head stands in castle H of province 200; its one route leads to
        // castle N of province 201; province 202 has no castle.
        head = g_daimyou[0].toushu;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // index of -1.
        ASSERT_GE(head, 0);
        h = g_bushou[head].shiro;
        ASSERT_GE(h, 0);
        // Any castle other than H will do, so this is castle 0 unless H is castle 0 itself.
        n = h == 0 ? 1 : 0;
        g_shiroInit[h].kuni = 200;
        g_shiroInit[h].route[0] = static_cast<short>(n);
        g_shiroInit[h].routeKind[0] = 0;
        // -1 ends the route list. H keeps one route, which makes 201 the only neighbouring
        // province.
        g_shiroInit[h].route[1] = -1;
        g_shiroInit[n].kuni = 201;
        for (int i = 0; i < g_bushouCount; ++i)
            g_bushou[i].status = BUSHOU_NORMAL;
    }
    // Type 0 is an independent clan, 1 a subordinate one and 2 a vassal, as the refusal texts
    // below show. The master is the clan it serves; the tests pass the player's own number 0 for
    // an independent clan.
    void SetType(int type, int master)
    {
        g_daimyou[0].type = static_cast<signed char>(type);
        g_daimyou[0].shuka = master;
    }
    int head = -1, h = -1, n = -1;
};

TEST(PlayerCommandTable, ButtonsRunTheirPhasesCommands)
{
    // Buttons count from 0 within a phase. Phases 0 and 7, unused buttons and button 12, one past
    // the last, must all give CMD_NONE instead of reading beyond the table.
    EXPECT_EQ(CommandOfButton(1, 0), CMD_HORYO_SHOGUU);
    EXPECT_EQ(CommandOfButton(1, 4), CMD_NONE);
    EXPECT_EQ(CommandOfButton(2, 7), CMD_GUNDAN_SHISAN);
    EXPECT_EQ(CommandOfButton(3, 4), CMD_DOKURITSU);
    EXPECT_EQ(CommandOfButton(4, 5), CMD_GUNSEN_KENZOU);
    EXPECT_EQ(CommandOfButton(5, 1), CMD_SUIRO_IDOU);
    EXPECT_EQ(CommandOfButton(6, 0), CMD_RIKURO_SHUTSUJIN);
    EXPECT_EQ(CommandOfButton(6, 2), CMD_NONE);
    EXPECT_EQ(CommandOfButton(0, 0), CMD_NONE);
    EXPECT_EQ(CommandOfButton(7, 0), CMD_NONE);
    EXPECT_EQ(CommandOfButton(2, 12), CMD_NONE);
    // Ids in button order, the same as the flow's.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CommandButtonOfId(g_commandButtonIds[i]), i);
    // An id that belongs to no command button gives -1, which cannot be mistaken for button 0.
    EXPECT_EQ(CommandButtonOfId(1008), -1);
    // Every named entry of the flow's table has a command and no other.
    for (int p = 0; p < 7; ++p)
        for (int b = 0; b < 12; ++b)
            EXPECT_EQ(g_phaseCommands[p][b] != nullptr, CommandOfButton(p, b) != CMD_NONE) << p << " " << b;
}

TEST_F(PlayerCommandsTest, RefusalsComeInTheirOrder)
{
    const std::string province = "国を選択してください";
    const std::string subordinate = "当家は従属大名家なので外交交渉できません";
    const std::string vassalTalk = "当家は臣従大名家なので外交交渉できません";
    // The distance refusals share this second line; only the sentence before it names the command.
    const std::string tail = "\n（当主と同じ国か、隣接国のみ指示可能です）";
    const std::string used = "今回のターンではこれ以上外交コマンドは実行できません";
    struct Case {
        PlayerCommand command;
        int type;        // the player's clan type
        // -1 stands for no province selected.
        int kuni;        // selected province
        int month;
        bool allegianceUsed;
        // Empty when the command may go ahead.
        std::string refusal;
    };
    // Several rows break two rules at once, and the text expected shows which is checked first.
    // CMD_FUSEN_DOUMEI by a subordinate without a province complains about the province, and
    // CMD_KAIKON in month 3 for far-off province 202 about the season. The two allegiance commands
    // differ: with the turn's change already used, independent clan 0 hears that it is independent
    // from CMD_DOKURITSU, but that the turn is used up from CMD_SHUKA_KURAGAE.
    const Case cases[] = {
        // Province first, everywhere it is checked.
        {CMD_CHOUBEI, 0, -1, 1, false, province},
        {CMD_SHIRO_FUSHIN, 0, 200, 1, false, ""},
        {CMD_FUSEN_DOUMEI, 1, -1, 1, false, province},
        {CMD_KAIKON, 0, -1, 5, false, province},
        {CMD_RIKURO_IDOU, 2, -1, 1, false, province},
        // Commands without a province check.
        {CMD_KYAKUSHOU_SHOUSEI, 2, -1, 1, true, ""},
        {CMD_GUNDAN_HENSEI, 0, -1, 1, false, ""},
        {CMD_TEPPOU_SEISAN, 2, -1, 1, false, ""},
        {CMD_TEPPOU_KOUNYUU, 0, -1, 1, false, ""},
        // Subordinate, then vassal.
        {CMD_JUUZOKU_YOUKYUU, 1, 200, 1, false, subordinate},
        {CMD_SHINJUU_YOUKYUU, 2, 200, 1, false, vassalTalk},
        {CMD_GAIKOU_HAKI, 1, -1, 1, false, subordinate},
        {CMD_GAIKOU_HAKI, 2, -1, 1, false, vassalTalk},
        {CMD_GAIKOU_HAKI, 0, -1, 1, false, ""},
        // Allegiance commands.
        {CMD_DOKURITSU, 0, -1, 1, true, "当家は既に独立大名家です"},
        {CMD_DOKURITSU, 1, -1, 1, true, used},
        {CMD_DOKURITSU, 2, -1, 1, false, ""},
        {CMD_SHUKA_KURAGAE, 0, -1, 1, true, used},
        {CMD_SHUKA_KURAGAE, 0, -1, 1, false, "当家は独立大名家なのでこのコマンドは使用できません"},
        {CMD_JUUZOKU_SHIGAN, 1, -1, 1, false, "当家は独立大名家ではないのでこのコマンドは使用できません"},
        {CMD_SHINJUU_SHIGAN, 0, -1, 1, false, ""},
        // Distance: the head's province and its neighbour pass, others not.
        {CMD_RAKUICHI, 0, 201, 1, false, ""},
        {CMD_RAKUICHI, 0, 202, 1, false, "当主の所在地から遠すぎるため、楽市楽座の指示ができません" + tail},
        {CMD_KOUZAN_KAIHATSU, 0, 202, 1, false, "当主の所在地から遠すぎるため、鉱山開発の指示ができません" + tail},
        {CMD_KOUEKISEN_HAKEN, 0, 202, 1, false, "当主の所在地から遠すぎるため、交易船派遣の指示ができません" + tail},
        {CMD_KOUEKISEN_KENZOU, 0, 202, 1, false, "当主の所在地から遠すぎるため、船舶建造の指示ができません" + tail},
        // The busy season comes before the distance.
        {CMD_KAIKON, 0, 202, 3, false, "農繁期（３～８月）は新田開墾できません"},
        {CMD_KAIKON, 0, 202, 8, false, "農繁期（３～８月）は新田開墾できません"},
        {CMD_KAIKON, 0, 202, 9, false, "当主の所在地から遠すぎるため、新田開墾指示できません" + tail},
        {CMD_KAIKON, 0, 200, 2, false, ""},
        // Vassals build no war ships, move no generals, make no sorties.
        {CMD_GUNSEN_KENZOU, 2, 202, 1, false, "当家は臣従大名家なので軍船建造は実行できません"},
        {CMD_GUNSEN_KENZOU, 1, 202, 1, false, ""},
        {CMD_SUIRO_IDOU, 2, 200, 1, false, "当家は臣従大名家なので武将移動は主家が行います"},
        {CMD_SUIRO_SHUTSUJIN, 2, 200, 1, false, "当家は臣従大名家なので出陣は主家が行います"},
        // Prisoners and hostages.
        {CMD_HORYO_SHOGUU, 0, -1, 1, false, "現在、当家には捕虜がいません"},
        {CMD_HORYO_KOUKAN, 0, 200, 1, false, "現在、当家には捕虜がいません"},
        {CMD_HITOJICHI_SHOGUU, 0, -1, 1, false, "現在、当家には人質がいません"},
    };
    for (const Case& c : cases) {
        // Type, month and flag are set again for every row, so the rows do not depend on each
        // other's order.
        SetType(c.type, c.type == 0 ? 0 : 1);
        g_month = c.month;
        g_allegianceChangedThisTurn = c.allegianceUsed ? 1 : 0;
        EXPECT_EQ(CommandRefusal(c.command, c.kuni), c.refusal) << c.command << " type " << c.type;
    }
}

TEST_F(PlayerCommandsTest, RefusalsPutInTheScenariosWords)
{
    // The refusal texts are put together from these words when asked for, so replacing four of
    // them must change the sentences around them.
    g_wordAssign[WORD_DAIMYOUKE] = "諸侯";
    g_wordAssign[WORD_GUNSEN] = "戦艦";
    g_wordAssign[WORD_KAIKON] = "開拓";
    g_wordAssign[WORD_NOUHANKI] = "繁忙期";
    SetType(2, 1);
    // Two words are exchanged in one sentence: 大名家 becomes 諸侯 and 軍船 becomes 戦艦, while 臣従 stays.
    EXPECT_EQ(CommandRefusal(CMD_GUNSEN_KENZOU, 200), "当家は臣従諸侯なので戦艦建造は実行できません");
    SetType(0, 0);
    g_month = 4;
    EXPECT_EQ(CommandRefusal(CMD_KAIKON, 200), "繁忙期（３～８月）は開拓できません");
}

TEST_F(PlayerCommandsTest, PrisonersAndHostagesOfThePlayerAreFound)
{
    const int other = g_bushouCount - 1;
    // A captive needs three things to count for the player: the clan value BUSHOU_HELD, the
    // matching status and the player as holder. The steps below change one at a time.
    g_bushou[other].daimyou = BUSHOU_HELD;
    g_bushou[other].status = BUSHOU_PRISONER;
    g_bushou[other].holderDaimyou = 1;
    EXPECT_NE(CommandRefusal(CMD_HORYO_SHOGUU, -1), "");
    g_bushou[other].holderDaimyou = 0;
    EXPECT_EQ(CommandRefusal(CMD_HORYO_SHOGUU, -1), "");
    // The same captive does not count as a hostage while the status says prisoner.
    EXPECT_NE(CommandRefusal(CMD_HITOJICHI_SHOGUU, -1), "");
    g_bushou[other].status = BUSHOU_HOSTAGE;
    EXPECT_EQ(CommandRefusal(CMD_HITOJICHI_SHOGUU, -1), "");
    // A general about to be deleted counts for nothing.
    g_bushou[other].daimyou = BUSHOU_GONE;
    EXPECT_NE(CommandRefusal(CMD_HITOJICHI_SHOGUU, -1), "");
}

TEST_F(PlayerCommandsTest, ConscriptingTwiceEqualsOnce)
{
    // Conscription is charged from this snapshot, not from the castles' current values. That is
    // why a second call replaces the first instead of adding to it.
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    g_choubeiKibaLimit = g_choubeiKibaLeft = 40;
    g_choubeiAshigaruLimit = g_choubeiAshigaruLeft = 90;
    ApplyConscription(30, 60);
    // The arguments are the numbers left, not the numbers taken: 25 of 40 and 50 of 90 remain, so
    // 15 and 40 are used.
    ApplyConscription(25, 50);
    // Copied before the castles are put back, to compare with a single call.
    std::vector<CShiro> twice(g_shiro, g_shiro + g_shiroCount);
    EXPECT_EQ(g_choubeiKibaLeft, 25);
    EXPECT_EQ(g_choubeiAshigaruLeft, 50);
    // Castles and remaining numbers return to where they stood before the first call, so the
    // single call starts from the same state.
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiro[i] = g_shiroSnapshot[i];
    g_choubeiKibaLeft = 40;
    g_choubeiAshigaruLeft = 90;
    ApplyConscription(25, 50);
    bool changed = false;
    for (int i = 0; i < g_shiroCount; ++i) {
        EXPECT_EQ(g_shiro[i].kokudaka, twice[i].kokudaka) << i;
        EXPECT_EQ(g_shiro[i].minshuu, twice[i].minshuu) << i;
        // Without this the test would also pass if conscription charged nothing, since both
        // results would then equal the snapshot.
        changed = changed || g_shiro[i].kokudaka != g_shiroSnapshot[i].kokudaka;
    }
    EXPECT_TRUE(changed);
}

TEST_F(PlayerCommandsTest, DiplomaticOutcomesMarkTheClanAndTheAllegianceFlag)
{
    // No clan picked: nothing at all.
    EXPECT_FALSE(CarryOutDiplomacy(CMD_FUSEN_DOUMEI, -1).done);
    EXPECT_TRUE(ui.Entries().empty());
    // A break of relations: its notice first, the clan marked, no panel refresh.
    DiplomacyOutcome out = CarryOutDiplomacy(CMD_GAIKOU_HAKI, 2);
    EXPECT_TRUE(out.done);
    EXPECT_FALSE(out.refreshPanel);
    EXPECT_TRUE(out.redrawMap);
    ASSERT_FALSE(ui.Texts(CGameUiRecorder::kNotice).empty());
    // The notice must be the first one recorded, ahead of others the break may cause.
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice)[0], std::string(g_daimyou[2].name) + "との外交関係を破棄しました");
    EXPECT_EQ(g_negotiatedThisTurn[2], 1);
    // An application refused or accepted: the clan is marked either way; the
    // allegiance flag only on acceptance.
    out = CarryOutDiplomacy(CMD_JUUZOKU_SHIGAN, 3);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(g_negotiatedThisTurn[3], 1);
    // SetUp cleared the flag and the break above must not set it, so after a refusal it is still
    // 0.
    EXPECT_EQ(g_allegianceChangedThisTurn, out.accepted ? 1 : 0);
    EXPECT_EQ(out.refreshPanel, out.accepted);
}

TEST_F(PlayerCommandsTest, IndependenceAsksAndLeavesTheAllegianceFlag)
{
    SetType(DAIMYOU_SHINJUU, 1);
    // The question is asked inside CarryOutDiplomacy, so its answer has to be queued before the
    // call.
    ui.PushAnswer(IDNO);
    // No clan is passed, yet the command is not dropped as it was for CMD_FUSEN_DOUMEI: it
    // concerns the player's master, clan 1, whose name appears in the question.
    EXPECT_FALSE(CarryOutDiplomacy(CMD_DOKURITSU, -1).done);
    ASSERT_EQ(ui.Texts(CGameUiRecorder::kYesNo).size(), 1u);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kYesNo)[0], std::string(g_daimyou[1].name) + "から独立しますか？");
    // Answering no leaves no mark, so the command can be tried again below.
    EXPECT_EQ(g_negotiatedThisTurn[1], 0);
    ui.PushAnswer(IDYES);
    EXPECT_TRUE(CarryOutDiplomacy(CMD_DOKURITSU, -1).done);
    EXPECT_EQ(g_negotiatedThisTurn[1], 1);
    // Unlike an accepted application, independence leaves the flag at 0 although the allegiance
    // has changed.
    EXPECT_EQ(g_allegianceChangedThisTurn, 0);
}

TEST_F(PlayerCommandsTest, ChangeOfClanOnlyForSpectatorsAndDissolvesOnlyOnChange)
{
    g_spectator = 0;
    // A player who is not a spectator is refused and keeps clan 0.
    EXPECT_FALSE(ChangePlayerDaimyou(1));
    EXPECT_EQ(g_playerDaimyou, 0);

    SetPlayer(-1);
    ASSERT_TRUE(g_spectator);
    // The last clan number stands for a player who only watches.
    const int watcher = g_daimyouCount - 1;
    ASSERT_EQ(g_playerDaimyou, watcher);
    // A corps of clan 1 survives a change to clan 1...
    int corps = -1;
    // gundanchou is -1 in a free slot. The loop stops at the first corps in use, and its owner
    // becomes the clan to change to.
    for (int g = 0; g < GUNDAN_MAX && corps < 0; ++g)
        if (g_gundan[g].gundanchou != -1)
            corps = g;
    ASSERT_GE(corps, 0);
    const int owner = g_gundan[corps].daimyou;
    EXPECT_TRUE(ChangePlayerDaimyou(owner));
    EXPECT_EQ(g_playerDaimyou, owner);
    EXPECT_EQ(g_viewDaimyou, owner);
    EXPECT_EQ(g_fullDelegation, 0);
    // Choosing the clan already played succeeds but must not count as leaving it, so its corps
    // stays.
    EXPECT_TRUE(ChangePlayerDaimyou(owner));
    EXPECT_NE(g_gundan[corps].gundanchou, -1);
    // ...and is dissolved when the player leaves the clan to watch.
    EXPECT_TRUE(ChangePlayerDaimyou(-1));
    EXPECT_EQ(g_playerDaimyou, watcher);
    EXPECT_EQ(g_viewDaimyou, watcher);
    EXPECT_EQ(g_fullDelegation, 1);
    EXPECT_EQ(g_gundan[corps].gundanchou, -1);
}

TEST_F(PlayerCommandsTest, FullDelegationKeepsTheClanInView)
{
    int corps = -1;
    for (int g = 0; g < GUNDAN_MAX && corps < 0; ++g)
        if (g_gundan[g].gundanchou != -1)
            corps = g;
    ASSERT_GE(corps, 0);
    const int clan = g_gundan[corps].daimyou;
    SetPlayer(clan);
    // Set by hand so that the call below has something to clear.
    g_spectator = 1;
    DelegateFully();
    EXPECT_EQ(g_fullDelegation, 1);
    EXPECT_EQ(g_spectator, 0);
    EXPECT_EQ(g_playerDaimyou, g_daimyouCount - 1);
    // This is the difference from leaving to watch: the player number moves to the last clan in
    // both cases, but here the view stays on the clan that was handed over. Its corps is dissolved
    // all the same.
    EXPECT_EQ(g_viewDaimyou, clan);
    EXPECT_EQ(g_gundan[corps].gundanchou, -1);
}

}  // namespace
