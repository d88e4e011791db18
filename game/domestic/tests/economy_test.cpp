#include "MonthlyEconomy.h"

#include "Random.h"
#include "Rounding.h"
#include "economy_fixture.h"

#include <climits>

namespace {

double R(int i) { return kSeed1[i] / 32767.0; }

// Moves support toward the tax level's target as the harvest does.
int Support(int s, int level, double r)
{
    return s + RoundHalfAway((g_taxSupportTargets[level] * 10 - s) * 0.2 * (0.8 + 0.4 * r));
}

}  // namespace

// A September month end: two regions (province 0 poor, province 1 normal), a
// besieged castle of the player, a general of his besieging a castle, a vassal's
// guest general, two returning voyages (one the training voyage), war ships
// stationed and blockading, a corps, and a neighbour of people code 0.
class SeptemberTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        g_year = 1560;
        g_month = 9;
        g_playerDaimyou = 0;
        SetKuniRegions({0, 1}, 2);
        CDaimyou& player = Clan(0);
        player.shikin = 1000;
        player.kouzanGijutsu = 500;
        player.koukaiGijutsu = 100;
        Clan(1, DAIMYOU_PEOPLE_AINU).relation[0] = REL_FUSEN;
        player.relation[1] = REL_FUSEN;
        Clan(2, DAIMYOU_PEOPLE_NORMAL, DAIMYOU_SHINJUU, 0);
        Clan(3);

        c0 = AddShiro({0, -1, 0, 10000, 300, 100, 500, 500});
        c1 = AddShiro({0, -1, 1, 5000, 200, 0, 300, 800});
        c2 = AddShiro({1, -1, 1, 3000, 0, 0, 0, 500});
        c3 = AddShiro({3, -1, 0, 1000, 0, 0, 0, 500});
        c4 = AddShiro({0, 0, 1, 2000, 50, 0, 0, 300});
        Join(c0, c2, ROUTE_BROAD);
        std::snprintf(g_shiroInit[c0].name, sizeof g_shiroInit[c0].name, "港城");
        g_shiroInit[c0].flags = SHIRO_FLAG_PORT;
        g_shiro[c0].voyages[0] = {3, 1, 0, 4};
        g_shiro[c0].voyages[1] = {2, 0, 0, 2};
        g_shiro[c0].voyages[2] = {5, 1, 1, 4};
        Partner(0, "訓練", 100);
        Partner(1, "南蛮", 1000);
        g_tradingPartners[1].shinmitsudo[0] = 50;

        AddBushou({0, -1, c0, 100, 400});
        AddBushou({0, -1, c1, 50, 200});
        AddBushou({0, -1, c3, 30, 100, 0, BUSHOU_FLAG_BESIEGING});
        const int guest = AddBushou({2, -1, c0, 0, 60});
        g_bushou[guest].status = BUSHOU_GUEST;
        AddBushou({3, -1, c1, 0, 500, 0, BUSHOU_FLAG_BESIEGING});
        const int leader = AddBushou({0, 0, c4, 10, 40});
        g_gundan[0].gundanchou = leader;
        g_gundan[0].daimyou = 0;
        g_gundan[0].shikin = 100;
        std::snprintf(g_bushou[leader].name, sizeof g_bushou[leader].name, "軍団長");
        g_gunsenTable.AddGunsen(0, c0, 4);
        g_gunsenTable.AddGunsen(0, c3, 2);
        g_gunsenTable.m_entries[1].flags = GUNSEN_FLAG_BLOCKADE;
    }

    int c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

TEST_F(SeptemberTest, MonthEndSettlesEveryClanWithHarvestReportAndShips)
{
    ui.PushAnswer(2);  // tax level 60%
    CMonthlyEconomy economy;
    ASSERT_EQ(2, economy.Harvest());
    // Regions: floor(41 / 32768 x 3) - 1 = -1, floor(18467 / 32768 x 3) - 1 = 0;
    // province 0 keeps its poor crop with 6334 / 32767 < 0.7; province 1 draws nothing.
    EXPECT_EQ(-1, economy.Crops()[0]);
    EXPECT_EQ(0, economy.Crops()[1]);
    for (int i = 0; i < 4; ++i)
        economy.SettleDaimyou(i, i == 0 ? 2 : 4);

    // The player: harvest (10000 x 0.9 + 5000) x 60%; support draws 3 and 4;
    // trade with clan 1 (weight 3, competition 3) draw 5; voyages draws 6-9.
    const int harvest = 14000 * 60 / 100;
    const int trade = static_cast<int>((2500 + 500 * R(5)) / 3 * 3);
    const int profit1 = static_cast<int>(3000 * (0.8 + 0.4 * R(6)));
    const int profit0 = static_cast<int>(200 * (0.8 + 0.4 * R(8)));
    const int income = harvest + 500 + 50 + trade + profit1 + profit0;
    // Waiting 100 cavalry and 400 + 60 foot (the guest), campaigning 30 and 100,
    // the garrison of the unbesieged castle, 4 ships stationed and 2 blockading.
    const int upkeep = 150 + 230 + 90 + 100 + 50 + 200 + 200;
    EXPECT_EQ(1000 + income - upkeep, g_daimyou[0].shikin);
    EXPECT_EQ(Support(500, 2, R(3)), g_shiro[c0].minshuu);
    EXPECT_EQ(Support(800, 2, R(4)), g_shiro[c1].minshuu);
    EXPECT_EQ(100 + 2 * 4 * 3 + 2 * 2 * 2, g_daimyou[0].koukaiGijutsu);
    EXPECT_EQ(50 + RoundHalfAway(3 * (1 + R(7))), g_tradingPartners[1].shinmitsudo[0]);
    EXPECT_EQ(RoundHalfAway(2 * (1 + R(9))), g_tradingPartners[0].shinmitsudo[0]);
    EXPECT_EQ(0, g_shiro[c0].voyages[0].ships);
    EXPECT_EQ(0, g_shiro[c0].voyages[1].ships);
    EXPECT_EQ(5, g_shiro[c0].voyages[2].ships);
    // The corps: 2000 x 60% with support draw 10, its leader's upkeep.
    EXPECT_EQ(100 + 1200 + 50 - 35, g_gundan[0].shikin);
    EXPECT_EQ(Support(300, 2, R(10)), g_shiro[c4].minshuu);
    // Clan 1 (code 0): harvest 1500 (support draw 11), trade with clan 0 draw 12.
    EXPECT_EQ(1500 + static_cast<int>((2500 + 500 * R(12)) / 2), g_daimyou[1].shikin);
    // The vassal draws nothing; clan 3: 1000 x 0.9 x 50% (draw 13) less 500 campaigning foot.
    EXPECT_EQ(0, g_daimyou[2].shikin);
    EXPECT_EQ(450 - 500, g_daimyou[3].shikin);
    EXPECT_EQ(500, g_bushou[4].ashigaruhei);  // -50 / 500 is far from 3: no desertion
    EXPECT_EQ(kSeed1[14], MsRand());

    // Screens: harvest, the ships' return, the report.
    const auto& e = ui.Entries();
    ASSERT_EQ(3u, e.size());
    EXPECT_EQ(CGameUiRecorder::kHarvest, e[0].kind);
    EXPECT_EQ((std::vector<signed char>{-1, 0}), e[0].crops);
    ASSERT_EQ(CGameUiRecorder::kTradeShipReturn, e[1].kind);
    ASSERT_EQ(2u, e[1].ships.size());
    EXPECT_EQ("南蛮", e[1].ships[0].partner);
    EXPECT_EQ("港城", e[1].ships[0].port);
    EXPECT_EQ("3隻", e[1].ships[0].ships);
    EXPECT_EQ(std::to_string(profit1), e[1].ships[0].profit);
    EXPECT_EQ("---", e[1].ships[1].profit);
    ASSERT_EQ(CGameUiRecorder::kIncomeReport, e[2].kind);
    const GameIncomeReport& r = e[2].report;
    EXPECT_TRUE(r.besieged);
    EXPECT_EQ(harvest, r.income[0]);
    EXPECT_EQ(trade, r.income[3]);
    EXPECT_EQ(profit1 + profit0, r.income[4]);
    EXPECT_EQ(150, r.upkeep[0]);
    EXPECT_EQ(230, r.upkeep[1]);
    EXPECT_EQ(50, r.upkeep[4]);
    EXPECT_EQ(g_daimyou[0].shikin, r.funds);
    ASSERT_EQ(1u, r.corps.size());
    EXPECT_EQ(0, r.corps[0].gundan);
    EXPECT_EQ("軍団長", r.corps[0].leaderName);
    EXPECT_EQ(1250, r.corps[0].income);
    EXPECT_EQ(35, r.corps[0].upkeep);
    EXPECT_EQ(g_gundan[0].shikin, r.corps[0].funds);
}

TEST_F(SeptemberTest, ForecastChargesBesiegedSoldiersAndDrawsNothingButTrade)
{
    g_month = 8;
    int net[2] = {};
    CMonthlyEconomy().ForecastBalance(0, -1, 2, net);
    // Upkeep with the besieged castle's garrison and general: cavalry 150,
    // foot 330, garrison 80, campaigning 190, ships 400.
    const int upkeep = 225 + 330 + 90 + 100 + 80 + 200 + 200;
    // Month 9 (1 ahead): harvest at 50% without crops, the voyage with 1 month
    // left (the slots with 0 left come back this month), trade draw 0. Month
    // 10: trade draw 1.
    const int trade9 = static_cast<int>((2500 + 500 * R(0)) / 3 * 3);
    const int trade10 = static_cast<int>((2500 + 500 * R(1)) / 3 * 3);
    EXPECT_EQ(15000 / 2 + 550 + trade9 + 5000 - upkeep, net[0]);
    EXPECT_EQ(550 + trade10 - upkeep, net[1]);
    EXPECT_EQ(500, g_shiro[c0].minshuu);
    EXPECT_EQ(5, g_shiro[c0].voyages[2].ships);
    EXPECT_TRUE(ui.Entries().empty());
    EXPECT_EQ(kSeed1[2], MsRand());
}

TEST_F(SeptemberTest, UnattendedRunShowsNothingAndTakesTheStandardLevel)
{
    g_autoRunning = 1;
    ui.PushAnswer(0);
    CMonthlyEconomy economy;
    EXPECT_EQ(4, economy.Harvest());
    economy.SettleDaimyou(0, 4);
    EXPECT_TRUE(ui.Entries().empty());
    EXPECT_EQ(0, g_shiro[c0].voyages[0].ships);
}

TEST_F(SeptemberTest, CorpsShipsReturnOnTheirOwnScreenAfterTheClans)
{
    g_shiroInit[c4].flags = SHIRO_FLAG_PORT;
    g_shiro[c4].voyages[3] = {1, 1, 0, 3};
    CMonthlyEconomy economy;
    economy.SettleDaimyou(0, 4);
    const auto& e = ui.Entries();
    ASSERT_EQ(3u, e.size());
    EXPECT_EQ(2u, e[0].ships.size());
    ASSERT_EQ(CGameUiRecorder::kTradeShipReturn, e[1].kind);
    ASSERT_EQ(1u, e[1].ships.size());
    EXPECT_EQ("1隻", e[1].ships[0].ships);
    EXPECT_EQ(CGameUiRecorder::kIncomeReport, e[2].kind);
}

TEST_F(EconomyTest, OutsideSeptemberNoHarvestNoDrawNoScreen)
{
    g_month = 3;
    g_playerDaimyou = 0;
    SetKuniRegions({0}, 1);
    Clan(0);
    AddShiro({0, -1, 0, 10000, 300, 0, 0, 500});
    CMonthlyEconomy economy;
    EXPECT_EQ(4, economy.Harvest());
    economy.SettleDaimyou(0, 4);
    EXPECT_EQ(300, g_daimyou[0].shikin);
    EXPECT_EQ(500, g_shiro[0].minshuu);
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(0, ui.Entries()[0].report.income[0]);
    EXPECT_EQ(kSeed1[0], MsRand());
}

// Deep deficits: soldiers desert when -funds / strength reaches 3 (strength 0
// always), cavalry then foot, a fresh draw each.
TEST_F(EconomyTest, DesertionAtThreeTimesTheStrength)
{
    struct Case {
        int funds;     // after the settlement
        int ashigaru;  // strength 1000 foot, or 0
        bool deserts;
    } cases[] = {{-2999, 1000, false}, {-3000, 1000, true}, {-1, 0, true}, {0, 0, false}};
    for (const Case& c : cases) {
        ResetWorld();
        MsSrand(1);
        ui.Reset();
        g_playerDaimyou = 0;
        Clan(0).shikin = c.funds + c.ashigaru / 2;  // the foot's upkeep is paid first
        const int b = AddBushou({0, -1, -1, 0, c.ashigaru});
        CMonthlyEconomy().SettleDaimyou(0, 4);
        EXPECT_EQ(c.funds, g_daimyou[0].shikin);
        const int foot = c.deserts ? RoundHalfAway(c.ashigaru * (0.92 + 0.05 * R(1))) : c.ashigaru;
        EXPECT_EQ(foot, g_bushou[b].ashigaruhei) << c.funds;
        EXPECT_EQ(c.deserts ? 2u : 1u, ui.Entries().size()) << c.funds;
        if (c.deserts) {
            EXPECT_EQ("家0は資金がマイナスのため一部の兵に見放されました", ui.Entries()[0].text);
        }
        EXPECT_EQ(kSeed1[c.deserts ? 2 : 0], MsRand()) << c.funds;
    }
}

TEST_F(EconomyTest, FundsAreCappedAndNeverOverflow)
{
    Clan(0).shikin = SHIKIN_MAX - 10;
    AddShiro({0, -1, 0, 0, 30000});
    Clan(1).shikin = INT_MIN + 10;
    AddBushou({1, -1, -1, 0, 30000});
    CMonthlyEconomy economy;
    economy.SettleDaimyou(0, 4);
    economy.SettleDaimyou(1, 4);
    EXPECT_EQ(SHIKIN_MAX, g_daimyou[0].shikin);
    EXPECT_EQ(INT_MIN, g_daimyou[1].shikin);
}

TEST_F(EconomyTest, HarvestBaseBeyondTheIntRange)
{
    g_month = 9;
    Clan(0);
    for (int i = 0; i < 3; ++i)
        AddShiro({0, -1, 0, 1000000000});
    CMonthlyEconomy economy;
    EXPECT_EQ(INT_MAX, economy.CalcShuukaku(0, -1, true));
    ECONOMY_INCOME income;
    economy.CalcIncome(0, -1, g_year, 9, 0, true, income);
    EXPECT_EQ(2100000000, income.shuukaku);
}

// Trade between peoples: a code-0 clan trades with the first clan in order;
// another clan sums its shares with every code-0 neighbour, one draw each.
TEST_F(EconomyTest, TradeBetweenPeoples)
{
    Clan(0, DAIMYOU_PEOPLE_AINU);
    Clan(1);
    Clan(2, DAIMYOU_PEOPLE_RYUUKYUU);
    Clan(3, DAIMYOU_PEOPLE_AINU);
    const int a0 = AddShiro({0, -1, 0});
    const int a1 = AddShiro({1, -1, 0});
    const int a2 = AddShiro({2, -1, 1});
    const int a3 = AddShiro({3, -1, 2});
    Join(a0, a1, ROUTE_BROAD);
    Join(a0, a2, ROUTE_SEA);
    Join(a1, a3, ROUTE_NARROW);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (x != y)
                g_daimyou[x].relation[y] = REL_FUSEN;
    CMonthlyEconomy economy;
    ECONOMY_INCOME income;
    economy.CalcIncome(0, -1, g_year, 1, 4, true, income);
    EXPECT_EQ(static_cast<int>((2500 + 500 * R(0)) / 2), income.koueki);
    // Clan 1 with clan 0 (shares province 0: weight 3; competition: clan 1
    // sharing 3 and clan 2 by sea 1) and clan 3 (competition 1).
    economy.CalcIncome(1, -1, g_year, 1, 4, true, income);
    EXPECT_EQ(static_cast<int>((2500 + 500 * R(1)) / 4 * 3) + static_cast<int>((2500 + 500 * R(2)) / 1 * 1),
              income.koueki);
    EXPECT_TRUE(economy.SharesKuni(0, 1));
    EXPECT_FALSE(economy.SharesKuni(0, 2));
    // No trading relation: nothing and no draw; corps never trade.
    g_daimyou[2].relation[0] = REL_NOTHING;
    CMonthlyEconomy fresh;
    fresh.CalcIncome(2, -1, g_year, 1, 4, true, income);
    EXPECT_EQ(0, income.koueki);
    fresh.CalcIncome(1, 0, g_year, 1, 4, true, income);
    EXPECT_EQ(0, income.koueki);
    EXPECT_EQ(kSeed1[3], MsRand());
}

// The forecast counts a voyage with n months left in its n-th coming month,
// across the year's end and from year -1 to 1.
TEST_F(EconomyTest, ForecastAcrossTheYearsEnd)
{
    Clan(0);
    const int port = AddShiro({0, -1, 0});
    g_shiroInit[port].flags = SHIRO_FLAG_PORT;
    Partner(1, "南蛮", 100);
    for (int n = 1; n <= 4; ++n)
        g_shiro[port].voyages[n - 1] = {static_cast<signed char>(n), 1, static_cast<signed char>(n), 6};
    for (int year : {1560, -1}) {
        g_year = year;
        g_month = 11;
        int net[4] = {};
        CMonthlyEconomy().ForecastBalance(0, -1, 4, net);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(100 * (i + 1), net[i]) << year << " " << i;
    }
}
