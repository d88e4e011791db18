/*
 * Runs the real uprising step of the game flow on a world arranged so that just one castle can
 * rise. The setup changes the generated world's global tables directly, and the tests then repeat
 * the step until the rare event occurs, checking the tables and the recorded notices afterwards.
 * The step is called through the base class by name, which goes past the recording override.
 */
#include "turnflow_fixture.h"

#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "World.h"

#include <cstring>

namespace {

// Clan 3 destroyed; castle `k` (clan 0's, rich enough, empty, no support)
// was clan 3's in the scenario; generals 0-24 serve clan 0 and belong to
// clan 3's succession with orders 30 down to 6.
int SetUpRemnants()
{
    for (int i = 0; i < GUNDAN_MAX; ++i)
        g_gundan[i].gundanchou = -1;
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& b = g_bushou[i];
        // Of the fixture's 40 generals, 0-24 serve clan 0, 25-36 are without a clan and 37-39 go
        // to clans 0, 1 and 2, whose heads they become below. No candidate for the uprising is
        // therefore a clan's head.
        b.daimyou = static_cast<short>(i < 25 ? 0 : i - 37 >= 0 ? i - 37 : BUSHOU_RONIN);
        b.status = BUSHOU_NORMAL;
        b.gundan = -1;
        // Ties general i to scenario row i, where the clan and succession order are set below; the
        // others have no row.
        b.bushouNo = static_cast<short>(i < 25 ? i : -1);
        b.ashigaruhei = 10;
        b.kibahei = 2;
    }
    for (int c = 0; c < 3; ++c)
        g_daimyou[c].toushu = 37 + c;
    for (int i = 0; i < 25; ++i) {
        g_bushouInit[i].daimyou = 3;
        g_bushouInit[i].keishou = static_cast<signed char>(30 - i);
    }
    // Rows 0-24 have just been filled in, so the count must cover them.
    if (g_bushouInitCount < 25)
        g_bushouInitCount = 25;
    g_daimyou[3].toushu = TOUSHU_EXTINCT;
    g_daimyou[3].riseCount = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].gundan = -1;
        g_shiro[i].kokudaka = 100000;
        g_shiro[i].houiBushouCount = 0;
        g_shiroInit[i].daimyou = 0;
    }
    const int k = 2;
    // Every other castle had clan 0 as its scenario owner, so only this one has remnants of clan
    // 3.
    g_shiroInit[k].daimyou = 3;
    g_shiro[k].bushouCount = 0;
    g_shiro[k].shubihei = 0;
    // No support gives the highest chance, 0.00675 for each try.
    g_shiro[k].minshuu = 0;
    g_month = 9;
    g_heiUnit = 1;
    g_autoRunning = 0;
    return k;
}

}  // namespace

TEST_F(TurnFlowTest, RemnantsRiseWithALeaderAndAtMost19Joiners)
{
    const int k = SetUpRemnants();
    const int leader = g_bushouCount;
    // The new leader takes the first free slot, and values left there by an earlier general must
    // not survive.
    g_bushou[leader].homeDaimyou = 5;  // stale fields of the slot
    g_bushou[leader].refusal = 9;
    CTestFlow flow;
    // At 0.00675 a try, a rising takes about 150 rounds on average; the limit only keeps a broken
    // rule from looping forever.
    for (int n = 0; n < 20000 && g_bushouCount == leader; ++n)
        flow.CGameFlow::RaiseUprisings();
    ASSERT_EQ(g_bushouCount, leader + 1);

    const CBushou& b = g_bushou[leader];
    EXPECT_STREQ(b.name, (std::string(g_daimyou[3].name) + "残党").c_str());
    EXPECT_EQ(b.daimyou, 3);
    EXPECT_EQ(b.shiro, k);
    EXPECT_EQ(b.flags, BUSHOU_FLAG_AGE_UNKNOWN | BUSHOU_FLAG_BESIEGING);
    EXPECT_GE(b.ashigaruhei, 100);
    EXPECT_LE(b.ashigaruhei, 300);
    EXPECT_EQ(b.deathYear, b.birthYear + 60);
    EXPECT_EQ(b.homeDaimyou, -1);
    EXPECT_EQ(b.refusal, 0);
    EXPECT_EQ(g_daimyou[3].riseCount, 1);
    EXPECT_EQ(g_daimyou[3].type, DAIMYOU_INDEPENDENT);
    EXPECT_EQ(g_daimyou[3].shuka, 3);
    for (int e = 0; e < g_activeDaimyouCount; ++e) {
        EXPECT_EQ(RelationCode(g_daimyou[e].relation[3]), REL_NOTHING);
        EXPECT_EQ(RelationCode(g_daimyou[3].relation[e]), REL_NOTHING);
    }
    // Generals 0-18 join (19); the lowest order among them (general 18) heads.
    int joined = 0;
    for (int i = 0; i < 25; ++i)
        joined += g_bushou[i].daimyou == 3;
    EXPECT_EQ(joined, 19);
    EXPECT_EQ(g_bushou[19].daimyou, 0);
    // General 18 has order 30 - 18 = 12; general 19 would have 11 but came too late to join.
    EXPECT_EQ(g_daimyou[3].toushu, 18);
    // Each joiner counts 10 foot and 2 cavalry at three each, so 16, and September gives 12
    // months. With a leader's army of 100 that makes (100 + 304) x 12 = 4848.
    EXPECT_EQ(g_daimyou[3].shikin, (b.ashigaruhei + 19 * (10 + 3 * 2)) * 12);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    // One notice for the rising and one for each of the 19 joiners.
    ASSERT_EQ(notices.size(), 20u);
    EXPECT_NE(notices[0].find("の残党が蜂起し、"), std::string::npos);
    EXPECT_NE(notices[1].find("を離反し、蜂起軍に合流しました"), std::string::npos);
}

TEST_F(TurnFlowTest, UprisingsNeedRichOwnersAndStopWithAFullTable)
{
    SetUpRemnants();
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiro[i].kokudaka = 149999 / g_shiroCount;
    const int before = g_bushouCount;
    CTestFlow flow;
    for (int n = 0; n < 3000; ++n)
        flow.CGameFlow::RaiseUprisings();
    EXPECT_EQ(g_bushouCount, before);

    SetUpRemnants();
    // Leaves room for exactly one more general, the leader of the next rising.
    g_bushouCount = BUSHOU_MAX - 1;
    g_autoRunning = 1;
    for (int n = 0; n < 20000 && g_bushouCount < BUSHOU_MAX; ++n)
        flow.CGameFlow::RaiseUprisings();
    ASSERT_EQ(g_bushouCount, BUSHOU_MAX);
    const signed char rises = g_daimyou[3].riseCount;
    // The rising brought clan 3 back, so it is marked extinct again to make it a candidate once
    // more.
    g_daimyou[3].toushu = TOUSHU_EXTINCT;
    flow.CGameFlow::RaiseUprisings();
    EXPECT_EQ(g_bushouCount, BUSHOU_MAX);
    EXPECT_EQ(g_daimyou[3].riseCount, rises);
    // This rising took place with g_autoRunning set, so it must not show a notice.
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kNotice).empty());
}
