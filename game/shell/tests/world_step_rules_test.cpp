/*
 * Checks the arithmetic behind the monthly world changes: seasons, deaths by illness, troops
 * passing to an heir, clan trends, koku growth and mining. Each rule is a plain function called
 * with fixed numbers, so no world has to be built. Many cases sit right at a limit or a rounding
 * edge, where a small change in a formula would show first.
 */
#include "WorldStepRules.h"

#include <gtest/gtest.h>

TEST(WorldStepRulesTest, SeasonsOfTheMonths)
{
    // December to February share season 3, and month 0 is accepted and gives the same.
    const int seasons[13] = {3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};  // months 0-12
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(SeasonOfMonth(m), seasons[m]) << m;
}

TEST(WorldStepRulesTest, IllnessChanceRisesTowardTheFinalYear)
{
    // The chance is one over the months left up to December 1561, counting the current one:
    // January 1559 gives 36 and June 1560 gives 19. From that December on it stays at 0.9.
    const struct {
        int year, month;
        bool can;
        double p;
    } cases[] = {
        {1558, 12, false, 0},      // final year 1560: not before 1559
        {1559, 1, true, 1.0 / 36}, {1559, 12, true, 1.0 / 25}, {1560, 6, true, 1.0 / 19},
        {1561, 11, true, 0.5},     {1561, 12, true, 0.9},      // p = 1 becomes 0.9
        {1562, 1, true, 0.9},      {1600, 7, true, 0.9},
    };
    for (const auto& c : cases) {
        // A value no chance can have, so a call that returns true without setting p fails the
        // comparison.
        double p = -1;
        EXPECT_EQ(IllnessChance(c.year, c.month, 1560, p), c.can) << c.year << "/" << c.month;
        if (c.can) {
            EXPECT_DOUBLE_EQ(p, c.p) << c.year << "/" << c.month;
        }
    }
    EXPECT_TRUE(IsSparedIllness(1, 79));
    EXPECT_FALSE(IsSparedIllness(1, 80));
    EXPECT_FALSE(IsSparedIllness(2, 30));
    EXPECT_TRUE(IsSparedIllness(0, 10));
}

TEST(WorldStepRulesTest, HeirsTakeWhatTheirCapsAllow)
{
    // Each kind moves until the heir's cap is reached, and the rest stays behind. In the second
    // row 450 foot take 50 and 190 cavalry take 10. Guns stop at the number of foot the heir ends
    // up with: 400 in the first row, 500 in the second.
    const struct {
        int heiUnit;
        TROOPS heir, left, heirAfter, leftAfter;
    } cases[] = {
        {1, {100, 50, 10}, {300, 20, 500}, {400, 70, 400}, {0, 0, 110}},
        {10, {450, 190, 0}, {100, 100, 1000}, {500, 200, 500}, {50, 90, 500}},  // caps 500 / 200
        {1, {6000, 2500, 7000}, {10, 10, 10}, {6000, 2500, 7000}, {10, 10, 10}},  // over the caps: takes nothing
        {1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Copies, because the call changes both sides and the table is const.
        TROOPS heir = c.heir, left = c.left;
        TakeOverTroops(heir, left, c.heiUnit);
        EXPECT_EQ(heir.foot, c.heirAfter.foot);
        EXPECT_EQ(heir.cavalry, c.heirAfter.cavalry);
        EXPECT_EQ(heir.guns, c.heirAfter.guns);
        EXPECT_EQ(left.foot, c.leftAfter.foot);
        EXPECT_EQ(left.cavalry, c.leftAfter.cavalry);
        EXPECT_EQ(left.guns, c.leftAfter.guns);
    }
}

TEST(WorldStepRulesTest, TrendKokuGrowthAndMining)
{
    // The sums noted here agree with entry 0 less entry 2 plus entry 0 less entry 11: 3 + 3
    // rising, -10 + 5 falling and -5 + 5 mixed. Only the sign is returned.
    const short rising[12] = {23, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
    const short falling[12] = {10, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 5};   // -5
    const short mixed[12] = {10, 10, 15, 10, 10, 10, 10, 10, 10, 10, 10, 5};     // 5 - 5 = 0
    EXPECT_EQ(StrengthTrend(rising), 1);
    EXPECT_EQ(StrengthTrend(falling), -1);
    EXPECT_EQ(StrengthTrend(mixed), 0);

    // The reals as they are: 0.018 lies a little below its decimal value, so
    // the lowest growth truncates to one koku less.
    EXPECT_EQ(KokuGrowth(100000, 0.0, 0), 1799);
    // The second argument moves the rate from 1.8 to 2.2 percent; a rising trend multiplies the
    // growth by 1.2, so 2200 becomes 2640.
    EXPECT_EQ(KokuGrowth(100000, 1.0, 0), 2200);
    EXPECT_EQ(KokuGrowth(100000, 0.0, 1), 2159);
    EXPECT_EQ(KokuGrowth(100000, 1.0, 1), 2640);
    EXPECT_EQ(KokuGrowth(100000, 0.5, 0), 1999);
    EXPECT_EQ(KokuGrowth(100000, 0.5, -1), 1799);  // 2000 x 0.9
    EXPECT_EQ(KokuGrowth(0, 0.7, 1), 0);

    // The gain is (mining / 50)^0.3 with the fraction dropped, at most 10 a step, and the level
    // itself stops at 5000: 4995 + 10 is held there.
    EXPECT_EQ(GrowMiningTech(100, 50), 101);
    EXPECT_EQ(GrowMiningTech(100, 49), 100);       // 0.98^0.3 below 1
    EXPECT_EQ(GrowMiningTech(100, 504), 102);      // 10.08^0.3 = 2.0004
    EXPECT_EQ(GrowMiningTech(100, 5000000), 110);  // at most 10
    EXPECT_EQ(GrowMiningTech(4995, 1000000), 5000);
    EXPECT_EQ(GrowMiningTech(5000, 50), 5000);
    EXPECT_EQ(GrowMiningTech(7, 0), 7);
}

// The integer thresholds give the truncated power on every sum up to far
// past the cap, the exact powers 1 (50) and 8 (51200) included.
TEST(WorldStepRules, MiningGrowthMatchesThePower)
{
    int mismatches = 0;
    for (int m = -3; m <= 250000; ++m)
        if (MiningGrowth(m) != MiningGrowthByPower(m) && ++mismatches <= 5)
            ADD_FAILURE() << m << ": " << MiningGrowth(m) << " != " << MiningGrowthByPower(m);
    EXPECT_EQ(mismatches, 0);
    // The largest int shows that big sums don't overflow on the way to the cap.
    for (int m : {1000000, 2147483647})
        EXPECT_EQ(MiningGrowth(m), MiningGrowthByPower(m)) << m;
}
