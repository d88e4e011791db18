// The clan list's totals and lines, the information board and the clan
// selection's rows.
#include "ClanTotals.h"

#include "DaimyouStats.h"
#include "GunsenTable.h"
#include "ScenarioTables.h"
#include "world_fixture.h"

namespace {

// Checks the per-clan totals and the texts made from them for the clan list, the information board
// and the clan selection. Tests place clans, castles, generals and fleets in the global tables;
// for the list they then call FillClanListStats before BuildClanListLines, while the board and
// selection functions are called directly. The teardown clears the further globals these tests
// change before the base fixture ends its own work.
class ClanTotalsTest : public WorldTest {
protected:
    void TearDown() override
    {
        g_gunsenTable.m_count = 0;
        g_scenarioMessages.RemoveAll();
        for (int i = 0; i < 4; ++i)
            g_daimyouInit[i] = DAIMYOU_INIT();
        g_heiUnit = 1;
        g_playerDaimyou = -1;
        WorldTest::TearDown();
    }
};

// A head of -2 keeps the clan in the lists although no general leads it; the board then prints ---
// for the head.
CDaimyou& Living(int index, int type = DAIMYOU_INDEPENDENT, int shuka = -1)
{
    CDaimyou& d = AddDaimyou(index, type, shuka);
    d.toushu = -2;
    return d;
}

TEST_F(ClanTotalsTest, ShipsTroopsAndRelations)
{
    Living(0).shikin = 900;
    Living(1, DAIMYOU_SHINJUU, 0);
    g_daimyou[0].SetRelation(1, 7);
    g_playerDaimyou = 1;
    const int a = AddShiro({0, -1, 0, 1000, 20, 3, 40});
    g_shiro[a].kouekisen = 5;
    // Of the 5 trade ships 2 + 1 are on voyages, so column 13 becomes 3 and column 12 the
    // remaining 2.
    g_shiro[a].voyages[0].ships = 2;
    g_shiro[a].voyages[3].ships = 1;
    const int b = AddShiro({1, -1, 0, 200});
    g_shiro[b].gunsenOrder = 0x23;        // 3 ships building
    // The castle belongs to clan 1, but the ships count for the clan that ordered them, so clan 0
    // gets the 3 in column 14.
    g_shiro[b].gunsenOrderDaimyou = 0;
    const int c = AddShiro({-1});
    g_shiro[c].gunsenOrder = 4;
    g_shiro[c].gunsenOrderDaimyou = -1;  // bad builder: skipped
    g_gunsenTable.m_entries[0] = {0, 0, static_cast<short>(a), 6, -1};
    g_gunsenTable.m_entries[1] = {0, -1, static_cast<short>(a), 9, -1};   // bad owner: skipped
    // An owner beyond the table is skipped like a negative one, so the fleet total stays 6 instead
    // of 24.
    g_gunsenTable.m_entries[2] = {0, 1000, static_cast<short>(a), 9, -1};
    g_gunsenTable.m_count = 3;
    AddBushou({0, -1, a, 3, 10, 2});
    AddBushou({0, -1, a, 1, 0, 0});
    // The unit applies only to the list's lines: column 9 stays 40 while its line value is 40 * 10
    // = 400.
    g_heiUnit = 10;
    FillClanListStats();
    const int* t = g_daimyouStats[0];
    // The clan's own 1000 plus the 200 of its vassal.
    EXPECT_EQ(1200, t[2]);
    EXPECT_EQ(20, t[3]);
    EXPECT_EQ(3, t[4]);
    EXPECT_EQ(2, t[5]);
    EXPECT_EQ(4, t[6]);
    EXPECT_EQ(10, t[7]);
    EXPECT_EQ(2, t[8]);
    EXPECT_EQ(40, t[9]);
    EXPECT_EQ(900, t[10]);
    // The relation is the one towards the player, clan 1. As clan 0 is that clan's master, the
    // line's text names this bond instead of the label for 7.
    EXPECT_EQ(7, t[11]);
    EXPECT_EQ(2, t[12]);
    EXPECT_EQ(3, t[13]);
    EXPECT_EQ(3, t[14]);
    EXPECT_EQ(6, t[15]);

    const std::vector<ClanListLine> lines = BuildClanListLines();
    ASSERT_EQ(2u, lines.size());
    const ClanListLine& l = lines[0];
    EXPECT_STREQ("0万1000石", l.texts[2]);
    EXPECT_STREQ("0万1200石", l.texts[3]);
    EXPECT_EQ(40, l.values[7]);   // cavalry times the unit
    EXPECT_EQ(400, l.values[10]);
    EXPECT_STREQ("主家(臣従)", l.texts[12]);
    EXPECT_EQ(2, l.values[15]);
    EXPECT_EQ(6, l.values[18]);
}

TEST_F(ClanTotalsTest, RelationLabelsAndNoPlayer)
{
    EXPECT_STREQ("宿敵", RelationLabel(0));
    EXPECT_STREQ("連合盟主", RelationLabel(10));
    EXPECT_STREQ("", RelationLabel(11));
    EXPECT_STREQ("", RelationLabel(-1));
    Living(0);
    FillClanListStats();
    // Without a player the relation is stored as -1, which is outside the labels 0 to 10 and so
    // gives an empty text.
    EXPECT_EQ(-1, g_daimyouStats[0][11]);
    EXPECT_STREQ("", BuildClanListLines()[0].texts[12]);
}

TEST_F(ClanTotalsTest, BoardLines)
{
    Living(0).shikin = 55;
    Living(1, DAIMYOU_JUUZOKU, 0);
    Living(2, DAIMYOU_SHINJUU, 0);
    Living(3, DAIMYOU_SHINJUU, 0);
    AddShiro({0, -1, 0, 12345});
    std::vector<ClanBoardLine> lines = ClanInfoLines(0);
    ASSERT_EQ(8u, lines.size());
    EXPECT_STREQ("当主　---", lines[0].text);
    EXPECT_STREQ("石高　1万2345石", lines[1].text);
    EXPECT_STREQ("城数　1", lines[2].text);
    EXPECT_STREQ("資金　55", lines[3].text);
    EXPECT_EQ(68, lines[3].y);
    EXPECT_EQ(100, lines[4].y);
    EXPECT_EQ(152, lines[6].y);
    // For an independent clan the last two lines count its followers by kind; for a follower, as
    // clan 1 below, the same two lines name its master and the bond.
    EXPECT_STREQ("従属大名家数　1", lines[6].text);
    EXPECT_STREQ("臣従大名家数　2", lines[7].text);

    // The master's name must be set before the lines are built, because they print it.
    strcpy(g_daimyou[0].name, "織田家");
    lines = ClanInfoLines(1);
    ASSERT_EQ(8u, lines.size());
    EXPECT_STREQ("主家　織田家", lines[6].text);
    EXPECT_STREQ("（主家との関係 従属）", lines[7].text);
    EXPECT_TRUE(lines[7].small);
}

TEST_F(ClanTotalsTest, SelectionRowsAndPicks)
{
    Living(0);
    Living(1);
    AddShiro({0, -1, 2, 100});
    AddShiro({0, -1, 3, 50});
    AddShiro({1, -1, 3, 10});
    // A province lists the clans with a castle in it, but each row totals the clan's whole
    // holdings: clan 0 shows 2 castles and 100 + 50 koku in both provinces.
    const std::vector<ClanSelectRow> two = ClanSelectRows(2);
    const std::vector<ClanSelectRow> three = ClanSelectRows(3);
    ASSERT_EQ(1u, two.size());
    ASSERT_EQ(2u, three.size());
    EXPECT_STREQ("2", two[0].shiro);
    EXPECT_STREQ(two[0].kokudaka, three[0].kokudaka);  // all its castles in both
    EXPECT_STREQ("0万0150石", three[0].kokudaka);
    EXPECT_FALSE(KuniHasShiro(4));
    EXPECT_TRUE(ClanSelectRows(4).empty());

    // The mark is combined with another bit, so it has to be tested as a flag and not by equality.
    g_daimyouInit[0].code = DAIMYOU_CODE_NOT_PLAYABLE | 1;
    g_scenarioMessages.Add("尾張の大名");
    // Index 0 is a real message, the first in the table, and must not be taken for "none".
    g_daimyouInit[2].messageIndex = 0;
    g_daimyouInit[3].messageIndex = 5;  // beyond the table: no text
    CString text;
    EXPECT_EQ(CLAN_PICK_REFUSED, ClassifyClanPick(0, &text));
    EXPECT_EQ(CLAN_PICK_ASK, ClassifyClanPick(1, &text));
    EXPECT_EQ(CLAN_PICK_MESSAGE, ClassifyClanPick(2, &text));
    EXPECT_STREQ("尾張の大名", text);
    EXPECT_EQ(CLAN_PICK_ASK, ClassifyClanPick(3, &text));
}

}  // namespace
