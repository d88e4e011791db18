/*
 * Checks the tax level, the ending text and the benchmark speed line against tables of inputs.
 * Many tax cases sit right on a threshold or just past it, so a comparison changed from above to
 * at least shows up. The ending text takes its B.C. word from the global g_wordAssign, which is
 * why that test resets the table at both ends.
 */
#include "MonthEndRules.h"

#include "WordAssign.h"

#include <gtest/gtest.h>

#include <climits>

// The result is the lower of two levels, one from q and one from the debt d. With f -499, h 1000
// and r -10000, q is -9.501, level 8 by itself, but d 0.499 limits it to 1. In the first INT_MAX
// row 12 a - f + r is 14 * INT_MAX, far past the range of int.
TEST(TaxLevelTest, NeedAndDebtChooseTheLevel)
{
    const struct {
        int a, f, h, r, level;
    } cases[] = {
        // q = (12 a - f + r) / h
        {100, 0, 1000, 501, 0},     // 1.701
        {100, 0, 1000, 500, 1},     // 1.7 exactly: not above
        {100, 0, 1000, 301, 1},     // 1.501
        {100, 0, 1000, 101, 2},     // 1.301
        {0, 0, 1000, 1101, 3},      // 1.101
        {0, 0, 1000, 1100, 4},      // 1.1
        {0, 0, 1000, 901, 4},
        {0, 0, 1000, 701, 5},
        {0, 0, 1000, 501, 6},
        {0, 0, 1000, 301, 7},
        {0, 0, 1000, 300, 8},       // 0.3 exactly
        {-500, 10000, 1000, 2000, 8},  // negative need
        // Debts: d = -f / h.
        {0, -500, 1000, 0, 0},      // d 0.5
        {0, -499, 1000, -10000, 1}, // d 0.499: q low, at most 1
        {0, -300, 1000, -10000, 1},
        {0, -299, 1000, -10000, 2},
        {0, -100, 1000, -10000, 2},
        {0, -99, 1000, -10000, 3},
        {0, -1, 1000, -10000, 3},
        {100, -1, 1000, 500, 0},    // a heavier level stays
        // No harvest: real division.
        {1, 0, 0, 0, 0},            // +infinity
        {0, 0, 0, -1, 8},           // -infinity
        {0, 0, 0, 0, 8},            // 0 / 0
        {0, -1, 0, -100, 0},        // debt with no harvest: d infinite
        // Large values do not overflow.
        {INT_MAX, INT_MIN + 1, 1, INT_MAX, 0},
        {INT_MIN, INT_MAX, 1, INT_MIN, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTaxLevel(c.a, c.f, c.h, c.r), c.level)
            << "a " << c.a << " f " << c.f << " h " << c.h << " r " << c.r;
}

// A null head becomes the clan's name followed by 当主.
TEST(EndingTextTest, PlaceholdersAreFilledOnce)
{
    ResetWordAssign();
    const struct {
        const char* text;
        int year, month;
        const char* clan;
        const char* head;
        const char* expected;
    } cases[] = {
        {"%Year%年%Month%月、%Daimyou%の%Toushu%が天下を統一", 1590, 7, "羽柴家", "秀吉",
         "1590年7月、羽柴家の秀吉が天下を統一"},
        {"%year%/%month% %Player% %daimyou% %toushu%", 3, 12, "A家", nullptr, "3/12 A家 A家 A家当主"},
        {"%Year%", -221, 1, "秦", "政", "B.C.221"},
        {"%Year%%%Toushu%%", 1, 1, "家", "%Year%", "1%%Year%%"},  // names are not searched again
        {"%Unknown% %year", 5, 5, "x", "y", "%Unknown% %year"},
        {"", 1, 1, "x", "y", ""},
        {"表%Year%", 1600, 9, "x", "y", "表1600"},  // a trail byte 0x5C before a placeholder
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FillEndingText(c.text, c.year, c.month, c.clan, c.head), c.expected) << c.expected;

    g_wordAssign[WORD_BC] = "紀元前";
    EXPECT_STREQ(FillEndingText("%Year%年", -5, 1, "x", "y"), "紀元前5年");
    // The table is global, so the changed word would reach later tests.
    ResetWordAssign();
}

TEST(BenchmarkSpeedTest, SecondsAMonthOrDashesWithoutAMonth)
{
    // 12344 milliseconds over 10 months are 1234.4 a month, shown as 1.234 seconds.
    EXPECT_STREQ(FormatBenchmarkSpeed(12344, 10), "実行速度 1.234 秒／月");
    EXPECT_STREQ(FormatBenchmarkSpeed(500, 1), "実行速度 0.500 秒／月");
    EXPECT_STREQ(FormatBenchmarkSpeed(999, 0), "実行速度 --- 秒／月");
    EXPECT_STREQ(FormatBenchmarkSpeed(0, -3), "実行速度 --- 秒／月");
}
