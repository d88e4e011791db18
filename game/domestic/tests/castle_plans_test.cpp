/*
 * Provision and castle works plans are built from the global tables, filled with orders up to and
 * past their limits, and then applied. The tests check which castles become rows, when an amount
 * is cut or refused, and that castles and funds change only with Apply.
 */
#include "CastlePlans.h"

#include "ScenarioTables.h"
#include "economy_fixture.h"

// Clan 0 gets three castles in province 1: one free, one besieged but open by water, and one
// besieged and blockaded. Provisions reach the first two, while works can be ordered only in the
// free one.
class CastlePlanTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        g_shiroHyourouMax = 2000;
        Clan(0).shikin = 5000;
        Clan(1);
        open = AddShiro({0, -1, 1});
        g_shiro[open].level = 3;
        g_shiro[open].hyourou = 1995;
        g_shiroInit[open].maxLevel = 4;
        // The snapshot equals the castle, which marks it as not yet enlarged in this phase.
        g_shiroSnapshot[open] = g_shiro[open];
        port = AddShiro({0, -1, 1});
        g_shiroInit[port].flags = SHIRO_FLAG_WATER_ROUTE;
        AddBushou({1, -1, port, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        blockaded = AddShiro({0, -1, 1});
        g_shiroInit[blockaded].flags = SHIRO_FLAG_WATER_ROUTE;
        AddBushou({1, -1, blockaded, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        g_gunsenTable.AddGunsen(1, blockaded, 3);
        // Index 0 is the entry just added, so the fleet table has to be empty before.
        g_gunsenTable.m_entries[0].flags = GUNSEN_FLAG_BLOCKADE;
        AddShiro({1, -1, 1});
    }
    int open = 0, port = 0, blockaded = 0;
};

TEST_F(CastlePlanTest, ProvisionsRowsRangesAndCuts)
{
    CProvisionPlan plan(0, 1);
    ASSERT_EQ((std::vector<int>{open, port}), plan.Rows());
    // Maximum 3 x 2000; money 5000: room 4005, cap 6000.
    EXPECT_EQ(6000, plan.Cap(0));
    EXPECT_EQ(4005, plan.OnesRange(0));
    // The tens count from 1990, as the ones digit of 1995 is left alone: 4010 / 10 = 401.
    EXPECT_EQ((6000 - 1990) / 10, plan.TensRange(0));
    EXPECT_TRUE(CProvisionPlan::ShowOnes(plan.OnesRange(0)));
    // Typing beyond the maximum leaves provisions exactly at it.
    EXPECT_TRUE(plan.SetAmount(0, 99999));
    EXPECT_EQ(4005, plan.Amount(0));
    EXPECT_TRUE(plan.SetTens(0, 10));  // ones digit 5 + 100
    EXPECT_EQ(105, plan.Amount(0));
    // The port's maximum is 0 at scale 0: give it scale 5.
    g_shiro[port].level = 5;
    // 105 are spent on the first row, leaving 4895. An amount beyond the money is refused and the
    // row stays at 0, unlike one beyond the maximum, which is cut.
    EXPECT_FALSE(plan.SetAmount(1, 4996));
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
    EXPECT_EQ(0, plan.Amount(1));
    EXPECT_TRUE(plan.SetAmount(1, 4895));
    EXPECT_EQ(0, plan.MoneyLeft());
    EXPECT_EQ(1995, g_shiro[open].hyourou);
    plan.Apply();
    EXPECT_EQ(2100, g_shiro[open].hyourou);
    EXPECT_EQ(4895, g_shiro[port].hyourou);
    EXPECT_EQ(0, g_daimyou[0].shikin);

    // A range above 32767 hides the "+1" spin.
    g_daimyou[0].shikin = 100000;
    // Scale 20 allows 40000; with 2100 in store the range is 37900.
    g_shiro[open].level = 20;
    CProvisionPlan large(0, 1);
    EXPECT_FALSE(CProvisionPlan::ShowOnes(large.OnesRange(0)));
}

TEST_F(CastlePlanTest, WorksOncePerCastleAndPhase)
{
    g_daimyou[0].shikin = 3000;
    const int full = AddShiro({0, -1, 1});
    g_shiro[full].level = 2;
    g_shiroInit[full].maxLevel = 2;
    g_shiroSnapshot[full] = g_shiro[full];
    CCastleWorksPlan plan(0, 1);
    ASSERT_EQ((std::vector<int>{open, full}), plan.Rows());
    EXPECT_FALSE(plan.Order(1));
    EXPECT_EQ("この城はこれ以上は拡張できません", ui.Entries().back().text);
    // The cost is 1000 times the present scale: 3000 here, and 4000 for the next step, which 3999
    // does not cover.
    EXPECT_TRUE(plan.Order(0));  // funds exactly the cost
    EXPECT_EQ(0, plan.MoneyLeft());
    EXPECT_FALSE(plan.Order(0));
    EXPECT_EQ("実行済みです", ui.Entries().back().text);
    plan.Apply();
    EXPECT_EQ(4, g_shiro[open].level);
    EXPECT_EQ(0, g_daimyou[0].shikin);

    // Enlarged in this phase: done, also in a new opening.
    g_daimyou[0].shikin = 100000;
    g_shiroInit[open].maxLevel = 9;
    CCastleWorksPlan again(0, 1);
    EXPECT_TRUE(again.IsDone(0));
    EXPECT_FALSE(again.Order(0));
    // A fresh snapshot stands for the next phase and makes the castle free to order again.
    g_shiroSnapshot[open] = g_shiro[open];
    CCastleWorksPlan next(0, 1);
    g_daimyou[0].shikin = 3999;
    EXPECT_FALSE(next.Order(0));
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
}
