// The title bar's bevel and the scenario information's counts.
#include "PanelBevel.h"
#include "ScenarioInfo.h"

#include "ScenarioTables.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives the texture 3 x 2 pixels with every byte 100, so the panel's untouched pixels read 100
// however the texture is laid over it, and any other value comes from a drawn line.
ZoBmp::CControlBmp& Grey(ZoBmp::CControlBmp& texture)
{
    texture.CreateBitmap(3, 2, 24, 0, nullptr);
    std::memset(texture.GetBufferPtr(), 100, static_cast<size_t>(texture.GetWidthBytes()) * 2);
    return texture;
}

// Rows are stored bottom up, so y = 0 at the top reads the last row of the buffer. Blue is the
// first of a pixel's three bytes.
int Blue(const ZoBmp::CControlBmp& bmp, int x, int y)
{
    return bmp.GetBufferPtr()[static_cast<size_t>(bmp.GetHeight() - 1 - y) * bmp.GetWidthBytes() + x * 3];
}

TEST(PanelBevel, EdgesLightAboveDarkBelowAndStripesInside)
{
    ZoBmp::CControlBmp texture, panel;
    // Against the base of 100, the top and left edges go from a dark outer line (50) to lighter
    // ones (150, 200), while the bottom and right edges end in 0 with 50 further in. Stripes are
    // 85.
    ASSERT_TRUE(BuildPanelBevel(Grey(texture), 20, 12, panel));
    EXPECT_EQ(panel.GetWidth(), 20);
    EXPECT_EQ(Blue(panel, 5, 0), 50);
    EXPECT_EQ(Blue(panel, 5, 1), 150);
    EXPECT_EQ(Blue(panel, 5, 2), 200);
    EXPECT_EQ(Blue(panel, 0, 5), 50);
    EXPECT_EQ(Blue(panel, 2, 5), 200);
    EXPECT_EQ(Blue(panel, 5, 11), 0);
    EXPECT_EQ(Blue(panel, 5, 10), 50);
    EXPECT_EQ(Blue(panel, 19, 5), 0);
    EXPECT_EQ(Blue(panel, 17, 5), 50);
    // Stripes on y = 3, 5, 7 inside the bevel; the rows between untouched.
    EXPECT_EQ(Blue(panel, 5, 3), 85);
    EXPECT_EQ(Blue(panel, 5, 4), 100);
    EXPECT_EQ(Blue(panel, 5, 7), 85);
    EXPECT_EQ(Blue(panel, 5, 8), 100);
}

TEST(PanelBevel, PanelsBelowSevenPixelsDrawOnlyTheirWholeLines)
{
    ZoBmp::CControlBmp texture, panel;
    Grey(texture);
    // All 49 small sizes only have to succeed; the pixels are checked for 4 x 4 alone.
    for (int w = 1; w <= 7; ++w)
        for (int h = 1; h <= 7; ++h)
            ASSERT_TRUE(BuildPanelBevel(texture, w, h, panel)) << w << "x" << h;
    // 4 x 4: the third lines have no length; the inner pixel keeps only the
    // second bottom line.
    ASSERT_TRUE(BuildPanelBevel(texture, 4, 4, panel));
    EXPECT_EQ(Blue(panel, 0, 0), 50);
    EXPECT_EQ(Blue(panel, 1, 1), 150);
    EXPECT_EQ(Blue(panel, 3, 1), 0);
    EXPECT_EQ(Blue(panel, 2, 2), 50);
    // In the bottom left corner the bottom line (0) wins over the left line (50).
    EXPECT_EQ(Blue(panel, 0, 3), 0);
    // A width of zero fails and also empties the panel, which still held the 4 x 4 picture.
    EXPECT_FALSE(BuildPanelBevel(texture, 0, 4, panel));
    EXPECT_EQ(panel.GetWidth(), 0);
}

TEST(PanelBevel, WithoutATextureThePanelIsPlain)
{
    ZoBmp::CControlBmp none, panel;
    ASSERT_TRUE(BuildPanelBevel(none, 10, 10, panel));
    EXPECT_EQ(Blue(panel, 4, 4), 136);
}

TEST(ScenarioInfo, CountsLeaveOutTheWatcherAndTheFirstPartner)
{
    ClearWorldTables();
    g_title = "テスト";
    g_shiroCount = 12;
    g_daimyouCount = 5;
    g_bushouInitCount = 40;
    // One is taken off the partner count but never below zero, so 0 and 1 both show "0". Clans
    // likewise show 5 - 1 = 4, while castles and generals appear as counted.
    struct { int partners; const char* shown; } cases[] = {{0, "0"}, {1, "0"}, {2, "1"}, {5, "4"}};
    for (const auto& c : cases) {
        g_tradingPartnerCount = c.partners;
        const ScenarioInfoTexts t = MakeScenarioInfo();
        EXPECT_EQ(t.partners, c.shown);
        EXPECT_EQ(t.title, "テスト");
        EXPECT_EQ(t.castles, "12");
        EXPECT_EQ(t.clans, "4");
        EXPECT_EQ(t.generals, "40");
    }
    // These globals are shared with the other tests in the program, so they are put back.
    ClearWorldTables();
    g_title.Empty();
    g_bushouInitCount = 0;
}

}  // namespace
