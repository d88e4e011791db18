/*
 * Checks the plans for buying, producing and deploying guns. Each test arranges the global tables,
 * builds a plan for the player, sets amounts that the plan cuts to its limits, then calls Apply
 * and reads the result from the clan, market or general. Purchases and production count units of
 * g_heiUnit guns (10 here), while deployment counts single guns.
 */
#include "GunPlans.h"

#include "ScenarioTables.h"
#include "economy_fixture.h"

// Gives the player funds of 100, one castle in province 1 and a vassal, clan 1. The three markets
// differ in price and in delivery months to that province.
class GunPlanTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        g_heiUnit = 10;
        g_playerDaimyou = 0;
        Clan(0).shikin = 100;
        Clan(1, DAIMYOU_PEOPLE_NORMAL, DAIMYOU_SHINJUU, 0);
        castle = AddShiro({0, -1, 1, 0, 100});
        g_teppouKounyuuCount = 3;
        const double prices[3] = {2.5, 4, 3};
        const int months[3] = {3, 1, 2};
        for (int m = 0; m < 3; ++m) {
            TEPPOU_KOUNYUU& k = g_teppouKounyuu[m];
            k.price = prices[m];
            k.supply = 400;
            k.shoyouGessuu[1] = static_cast<signed char>(months[m]);
        }
    }
    int castle = 0;
};

TEST_F(GunPlanTest, PurchaseRowsPricesAndFills)
{
    g_teppouKounyuu[2].playerOrdered = 20;  // 400 / 10 / 3 = 13: bought up
    CGunPurchasePlan plan(0);
    // Rows hold market numbers, here market 1 (1 month) ahead of market 0 (3 months). The amounts
    // are divided by the months plus one: 2 for market 1, 4 for market 0.
    EXPECT_EQ((std::vector<int>{1, 0}), plan.Rows());
    EXPECT_EQ(25, CGunPurchasePlan::UnitPrice(0));  // 2.5 a gun, 10 guns
    EXPECT_EQ(20, plan.Amount(1));                  // 400 / 10 / 2
    EXPECT_EQ(10, plan.Amount(0));
    plan.SetPlan(1, 3);
    EXPECT_EQ(2, plan.Plan(1));  // cut: 100 / 40
    plan.SetPlan(1, 3);
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
    EXPECT_EQ(2, plan.Plan(1));
    plan.AllMax();
    EXPECT_EQ(0, plan.Plan(0));  // 20 left: not one unit at 25
    EXPECT_EQ(20, plan.MoneyLeft());
    plan.Apply();
    EXPECT_EQ(20, g_daimyou[0].shikin);
    EXPECT_EQ(2, g_daimyou[0].teppouOrders[1].amount);
    EXPECT_EQ(1, g_daimyou[0].teppouOrders[1].months);
    EXPECT_EQ(2, g_teppouKounyuu[1].playerOrdered);
}

TEST_F(GunPlanTest, ProductionCapacityAndCuts)
{
    CGunProductionPlan none(0);
    EXPECT_EQ(0, none.Capacity());
    EXPECT_STREQ("鉄砲生産可能な国がありません", none.CapacityText());

    g_teppouSeisan[1].current = 100;  // the province's production (guns)
    g_teppouCost[3] = 3;
    CGunProductionPlan plan(0);
    ASSERT_EQ(std::vector<int>{1}, plan.Provinces());
    EXPECT_EQ(10, plan.Capacity());
    EXPECT_STREQ("以下の鉄砲生産国で、合計 100挺 の鉄砲生産が可能です", plan.CapacityText());
    EXPECT_STREQ("10挺当たりの鉄砲生産費用 = 30", plan.CostText());
    plan.Max();
    // Funds bind before capacity: 100 / 30 pays for 3 of the 10 units.
    EXPECT_EQ(3, plan.Plan());
    plan.SetPlan(5);
    EXPECT_EQ(3, plan.Plan());
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
    plan.Apply();
    EXPECT_EQ(3, g_daimyou[0].teppouSeisan);
    EXPECT_EQ(10, g_daimyou[0].shikin);
    // The 3 units just ordered come off the capacity, 10 - 3 = 7, although the 10 left in funds
    // would not pay for one.
    EXPECT_EQ(7, CGunProductionPlan(0).Capacity());
}

TEST_F(GunPlanTest, DeploymentRowsAndLimits)
{
    g_daimyou[0].teppou = 50;
    const int full = AddBushou({0, -1, castle, 0, 30, 30});
    const int guest = AddBushou({1, -1, castle, 0, 40});
    g_bushou[guest].status = BUSHOU_GUEST;
    AddBushou({0, 0, castle, 0, 40});  // in a corps
    const int deserted = AddBushou({0, -1, castle, 0, 10, 20});
    CGunDeployPlan plan(0, 1);
    // The vassal's guest is listed; the general in a corps is not.
    ASSERT_EQ((std::vector<int>{full, guest, deserted}), plan.Rows());
    EXPECT_EQ(0, plan.Range(0));
    EXPECT_EQ(0, plan.Range(2));  // guns above foot: never below 0
    plan.Max(1);
    // One gun for each foot soldier: 40 out of the stock of 50.
    EXPECT_EQ(40, plan.Plan(1));
    EXPECT_EQ(10, plan.StockLeft());
    plan.Apply();
    EXPECT_EQ(40, g_bushou[guest].teppou);
    EXPECT_EQ(10, g_daimyou[0].teppou);
}
