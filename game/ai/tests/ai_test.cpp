// The computer players on small hand-built worlds, seed 1.
#include "AiUnit.h"
#include "ArmamentAI.h"
#include "ClanIndexScope.h"
#include "DomesticAI.h"
#include "GunsenPlan.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "RouteCost.h"
#include "StrategyAI.h"
#include "ScenarioTables.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(AiUnit, LevelAllocation)
{
    struct Case {
        std::vector<int> amounts;
        int quantity;
        std::vector<int> shares;
    };
    const Case cases[] = {
        {{5, 2}, 6, {4, 2}},
        {{5, 2}, 3, {3, 0}},
        {{5, 2}, 7, {5, 2}},
        {{3, 3, 3}, 4, {1, 1, 2}},
        {{4, 4, 1}, 5, {2, 3, 0}},
        {{4}, 0, {0}},
    };
    for (const Case& c : cases) {
        std::vector<int> shares(c.amounts.size(), 0);
        LevelAllocate(c.amounts.data(), static_cast<int>(c.amounts.size()), c.quantity, shares.data());
        EXPECT_EQ(shares, c.shares) << "quantity " << c.quantity;
    }
}

TEST(AiUnit, ShipsForSoldiersRoundUp)
{
    g_heiUnit = 10;
    EXPECT_EQ(ShipsForSoldiers(0), 0);
    EXPECT_EQ(ShipsForSoldiers(1), 1);
    EXPECT_EQ(ShipsForSoldiers(100), 1);
    EXPECT_EQ(ShipsForSoldiers(101), 2);
    g_heiUnit = 1;
}

namespace {

class AiTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        MsSrand(1);
        g_heiUnit = 1;
        g_month = 1;
    }
};

// Clan 0 at castle 0, clan 1 (sworn enemy) at castle 1, joined by a road.
void TwoClansAtWar()
{
    AddDaimyou(0).toushu = 0;
    AddDaimyou(1).toushu = 1;
    g_daimyou[0].SetRelation(1, REL_SHUKUTEKI);
    g_daimyou[1].SetRelation(0, REL_SHUKUTEKI);
    AddShiro({0});
    AddShiro({1});
    Join(0, 1, ROUTE_BROAD);
}

struct RecArmament : CArmamentAI {
    std::vector<int> units;
    void RunGundan(int daimyou, int gundan) override { units.push_back(gundan); }
};

}  // namespace

// A clan's corps run lowest slot first, the clan itself last.
TEST_F(AiTest, ClanEntryRunsCorpsInSlotOrderThenTheClan)
{
    AddDaimyou(0).toushu = 0;
    for (int slot : {7, 2}) {
        g_gundan[slot].gundanchou = 0;
        g_gundan[slot].daimyou = 0;
    }
    RecArmament ai;
    ai.RunDaimyou(0);
    EXPECT_EQ(ai.units, (std::vector<int>{2, 7, -1}));
}

// Castle works at the thresholds: level x 1000, budget 1.5 x cost up to
// level 4, 3 x cost from level 5; a castle raised this phase is not raised
// again.
TEST_F(AiTest, CastleWorksAtTheirThresholds)
{
    struct Case {
        int level;
        int funds;
        int expected;
    } const cases[] = {
        {0, 0, 1}, {4, 5999, 4}, {4, 6000, 5}, {5, 14999, 5}, {5, 15000, 6},
    };
    for (const Case& c : cases) {
        ResetWorld();
        TwoClansAtWar();
        g_shiroInit[0].maxLevel = 10;
        g_shiro[0].level = static_cast<BYTE>(c.level);
        g_shiroSnapshot[0] = g_shiro[0];
        g_daimyou[0].shikin = c.funds;
        CArmamentAI ai;
        ai.RunGundan(0, -1);
        EXPECT_EQ(g_shiro[0].level, c.expected) << "level " << c.level << " funds " << c.funds;
        ai.RunGundan(0, -1);
        EXPECT_LE(g_shiro[0].level, c.expected);
    }
}

// A corps on stand-by only hands its guns out: most foot first, never more
// guns than foot, never taking guns away.
TEST_F(AiTest, StandByCorpsOnlyHandsOutGuns)
{
    TwoClansAtWar();
    g_shiroInit[0].maxLevel = 10;
    g_shiro[0].gundan = 3;
    g_gundan[3].gundanchou = 0;
    g_gundan[3].daimyou = 0;
    g_gundan[3].policy = GUNDAN_POLICY_TAIKI;
    g_gundan[3].targetKuni[0] = 0;
    g_gundan[3].teppou = 90;
    g_gundan[3].shikin = 100000;
    const int a = AddBushou({0, 3, 0, 0, 100, 0});
    const int b = AddBushou({0, 3, 0, 0, 50, 40});
    const int c = AddBushou({0, 3, 0, 0, 0, 0});
    CArmamentAI ai;
    ai.RunGundan(0, 3);
    EXPECT_EQ(g_bushou[a].teppou, 87);  // RoundAway(100 / 150 x 130)
    EXPECT_EQ(g_bushou[b].teppou, 43);  // RoundAway(50 / 50 x 43)
    EXPECT_EQ(g_bushou[c].teppou, 0);
    EXPECT_EQ(g_gundan[3].teppou, 0);
    EXPECT_EQ(g_gundan[3].shikin, 100000);
    EXPECT_EQ(g_shiro[0].level, 0);
}

// A vassal plans no war ships; a port facing a hostile port gets at most 5.
TEST_F(AiTest, WarshipPlan)
{
    TwoClansAtWar();
    g_shiroInit[0].flags = g_shiroInit[1].flags = SHIRO_FLAG_WATER_ROUTE;
    Join(0, 1, ROUTE_SEA);
    g_daimyouInit[0].gunsenKenzou = 10;
    AddBushou({0, -1, 0, 0, 9000, 0});
    std::vector<short> plan(2, 0);
    EXPECT_EQ(PlanGunsenOrders(0, plan.data()), 5);
    EXPECT_EQ(plan[0], 5);
    g_daimyou[0].type = DAIMYOU_SHINJUU;
    g_daimyou[0].shuka = 1;
    EXPECT_EQ(PlanGunsenOrders(0, plan.data()), 0);
    EXPECT_EQ(plan[0], 0);
}

// Trade: a reachable foreign partner keeps every ship off home trade; a
// voyage of 0 months is passed over.
TEST_F(AiTest, TradeShipsPreferForeignPartners)
{
    TwoClansAtWar();
    g_shiroInit[0].flags = SHIRO_FLAG_PORT;
    g_shiro[0].kouekisen = 3;
    g_daimyou[0].shikin = 10000;
    g_daimyou[0].koukaiGijutsu = 300;
    g_tradingPartnerCount = 3;
    for (int p = 0; p < 3; ++p)
        g_tradingPartners[p].kouekiKahi[0] = 1;
    g_tradingPartners[0].uriage[0] = 5000;
    g_tradingPartners[0].shoyouGessuu[0] = 1;
    g_tradingPartners[1].uriage[0] = 99999;
    g_tradingPartners[1].shoyouGessuu[0] = 0;  // cannot be rated
    g_tradingPartners[2].uriage[0] = 2000;
    g_tradingPartners[2].shoyouGessuu[0] = 2;
    CDomesticAI ai;
    ai.DispatchKouekisen(0, -1);
    EXPECT_EQ(g_shiro[0].voyages[0].partner, 2);
    EXPECT_EQ(g_shiro[0].voyages[0].ships, 3);
    EXPECT_EQ(g_shiro[0].voyages[1].ships, 0);
    EXPECT_EQ(g_daimyou[0].shikin, 7000);
}

// Sorties: a NOATTACK, a STATIC or a vassal clan orders nothing; a normal
// clan with every general available keeps the last one back when the rest
// bring at least 1.3 x the need.
TEST_F(AiTest, SortieGatesAndKeepBack)
{
    struct Case {
        BYTE behaviour;
        int type;
        int ordered;
    } const cases[] = {
        {DAIMYOU_BEHAVIOUR_NORMAL, DAIMYOU_INDEPENDENT, 1},
        {DAIMYOU_BEHAVIOUR_STATIC, DAIMYOU_INDEPENDENT, 0},
        {DAIMYOU_BEHAVIOUR_NOATTACK, DAIMYOU_INDEPENDENT, 0},
        {DAIMYOU_BEHAVIOUR_NORMAL, DAIMYOU_SHINJUU, 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        MsSrand(1);
        TwoClansAtWar();
        AddDaimyou(2).toushu = -2;
        g_daimyou[0].code = static_cast<BYTE>(1 | (c.behaviour << DAIMYOU_CODE_BEHAVIOUR_SHIFT));
        if (c.type == DAIMYOU_SHINJUU) {
            g_daimyou[0].type = DAIMYOU_SHINJUU;
            g_daimyou[0].shuka = 2;
        }
        g_shiro[0].hyourou = g_shiro[1].hyourou = 10000;
        g_shiro[1].shubihei = 100;
        const int strong = AddBushou({0, -1, 0, 0, 3000, 0});
        const int weak = AddBushou({0, -1, 0, 0, 200, 0});
        CMilitaryPhase phase;
        phase.RunDaimyou(0);
        const int ordered = (g_bushou[strong].flags & BUSHOU_FLAG_ORDERED) ? 1 : 0;
        EXPECT_EQ(ordered, c.ordered) << int(c.behaviour) << " " << c.type;
        EXPECT_EQ(g_bushou[weak].flags & BUSHOU_FLAG_ORDERED, 0);
        if (c.ordered) {
            EXPECT_EQ(g_bushou[strong].sortieTarget, 1);
            EXPECT_EQ(g_bushou[strong].originShiro, 0);
        }
    }
}

// No target receives more than 20 generals: those already ordered there count.
TEST_F(AiTest, SortieNeverSendsMoreThanTwenty)
{
    TwoClansAtWar();
    AddShiro({0});
    Join(2, 1, ROUTE_BROAD);
    g_shiro[1].hyourou = 0;
    for (int k = 0; k < 15; ++k) {
        const int b = AddBushou({0, -1, 2, 0, 100, 0});
        g_bushou[b].sortieTarget = 1;
        g_bushou[b].flags |= BUSHOU_FLAG_ORDERED;
    }
    for (int k = 0; k < 12; ++k)
        AddBushou({0, -1, 0, 0, 100, 0});
    CMilitaryPhase phase;
    phase.OrderShutsujin(0, -1, 1, 0);
    int toTarget = 0;
    for (int b = 0; b < g_bushouCount; ++b)
        if ((g_bushou[b].flags & BUSHOU_FLAG_ORDERED) && g_bushou[b].sortieTarget == 1)
            ++toTarget;
    EXPECT_EQ(toTarget, 20);
}

// The route memo: a second request returns the same array; a trace takes the
// cheapest link (the first listed on a tie), and stops when the road costs
// of 0 would let it circle or when nothing leads on.
TEST_F(AiTest, RouteMemoAndTraces)
{
    AddDaimyou(0).toushu = 0;
    for (int i = 0; i < 4; ++i)
        AddShiro({0});
    AddShiro({-1});
    Join(0, 1, ROUTE_BROAD);
    Join(0, 2, ROUTE_BROAD);
    Join(1, 3, ROUTE_BROAD);
    Join(2, 3, ROUTE_BROAD);
    g_roadCost[0] = 10;
    CStrategyAI ai;
    ai.RunGundan(0, -1);
    const short* first = ai.GetRouteCost(ROUTE_TYPE_ALL, 3);
    EXPECT_EQ(ai.GetRouteCost(ROUTE_TYPE_ALL, 3), first);
    EXPECT_NE(ai.GetRouteCost(ROUTE_TYPE_LAND, 3), first);
    EXPECT_EQ(ai.m_searches, 2);

    ROUTE_STEP path[8];
    EXPECT_EQ(ai.TraceRoute(0, 0, path, 0), 0);
    ASSERT_EQ(ai.TraceRoute(0, 3, path, 0), 2);
    EXPECT_EQ(path[0].shiro, 1);  // tie with 2: the first listed link
    EXPECT_EQ(path[1].shiro, 3);
    EXPECT_EQ(ai.TraceRoute(0, 3, path, ROUTE_TYPE_SEA), -1);
    EXPECT_EQ(ai.TraceRoute(0, 4, path, 0), -1);

    g_roadCost[0] = 0;
    ai.RunGundan(0, -1);
    std::vector<ROUTE_STEP> room(static_cast<size_t>(g_shiroCount));
    // Every cost is 0: from 1 the first listed link (back to 0) ties with 3,
    // so the walk circles 1, 0, 1 ... and is cut off.
    EXPECT_EQ(ai.TraceRoute(1, 3, room.data(), 0), -1);
}

// A domestic corps sends its best politician toward the nearest castle of
// the needy province it is not in; the others stay. The same over the run's
// index of generals by corps.
TEST_F(AiTest, DomesticCorpsSendsItsBestPoliticianToTheNeedyProvince)
{
    AddDaimyou(0).toushu = 0;
    const int home = AddShiro({0, 3, 0});
    const int nearer = AddShiro({0, 3, 1});
    const int farther = AddShiro({0, 3, 1});
    Join(home, nearer, ROUTE_BROAD);
    Join(nearer, farther, ROUTE_BROAD);
    for (int c : {nearer, farther})
        g_shiroInit[c].maxKeizai = 100;
    g_roadCost[ROUTE_BROAD] = 10;
    g_distanceLimit = 30;
    g_gundan[3].daimyou = 0;
    g_gundan[3].policy = GUNDAN_POLICY_NAISEI;
    g_gundan[3].targetKuni[0] = 1;
    std::vector<int> members;
    for (int seiji : {50, 90, 70}) {
        members.push_back(AddBushou({0, 3, home, 0, 100}));
        g_bushou[members.back()].seiji = static_cast<BYTE>(seiji);
    }
    g_gundan[3].gundanchou = members[0];
    for (bool indexed : {false, true}) {
        for (int b : members) {
            g_bushou[b].moveTarget = -1;
            g_bushou[b].flags = 0;
        }
        g_shiro[nearer].arrivalCount = 0;
        CStrategyAI ai;
        std::optional<CClanIndexSteps> steps;
        if (indexed)
            steps.emplace();
        ai.RunDaimyou(0);
        EXPECT_EQ(g_bushou[members[1]].moveTarget, nearer) << indexed;
        EXPECT_EQ(g_bushou[members[0]].moveTarget, -1) << indexed;
        EXPECT_EQ(g_bushou[members[2]].moveTarget, -1) << indexed;
    }
}

// The phase end's moves: a full castle sends its weakest general (the first
// listed of equally weak ones) to the nearest castle with room when the
// arriving one is as strong; a hostage keeps his marks.
TEST_F(AiTest, ExecuteMovesDisplacesTheWeakestAndKeepsHostages)
{
    AddDaimyou(0).toushu = 0;
    AddShiro({0});
    AddShiro({0});
    Join(0, 1, ROUTE_BROAD);
    for (int k = 0; k < SHIRO_BUSHOU_MAX; ++k)
        AddBushou({0, 0, 0, 0, k == 3 || k == 5 ? 50 : 100, 0});
    const int arriving = AddBushou({0, 0, 1, 0, 50, 0});
    g_bushou[arriving].moveTarget = 0;
    g_bushou[arriving].flags |= BUSHOU_FLAG_ORDERED;
    const int hostage = AddBushou({0, -1, 1, 0, 10, 0});
    g_bushou[hostage].status = BUSHOU_HOSTAGE;
    g_bushou[hostage].daimyou = BUSHOU_HELD;
    g_bushou[hostage].moveTarget = 0;
    g_bushou[hostage].flags |= BUSHOU_FLAG_ORDERED;

    CStrategyAI ai;
    ai.ExecuteMoves();
    EXPECT_EQ(g_bushou[arriving].shiro, 0);
    EXPECT_EQ(g_bushou[3].shiro, 1);
    EXPECT_EQ(g_bushou[5].shiro, 0);
    EXPECT_EQ(g_shiro[0].bushouCount, SHIRO_BUSHOU_MAX);
    EXPECT_EQ(g_bushou[arriving].moveTarget, -1);
    EXPECT_EQ(g_bushou[arriving].flags & BUSHOU_FLAG_ORDERED, 0);
    EXPECT_EQ(g_bushou[hostage].moveTarget, 0);
    EXPECT_NE(g_bushou[hostage].flags & BUSHOU_FLAG_ORDERED, 0);
}

// A target without front castles: a relief is abandoned (3) and orders
// nobody; an attack runs through its empty force list (2).
TEST_F(AiTest, PlanTargetWithoutFrontCastles)
{
    TwoClansAtWar();
    const int besieged = AddShiro({0});
    const int lonely = AddShiro({1});
    g_shiro[lonely].hyourou = 1000;
    AddBushou({0, -1, 0, 0, 500, 0});
    AddBushou({1, -1, besieged, 0, 300, 0, BUSHOU_FLAG_BESIEGING});
    g_shiro[besieged].houiDaimyou = 1;
    CStrategyAI ai;
    ai.SetUnit(0, -1);
    int sent = -1;
    EXPECT_EQ(ai.PlanTarget(0, -1, besieged, sent), 3);
    EXPECT_EQ(sent, -1);
    EXPECT_EQ(ai.PlanTarget(0, -1, lonely, sent), 2);
    EXPECT_EQ(sent, 0);
    for (int b = 0; b < g_bushouCount; ++b)
        EXPECT_EQ(g_bushou[b].flags & BUSHOU_FLAG_ORDERED, 0);
}

// Mines: a payback of 23 months is made, 24 is not; a forecast balance that
// dips below 0 within the payback months stops it.
TEST_F(AiTest, DevelopmentPaybackAndDippingBalance)
{
    struct Case {
        int gijutsu;   // mining technology: gain 15 pays back in 6667 / t months
        int dipAt;     // forecast month of -1, or -1
        bool developed;
    } const cases[] = {{290, -1, true}, {280, -1, false}, {290, 22, false}, {290, 23, true}};
    for (const Case& c : cases) {
        ResetWorld();
        MsSrand(1);
        AddDaimyou(0).toushu = 0;
        g_daimyou[0].kouzanGijutsu = static_cast<short>(c.gijutsu);
        g_daimyou[0].shikin = 100;
        AddShiro({0});
        g_shiroInit[0].maxKouzan = 1000;
        CDomesticAI ai;
        for (int& v : ai.m_forecast)
            v = 0;
        if (c.dipAt >= 0)
            ai.m_forecast[c.dipAt] = -1;
        ai.DevelopKouzanAI(0, -1);
        EXPECT_EQ(g_shiro[0].kouzan > 0, c.developed) << c.gijutsu << " " << c.dipAt;
        EXPECT_EQ(g_daimyou[0].shikin, c.developed ? 0 : 100);
    }
}

// New fields only outside months 3 to 8.
TEST_F(AiTest, NewFieldsOnlyInTheirMonths)
{
    for (int month : {5, 9}) {
        ResetWorld();
        g_month = month;
        AddDaimyou(0).toushu = 0;
        g_daimyou[0].shikin = 10000;
        AddShiro({0, -1, 0, 1000});
        g_shiroInit[0].maxKokudaka = 100000;
        CDomesticAI ai;
        for (int& v : ai.m_forecast)
            v = 1000;
        ai.DevelopKokudakaAI(0, -1);
        EXPECT_EQ(g_shiro[0].kokudaka > 1000, month == 9) << month;
    }
}

// A besieged castle with a water route that is not blockaded gets provisions
// up to half, not up to full and no garrison; without a water route none.
TEST_F(AiTest, ProvisionsOfABesiegedFrontCastle)
{
    for (bool water : {true, false}) {
        ResetWorld();
        TwoClansAtWar();
        g_shiroHyourouMax = 1000;
        g_shiro[0].level = 2;
        g_shiroSnapshot[0] = g_shiro[0];
        g_shiroInit[0].flags = water ? SHIRO_FLAG_WATER_ROUTE : 0;
        g_daimyou[0].shikin = 100000;
        AddBushou({1, -1, 0, 0, 100, 0, BUSHOU_FLAG_BESIEGING});
        g_shiro[0].houiDaimyou = 1;
        CArmamentAI ai;
        ai.RunGundan(0, -1);
        EXPECT_EQ(g_shiro[0].hyourou, water ? 1000 : 0) << water;
        EXPECT_EQ(g_shiro[0].shubihei, 0);
    }
}

// Ships: the count within reach includes the castle's own; gathering never
// takes ships from a castle blockaded by sea.
TEST_F(AiTest, ShipsAreGatheredFromFreePortsOnly)
{
    AddDaimyou(0).toushu = 0;
    AddDaimyou(1).toushu = 1;
    for (int i = 0; i < 3; ++i) {
        AddShiro({0});
        g_shiroInit[i].flags = SHIRO_FLAG_WATER_ROUTE;
    }
    Join(0, 1, ROUTE_SEA);
    Join(1, 2, ROUTE_SEA);
    g_gunsenTable.AddGunsen(0, 1, 10);
    g_gunsenTable.AddGunsen(0, 2, 10);
    g_shiro[2].fuusaDaimyou = 1;
    CStrategyAI ai;
    ai.SetUnit(0, -1);
    short counts[3] = {3, 10, 10};
    EXPECT_EQ(ai.CountShipsWithin(0, counts, 2), 23);
    // Its own 3 first (nearest), then 10 from castle 1; castle 2 gives none.
    EXPECT_EQ(ai.GatherShips(0, 15, counts, 2), 13);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(g_gunsenTable.CountOrderedBetween(1, 0), 10);
    EXPECT_EQ(g_gunsenTable.CountOrderedBetween(2, 0), 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 10);
}

// A hostile castle that a friend of the clan besieges is left alone; the
// same castle besieged by nobody is attacked.
TEST_F(AiTest, SortieLeavesAFriendsSiegeAlone)
{
    for (bool friendBesieges : {false, true}) {
        ResetWorld();
        MsSrand(1);
        TwoClansAtWar();
        AddDaimyou(2).toushu = -2;
        g_daimyou[0].SetRelation(2, REL_FUSEN);
        g_daimyou[2].SetRelation(0, REL_FUSEN);
        g_daimyou[2].SetRelation(1, REL_SHUKUTEKI);
        g_daimyou[1].SetRelation(2, REL_SHUKUTEKI);
        g_shiro[0].hyourou = g_shiro[1].hyourou = 10000;
        g_shiro[1].shubihei = 100;
        const int strong = AddBushou({0, -1, 0, 0, 3000, 0});
        AddBushou({0, -1, 0, 0, 200, 0});
        if (friendBesieges) {
            AddBushou({2, -1, 1, 0, 300, 0, BUSHOU_FLAG_BESIEGING});
            g_shiro[1].houiDaimyou = 2;
        }
        CMilitaryPhase phase;
        phase.RunDaimyou(0);
        EXPECT_EQ((g_bushou[strong].flags & BUSHOU_FLAG_ORDERED) != 0, !friendBesieges) << friendBesieges;
    }
}
