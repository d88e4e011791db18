// The main window's animation arithmetic, colour tables and status texts.
#include "MainAnimation.h"

#include "WordAssign.h"

#include <gtest/gtest.h>

namespace {

TEST(MainAnimation, NextFrameKeepsTheTargetRateAndAtLeastTenMs)
{
    // The first argument picks the period, 100 for false and 70 for true, and the second is
    // subtracted from it: 100 - 35 = 65, 70 - 35 = 35.
    EXPECT_EQ(NextFrameInterval(false, 0), 100);
    EXPECT_EQ(NextFrameInterval(false, 35), 65);
    EXPECT_EQ(NextFrameInterval(true, 35), 35);
    EXPECT_EQ(NextFrameInterval(false, 90), 10);
    // An overrun would give 100 - 120 = -20, and the next case 70 - 61 = 9; both are raised to the
    // floor of 10.
    EXPECT_EQ(NextFrameInterval(false, 120), 10);
    EXPECT_EQ(NextFrameInterval(true, 61), 10);
}

TEST(MainAnimation, BlinkCyclesUpAndDown)
{
    int step = 0;
    std::string levels;
    for (int i = 0; i < 12; ++i) {
        // Levels stay within 0 to 3, so each adds one digit. The step repeats after six calls, and
        // the peak 3 and the low 0 each appear once a cycle.
        levels += static_cast<char>('0' + BlinkLevel(step));
        step = NextBlinkStep(step);
    }
    EXPECT_EQ(levels, "012321012321");
    EXPECT_EQ(BlinkColour(0), RGB(50, 50, 255));
    EXPECT_EQ(BlinkColour(3), RGB(255, 255, 255));
    EXPECT_EQ(MarkerColour(2), RGB(160, 0, 0));
}

TEST(MainAnimation, CloudsDriftLeftAndWrap)
{
    EXPECT_EQ(NextCloudOffset(0, 640, 1), 639);
    EXPECT_EQ(NextCloudOffset(639, 640, 1), 638);
    // A step of 2 from 1 passes zero: 1 - 2 = -1, which wraps to 640 - 1 = 639.
    EXPECT_EQ(NextCloudOffset(1, 640, 2), 639);
    EXPECT_EQ(NextCloudOffset(0, 640, 2), 638);
    // Without a cloud layer nothing moves.
    EXPECT_EQ(NextCloudOffset(5, 0, 1), 5);
}

TEST(MainAnimation, RankingSwatchesFrameTheFirstElevenOnly)
{
    EXPECT_EQ(RankingSwatchPixel(1, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(RankingSwatchPixel(1, 2, 2), RGB(0, 0, 0));
    // The fill covers pixels 3 to 12 on the diagonal, between black at 2 and 13 and white outside.
    EXPECT_EQ(RankingSwatchPixel(1, 3, 3), RGB(255, 255, 0));
    EXPECT_EQ(RankingSwatchPixel(1, 12, 12), RGB(255, 255, 0));
    EXPECT_EQ(RankingSwatchPixel(1, 13, 13), RGB(0, 0, 0));
    EXPECT_EQ(RankingSwatchPixel(1, 14, 14), RGB(255, 255, 255));
    EXPECT_EQ(RankingSwatchPixel(10, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(RankingSwatchPixel(10, 2, 13), RGB(0, 0, 0));
    // The vassals' swatch has no black frame.
    EXPECT_EQ(RankingSwatchPixel(11, 2, 2), RGB(255, 255, 255));
    EXPECT_EQ(RankingSwatchPixel(11, 3, 3), RGB(255, 255, 255));
}

TEST(MainAnimation, StatusTexts)
{
    // The word table is global, so the test starts from the default words.
    ResetWordAssign();
    EXPECT_EQ(StatusDateText(1560, 5), "1560年 5月");
    EXPECT_EQ(StatusDateText(12, 11), "  12年11月");
    // The sign becomes the era word, and the year's absolute value is still padded to four places.
    EXPECT_EQ(StatusDateText(-660, 1), "B.C. 660年 1月");
    g_wordAssign[WORD_BC] = "紀元前";
    EXPECT_EQ(StatusDateText(-5, 2), "紀元前   5年 2月");
    // The amount splits at 10000: 1234567 gives 123 and 4567. The lower part keeps four digits, so
    // 500 gives 0 and 0500.
    EXPECT_EQ(StatusKokuText(1234567), "123万4567石");
    EXPECT_EQ(StatusKokuText(500), "0万0500石");
    EXPECT_EQ(StatusShiroText(7), "城 7");
    g_wordAssign[WORD_SHIRO] = "砦";
    g_wordAssign[WORD_KOKU] = "貫";
    EXPECT_EQ(StatusShiroText(7), "砦 7");
    EXPECT_EQ(StatusKokuText(10000), "1万0000貫");
    // Later tests in the same process would otherwise see the replaced words. A failed EXPECT does
    // not end the test, so this still runs.
    ResetWordAssign();
}

}  // namespace
