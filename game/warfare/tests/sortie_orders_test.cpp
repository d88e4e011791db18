// Sortie orders, the navy sortie's ship plan and the war-ship building plan
// on small hand-built worlds.
#include "NavySortiePlan.h"
#include "SortieOrders.h"
#include "WarshipPlan.h"

#include "GameUiRecorder.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "world_fixture.h"

#include <cstdio>
#include <memory>

namespace {

// Clan 0 is the player's, clan 1 his vassal, clans 2 and 3 others. Castles:
// 0 (clan 0, province 0), 1 (clan 1, province 0), 2 (clan 2, province 1),
// 3 (clan 3, province 2), 4 (clan 2, province 5, far away).
class SortieTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_playerDaimyou = 0;
        AddDaimyou(0);
        AddDaimyou(1, DAIMYOU_SHINJUU, 0);
        AddDaimyou(2);
        AddDaimyou(3);
        for (int kuni : {0, 0, 1, 2, 5})
            AddShiro({kuni == 0 ? 0 : 2, -1, kuni});
        g_shiro[1].daimyou = 1;
        g_shiro[3].daimyou = 3;
        Join(0, 2, ROUTE_BROAD);  // provinces 0 and 1 are neighbours
        for (int i = 0; i < 5; ++i)
            g_shiroInit[i].flags = SHIRO_FLAG_WATER_ROUTE;
        head = AddBushou({0, -1, 0, 0, 10});
        g_daimyou[0].toushu = head;
        for (int d = 1; d < 4; ++d)
            g_daimyou[d].toushu = TOUSHU_NONE;
    }
    void Relation(int from, int toward, int code) { g_daimyou[from].relation[toward] = static_cast<BYTE>(code); }
    int head = -1;
};

}  // namespace

TEST_F(SortieTest, SourcesWithinReachOfTheHead)
{
    EXPECT_TRUE(CheckSortieSource(0, 0).accepted);
    EXPECT_TRUE(CheckSortieSource(0, 1).accepted);    // the vassal's castle
    const SORTIE_SOURCE enemy = CheckSortieSource(0, 2);  // next province, enemy
    EXPECT_FALSE(enemy.accepted);
    EXPECT_TRUE(enemy.refusal.IsEmpty());
    AddBushou({2, -1, 1, 0, 5, 0, BUSHOU_FLAG_BESIEGING});
    const SORTIE_SOURCE besieged = CheckSortieSource(0, 1);
    EXPECT_FALSE(besieged.accepted);
    EXPECT_TRUE(besieged.refusal.IsEmpty());
    // Province 5 is neither the head's nor next to it, whoever owns it.
    g_shiro[4].daimyou = 0;
    EXPECT_EQ(CString("当主の所在地から遠すぎるため、出陣指示できません\n（当主と同じ国か、隣接国のみ出陣指示可能です）"),
              CheckSortieSource(0, 4).refusal);
    EXPECT_FALSE(CheckSortieSource(0, 4).accepted);
}

TEST_F(SortieTest, LinkKindsByLandAndByWater)
{
    // 0 -> 3: a sea route, then a narrow road; 0 -> 1: mountain then broad.
    Join(0, 3, ROUTE_SEA);
    Join(0, 3, ROUTE_NARROW);
    Join(0, 1, ROUTE_MOUNTAIN);
    Join(0, 1, ROUTE_BROAD);
    Join(0, 4, ROUTE_SEA);
    const struct { int to; bool water; int kind; } cases[] = {
        {3, false, ROUTE_NARROW}, {3, true, ROUTE_SEA},      {1, false, ROUTE_BROAD},
        {1, true, ROUTE_MOUNTAIN}, {4, false, ROUTE_SEA},    {4, true, ROUTE_SEA},
        {2, true, ROUTE_BROAD},    {0, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, SortieLinkKind(0, c.to, c.water)) << c.to << " " << c.water;
}

TEST_F(SortieTest, DestinationRefusalsInOrder)
{
    Join(0, 3, ROUTE_SEA);
    Join(0, 1, ROUTE_NARROW);
    EXPECT_EQ(CString("隣接した城しか出陣できません"), CheckSortieDestination(0, 0, 4, false));
    EXPECT_EQ(CString("水路で接続されていません"), CheckSortieDestination(0, 0, 2, true));
    EXPECT_EQ(CString("陸路で接続されていません"), CheckSortieDestination(0, 0, 3, false));
    EXPECT_TRUE(CheckSortieDestination(0, 0, 3, true).IsEmpty());  // hostile by default
    EXPECT_TRUE(CheckSortieDestination(0, 0, 1, false).IsEmpty());  // own side
    // A treaty protects an unbesieged castle; a besieged one is open.
    Relation(3, 0, REL_FUSEN);
    EXPECT_EQ(CString("敵に包囲されていない同盟大名家および従属大名家の城へは出陣できません"),
              CheckSortieDestination(0, 0, 3, true));
    const int b = AddBushou({2, -1, 3, 0, 5, 0, BUSHOU_FLAG_BESIEGING});
    g_shiro[3].houiDaimyou = 2;
    EXPECT_TRUE(CheckSortieDestination(0, 0, 3, true).IsEmpty());
    // ... unless an ally lays the siege.
    Relation(2, 0, REL_FUSEN);
    EXPECT_EQ(CString("同盟を結んでいる大名家が攻撃している城には出陣できません"),
              CheckSortieDestination(0, 0, 3, true));
    (void)b;
    // Scenario words replace the terms.
    g_wordAssign[WORD_SHIRO] = "砦";
    EXPECT_EQ(CString("隣接した砦しか出陣できません"), CheckSortieDestination(0, 0, 4, false));
    ResetWordAssign();
}

TEST_F(SortieTest, AnOwnerlessCastleIsNeverProtected)
{
    Join(0, 3, ROUTE_NARROW);
    g_shiro[3].daimyou = -1;
    // Clan 0's relation slot toward nobody is never read: the sortie stands.
    Relation(0, 0, REL_FUSEN);
    EXPECT_TRUE(CheckSortieDestination(0, 0, 3, false).IsEmpty());
}

TEST_F(SortieTest, GeneralLimitsOfBothModes)
{
    // Destination 2: six of the player's generals besiege it (one ordered
    // elsewhere), four more are ordered there from castle 0.
    for (int i = 0; i < 6; ++i)
        AddBushou({0, -1, 2, 0, 1, 0, BUSHOU_FLAG_BESIEGING});
    g_bushou[g_bushouCount - 1].flags |= BUSHOU_FLAG_ORDERED;
    g_bushou[g_bushouCount - 1].sortieTarget = 0;
    g_shiro[2].houiDaimyou = 0;
    for (int i = 0; i < 4; ++i) {
        const int b = AddBushou({1, -1, 1, 0, 1});
        g_bushou[b].sortieTarget = 2;
        g_bushou[b].flags |= BUSHOU_FLAG_ORDERED;
    }
    EXPECT_EQ(20 - 5 - 4, SortieGeneralLimit(0, 2, true));
    g_shiro[2].houiDaimyou = 1;  // besieged by the vassal: not counted
    EXPECT_EQ(20 - 4, SortieGeneralLimit(0, 2, true));
    // Move mode: the stationed who stay and those moving there.
    for (int i = 0; i < 3; ++i)
        g_bushou[AddBushou({0, -1, 1, 0, 1})].moveTarget = 0;
    EXPECT_EQ(20 - 1 - 3, SortieGeneralLimit(0, 0, false));  // the head stays at 0
    // Twenty ordered into a castle leave no room.
    for (int i = 0; i < 20; ++i)
        g_bushou[AddBushou({0, -1, -1, 0, 1})].sortieTarget = 3;
    EXPECT_EQ(0, SortieGeneralLimit(0, 3, true));
}

TEST_F(SortieTest, CandidatesAndTheOrderMarks)
{
    const int corps = AddBushou({0, 0, 0, 0, 5});
    const int ordered = AddBushou({0, -1, 0, 0, 5, 0, BUSHOU_FLAG_ORDERED});
    const int free1 = AddBushou({0, -1, 0, 3, 5, 0, BUSHOU_FLAG_BY_SEA});
    const int besieger = AddBushou({0, -1, 2, 0, 5, 0, BUSHOU_FLAG_BESIEGING});
    EXPECT_EQ((std::vector<int>{head, free1}), SortieCandidates(0, 0));
    EXPECT_EQ(std::vector<int>{besieger}, SortieCandidates(0, 2));
    (void)corps;
    (void)ordered;
    OrderSortieGenerals({head, free1, 0 | 0x8000}, 2, false);
    for (int b : {head, free1}) {
        EXPECT_EQ(2, g_bushou[b].sortieTarget);
        EXPECT_EQ(0, g_bushou[b].originShiro);
        EXPECT_TRUE(g_bushou[b].flags & BUSHOU_FLAG_ORDERED);
        EXPECT_FALSE(g_bushou[b].flags & BUSHOU_FLAG_BY_SEA);
    }
    // A second sortie from the same castle lists no one already ordered.
    EXPECT_TRUE(SortieCandidates(0, 0).empty());
    OrderSortieGenerals({besieger}, 3, true);
    EXPECT_TRUE(g_bushou[besieger].flags & BUSHOU_FLAG_BY_SEA);
    EXPECT_EQ(2, g_bushou[besieger].originShiro);
}

// --- The navy sortie ------------------------------------------------------

namespace {

class NavyTest : public SortieTest {
protected:
    void SetUp() override
    {
        SortieTest::SetUp();
        // At castle 0: the player's 30 idle and 10 ordered ships, the
        // vassal's 20; at castle 2 the player's fleet of 50 blockades.
        g_gunsenTable.AddGunsen(0, 0, 30);
        g_gunsenTable.m_entries[g_gunsenTable.m_count++] = GUNSEN_ENTRY{0, 0, 0, 10, 3};
        g_gunsenTable.AddGunsen(1, 0, 20);
        g_gunsenTable.m_entries[g_gunsenTable.m_count++] = GUNSEN_ENTRY{GUNSEN_FLAG_BLOCKADE, 0, 2, 50, -1};
    }
    void TearDown() override
    {
        g_gunsenTable.m_count = 0;
        SortieTest::TearDown();
    }
    static NAVY_SORTIE_SETUP Setup(int source, int destination, bool sortie = true)
    {
        NAVY_SORTIE_SETUP s;
        s.daimyou = 0;
        s.source = source;
        s.destination = destination;
        s.sortie = sortie;
        return s;
    }
};

}  // namespace

TEST_F(NavyTest, ShipsNeeded)
{
    EXPECT_EQ(2, CNavySortiePlan::ShipsNeeded(1001, true));
    EXPECT_EQ(1, CNavySortiePlan::ShipsNeeded(1000, true));
    EXPECT_EQ(1, CNavySortiePlan::ShipsNeeded(0, true));
    EXPECT_EQ(0, CNavySortiePlan::ShipsNeeded(0, false));
    g_heiUnit = 10;
    const int b = AddBushou({0, -1, 0, 40, 61});
    EXPECT_EQ(1010, CNavySortiePlan::Soldiers({b}));
    g_shiro[0].shubihei = 7;
    EXPECT_EQ(1080, CNavySortiePlan::Soldiers({b, 0 | 0x8000}));
}

TEST_F(NavyTest, RowsLimitsAndDistribution)
{
    // A sortie to castle 3, where 15 of the player's ships are bound already.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = GUNSEN_ENTRY{0, 0, 1, 15, 3};
    CNavySortiePlan plan(Setup(0, 3));
    ASSERT_EQ(2u, plan.Rows().size());
    EXPECT_EQ(0, plan.Rows()[0].daimyou);
    EXPECT_EQ(40, plan.Rows()[0].total);
    EXPECT_EQ(30, plan.Rows()[0].available);
    EXPECT_EQ(20, plan.Rows()[1].available);
    EXPECT_EQ(50, plan.ShipsAvailable());
    EXPECT_EQ(200 - 10 - 15, plan.ShipsLimit());
    EXPECT_EQ(CString("出陣軍船数上限 = 175"), plan.ShipsLimitText());
    // Totals: from the first row down, back from the last row up; what no
    // row can hold stays unassigned.
    plan.SetTotal(35);
    EXPECT_EQ(30, plan.Rows()[0].sailing);
    EXPECT_EQ(5, plan.Rows()[1].sailing);
    plan.SetTotal(60);
    EXPECT_EQ(50, plan.Sailing());
    plan.SetTotal(25);
    EXPECT_EQ(25, plan.Rows()[0].sailing);
    EXPECT_EQ(0, plan.Rows()[1].sailing);
    // A typed clan count is held to its range.
    plan.SetClanShips(1, 99);
    EXPECT_EQ(20, plan.Rows()[1].sailing);
    plan.SetClanShips(1, -3);
    EXPECT_EQ(0, plan.Rows()[1].sailing);
    EXPECT_EQ(2, plan.MatchSoldiers(2));
    EXPECT_EQ(2, plan.Rows()[0].sailing);
    EXPECT_EQ(50, plan.SetMax());
    // The grid's order: the vassal first now.
    plan.OrderRows({1, 0});
    EXPECT_EQ(1, plan.Rows()[0].daimyou);
    // A move also counts the idle ships already at the destination.
    g_gunsenTable.AddGunsen(3, 3, 100);
    EXPECT_EQ(200 - 10 - 15 - 100, CNavySortiePlan(Setup(0, 3, false)).ShipsLimit());
}

TEST_F(NavyTest, OkComparesTheSailingShipsWithNeedAndLimit)
{
    // 150 ships bound for castle 3 leave room for 40.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = GUNSEN_ENTRY{0, 0, 1, 140, 3};
    CNavySortiePlan plan(Setup(0, 3));
    ASSERT_EQ(50, plan.ShipsLimit());
    EXPECT_EQ(CString("出陣武将が選択されていません"), plan.Check(0, 0));
    EXPECT_EQ(CString("武将数が多すぎます"), plan.Check(21, 1));
    // A total typed above the rows' room is no ship at sea: refused.
    plan.SetTotal(60);
    plan.SetTotal(0);
    plan.SetTotal(1);
    EXPECT_EQ(CString("兵数に対して軍船が不足しています"), plan.Check(1, 2));
    plan.SetTotal(2);
    EXPECT_TRUE(plan.Check(1, 2).IsEmpty());
    // Typing beyond the limit fills the rows past it: refused as well.
    plan.SetTotal(50);
    EXPECT_EQ(50, plan.Sailing());
    EXPECT_TRUE(plan.Check(1, 2).IsEmpty());
    g_gunsenTable.m_entries[g_gunsenTable.m_count - 1].ships = 141;
    CNavySortiePlan tight(Setup(0, 3));
    tight.SetTotal(50);
    EXPECT_EQ(CString("軍船数が多すぎます\n（出陣軍船数上限 = 49）"), tight.Check(1, 2));
    // A move may sail ships alone.
    CNavySortiePlan move(Setup(0, 1, false));
    EXPECT_TRUE(move.Check(0, 0).IsEmpty());
}

TEST_F(NavyTest, FightModeAtTheBlockadedCastle)
{
    const int a = AddBushou({0, 1, 2, 0, 5, 0, BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_ORDERED});
    const int gone = AddBushou({0, -1, 2, 0, 5, 0, BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_WITHDREW});
    (void)gone;
    NAVY_SORTIE_SETUP s = Setup(2, -1);
    s.garrison = true;
    CNavySortiePlan plan(s);
    EXPECT_TRUE(plan.FightMode());
    EXPECT_EQ((std::vector<int>{a, 2 | 0x8000}), plan.Generals());
    EXPECT_EQ(21, plan.GeneralsLimit());
    EXPECT_EQ(200, plan.ShipsLimit());
    ASSERT_EQ(1u, plan.Rows().size());  // the blockading fleet only
    EXPECT_EQ(50, plan.SetMax());
    EXPECT_EQ(50, plan.Sailing());
    // At his own castle every ship counts, ordered ones too.
    CNavySortiePlan home(Setup(0, -1));
    EXPECT_EQ(60, home.ShipsAvailable());
}

// --- War-ship building ----------------------------------------------------

namespace {

class WarshipTest : public SortieTest {
protected:
    void SetUp() override
    {
        SortieTest::SetUp();
        g_gunsenPrice = 2000;
        g_daimyou[0].shikin = 5000;
        ui.reset(new CGameUiRecorder);
        previous = SetGameUi(ui.get());
    }
    void TearDown() override
    {
        SetGameUi(previous);
        g_gunsenTable.m_count = 0;
        SortieTest::TearDown();
    }
    std::unique_ptr<CGameUiRecorder> ui;
    IGameUi* previous = nullptr;
};

}  // namespace

TEST_F(WarshipTest, PortsOfTheProvince)
{
    const int blockaded = AddShiro({0, -1, 0});
    g_shiroInit[blockaded].flags = SHIRO_FLAG_WATER_ROUTE;
    g_shiro[blockaded].fuusaDaimyou = 2;
    const int inland = AddShiro({0, -1, 0});
    (void)inland;
    CWarshipBuildPlan plan(0, 0);
    EXPECT_EQ((std::vector<int>{0, 1}), plan.Ports());  // the vassal's port too
}

TEST_F(WarshipTest, OrdersOfThisMonthAndOlder)
{
    g_daimyou[0].shikin = 100000;
    g_shiro[0].gunsenOrder = (4 << 4) | 3;  // 3 ordered this month
    g_shiro[1].gunsenOrder = (2 << 4) | 1;  // 2 months old
    CWarshipBuildPlan plan(0, 0);
    EXPECT_EQ(2, plan.Room(0));
    EXPECT_EQ(0, plan.Room(1));
    EXPECT_EQ(CString("3 (残り4ヶ月)"), plan.OrderText(0));
    EXPECT_EQ(CString("1 (残り2ヶ月)"), plan.OrderText(1));
    plan.SetShips(0, 9);
    EXPECT_EQ(2, plan.Ships(0));
    plan.Max(1);
    EXPECT_EQ(0, plan.Ships(1));
    plan.AllMax();
    EXPECT_EQ(0, plan.Ships(1));
    ASSERT_TRUE(plan.Apply());
    EXPECT_EQ((4 << 4) | 5, g_shiro[0].gunsenOrder);
    EXPECT_EQ(0, g_shiro[0].gunsenOrderDaimyou);
    EXPECT_EQ((2 << 4) | 1, g_shiro[1].gunsenOrder);
    EXPECT_EQ(100000 - 4000, g_daimyou[0].shikin);
}

TEST_F(WarshipTest, FundsCutTheRest)
{
    g_gunsenTable.AddGunsen(0, 0, 7);
    CWarshipBuildPlan plan(0, 0);
    EXPECT_EQ(CString("7"), plan.StationedText(0));
    plan.Max(0);  // 2000 a ship, 5000 in hand
    EXPECT_EQ(2, plan.Ships(0));
    EXPECT_EQ(1000, plan.MoneyLeft());
    plan.SetShips(1, 3);
    EXPECT_EQ(std::vector<std::string>{"資金が足りません"}, ui->Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(0, plan.Ships(1));
    plan.SetShips(0, 1);
    plan.AllMax();  // 3000 left: one more for port 0 first
    EXPECT_EQ(2, plan.Ships(0));
    EXPECT_EQ(0, plan.Ships(1));
    plan.SetShips(0, 0);
    EXPECT_FALSE(plan.Apply());
    EXPECT_EQ("建造数が０です", ui->Texts(CGameUiRecorder::kNotice).back());
    EXPECT_EQ(0, g_shiro[0].gunsenOrder);
    EXPECT_EQ(5000, g_daimyou[0].shikin);
}

TEST_F(WarshipTest, ListOfTheClanAndItsVassals)
{
    AddDaimyou(4, DAIMYOU_SHINJUU, 0);
    g_gunsenTable.AddGunsen(4, 1, 4);
    g_gunsenTable.AddGunsen(0, 2, 6);
    g_gunsenTable.AddGunsen(1, 0, 5);
    g_gunsenTable.AddGunsen(2, 0, 9);  // another clan's
    g_gunsenTable.AddGunsen(0, 0, 3);
    std::snprintf(g_shiroInit[0].name, sizeof g_shiroInit[0].name, "A城");
    std::snprintf(g_daimyou[1].name, sizeof g_daimyou[1].name, "家臣");
    const std::vector<WARSHIP_LIST_ROW> rows = ListWarships(0);
    ASSERT_EQ(4u, rows.size());
    const int ships[] = {5, 3, 4, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ships[i], rows[static_cast<size_t>(i)].ships) << i;
    EXPECT_EQ(CString("A城"), rows[0].shiro);
    EXPECT_EQ(CString("家臣"), rows[0].daimyou);
    // A vassal sees its own ships only.
    EXPECT_EQ(1u, ListWarships(1).size());
}
