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

}  // namespace
