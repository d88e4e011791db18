#include "ConscriptPlan.h"

#include "ScenarioTables.h"
#include "economy_fixture.h"

class ConscriptTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        g_heiUnit = 10;
        g_shiroHyourouMax = 2000;
        Clan(0).shikin = 100000;
        Clan(1, DAIMYOU_PEOPLE_NORMAL, DAIMYOU_SHINJUU, 0);
        Clan(2);
        castle = AddShiro({0, -1, 1, 0, 0, 0, 30});
        g_shiro[castle].level = 2;  // garrison cap 2 x 200 / 10 = 40
        a = AddBushou({0, -1, castle, 150, 100});
        guest = AddBushou({1, -1, castle, 0, 480});
        g_bushou[guest].status = BUSHOU_GUEST;
        AddBushou({0, 0, castle, 0, 0});     // in a corps
        AddBushou({1, -1, castle, 0, 0});    // the vassal's own general
        const int besieged = AddShiro({0, -1, 1});
        AddBushou({0, -1, besieged});
        AddBushou({2, -1, besieged, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        AddShiro({0, -1, 2});
    }
    int castle = 0, a = 0, guest = 0;
};

TEST_F(ConscriptTest, RowsCapsAndTheSharedFootLimit)
{
    CConscriptPlan plan(0, 1, 100, 60);
    ASSERT_EQ((std::vector<int>{a, guest}), plan.BushouRows());
    ASSERT_EQ(std::vector<int>{castle}, plan.ShiroRows());
    // Caps in stored units: 200 cavalry, 500 foot; the guest's 480 leaves 20.
    EXPECT_EQ(50, plan.KibaRange(0));
    EXPECT_EQ(60, plan.AshigaruRange(0));
    EXPECT_EQ(20, plan.AshigaruRange(1));
    EXPECT_EQ(10, plan.ShubiheiRange(0));
    // Garrison and foot draw on one limit.
    EXPECT_TRUE(plan.SetShubihei(0, 99));  // brought into its range
    EXPECT_EQ(10, plan.Shubihei(0));
    EXPECT_EQ(50, plan.AshigaruRange(0));
    EXPECT_TRUE(plan.SetAshigaru(0, 50));
    EXPECT_EQ(0, plan.AshigaruRange(1));
    EXPECT_EQ(0, plan.AshigaruLeft());
    EXPECT_EQ(100000 - 600, plan.MoneyLeft());
    // A general above his cap gets 0, never less.
    g_bushou[a].kibahei = 250;
    EXPECT_EQ(0, plan.KibaRange(0));
    plan.MaxKiba(0);
    EXPECT_EQ(0, plan.Kiba(0));
}

TEST_F(ConscriptTest, MoneyCutsMaxAllAndApply)
{
    g_daimyou[0].shikin = 1000;
    CConscriptPlan plan(0, 1, 100, 200);
    // Foot first for every general in row order, then cavalry, while money lasts:
    // a: 100 foot (1000 money) - then nothing left.
    plan.MaxAll();
    EXPECT_EQ(100, plan.Ashigaru(0));
    EXPECT_EQ(0, plan.Kiba(0));
    EXPECT_EQ(0, plan.Ashigaru(1));
    EXPECT_EQ(0, plan.MoneyLeft());
    EXPECT_TRUE(plan.SetAshigaru(0, 40));
    plan.MaxKiba(0);  // 600 money: 20 cavalry at 30 each
    EXPECT_EQ(20, plan.Kiba(0));
    EXPECT_EQ(1000, g_daimyou[0].shikin);  // nothing written before OK
    EXPECT_EQ(150, g_bushou[a].kibahei);
    int kibaLeft = 100, ashigaruLeft = 200;
    plan.Apply(kibaLeft, ashigaruLeft);
    EXPECT_EQ(170, g_bushou[a].kibahei);
    EXPECT_EQ(140, g_bushou[a].ashigaruhei);
    EXPECT_EQ(80, kibaLeft);
    EXPECT_EQ(160, ashigaruLeft);
    EXPECT_EQ(0, g_daimyou[0].shikin);
}
