/*
 * Small worlds are written straight into the global tables, and the castle board's functions are
 * then asked for the rows and texts they make of them. The first test follows one besieged castle
 * through its layers, ships, generals, actions and figures, changing the phase on the way. The
 * second covers the descriptions and the cases in which there is none.
 */
#include "CastleBoard.h"

#include "ScenarioTables.h"
#include "economy_fixture.h"

TEST_F(EconomyTest, CastleBoardLayersShipsAndCells)
{
    Clan(0);
    Clan(1, DAIMYOU_PEOPLE_NORMAL, DAIMYOU_SHINJUU, 0);
    Clan(2);
    std::snprintf(g_daimyou[0].name, sizeof g_daimyou[0].name, "本家");
    const int c = AddShiro({0, -1, 0, 123456, 40, 0, 50, 987});
    CShiro& s = g_shiro[c];
    s.level = 3;
    s.siegeProgress = 150;
    // Scale 3 gives three layers, innermost first. The progress of 150 counts from the outermost
    // at 100 a layer: 三の丸 has fallen, the middle one stands at 50% and 本丸 at 0%.
    const std::vector<SIEGE_LAYER> layers = SiegeLayers(c);
    ASSERT_EQ(3u, layers.size());
    EXPECT_STREQ("本丸", layers[0].word);
    EXPECT_STREQ("0%", layers[0].text);
    EXPECT_STREQ("50%", layers[1].text);
    EXPECT_STREQ("三の丸", layers[2].word);
    EXPECT_STREQ("陥落", layers[2].text);

    g_gunsenTable.AddGunsen(2, c, 3);
    g_gunsenTable.AddGunsen(0, c, 4);
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {0, 2, static_cast<short>(c), 5, 7};
    // Blockading entries are kept out of the stationed rows and are not summed by clan: two
    // entries of clan 1 stay two rows.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(c), 2, -1};
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(c), 6, -1};
    const std::vector<GUNSEN_ROW> stationed = StationedGunsenRows(c);
    ASSERT_EQ(2u, stationed.size());
    EXPECT_EQ(2, stationed[0].daimyou);
    EXPECT_EQ(8, stationed[0].ships);  // two entries, one with a destination
    EXPECT_EQ(2u, BlockadeGunsenRows(c).size());

    const int head = AddBushou({0, -1, c});
    g_daimyou[0].toushu = head;
    // A guest from the vassal clan 1. His position text names the host, 本家, not his own clan.
    const int guest = AddBushou({1, -1, c});
    g_bushou[guest].status = BUSHOU_GUEST;
    const int leader = AddBushou({0, 0, c});
    std::snprintf(g_bushou[leader].name, sizeof g_bushou[leader].name, "柴田");
    const int member = AddBushou({0, 0, c, 0, 0, 0, BUSHOU_FLAG_ORDERED});
    g_gundan[0].gundanchou = leader;
    EXPECT_STREQ("当主", BushouPositionText(head));
    EXPECT_STREQ("本家 客将", BushouPositionText(guest));
    EXPECT_STREQ("軍団長", BushouPositionText(leader));
    EXPECT_STREQ("柴田 軍団", BushouPositionText(member));

    g_playerDaimyou = 0;
    g_phase = PHASE_SENRYAKU;
    EXPECT_TRUE(ShowsActionColumn(c, false));
    EXPECT_FALSE(ShowsActionColumn(c, true));
    // The same order reads differently by phase: the target shows as 移動 in PHASE_SENRYAKU, while
    // in PHASE_GAIKOU the ordered flag gives 済.
    g_bushou[member].moveTarget = 3;
    EXPECT_STREQ("移動", BushouActionText(member));
    g_phase = PHASE_GAIKOU;
    EXPECT_STREQ("済", BushouActionText(member));
    EXPECT_STREQ("", BushouActionText(head));

    g_shiroInit[c].maxKokudaka = 200000;
    g_shiroInit[c].maxLevel = 5;
    g_shiroInit[c].maxKeizai = 90;
    g_shiroHyourouMax = 2000;
    s.hyourou = 4100;
    const std::vector<CString> row1 = CastleInfoRow(c, 0);
    EXPECT_STREQ("城主　---", row1[0]);
    EXPECT_STREQ("石高　12万3456石 (Max 20万0000石)", row1[1]);
    EXPECT_STREQ("守備兵　50", row1[2]);
    EXPECT_STREQ("", row1[3]);  // no mine
    EXPECT_STREQ("", row1[4]);  // no port
    const std::vector<CString> row2 = CastleInfoRow(c, 1);
    EXPECT_STREQ("城規模　3 (Max 5)", row2[0]);
    EXPECT_STREQ("経済　40 (Max 90)", row2[1]);
    // Support is stored in tenths of a percent: 987 is 98.7%.
    EXPECT_STREQ("民衆支持率　 98.7%", row2[2]);
    // The maximum is the scale times g_shiroHyourouMax, 3 x 2000.
    EXPECT_STREQ("兵糧 4100 (Max6000)", CastleProvisionsText(c));
}

TEST_F(EconomyTest, DescriptionsOfTheCastleAndItsGenerals)
{
    Clan(0);
    const int c = AddShiro({0});
    const int b = AddBushou({0, -1, c});
    EXPECT_TRUE(ShiroDescription(c).IsEmpty());
    EXPECT_TRUE(BushouDescription(b).IsEmpty());
    g_scenarioMessages.RemoveAll();
    g_scenarioMessages.Add("城の解説");
    g_scenarioMessages.Add("武将の解説");
    g_shiroInit[c].messageIndex = 0;
    g_bushouInitCount = 1;
    g_bushouInit[0].messageIndex = 1;
    g_bushou[b].bushouNo = 0;
    EXPECT_EQ(CString("城の解説"), ShiroDescription(c));
    EXPECT_EQ(CString("武将の解説"), BushouDescription(b));
    // An index beyond the texts, or a general without an initial record.
    g_shiroInit[c].messageIndex = 2;
    g_bushou[b].bushouNo = -1;
    EXPECT_TRUE(ShiroDescription(c).IsEmpty());
    EXPECT_TRUE(BushouDescription(b).IsEmpty());
    // These tables are global, so the texts and the initial record are taken back for the tests
    // that follow.
    g_scenarioMessages.RemoveAll();
    g_bushouInit[0].messageIndex = -1;
    g_bushouInitCount = 0;
}
