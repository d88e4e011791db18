#include "Rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundingTest, HalvesGoAwayFromZero)
{
    const struct {
        double v;
        int expected;
    } cases[] = {
        {0.0, 0}, {0.49999, 0}, {0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, -1},
        {-1.5, -2}, {-2.5, -3}, {-2.4999, -2}, {123456.5, 123457},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.v), c.expected) << c.v;
        EXPECT_EQ(RoundHalfAway64(c.v), c.expected) << c.v;
    }
    EXPECT_EQ(RoundHalfAway64(4294967296.5), 4294967297LL);
}

// trunc(x + 0.5) with the sum rounded to double: where the sum rounds up,
// the result differs from rounding the exact value.
TEST(RoundingTest, FollowsTheFormulaWhereTheSumRoundsUp)
{
    const double below = 0.49999999999999994;   // the largest double under 0.5
    EXPECT_EQ(RoundHalfAway(below), 1);
    EXPECT_EQ(RoundHalfAway(-below), -1);
    EXPECT_EQ(RoundHalfAway64(below), 1);
    EXPECT_EQ(RoundHalfAway64(4503599627370497.0), 4503599627370498LL);   // 2^52 + 1
    EXPECT_EQ(RoundHalfAway64(-4503599627370497.0), -4503599627370498LL);
}

TEST(RoundingTest, ClampToInt)
{
    EXPECT_EQ(ClampToInt(5), 5);
    EXPECT_EQ(ClampToInt(-5), -5);
    EXPECT_EQ(ClampToInt(3000000000LL), INT_MAX);
    EXPECT_EQ(ClampToInt(-3000000000LL), INT_MIN);
}

}  // namespace
