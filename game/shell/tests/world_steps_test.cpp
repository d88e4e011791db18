/*
 * Checks single steps of the monthly turn against a small, hand-set world: strength records,
 * deaths by illness, finished warships, the September harvest and voyages. Each test writes the
 * global castle, clan and general tables, runs a step on a CTestFlow, then reads the result from
 * those tables, from the report text or from the recorded UI calls. A call written
 * flow.CGameFlow::X runs the CGameFlow version even if CTestFlow overrides it; ProcessMonthEnd
 * alone is called without that qualification.
 */
#include "turnflow_fixture.h"

#include "Random.h"
#include "ShellGlobals.h"
#include "World.h"

#include <algorithm>
#include <cstring>

TEST_F(TurnFlowTest, StrengthHistoryCountsVassalCastlesForTheMaster)
{
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    // Clan 0 gets castles 0 to 3, its vassal clan 1 gets castles 4 to 6, and the rest belong to
    // nobody, so clan 2 has no castle and must record 0.
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiro[i].daimyou = static_cast<short>(i < 4 ? 0 : i < 7 ? 1 : -1);
    CTestFlow flow;
    flow.CGameFlow::RecordStrengthHistory();
    EXPECT_EQ(g_daimyou[0].strengthHistory[0], 23);
    EXPECT_EQ(g_daimyou[1].strengthHistory[0], 15);
    EXPECT_EQ(g_daimyou[2].strengthHistory[0], 0);
}

TEST_F(TurnFlowTest, IllnessDeathOfARoninAndHandOverCappedByUnit)
{
    g_heiUnit = 10;
    g_year = 1600;
    // General 0 dies surely-ish (p 0.9) as a ronin; general 1 of clan 0 dies
    // and hands 800 foot and 300 cavalry to clan 0's others.
    for (int i = 0; i < g_bushouCount; ++i)
        g_bushou[i].deathYear = 1700;
    CBushou& ronin = g_bushou[0];
    ronin.daimyou = BUSHOU_RONIN;
    ronin.status = BUSHOU_NORMAL;
    ronin.deathYear = 1500;
    std::strcpy(ronin.name, "浪人");
    CBushou& dead = g_bushou[1];
    dead.daimyou = 0;
    dead.status = BUSHOU_NORMAL;
    dead.deathYear = 1500;
    dead.birthYear = 1500;
    dead.ashigaruhei = 800;
    dead.kibahei = 300;
    dead.teppou = 0;
    std::strcpy(dead.name, "病人");
    // The receivers start with no troops, so whatever they hold afterwards is exactly what was
    // handed over. General 1 is left out, being the one who dies.
    int receivers = 0;
    for (int i = 2; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou == 0) {
            g_bushou[i].ashigaruhei = 0;
            g_bushou[i].kibahei = 0;
            g_bushou[i].teppou = 0;
            ++receivers;
        }
    // Without a receiver the expected sums below would be 0 and the hand-over would go untested.
    ASSERT_GE(receivers, 1);
    // Out of 32768 the draws are about 0.001 and 0.56.
    MsSrand(1);  // first draws 41, 18467: both below 0.9
    CTestFlow flow;
    CString text;
    flow.CGameFlow::ProcessIllnessDeaths(text);
    // A ronin has no clan name to print, so the report must open with the blank before の.
    EXPECT_EQ(std::string(text).find(" の 浪人 が病没しました\n"), 0u);
    EXPECT_NE(std::string(text).find(std::string(g_daimyou[0].name) + " の 病人 が病没しました\n"),
              std::string::npos);
    EXPECT_EQ(ronin.daimyou, BUSHOU_GONE);
    int foot = 0, cav = 0, maxFoot = 0, maxCav = 0;
    for (int i = 2; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou == 0) {
            foot += g_bushou[i].ashigaruhei;
            cav += g_bushou[i].kibahei;
            maxFoot = std::max<int>(maxFoot, g_bushou[i].ashigaruhei);
            maxCav = std::max<int>(maxCav, g_bushou[i].kibahei);
        }
    // Each receiver takes at most 500 foot and 200 cavalry, and the remainder is lost. One
    // receiver gives 500 and 200; two or more can take all 800 and 300.
    EXPECT_EQ(foot, std::min(800, 500 * receivers));
    EXPECT_EQ(cav, std::min(300, 200 * receivers));
    EXPECT_LE(maxFoot, 500);
    EXPECT_LE(maxCav, 200);
}

TEST_F(TurnFlowTest, IllnessDeathLinesOfAPrisonerAndAHostage)
{
    g_year = 1600;
    for (int i = 0; i < g_bushouCount; ++i)
        g_bushou[i].deathYear = 1700;
    // Home and holder are opposite in the two cases, so mixing them up would change the expected
    // text.
    struct {
        int status;
        int home, holder;
        const char* name;
    } const cases[] = {{BUSHOU_PRISONER, 0, 1, "捕虜甲"}, {BUSHOU_HOSTAGE, 1, 0, "人質乙"}};
    for (int k = 0; k < 2; ++k) {
        CBushou& b = g_bushou[k];
        // daimyou only says that the general is held; the clans come from homeDaimyou and
        // holderDaimyou.
        b.daimyou = BUSHOU_HELD;
        b.status = static_cast<signed char>(cases[k].status);
        b.homeDaimyou = static_cast<short>(cases[k].home);
        b.holderDaimyou = static_cast<short>(cases[k].holder);
        b.deathYear = 1500;
        std::strcpy(b.name, cases[k].name);
    }
    MsSrand(1);  // first draws 41, 18467: both below 0.9
    CTestFlow flow;
    CString text;
    flow.CGameFlow::ProcessIllnessDeaths(text);
    const std::string c0 = g_daimyou[0].name, c1 = g_daimyou[1].name;
    // The whole text is compared, so a death line for anyone else would also fail the test. The
    // home clan comes first and the holder stands in the brackets.
    EXPECT_EQ(std::string(text), c0 + "の捕虜甲（" + c1 + "捕虜）が病没しました\n" + c1 + "の人質乙（" + c0 +
                                     "人質）が病没しました\n");
    EXPECT_EQ(g_bushou[0].daimyou, BUSHOU_GONE);
    EXPECT_EQ(g_bushou[1].daimyou, BUSHOU_GONE);
}

TEST_F(TurnFlowTest, WarshipSurplusMovesToTheNearestCastleBySea)
{
    // Castle k with 198 ships completes 5: 3 go to the nearest castle by sea.
    int k = -1, other = -1;
    for (int i = 0; i < g_shiroCount && k < 0; ++i)
        for (int r = 0; r < SHIRO_ROUTE_MAX; ++r)
            if (g_shiroInit[i].route[r] >= 0 && g_shiroInit[i].routeKind[r] == ROUTE_SEA) {
                k = i;
                // The first sea route found for the castle is the one expected to receive the
                // surplus.
                other = g_shiroInit[i].route[r];
                break;
            }
    ASSERT_GE(k, 0);
    g_gunsenTable.m_count = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].fuusaDaimyou = -1;
        g_shiro[i].gunsenOrder = 0;
    }
    g_gunsenTable.AddGunsen(0, k, 198);
    // The low four bits hold the number of ships, here 5; with 1 in the upper bits the order
    // completes in this call. 198 + 5 = 203 is 3 over the limit of 200.
    g_shiro[k].gunsenOrder = static_cast<BYTE>((1 << 4) | 5);
    g_shiro[k].gunsenOrderDaimyou = 0;
    SetPlayer(0);
    CTestFlow flow;
    flow.CGameFlow::CompleteWarships();
    EXPECT_EQ(g_shiro[k].gunsenOrder, 0);
    EXPECT_EQ(g_gunsenTable.CountAtShiro(k), 200);
    EXPECT_EQ(g_gunsenTable.CountAtShiro(other), 3);
    const std::vector<std::string> done = ui.Texts(CGameUiRecorder::kWarshipsDone);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].find("5隻の軍船が完成しました\n（城の軍船最大数を超えるので3隻が"), std::string::npos);

    // An order whose castle changed sides is dropped silently.
    g_shiro[k].gunsenOrder = static_cast<BYTE>((2 << 4) | 1);
    g_shiro[k].gunsenOrderDaimyou = 1;
    // Forgets the first message, so the last check sees just what the second call shows. That
    // order has 2 in its upper bits and still goes to 0 at once.
    ui.Reset();
    flow.CGameFlow::CompleteWarships();
    EXPECT_EQ(g_shiro[k].gunsenOrder, 0);
    EXPECT_TRUE(ui.Entries().empty());
}

TEST_F(TurnFlowTest, SeptemberGrowthAndMiningTechnology)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiroInit[i].maxKokudaka = 100000;
        g_shiro[i].kokudaka = 50000;
        g_shiro[i].sakugara = 5000;
        g_shiro[i].daimyou = static_cast<short>(i == 0 ? 0 : 1);
        g_shiro[i].kouzan = static_cast<short>(i == 0 ? 50 : 0);
    }
    // Only 1 below maxKokudaka, so this castle shows that growth stops at the maximum; the others
    // may gain 1800 to 2200.
    g_shiro[1].kokudaka = 99999;
    g_daimyou[0].kouzanGijutsu = 100;
    g_daimyou[1].kouzanGijutsu = 5000;
    g_month = 9;
    g_autoRunning = 1;
    CTestFlow flow;
    flow.ProcessMonthEnd();
    for (int i = 0; i < g_shiroCount; ++i) {
        EXPECT_EQ(g_shiro[i].sakugara, 10000);
        if (i != 1) {
            EXPECT_GE(g_shiro[i].kokudaka, 51800);
            EXPECT_LE(g_shiro[i].kokudaka, 52200);
        }
    }
    EXPECT_EQ(g_shiro[1].kokudaka, 100000);
    // Clan 0 owns the one castle with kouzan above 0 and gains a point; clan 1 has none and stays
    // at 5000.
    EXPECT_EQ(g_daimyou[0].kouzanGijutsu, 101);
    EXPECT_EQ(g_daimyou[1].kouzanGijutsu, 5000);
}

TEST_F(TurnFlowTest, VoyagesCountDownOnlyWithShips)
{
    int port = -1;
    for (int i = 0; i < g_shiroCount && port < 0; ++i)
        if (g_shiroInit[i].flags & SHIRO_FLAG_PORT)
            port = i;
    ASSERT_GE(port, 0);
    // Both voyages start with 3 months left. The one with 2 ships drops to 2, the one with 0 ships
    // stays at 3.
    g_shiro[port].voyages[0] = {2, 1, 3, 4};
    g_shiro[port].voyages[1] = {0, 1, 3, 4};
    CTestFlow flow;
    flow.CGameFlow::CountDownShiro();
    EXPECT_EQ(g_shiro[port].voyages[0].monthsLeft, 2);
    EXPECT_EQ(g_shiro[port].voyages[1].monthsLeft, 3);
}
