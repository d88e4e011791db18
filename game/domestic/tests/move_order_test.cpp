/*
 * Checks where a move may start and end, by land and by water. CheckMoveSource judges the starting
 * castle, CalcMoveCosts fills in the costs, CheckMoveDestination holds them against
 * g_distanceLimit, and OrderMove writes the order into the generals. The costs depend on the kind
 * of route, so they must be computed again before water destinations are checked.
 */
#include "MoveOrder.h"

#include "economy_fixture.h"

// Castles 0 - 1 - 2 by broad roads (cost 20 each), 2 - 3 through another
// clan's castle, 0 ~ 4 by sea (cost 10); castle 5 is the enemy's, besieged
// by the player.
class MoveTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        Clan(0);
        Clan(1, DAIMYOU_PEOPLE_NORMAL, DAIMYOU_SHINJUU, 0);
        Clan(2);
        for (int owner : {0, 1, 0, 2, 0, 2, 0})
            AddShiro({owner});
        Join(0, 1, ROUTE_BROAD);
        Join(1, 2, ROUTE_BROAD);
        Join(2, 3, ROUTE_BROAD);
        Join(3, 6, ROUTE_BROAD);
        Join(0, 4, ROUTE_SEA);
        g_shiroInit[0].flags = g_shiroInit[4].flags = SHIRO_FLAG_WATER_ROUTE;
        AddBushou({0, -1, 5, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        g_shiro[5].houiDaimyou = 1;  // the vassal's besiegers count for the player
        // Sized after the castles are added, since CalcMoveCosts gets a bare pointer and cannot
        // grow the buffer.
        costs.resize(g_shiroCount);
    }
    std::vector<short> costs;
};

TEST_F(MoveTest, SourcesByLandAndWater)
{
    EXPECT_TRUE(CheckMoveSource(0, 1, false).selectable);  // the vassal's castle
    EXPECT_EQ(CString("水路がありません"), CheckMoveSource(0, 1, true).refusal);
    const MOVE_SOURCE besieger = CheckMoveSource(0, 5, false);
    EXPECT_TRUE(besieger.selectable && besieger.besiegerMove);
    // Another clan's castle without the player's besiegers is not selectable either, but gives no
    // refusal text.
    EXPECT_FALSE(CheckMoveSource(0, 3, false).selectable);
    EXPECT_TRUE(CheckMoveSource(0, 3, false).refusal.IsEmpty());
    // A blockade stops the water move only; the siege of castle 2 below stops a land move.
    g_shiro[0].fuusaDaimyou = 2;
    EXPECT_EQ(CString("水路封鎖されている城からは移動できません"), CheckMoveSource(0, 0, true).refusal);
    EXPECT_TRUE(CheckMoveSource(0, 0, false).selectable);
    AddBushou({2, -1, 2, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
    EXPECT_EQ(CString("包囲されている城からは移動できません"), CheckMoveSource(0, 2, false).refusal);
}

TEST_F(MoveTest, DestinationsAtTheLimitAndThroughOtherClans)
{
    g_distanceLimit = 40;
    CalcMoveCosts(0, 0, false, costs.data());
    EXPECT_TRUE(CheckMoveDestination(0, 2, false, costs.data()).IsEmpty());  // exactly 40
    // The same costs now fail: the limit is applied at the check, and 20 + 20 = 40 exceeds 39.
    g_distanceLimit = 39;
    EXPECT_EQ(CString("距離が遠すぎるか、経路が陸路で接続されていません"),
              CheckMoveDestination(0, 2, false, costs.data()));
    // With distance out of the way, the owner still rules castle 5 out, and with a text of its
    // own.
    g_distanceLimit = 1000;
    EXPECT_EQ(CString("当家または臣従大名家の城以外には移動できません"),
              CheckMoveDestination(0, 5, false, costs.data()));
    // Castle 6 lies behind the other clan's castle 3: unreachable.
    EXPECT_FALSE(CheckMoveDestination(0, 6, false, costs.data()).IsEmpty());
    EXPECT_FALSE(CheckMoveDestination(0, 4, false, costs.data()).IsEmpty());  // land only
    CalcMoveCosts(0, 0, true, costs.data());
    EXPECT_TRUE(CheckMoveDestination(0, 4, true, costs.data()).IsEmpty());
    EXPECT_EQ(CString("距離が遠すぎるか、経路が水路で接続されていません"),
              CheckMoveDestination(0, 1, true, costs.data()));

    OrderMove({0}, 2);
    EXPECT_EQ(2, g_bushou[0].moveTarget);
    // An exact comparison: this general began with the besieging flag, so the order has to replace
    // that flag, not join it.
    EXPECT_EQ(BUSHOU_FLAG_ORDERED, g_bushou[0].flags);
}
