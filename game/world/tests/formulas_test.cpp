/*
 * Checks the economy, gun, general and ship formulas against figures worked out by hand. The tests
 * build a small world through the fixture's Add calls, set globals such as the month and soldier
 * unit, and then compare results or changed tables. The economy tests share one clan whose head's
 * part and corps 3 have separate funds, castles and troops. Changing a number in that setup
 * therefore changes many expected values at once.
 */
#include "world_fixture.h"

#include "GeneralPlacement.h"
#include "WorldFormulas.h"

#include <cstring>

namespace {

// Clan 0 (mining 1.5) with two castles of its own part and one of corps 3;
// heiUnit 10; five war ships of which two blockade.
class EconomyTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the lines below fill the world it prepares.
        WorldTest::SetUp();
        g_heiUnit = 10;
        CDaimyou& d = AddDaimyou(0);
        d.kouzanGijutsu = 1500;
        d.shikin = 5000;
        AddDaimyou(1);
        // The values are clan, corps (-1 for the head's own part), province, rice yield, commerce,
        // mine output, garrison and support in thousandths.
        s0 = AddShiro({0, -1, 0, 10000, 300, 100, 25, 500});
        s1 = AddShiro({0, -1, 1, 2000, 200, 0, 7, 1000});
        s2 = AddShiro({0, 3, 1, 1200, 100, 0, 0, 800});
        g_gundan[3].gundanchou = 0;
        g_gundan[3].daimyou = 0;
        g_gundan[3].shikin = 700;
        // Two cavalry and ten foot units. Upkeep counts cavalry three times, so this is (2 x 3 +
        // 10) x 10 = 160 men, and the besieging general below has (3 + 5) x 10 = 80.
        AddBushou({0, -1, s0, 2, 10});
        AddBushou({0, -1, s1, 1, 5, 0, BUSHOU_FLAG_BESIEGING});
        AddBushou({0, 3, s2, 4, 4});
        g_gunsenTable.m_entries[0] = {0, 0, static_cast<short>(s0), 3, -1};
        g_gunsenTable.m_entries[1] = {GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(s1), 2, -1};
        // Ships of clan 1 lying at a castle of clan 0; they must not enter the upkeep of clan 0.
        g_gunsenTable.m_entries[2] = {0, 1, static_cast<short>(s0), 4, -1};
        g_gunsenTable.m_count = 3;
    }
    int s0 = 0, s1 = 0, s2 = 0;
};

}  // namespace

TEST_F(EconomyTest, IncomeUpkeepAndEstimates)
{
    // Upkeep of the head's part: 160 men x 0.77 -> 123, besieging 80 men x 1.3
    // -> 104, garrisons 25 + 7, ships 3 x 50 + 2 x 100.
    struct Case {
        const char* what;
        int month;
        int got;
        int expected;
    };
    // Must be set before the table, because the formulas run while its entries are being built.
    g_month = 9;
    const Case cases[] = {
        {"income 500 + 100 x 1.5", 9, CalcShuunyuu(0, -1), 650},
        {"income of the corps", 9, CalcShuunyuu(0, 3), 100},
        {"direct income", 9, CalcChokkatsuShuunyuu(0), 750},
        {"upkeep of the head's part", 9, CalcIjihi(0, -1), 123 + 104 + 25 + 7 + 150 + 200},
        {"upkeep of the corps: no ships", 9, CalcIjihi(0, 3), static_cast<int>(160 * 0.77)},
        {"upkeep of the clan", 9, CalcDaimyouIjihi(0), 609 + 123},
        // (500 + 150 + 12000/12/2 - 250) / 10 x 0.8
        {"income soldiers", 9, EstimateIncomeHeisuu(0, -1), 72},
        // (1200/12/2 + 100) / 10 x 0.8, no war ships for a corps
        {"income soldiers of the corps", 9, EstimateIncomeHeisuu(0, 3), 12},
        // September: funds / 12 months: (416 - 250) x 0.8 / 10 = 13 < 72
        {"affordable in September", 9, EstimateAffordableHeisuu(0, -1), 72},
        {"surplus keeps the funds", 9, EstimateShikinAtHarvest(0, -1, 1.0), 5000},
        // 650 - 1218 = -568 per month for 12 months
        {"deficit for 12 months", 9, EstimateShikinAtHarvest(0, -1, 2.0), 5000 - 568 * 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got) << c.what;

    g_month = 8;  // one month left: (5000 - 250) x 0.8 / 10
    EXPECT_EQ(380, EstimateAffordableHeisuu(0, -1));
    // The factor 2.0 doubles the upkeep of 609 to 1218 against an income of 650. August has one
    // month left until the harvest, so the deficit of 568 is taken once, not twelve times as in
    // September.
    EXPECT_EQ(5000 - 568, EstimateShikinAtHarvest(0, -1, 2.0));
    g_month = 10;  // eleven months: the corps' 700 / 11 = 63 x 0.8 / 10 = 5 < 12
    EXPECT_EQ(12, EstimateAffordableHeisuu(0, 3));
}

TEST_F(EconomyTest, AffordableSoldiersNeverNegative)
{
    // At 50 each, 200 ships cost far more than the clan earns. The income estimate may go below
    // zero, but the affordable number stops at 0.
    g_gunsenTable.m_entries[0].ships = 200;
    g_daimyou[0].shikin = 0;
    EXPECT_LT(EstimateIncomeHeisuu(0, -1), 0);
    EXPECT_EQ(0, EstimateAffordableHeisuu(0, -1));
}

// Fourteen mines of 31000 with technology 5000: output x technology is about
// 2.2 billion, past int, while the yield (2,170,000) is not.
TEST_F(WorldTest, LargeMineOutputDoesNotOverflow)
{
    g_heiUnit = 10;
    AddDaimyou(0).kouzanGijutsu = 5000;
    for (int i = 0; i < 14; ++i)
        AddShiro({0, -1, 0, 0, 100, 31000});
    EXPECT_EQ(1400 + 2170000, CalcShuunyuu(0, -1));
    EXPECT_EQ(1400 + 2170000, CalcChokkatsuShuunyuu(0));
    // There is no rice yield and there are no ships here, so the estimate rests on commerce and
    // mines alone.
    EXPECT_EQ(static_cast<int>((1400 + 2170000) / 10 * 0.8), EstimateIncomeHeisuu(0, -1));
}

TEST_F(EconomyTest, ConscriptionLimitsAndSupport)
{
    int cav = -1, foot = -1;
    // Support weights each castle, 0.5 for s0 and 1.0 for s1. The cavalry sum of 0.7 is rounded up
    // to 1.
    CalcChoubeiKanouSuu(0, -1, cav, foot);
    EXPECT_EQ(1, cav);   // 0.5 x 1 + 1.0 x 0.2
    EXPECT_EQ(7, foot);  // 0.5 x 10 + 1.0 x 2

    // 5 men-units x 10 / 12000 koku x 1000 = 4.17 -> 4, from the phase start.
    g_shiro[s0].minshuu = 10;
    ConsumeChoubeiKanouSuu(0, -1, 1, 2);
    // Support was set to 10 just before, yet the loss is taken from the 500 at the start of the
    // phase: 500 - 4 = 496. Repeated levies in one phase thus do not add up their rounding.
    EXPECT_EQ(496, g_shiro[s0].minshuu);
    EXPECT_EQ(996, g_shiro[s1].minshuu);
    EXPECT_EQ(800, g_shiro[s2].minshuu);  // another corps
    ConsumeChoubeiKanouSuu(0, -1, 1000, 0);
    // The loss would be 3000 x 10 / 12000 x 1000 = 2500, more than the support there is, so it
    // stops at 0.
    EXPECT_EQ(0, g_shiro[s0].minshuu);
}

TEST_F(EconomyTest, ConsumeWithoutRiceYieldLeavesSupport)
{
    // The loss is divided by the rice yield of the part, and s2 is the corps' only castle, so the
    // divisor would be 0.
    g_shiro[s2].kokudaka = 0;
    g_shiro[s2].minshuu = 321;
    ConsumeChoubeiKanouSuu(0, 3, 5, 5);
    EXPECT_EQ(321, g_shiro[s2].minshuu);
}

TEST_F(EconomyTest, TradeVoyages)
{
    g_tradingPartnerCount = 2;
    g_tradingPartners[0].shoyouGessuu[0] = 1;
    g_tradingPartners[1].shoyouGessuu[0] = 4;
    SendKouekisen(0, -1, s0, 1, 3);
    const KOUEKI_VOYAGE& v = g_shiro[s0].voyages[0];
    EXPECT_EQ(3, v.ships);
    EXPECT_EQ(1, v.partner);
    EXPECT_EQ(4, v.monthsLeft);
    EXPECT_EQ(4, v.months);
    // Three ships to partner 1 cost 3000, taken from the clan's funds because the corps is -1.
    EXPECT_EQ(2000, g_daimyou[0].shikin);
    SendKouekisen(0, 3, s0, 0, 2);
    // The second voyage takes the next free slot and is paid from the corps' own funds, 700 - 200.
    EXPECT_EQ(2, g_shiro[s0].voyages[1].ships);
    EXPECT_EQ(500, g_gundan[3].shikin);

    // With all slots of the castle in use, the order below must neither overwrite a voyage nor
    // cost money.
    for (KOUEKI_VOYAGE& slot : g_shiro[s1].voyages)
        slot.ships = 1;
    SendKouekisen(0, -1, s1, 1, 5);
    EXPECT_EQ(2000, g_daimyou[0].shikin);
    EXPECT_EQ(1, g_shiro[s1].voyages[9].ships);
}

TEST_F(WorldTest, GunProduction)
{
    AddDaimyou(0);
    AddDaimyou(1);
    AddShiro({0, -1, 0, 0, 300});
    AddShiro({0, -1, 0, 0, 200});
    AddShiro({1, -1, 0, 0, 0});  // counts as 1
    AddShiro({1, -1, 1, 0, 50});
    AddShiro({0, -1, 2, 0, 10});
    g_teppouSeisan[0].current = 10.0;
    g_teppouSeisan[1].current = 8.0;
    // Filled with 9 to show that provinces without a share are written as 0, not skipped.
    BYTE marks[3] = {9, 9, 9};
    EXPECT_EQ(10, CalcTeppouSeisan(0, marks));  // 500 / 501 x 10
    EXPECT_EQ(1, marks[0]);
    EXPECT_EQ(0, marks[1]);
    EXPECT_EQ(0, marks[2]);
    // Production is shared by commerce within a province and then added up: 0.02 from province 0
    // and all 8 of province 1.
    EXPECT_EQ(8, CalcTeppouSeisan(1));  // 1/501 x 10 + 8
    g_heiUnit = 10;
    // The result is in soldier units, so 9.98 guns become about one unit of 10.
    EXPECT_EQ(1, CalcTeppouSeisan(0));
    g_teppouSeisan[0].current = 0.001;
    EXPECT_EQ(1, CalcTeppouSeisan(0));  // tiny output still gives one
    g_teppouSeisan[0].current = 0.0;
    EXPECT_EQ(0, CalcTeppouSeisan(0));
}

TEST_F(WorldTest, GunMarkets)
{
    AddDaimyou(0);
    AddShiro({0, -1, 0});
    AddShiro({0, -1, 1});
    g_teppouKounyuuCount = 4;
    for (int m = 0; m < 4; ++m) {
        // Bytes of 0xFF read as -1 in a signed integer of whatever width, which marks the market
        // as out of reach from the province.
        std::memset(g_teppouKounyuu[m].shoyouGessuu, -1, sizeof g_teppouKounyuu[m].shoyouGessuu);
        g_teppouKounyuu[m].supply = 100.7;
    }
    g_teppouKounyuu[0].shoyouGessuu[0] = 3;
    g_teppouKounyuu[0].shoyouGessuu[1] = 1;
    g_teppouKounyuu[1].supply = 0.0;
    g_teppouKounyuu[1].shoyouGessuu[0] = 1;
    g_teppouKounyuu[2].shoyouGessuu[0] = 99;
    g_daimyou[0].teppouOrders[2].amount = 10;
    int amounts[4], months[4];
    ListTeppouKounyuu(0, amounts, months);
    // Market 0 is reached in 3 months or 1, and the shorter counts. Market 1 has no supply, market
    // 2 already has an order (-1), and market 3 cannot be reached. The 50 here and the 1 further
    // down both fit supply / (months + 1), cut to a whole number: 100.7 / 2 and 100.7 / 100.
    const int expectedAmounts[] = {50, 0, -1, 0};
    const int expectedMonths[] = {1, -1, 99, -1};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(expectedAmounts[m], amounts[m]) << m;
        EXPECT_EQ(expectedMonths[m], months[m]) << m;
    }
    // The player may order again at a market where he has ordered this phase;
    // a small supply still offers one gun.
    g_playerDaimyou = 0;
    g_teppouKounyuu[2].playerOrdered = 5;
    ListTeppouKounyuu(0, amounts, months);
    EXPECT_EQ(1, amounts[2]);
}

TEST_F(WorldTest, GunRatio)
{
    AddDaimyou(0).teppou = 5;
    g_daimyou[0].teppouOrders[1].amount = 5;
    int guns, foot;
    // Guns on order count with those in stock, 5 + 5. With no foot soldiers the ratio is 1.0, so
    // nothing is divided by zero.
    EXPECT_EQ(1.0, CalcTeppouSoubiRitsu(0, guns, foot));
    EXPECT_EQ(10, guns);
    AddBushou({0, -1, -1, 0, 40, 10});
    EXPECT_EQ(0.5, CalcTeppouSoubiRitsu(0, guns, foot));
    EXPECT_EQ(20, guns);
    EXPECT_EQ(40, foot);
}

TEST_F(WorldTest, GuestGeneralExchangesTroops)
{
    AddDaimyou(0).toushu = 0;
    const int s = AddShiro({0});
    AddBushou({0, -1, s});
    const int old = AddBushou({0, -1, s, 1, 2, 3});
    g_bushou[old].status = BUSHOU_GUEST;
    const int b = AddBushou({0, -1, s, 10, 20, 30});
    // The clan already has a guest, so he returns to normal service and the two swap troops: b
    // gets the 1 cavalry and the old guest the 20 foot and 30 guns.
    MakeKyakushou(b);
    EXPECT_EQ(BUSHOU_GUEST, g_bushou[b].status);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[old].status);
    EXPECT_EQ(1, g_bushou[b].kibahei);
    EXPECT_EQ(20, g_bushou[old].ashigaruhei);
    EXPECT_EQ(30, g_bushou[old].teppou);
}

TEST_F(WorldTest, HostageOfExtinctClanServesHisHolder)
{
    AddDaimyou(0).toushu = TOUSHU_EXTINCT;
    AddDaimyou(1).toushu = 0;
    const int enemy = AddShiro({0});
    const int home = AddShiro({1});
    Join(enemy, home, ROUTE_BROAD);
    AddBushou({1, -1, home});
    const int b = AddBushou({0, -1, enemy});
    g_bushou[b].status = BUSHOU_HOSTAGE;
    g_bushou[b].homeDaimyou = 0;
    g_bushou[b].holderDaimyou = 1;
    g_bushou[b].moveTarget = 3;
    // His own clan is extinct, so he does not become a guest but joins clan 1, moves to its castle
    // and loses his move target. The general counts of both castles must follow.
    MakeKyakushou(b);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[b].status);
    EXPECT_EQ(1, g_bushou[b].daimyou);
    EXPECT_EQ(-1, g_bushou[b].moveTarget);
    EXPECT_EQ(home, g_bushou[b].shiro);
    EXPECT_EQ(0, g_shiro[enemy].bushouCount);
    EXPECT_EQ(2, g_shiro[home].bushouCount);
}

TEST_F(WorldTest, ShipsTakeTheLargestThatFit)
{
    g_heiUnit = 1;
    const int s = AddShiro({0, -1, 0, 0, 0, 0, 800});
    const int big = AddBushou({0, -1, s, 500, 1000});
    const int mid = AddBushou({0, -1, s, 100, 500});
    const int small = AddBushou({0, -1, s, 100, 200});
    // Bit 0x8000 marks a castle number, so this entry stands for the garrison of 800 and not for a
    // general.
    const int ids[] = {small, 0x8000 | s, mid, big};
    int taken[31];
    int count = -1;
    // The largest group goes first: big has 1500 men. Neither the garrison of 800 nor mid with 600
    // fits in what is left, but small with 300 does, giving 1800.
    EXPECT_EQ(1800, SelectBushouForGunsen(2, 4, ids, count, taken));
    ASSERT_EQ(2, count);
    EXPECT_EQ(big, taken[0]);
    EXPECT_EQ(small, taken[1]);
    EXPECT_EQ(0, SelectBushouForGunsen(0, 4, ids, count, taken));
    EXPECT_EQ(0, count);
    g_heiUnit = 10;  // counts are in units of 10 men
    // Now even small means 3000 men, too many for two ships. The returned sum stays in units, so
    // twenty ships give 1800 again.
    EXPECT_EQ(0, SelectBushouForGunsen(2, 4, ids, count, taken));
    EXPECT_EQ(1800, SelectBushouForGunsen(20, 4, ids, count, taken));
    EXPECT_EQ(2, count);
}

TEST_F(WorldTest, ShipsKeepTheGivenOrderAmongEqualMen)
{
    g_heiUnit = 1;
    const int s = AddShiro({0});
    const int a = AddBushou({0, -1, s, 0, 600});
    const int b = AddBushou({0, -1, s, 100, 500});
    const int c = AddBushou({0, -1, s, 0, 1000});
    const int ids[] = {a, b, c};
    int taken[31];
    int count = -1;
    // c with 1000 men is the largest. After one group of 600 the other no longer fits, so the
    // given order decides which of the two sails.
    EXPECT_EQ(1600, SelectBushouForGunsen(2, 3, ids, count, taken));
    ASSERT_EQ(2, count);
    EXPECT_EQ(c, taken[0]);
    EXPECT_EQ(a, taken[1]);  // a came before b, both 600 men
}
