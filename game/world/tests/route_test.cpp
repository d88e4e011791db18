#include "world_fixture.h"

#include "RouteCost.h"

#include <vector>

namespace {

constexpr int U = ROUTE_COST_UNREACHABLE;

// Castles 0-4 of clan 0, 5 of clan 1, 6 alone without routes.
//   0 -broad- 1 -narrow- 2 -mountain- 4 -broad- 5
//   0 -sea- 3 -sea- 2
// Provinces: {0, 1} 0, {2, 3} 1, {4, 5} 2, {6} 3.
class RouteTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        AddDaimyou(0);
        AddDaimyou(1);
        const int kuni[] = {0, 0, 1, 1, 2, 2, 3};
        for (int i = 0; i < 7; ++i)
            AddShiro({i == 5 ? 1 : 0, -1, kuni[i]});
        Join(0, 1, ROUTE_BROAD);
        Join(0, 3, ROUTE_SEA);
        Join(1, 2, ROUTE_NARROW);
        Join(3, 2, ROUTE_SEA);
        Join(2, 4, ROUTE_MOUNTAIN);
        Join(4, 5, ROUTE_BROAD);
    }

    std::vector<int> Costs(int clan, int start, int type)
    {
        std::vector<short> costs(g_shiroCount, 1);
        CalcRouteCost(clan, 0, start, costs.data(), type);
        return {costs.begin(), costs.end()};
    }
};

}  // namespace

TEST_F(RouteTest, CostsByRouteType)
{
    struct Case {
        const char* what;
        int clan;
        int type;
        int distanceLimit;
        std::vector<int> expected;
    } cases[] = {
        // 2 is first reached by sea at 20; the mountain road after the sea
        // route starts at the next multiple of 150.
        {"all routes", -1, ROUTE_TYPE_ALL, 150, {0, 20, 20, 10, 200, 220, U}},
        {"land only", -1, ROUTE_TYPE_LAND, 150, {0, 20, 50, U, 100, 120, U}},
        {"sea only", -1, ROUTE_TYPE_SEA, 150, {0, U, 20, 10, U, U, U}},
        // sea costs 100 (twice the mountain road): land wins everywhere
        {"dear sea", -1, ROUTE_TYPE_DEAR_SEA, 150, {0, 20, 50, 100, 100, 120, U}},
        {"clan filter", 0, ROUTE_TYPE_ALL, 150, {0, 20, 20, 10, 200, U, U}},
        {"other clan", 1, ROUTE_TYPE_ALL, 150, {0, U, U, U, U, U, U}},
        // 20 is a multiple of 10 and is still raised, to 30
        {"limit 10", -1, ROUTE_TYPE_ALL, 10, {0, 20, 20, 10, 80, 100, U}},
        // no limit: no rounding and no division by zero
        {"limit 0", -1, ROUTE_TYPE_ALL, 0, {0, 20, 20, 10, 70, 90, U}},
    };
    for (const Case& c : cases) {
        g_distanceLimit = c.distanceLimit;
        EXPECT_EQ(c.expected, Costs(c.clan, 0, c.type)) << c.what;
    }
}

TEST_F(RouteTest, StartWithoutRoutesAndCostCap)
{
    EXPECT_EQ((std::vector<int>{U, U, U, U, U, U, 0}), Costs(-1, 6, ROUTE_TYPE_ALL));
    g_roadCost[ROUTE_BROAD] = 30000;
    g_roadCost[ROUTE_MOUNTAIN] = 32760;
    const std::vector<int> costs = Costs(-1, 1, ROUTE_TYPE_LAND);
    EXPECT_EQ(30000, costs[0]);
    EXPECT_EQ(ROUTE_COST_MAX, costs[4]);
    EXPECT_EQ(ROUTE_COST_MAX, costs[5]);
}

TEST_F(RouteTest, ConnectedCastlesOfOneSide)
{
    std::vector<BYTE> marks(g_shiroCount, 9);
    MarkConnectedShiro(0, 0, marks.data());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 1, 1, 1, 0, 0}), marks);
    // The start need not belong to the clan.
    MarkConnectedShiro(0, 5, marks.data());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 1, 1, 1, 1, 0}), marks);
    // A vassal's castles count for its master.
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    MarkConnectedShiro(0, 0, marks.data());
    EXPECT_EQ(1, marks[5]);
}

TEST_F(RouteTest, RoadKinds)
{
    Join(1, 2, ROUTE_SEA);
    Join(4, 5, ROUTE_NARROW);
    EXPECT_EQ(0, GetRoadKind(0, 1));
    EXPECT_EQ(3, GetRoadKind(0, 3));
    EXPECT_EQ(5, GetRoadKind(2, 1));  // sea and narrow
    EXPECT_EQ(0, GetRoadKind(5, 4));  // broad and narrow
    EXPECT_EQ(7, GetRoadKind(0, 2));
    EXPECT_EQ(7, GetRoadKind(0, 0));
}

TEST_F(RouteTest, Adjacency)
{
    EXPECT_TRUE(IsDaimyouAdjacent(0, 1));
    EXPECT_TRUE(IsDaimyouAdjacent(1, 0));
    EXPECT_FALSE(IsDaimyouAdjacent(1, 1));
    EXPECT_TRUE(IsKuniAdjacent(0, 1));
    EXPECT_FALSE(IsKuniAdjacent(0, 2));
    EXPECT_TRUE(IsKuniAdjacent(0, 0));   // castles 0 and 1 are joined
    EXPECT_FALSE(IsKuniAdjacent(3, 3));  // one castle alone
}

TEST_F(RouteTest, FrontLine)
{
    g_daimyou[0].SetRelation(1, REL_NOTHING);
    EXPECT_TRUE(IsZensenShiro(4));
    EXPECT_FALSE(IsZensenShiro(2));
    g_daimyou[0].SetRelation(1, REL_FUSEN);
    EXPECT_FALSE(IsZensenShiro(4));
    g_shiro[5].daimyou = -1;  // a castle without owner counts as hostile
    EXPECT_TRUE(IsZensenShiro(4));
}

TEST_F(RouteTest, NegativeRoadCostEndsTheSearch)
{
    g_roadCost[ROUTE_BROAD] = -5;
    const std::vector<int> costs = Costs(-1, 0, ROUTE_TYPE_LAND);
    EXPECT_EQ(0, costs[0]);
    EXPECT_EQ(0, costs[1]);
    EXPECT_EQ(30, costs[2]);
}
