/*
 * Checks month arithmetic on a calendar where year -1 is followed directly by year 1. Adding
 * months and counting them are tested as inverses of each other, in both directions.
 */
#include "GameDate.h"

#include <gtest/gtest.h>

TEST(GameDateTest, MonthsRunAcrossTheMissingYearZero)
{
    const struct {
        int year, month, add, year2, month2;
    } cases[] = {
        {1560, 5, 1, 1560, 6},  {1560, 12, 1, 1561, 1},   {1561, 1, -1, 1560, 12},
        {-1, 12, 1, 1, 1},      {1, 1, -1, -1, 12},       {-2, 6, 24, 1, 6},
        {-1, 1, 12, 1, 1},      {1, 3, -15, -2, 12},      {1600, 7, 0, 1600, 7},
        {-100, 1, -1, -101, 12}, {1, 12, -12, -1, 12},
    };
    for (const auto& c : cases) {
        int y = c.year, m = c.month;
        AddMonths(y, m, c.add);
        EXPECT_EQ(y, c.year2) << c.year << "/" << c.month << " + " << c.add;
        EXPECT_EQ(m, c.month2) << c.year << "/" << c.month << " + " << c.add;
        // y and m now hold the moved date, so the distance back to the start must equal the months
        // added.
        EXPECT_EQ(CountMonths(c.year, c.month, y, m), c.add);
        EXPECT_EQ(CountMonths(y, m, c.year, c.month), -c.add);
    }
}

TEST(GameDateTest, YearsBelowOneGiveNoEndDate)
{
    int y = -1, m = 4;
    EXPECT_TRUE(DateAfterYears(1, y, m));
    EXPECT_EQ(y, 1);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(CountMonths(-1, 4, y, m), 12);
    // Without a positive number of years the call fails and must leave the date untouched.
    for (int years : {0, -1, -5}) {
        y = 1560;
        m = 3;
        EXPECT_FALSE(DateAfterYears(years, y, m));
        EXPECT_EQ(y, 1560);
        EXPECT_EQ(m, 3);
    }
}
