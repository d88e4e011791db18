/*
 * Checks the plans for sending and building trade ships and the list of voyages under way. A send
 * plan works on a selected port and partner, and all its ports draw on the same funds, so ships
 * planned at one port leave less for the next. The clan's funds stay as they are until Apply,
 * which pays and fills a voyage slot at each port used. Ports are addressed by their row in the
 * plan, not by castle number.
 */
#include "TradeShipPlan.h"

#include "ScenarioTables.h"
#include "economy_fixture.h"

// Two idle ports of 5 ships in province 1; partner 0 (training, 1 month),
// partner 1 (3 months, within the skill), partner 2 (5 months: beyond the
// skill 300), partner 3 (not reachable), partner 4 (0 months).
class TradeShipTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        CDaimyou& d = Clan(0);
        d.shikin = 3000;
        d.koukaiGijutsu = 300;
        Clan(1);
        for (int i = 0; i < 2; ++i) {
            ports[i] = AddShiro({0, -1, 1});
            g_shiroInit[ports[i]].flags = SHIRO_FLAG_PORT;
            g_shiro[ports[i]].kouekisen = 5;
        }
        AddShiro({0, -1, 1});             // no port
        const int vassal = AddShiro({1, -1, 1});
        g_shiroInit[vassal].flags = SHIRO_FLAG_PORT;
        const int months[5] = {1, 3, 5, -1, 0};
        for (int p = 0; p < 5; ++p) {
            Partner(p, p == 0 ? "航海訓練" : "異国", 2000);
            g_tradingPartners[p].shoyouGessuu[1] = static_cast<signed char>(months[p]);
            g_tradingPartners[p].kouekiKahi[ports[0]] = 1;
            // The second port cannot trade with partner 1, which gives the listing test its ×
            // mark.
            g_tradingPartners[p].kouekiKahi[ports[1]] = p != 1;
        }
        g_tradingPartners[1].shinmitsudo[0] = 40;
    }
    int ports[2] = {};
};

TEST_F(TradeShipTest, ListingMarksAndTexts)
{
    CTradeShipSendPlan plan(0, 1);
    EXPECT_EQ((std::vector<int>{ports[0], ports[1]}), plan.Ports());
    EXPECT_EQ((std::vector<int>{0, 1, 4}), plan.Partners());
    // The mark is still blank here, before SelectPort has been called.
    EXPECT_STREQ("", plan.TradeMark(1));
    plan.SelectPort(1);
    EXPECT_STREQ("×", plan.TradeMark(1));
    EXPECT_STREQ("○", plan.TradeMark(0));
    // Net profit is for one ship and one month: training gives (2000 - 100) / 1 = 1900, partner 1
    // gives (2000 - 1000) / 3 = 333, rounded down. Partner 4 takes 0 months, has no such quotient
    // and shows dashes.
    EXPECT_STREQ("1900", plan.NetProfitText(0));
    EXPECT_STREQ("333", plan.NetProfitText(1));
    EXPECT_STREQ("---", plan.NetProfitText(4));
    EXPECT_STREQ("---", plan.ClosenessText(0));
    EXPECT_STREQ("40%", plan.ClosenessText(1));
    // A number without a partner plans the training voyage.
    plan.SetShips(9);
    // The 9 ships are cut to the 5 idle ones, and 5 training ships at 100 cost 500.
    EXPECT_EQ(5, plan.Ships(1));
    EXPECT_EQ(0, plan.Partner(1));
    EXPECT_EQ(500, plan.Cost());
}

TEST_F(TradeShipTest, FillsInRowOrderWithinTheFunds)
{
    // Opens the second port to partner 1 as well, so that only the funds can keep its row at 0.
    g_tradingPartners[1].kouekiKahi[ports[1]] = 1;
    CTradeShipSendPlan plan(0, 1);
    plan.SelectPartner(1);
    plan.AllPortsMax();
    // At 1000 a ship, 3000 pays for 3, and the first row takes them all.
    EXPECT_EQ(3, plan.Ships(0));
    EXPECT_EQ(0, plan.Ships(1));
    EXPECT_EQ(0, plan.MoneyLeft());
    // Beyond the funds: refused and cut.
    plan.SelectPort(1);
    plan.SetShips(2);
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
    EXPECT_EQ(0, plan.Ships(1));
    // Lowering the first port to 1 ship frees 2000, which Max then spends on 2 ships at the
    // second.
    plan.SelectPort(0);
    plan.SetShips(1);
    plan.SelectPort(1);
    plan.Max();
    EXPECT_EQ(2, plan.Ships(1));
    EXPECT_EQ(3000, g_daimyou[0].shikin);
    plan.Apply();
    EXPECT_EQ(0, g_daimyou[0].shikin);
    EXPECT_EQ(1, g_shiro[ports[0]].voyages[0].ships);
    EXPECT_EQ(3, g_shiro[ports[0]].voyages[0].monthsLeft);
    EXPECT_EQ(2, g_shiro[ports[1]].voyages[0].ships);
    EXPECT_EQ(4, IdleShips(ports[0]));
}

TEST_F(TradeShipTest, BuildingAndTheVoyageList)
{
    g_kouekisenPrice = 1000;
    g_shiro[ports[1]].kouekisen = 8;
    CTradeShipBuildPlan plan(0, 1);
    EXPECT_EQ(5, CTradeShipBuildPlan::RoomAt(ports[0]));
    plan.SetShips(0, 4);
    EXPECT_EQ("資金が足りません", ui.Entries().back().text);
    EXPECT_EQ(3, plan.Ships(0));
    plan.SetShips(0, 1);
    // Fills in row order again: the first port goes from 1 to 3 ships and uses up the 3000,
    // leaving nothing for the second.
    plan.AllMax();
    EXPECT_EQ(3, plan.Ships(0));
    EXPECT_EQ(0, plan.Ships(1));
    plan.Apply();
    EXPECT_EQ(8, g_shiro[ports[0]].kouekisen);
    EXPECT_EQ(0, g_daimyou[0].shikin);

    g_month = 10;
    // Five months from month 10 is month 15, so March of the next year; three months give January.
    g_shiro[ports[0]].voyages[2] = {2, 1, 5, 6};
    g_year = -1;
    g_shiro[ports[1]].voyages[0] = {1, 0, 3, 3};
    const std::vector<TRADE_VOYAGE_ROW> rows = ListTradeVoyages(0);
    ASSERT_EQ(2u, rows.size());
    EXPECT_STREQ("異国", rows[0].partner);
    EXPECT_EQ(2, rows[0].ships);
    EXPECT_STREQ("1年3月", rows[0].returns);  // after year -1 comes 1
    EXPECT_STREQ("1年1月", rows[1].returns);
}
