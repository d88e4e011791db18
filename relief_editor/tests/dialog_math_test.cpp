/*
 * Checks the arithmetic behind the transform dialogs, the window placement and the pen palette on
 * plain numbers, with no window open. The dialog part covers the barrel curve, the preview zoom,
 * the sector shape and the scale limits. The shell part covers what happens to stored placements,
 * marks and texts that are missing or out of range.
 */
#include "ReliefDialogMath.h"
#include "ReliefShellRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ReliefDialogMath;
using namespace ReliefShell;

TEST(ReliefDialogMath, BarrelCurve)
{
    const BarrelCurve k = ComputeBarrelCurve(640, 400, 80, 0);
    // The left edge is x = A * y * y + B * y + C, measured from the centre of the map. It runs
    // from -320 in the middle to -240 at y = 200, so A is 80 / (200 * 200) = 0.002 and B is 0.
    auto left = [&](double y) { return k.A * y * y + k.B * y + k.C; };
    EXPECT_DOUBLE_EQ(left(0), -320);
    EXPECT_DOUBLE_EQ(left(-200), -240);
    EXPECT_DOUBLE_EQ(left(200), -240);
    // D, E and F describe the right edge, the mirror image of the left: 320 - 80 = 240.
    EXPECT_DOUBLE_EQ(k.D * 200 * 200 + k.E * 200 + k.F, 240);
    // A centre beyond the map: the near end at -W/2, the far end a cells in.
    const BarrelCurve m = ComputeBarrelCurve(100, 40, 10, -300);
    EXPECT_NEAR(m.A * 400 - m.B * 20 + m.C, -50, 1e-9);   // y = -20, the near end
    EXPECT_NEAR(m.A * 400 + m.B * 20 + m.C, -40, 1e-9);   // y = 20, the far end

    const std::vector<PreviewRow> rows = BarrelPreviewRows(k, 400, 2);
    // 400 rows at half size make 200 steps, from -100 to 100 with both ends included.
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows.front().q, -100);
    EXPECT_EQ(rows.back().q, 100);
    const PreviewRow& middle = rows[100];
    EXPECT_EQ(middle.left, -160);   // -320 / 2 - 0.5, truncated
    EXPECT_EQ(middle.right, 160);
    EXPECT_EQ(rows.front().left, -120);
    // -3.5 is cut towards zero, not rounded down to -4.
    EXPECT_EQ(BarrelCentreMark(-7, 2), -3);
}

TEST(ReliefDialogMath, PreviewZoomFit)
{
    EXPECT_EQ(FitZoomIndex(100, 100, 460, 400), 0);
    EXPECT_EQ(FitZoomIndex(640, 400, 460, 400), 1);
    // 46000 / 100 is exactly the preview's width, and that already counts as too large. The side
    // has to be smaller, as 459 is for the 4590 below.
    EXPECT_EQ(FitZoomIndex(46000, 100, 460, 400), 6);   // not even at 1/100
    EXPECT_EQ(FitZoomIndex(4590, 100, 460, 400), 3);
}

TEST(ReliefDialogMath, SectorPreview)
{
    // A full disc: centred, the pie from the top point round to it again.
    const SectorPreview full = ComputeSectorPreview(640, 400, 360, 0, 204, 204);
    // A margin of 2 pixels on each side leaves 204 / 2 - 2 = 100 for the radius, so the top point
    // lies at 102 - 100 = 2.
    EXPECT_NEAR(full.R, 100, 1e-9);
    EXPECT_EQ(full.r, 0);
    EXPECT_EQ(full.cx, 102);
    EXPECT_NEAR(full.cy, 102, 1);
    EXPECT_NEAR(full.from.x, full.to.x, 1);
    EXPECT_NEAR(full.from.y, 2, 1);
    // A thin ring: inner radius 99 % of the outer.
    const SectorPreview ring = ComputeSectorPreview(640, 400, 360, 99, 204, 204);
    EXPECT_NEAR(ring.r / ring.R, 0.99, 1e-12);
    // A narrow fan opens downwards, its reach fitted into the preview.
    const SectorPreview fan = ComputeSectorPreview(640, 400, 30, 50, 300, 200);
    EXPECT_LT(fan.from.x, fan.cx);
    EXPECT_GT(fan.to.x, fan.cx);
    EXPECT_GT(fan.from.y, fan.cy);
    EXPECT_LE(fan.cy + fan.R, 200);
    EXPECT_GE(fan.to.x - fan.from.x, 0);
    // 300 less the same margin on both sides.
    EXPECT_LE(fan.to.x - fan.from.x, 296);
}

TEST(ReliefDialogMath, ScaleRoundingAndLimits)
{
    EXPECT_EQ(ScaledSide(640, 50), 320);
    EXPECT_EQ(ScaledSide(400, 50), 200);
    // 0.64 + 0.5 is cut to 1, while 0.4 + 0.5 in the next line is cut to 0.
    EXPECT_EQ(ScaledSide(640, 0.1), 1);
    EXPECT_EQ(ScaledSide(400, 0.1), 0);
    EXPECT_EQ(ScaledSide(640, 0.08), 1);   // 0.512 + 0.5, truncated
    EXPECT_EQ(CheckScaleResult(1, 0), ScaleCheck::tooSmall);
    EXPECT_EQ(CheckScaleResult(32766, 32766), ScaleCheck::ok);
    // 5120 % of 640 is 32768, above the largest side accepted in the line before.
    EXPECT_EQ(CheckScaleResult(ScaledSide(640, 5120), 10), ScaleCheck::tooLarge);
    // A product far beyond the range of int must still come out as too large and not turn into
    // some small side.
    EXPECT_EQ(CheckScaleResult(ScaledSide(640, 1e300), 10), ScaleCheck::tooLarge);
    EXPECT_FALSE(CanvasSideValid(0));
    EXPECT_TRUE(CanvasSideValid(1));
    EXPECT_TRUE(CanvasSideValid(10000));
    EXPECT_FALSE(CanvasSideValid(10001));
}

TEST(ReliefShellRules, WindowPlacement)
{
    CRect r;
    EXPECT_FALSE(RestorePlacement(-1, -1, -1, -1, 1280, 1024, r));           // first start
    EXPECT_FALSE(RestorePlacement(0, 0, 1400, 1000, 1280, 1024, r));         // wider than the screen
    EXPECT_FALSE(RestorePlacement(0, 700, 800, 100, 1280, 1024, r));         // top below bottom
    EXPECT_FALSE(RestorePlacement(0, 300, 800, 300, 1280, 1024, r));         // no height
    ASSERT_TRUE(RestorePlacement(-50, 10, 750, 610, 1280, 1024, r));
    // Moved right by 50 with its width kept: -50 to 750 becomes 0 to 800.
    EXPECT_EQ(r, CRect(0, 10, 800, 610));
    ASSERT_TRUE(RestorePlacement(900, 700, 1300, 1100, 1280, 1024, r));
    // Moved back by what stuck out: 20 to the left for 1300 against 1280, and 76 up for 1100
    // against 1024.
    EXPECT_EQ(r, CRect(880, 624, 1280, 1024));
}

TEST(ReliefShellRules, PenSettingsFromThePalette)
{
    const bool none[8] = {};
    bool content[8] = {};
    bool size[4] = {};
    // With no mark set, no amount chosen and an empty text, everything falls back to 0.
    PenSettings s = ReadPenSettings(none, size, -1, "");
    EXPECT_EQ(s.content, 0);
    EXPECT_EQ(s.size, 0);
    EXPECT_EQ(s.amount, 0);
    // Two marks at once: the first one found counts, so the content is 5.
    content[5] = content[6] = true;
    size[2] = true;
    // Leading blanks are skipped and reading stops at the m. The chosen amount is a list index:
    // entry 3 stands for 10.
    s = ReadPenSettings(content, size, 3, "  120m");
    EXPECT_EQ(s.content, 5);
    EXPECT_EQ(s.size, 2);
    EXPECT_EQ(s.amount, 10);
    EXPECT_EQ(s.target, 120);
    EXPECT_EQ(ReadPenSettings(content, size, 4, "abc").target, 0);
    EXPECT_EQ(ReadPenSettings(content, size, 4, "-35").target, -35);
    std::string long_text(99, '1');
    long_text += "9";
    EXPECT_EQ(DecimalValue(long_text.c_str(), 99), 2147483647);   // saturates
    // The 7 lies past the limit of 99 characters and is not read.
    EXPECT_EQ(DecimalValue("00000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000" "7", 99), 0);
}

TEST(ReliefShellRules, PaletteVisibility)
{
    auto shown = [](int tool, int content, UINT id) {
        const std::vector<UINT> v = VisiblePaletteControls(tool, content);
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    // The area tool shows no group, whatever content is marked.
    EXPECT_TRUE(VisiblePaletteControls(0, 5).empty());
    EXPECT_TRUE(shown(2, 3, 1037));      // polygon: amount shown
    EXPECT_FALSE(shown(2, 3, 1030));     // polygon: no sizes
    EXPECT_TRUE(shown(1, 5, 1042));      // converge: target and amount
    EXPECT_TRUE(shown(1, 5, 1036));
    EXPECT_FALSE(shown(1, 6, 1036));     // smoothing: neither
    EXPECT_FALSE(shown(1, 6, 1041));
    EXPECT_TRUE(shown(1, 6, 1038));
    EXPECT_EQ(PaletteGroupControls().size(), 19u);
}
