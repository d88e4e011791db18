/*
 * Checks the rules that decide whether an uprising happens, how large it is, who leads it and what
 * it can spend. The random rules are tested by seeding the generator with 1 and working out by
 * hand what its known first numbers give. The number drawn next then shows how many draws a rule
 * used, which matters because one extra draw would shift every later result.
 */
#include "UprisingRules.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <climits>

// Seed 1 draws 41, 18467, 6334, 26500, 19169.

TEST(UprisingRulesTest, ConsiderationFollowsTheCountAndOneDraw)
{
    // With a count of 1, the draws 41 and 6334 give 0.003 and 0.39, both below 1, and 18467 gives
    // 1.13. A count of 0 or less always passes.
    const struct {
        int riseCount;
        bool considered[3];  // with the draws 41, 18467, 6334
    } cases[] = {
        {-3, {true, true, true}},
        {0, {true, true, true}},
        {1, {false, true, false}},  // 2 x 18467 / 32767 >= 1
        {2, {false, false, false}},
    };
    for (const auto& c : cases) {
        MsSrand(1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(DrawUprisingConsidered(c.riseCount), c.considered[i]) << c.riseCount << " draw " << i;
        // 26500 is the fourth number, so the three calls took exactly three draws.
        EXPECT_EQ(MsRand(), 26500) << "one draw each";
    }
}

TEST(UprisingRulesTest, ArmyBirthYearAndChargesFromTheirDraws)
{
    MsSrand(1);
    EXPECT_EQ(DrawUprisingArmy(), 100);           // 41
    // 100 + 18467 x 200 / 32767 = 212.7, with the fraction dropped.
    EXPECT_EQ(DrawUprisingArmy(), 212);           // 18467: 112.7
    EXPECT_EQ(DrawUprisingBirthYear(1570), 1532); // 6334: + 2 - 40
    EXPECT_EQ(DrawUprisingCharge(), 48);          // 26500: 16.2 -> 16 x 3
    EXPECT_EQ(DrawUprisingCharge(), 33);          // 19169: 11.7 -> 11 x 3
}

TEST(UprisingRulesTest, ChanceFromPopularSupport)
{
    const struct {
        int support;
        // The values follow (900 - support) x 0.0000075, for example 400 x 0.0000075 = 0.003 for
        // 500, and stay at 0 from 900 on.
        double chance;
    } cases[] = {{0, 0.00675}, {100, 0.006}, {500, 0.003}, {899, 0.0000075}, {900, 0.0}, {1000, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(UprisingChance(c.support), c.chance, 1e-12) << c.support;
}

TEST(UprisingRulesTest, TheChanceIsDrawnOnlyWhenKokuAndSoldiersPass)
{
    const struct {
        int koku, soldiers, army, support;
        bool happens;
        bool drew;
    } cases[] = {
        {149999, 0, 300, 0, false, false},  // owner too poor
        {150000, 300, 300, 0, false, false}, // castle holds as many soldiers
        {150000, 299, 300, 0, true, true},   // 41 / 32767 < 0.00675
        {500000, 0, 100, 900, false, true},  // chance 0
    };
    for (const auto& c : cases) {
        MsSrand(1);
        EXPECT_EQ(DrawUprisingHappens(c.koku, c.soldiers, c.army, c.support), c.happens) << c.koku;
        // The next number tells whether a draw was made: 41 if none was, 18467 after one. A chance
        // of 0 still uses its draw.
        EXPECT_EQ(MsRand(), c.drew ? 18467 : 41) << c.koku;
    }
}

TEST(UprisingRulesTest, LeaderNamesAndFunds)
{
    EXPECT_STREQ(UprisingLeaderName("武田"), "武田残党");
    EXPECT_STREQ(UprisingLeaderName("一二三四五六七八"), "一二三四五六七八残党");  // 20 bytes
    // One byte more than 20 drops the whole clan name and leaves the bare ending, so no character
    // is cut in half.
    EXPECT_STREQ(UprisingLeaderName("一二三四五六七八x"), "残党");                // 21 bytes
    EXPECT_STREQ(UprisingLeaderName(""), "残党");

    // September itself counts as a full 12 months, and August as 1.
    const int months[][2] = {{9, 12}, {8, 1}, {1, 8}, {10, 11}, {12, 9}};
    for (const auto& m : months)
        EXPECT_EQ(MonthsToHarvest(m[0]), m[1]) << m[0];
    // 350 x 10 x 12 months = 42000; the last case would overflow and is held at INT_MAX.
    EXPECT_EQ(UprisingFunds(350, 10, 9), 42000);
    EXPECT_EQ(UprisingFunds(350, 1, 8), 350);
    EXPECT_EQ(UprisingFunds(INT_MAX / 2, 10, 9), INT_MAX);
}
