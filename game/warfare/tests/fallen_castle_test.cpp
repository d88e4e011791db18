// Fallen castles: the hand-over, the fates of the generals inside, and the
// clans left without castles.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a three-clan world by hand for each test, then calls one stage of a castle's fall
// directly and checks the globals, the fate and report texts and the recorded screens. The stages
// are the castle's change of owner, the settling of the generals caught inside, and the settling
// of the clans. Tests of the second stage start with the castle already in the victor's hands.
// Castles, clans and generals are named after their index, so expected texts such as 将0 depend on
// the order in which a test creates them.
class FallenCastleTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        ResetWordAssign();
        for (int i = 0; i < 3; ++i) {
            // Clans start without a head; a test that needs one sets toushu itself.
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
            for (int j = 0; j < 3; ++j)
                g_daimyou[i].relation[j] = REL_NOTHING;
        }
        // A fixed seed makes each test's draws repeatable, whatever ran before it.
        MsSrand(1);
    }
    void TearDown() override
    {
        // Tests overwrite settings such as g_seppukuKakuritsu and do not put them back themselves.
        ResetScenarioSettings();
        WorldTest::TearDown();
    }
    static int Castle(int daimyou, int minshuu = 0)
    {
        const int c = AddShiro({daimyou, -1, 0, 0, 0, 0, 0, minshuu});
        g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    // A shiro of -1 puts the general in no castle, as the clan head in the mining test needs.
    static int General(int daimyou, int shiro, int ashigaru, WORD flags = 0, int gundan = -1)
    {
        const int b = AddBushou({daimyou, gundan, shiro, 0, ashigaru, 0, flags});
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
};

TEST_F(FallenCastleTest, HandOverCastle)
{
    const int c = Castle(0, 500);
    // The victor's own castles hold 700 and 300, a mean of 500, which is the second 500 in the
    // minshuu expected below.
    Castle(1, 700);
    Castle(1, 300);
    const int port = Castle(0);
    // The sea route to another castle of clan 0 gives the losing ships somewhere to go.
    Join(c, port, ROUTE_SEA);
    g_gundan[3].daimyou = 1;
    g_gundan[3].gundanchou = 42;
    g_gundan[3].policy = 0x0100;
    const int a = General(1, c, 100, BUSHOU_FLAG_BESIEGING, 3);
    const int b = General(1, c, 100, BUSHOU_FLAG_BESIEGING, 3);
    g_daimyou[0].kouzanGijutsu = 900;
    g_daimyou[1].kouzanGijutsu = 100;
    CGunsenTable& t = g_gunsenTable;
    t.AddGunsen(0, c, 12);
    // Written straight into the table because the entry needs the blockade flag, which the
    // AddGunsen call above does not pass; m_count must grow with it.
    t.m_entries[t.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(c), 7, -1};

    HandOverCastle(c);
    EXPECT_EQ(1, g_shiro[c].daimyou);
    EXPECT_EQ(3, g_shiro[c].gundan);  // all besiegers in a corps with the bit
    EXPECT_EQ(42, g_shiro[c].shireikan);
    EXPECT_EQ(500, g_shiro[c].minshuu);  // (500 + 500) / 2
    EXPECT_EQ(100, g_daimyou[1].kouzanGijutsu);  // no mine: nothing passes
    ASSERT_EQ(2, g_shiro[c].bushouCount);
    EXPECT_EQ(a, g_shiro[c].bushouList[0]);
    EXPECT_EQ(b, g_shiro[c].bushouList[1]);
    EXPECT_EQ(0, g_shiro[c].houiBushouCount);
    EXPECT_FALSE(g_bushou[a].flags & BUSHOU_FLAG_BESIEGING);
    EXPECT_EQ(12, t.CountAtShiro(port));  // the loser's ships left
    EXPECT_EQ(7, t.CountAtShiro(c));      // the blockaders are now stationed
}

TEST_F(FallenCastleTest, CorpsMiningAndOwnerlessCastles)
{
    const int c = Castle(0);
    g_shiro[c].kouzan = 5;
    g_daimyou[0].kouzanGijutsu = 900;
    g_gundan[3].daimyou = 1;
    g_gundan[3].policy = 0x0100;
    // The head stands outside the castle, so being named its shireikan cannot come from having
    // besieged it.
    g_daimyou[1].toushu = General(1, -1, 1);
    General(1, c, 100, BUSHOU_FLAG_BESIEGING, 3);
    General(1, c, 100, BUSHOU_FLAG_BESIEGING);  // no corps: the clan's castle
    g_playerDaimyou = 1;
    CGameUiRecorder ui;
    // Declared after the recorder, so the scope ends before the recorder is destroyed.
    CScopedGameUi scope(&ui);
    HandOverCastle(c);
    EXPECT_EQ(-1, g_shiro[c].gundan);
    EXPECT_EQ(g_daimyou[1].toushu, g_shiro[c].shireikan);
    // The gain is drawn, so only its range is checked: clan 1 ends between 600 and 800, still
    // below the loser's 900.
    EXPECT_GE(g_daimyou[1].kouzanGijutsu, 600);
    EXPECT_LE(g_daimyou[1].kouzanGijutsu, 800);
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ("城0の攻略により、当家の鉱山技術が上昇しました\n（家0の鉱山技術を手に入れました）", ui.Entries()[0].text);

    const int ownerless = Castle(-1);
    // The castle has a mine but no former owner to learn from, so clan 2's skill stays 0.
    g_shiro[ownerless].kouzan = 5;
    General(2, ownerless, 100, BUSHOU_FLAG_BESIEGING);
    HandOverCastle(ownerless);
    EXPECT_EQ(2, g_shiro[ownerless].daimyou);
    EXPECT_EQ(0, g_daimyou[2].kouzanGijutsu);
}

TEST_F(FallenCastleTest, DefendersWithoutARecordCommitSeppukuAndTheRestAreSettled)
{
    const int c = Castle(1);
    const int victorHome = Castle(1);
    Join(c, victorHome, ROUTE_BROAD);
    const int inside = General(0, c, 500);  // no neighbour of his side
    g_bushou[inside].bushouNo = -1;
    General(1, c, 2000);  // the victors
    CMilitaryPhase phase;
    // The list is just the one defender, passed by address with a count of 1; the victors' general
    // in the same castle is not in it.
    phase.SettleFallenCastleGenerals(1, &inside);
    EXPECT_EQ(BUSHOU_GONE, g_bushou[inside].daimyou);
    EXPECT_EQ("家0の将0は切腹しました\n", std::string(phase.fateText));
}

TEST_F(FallenCastleTest, TheVictorRecruitsOrHoldsItsPrisoners)
{
    // With the chance at 0, seppuku is not among the accepted outcomes below.
    g_seppukuKakuritsu = 0;
    const int c = Castle(1);
    const int inside = General(0, c, 500);  // nowhere to go: flees or is captured
    General(1, c, 2000);
    CMilitaryPhase phase;
    MsSrand(3);
    phase.SettleFallenCastleGenerals(1, &inside);
    const std::string fates(phase.fateText);
    // Which outcome comes up depends on the draws, so any of the three texts passes.
    EXPECT_TRUE(fates == "将0は家1の家臣になりました\n" || fates == "将0は家1の捕虜になりました\n" ||
                fates == "家0の将0は城から落ち延びて行きました\n")
        << fates;
}

TEST_F(FallenCastleTest, PlayersPrisonersGoToTheSurrenderScreen)
{
    g_seppukuKakuritsu = 0;
    const int c = Castle(1);
    std::vector<int> inside;
    // Each general's fate is drawn separately, so six of them make at least one capture likely.
    for (int k = 0; k < 6; ++k)
        inside.push_back(General(0, c, 500));
    General(1, c, 2000);
    g_playerDaimyou = 1;
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.SettleFallenCastleGenerals(static_cast<int>(inside.size()), inside.data());
    std::vector<int> captured;
    for (int g : inside) {
        if (g_bushou[g].status == BUSHOU_PRISONER)
            captured.push_back(g);
    }
    // Without a captive the comparison would prove nothing, and back() on an empty list is
    // undefined.
    ASSERT_FALSE(captured.empty());
    ASSERT_FALSE(ui.Entries().empty());
    EXPECT_EQ(CGameUiRecorder::kSurrender, ui.Entries().back().kind);
    // The screen must list exactly the captives, in the order they were passed in.
    EXPECT_EQ(captured, ui.Entries().back().bushou);
}

TEST_F(FallenCastleTest, VassalsPassToTheirMastersAndHeadlessClansEnd)
{
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    // The only castle belongs to clan 0, so clans 1 and 2 both count as having lost all of theirs.
    Castle(0);
    const int keep = General(1, 0, 10);
    const int drop = General(1, 0, 10);
    // Unlike keep, this general has no record, so he leaves the world instead of passing to the
    // master.
    g_bushou[drop].bushouNo = -1;
    g_gunsenTable.AddGunsen(1, 0, 3);
    g_daimyou[2].code = 0;  // the people's clan ends with its own word
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.SettleClans();
    EXPECT_EQ(0, g_bushou[keep].daimyou);
    EXPECT_TRUE(g_bushou[keep].flags & BUSHOU_FLAG_BATTLE);
    EXPECT_EQ(BUSHOU_GONE, g_bushou[drop].daimyou);
    EXPECT_EQ(3, g_gunsenTable.CountOfDaimyou(0));
    EXPECT_EQ((std::vector<std::string>{"家1は全ての城を失ったので、主家である家0の家臣になりました",
                                        "家1の軍船は、主家である家0の所属に変更されました",
                                        "将0は家0の当主になりました"}),
              ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(std::string("家1は滅亡しました\n家2") + static_cast<LPCSTR>(g_wordAssign[WORD_TAISAN]) + "\n",
              std::string(phase.reportText));
    EXPECT_EQ(TOUSHU_EXTINCT, g_daimyou[1].toushu);
    // Clan 0 had no general of its own, so its new head can only be one it took over from clan 1;
    // the vassal's generals must therefore pass before the successor is chosen.
    EXPECT_EQ(keep, g_daimyou[0].toushu);  // the headless master found a successor
}

}  // namespace
