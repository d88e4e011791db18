/*
 * Checks what a pen stroke does to the heights and to the picture of them. ApplyPen changes the
 * cells under the brush, refreshes the part of the rendered bitmap they touch and returns that
 * part's rectangle, which is empty when nothing on display changed. The height tests run without a
 * rendered window; the refresh tests render first, because the bitmap must exist before it can be
 * updated. BeginStroke comes before the pen so that the stroke can be undone.
 */
#include "ReliefEditorTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ReliefEditorTest;

namespace {

struct Cell {
    int x, y, value;
};

struct PenCase {
    const char* name;
    int fill;                        // every cell
    std::vector<Cell> setup;         // then these cells
    // The arguments of ApplyPen in order. Content picks the operation, size is an index into the
    // brushes and not a width, and target matters for converging.
    int x, y, content, size, amount, target;
    std::vector<Cell> expected;      // cells to check afterwards
};

}  // namespace

TEST(ReliefPen, ContentsAndBrushes)
{
    // Land ends at 1 and sea is 0, so most contents must not cross that line by accident: sinking
    // 3 by 5 gives 1 with content 3 and 0 with content 4. Converging moves by at most the amount
    // and stops at the target: 90 becomes 100, not 110. Smoothing weighs the cell 96 and its four
    // neighbours 1 each, over 100; the sea cell beside 1000 would become 10 but stays 0.
    // Sharpening 9900 would give 10098 and is cut to 10000.
    const PenCase cases[] = {
        {"raise 5x5 at the corner", 100, {}, 0, 0, 2, 1, 5, 0,
         {{0, 0, 105}, {1, 0, 105}, {2, 0, 105}, {0, 1, 105}, {2, 1, 105}, {0, 2, 105},
          {1, 2, 105}, {2, 2, 100}, {3, 0, 100}, {0, 3, 100}}},
        {"raise stops at the ceiling", 0, {{4, 4, 9998}}, 4, 4, 2, 0, 5, 0, {{4, 4, 10000}}},
        {"sink keeps land", 0, {{4, 4, 3}}, 4, 4, 3, 0, 5, 0, {{4, 4, 1}}},
        {"sink leaves sea", 0, {{4, 4, 0}}, 4, 4, 3, 0, 5, 0, {{4, 4, 0}}},
        {"sink below sea", 0, {{4, 4, 3}}, 4, 4, 4, 0, 5, 0, {{4, 4, 0}}},
        {"converge up", 0, {{4, 4, 90}}, 4, 4, 5, 0, 20, 100, {{4, 4, 100}}},
        {"converge down", 0, {{4, 4, 150}}, 4, 4, 5, 0, 20, 100, {{4, 4, 130}}},
        {"converge from sea", 0, {{4, 4, 0}}, 4, 4, 5, 0, 20, 100, {{4, 4, 20}}},
        {"converge to 0 leaves sea", 0, {{4, 4, 0}}, 4, 4, 5, 0, 20, 0, {{4, 4, 0}}},
        {"converge raises below the target", 0, {{4, 4, -30}}, 4, 4, 5, 0, 20, 0, {{4, 4, -10}}},
        {"converge down stops at 1", 0, {{4, 4, 5}}, 4, 4, 5, 0, 20, -10, {{4, 4, 1}}},
        {"smoothing", 0, {{4, 4, 1000}}, 4, 4, 6, 0, 0, 0, {{4, 4, 960}}},
        {"sharpening", 0, {{4, 4, 1000}}, 4, 4, 7, 0, 0, 0, {{4, 4, 1020}}},
        {"smoothing leaves sea", 0, {{4, 4, 1000}}, 4, 4, 6, 1, 0, 0, {{4, 4, 960}, {5, 4, 0}}},
        {"sharpening stops at the ceiling", 0, {{4, 4, 9900}}, 4, 4, 7, 0, 0, 0, {{4, 4, 10000}}},
        {"flat", 50, {}, 4, 4, 0, 0, 0, 0, {{4, 4, 1}, {5, 4, 50}}},
        {"sea", 50, {}, 4, 4, 1, 0, 0, 0, {{4, 4, 0}}},
    };
    for (const PenCase& c : cases) {
        CReliefwrightDoc doc;
        SetDocGrid(doc, 12, 10, [&](int, int) { return c.fill; });
        // Rows are m_Stride apart, which is more than the grid width, so the width must not be
        // used here.
        for (const Cell& s : c.setup)
            doc.m_ElvMap.m_Elevation[s.y * doc.m_ElvMap.m_Stride + s.x] = static_cast<short>(s.value);
        doc.ApplyPen(c.x, c.y, c.content, c.size, c.amount, c.target);
        for (const Cell& e : c.expected)
            EXPECT_EQ(At(doc, e.x, e.y), e.value) << c.name << " at " << e.x << "," << e.y;
    }
}

TEST(ReliefPen, SmoothingReadsTheHeightsBeforeTheApplicationWithClampedEdges)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 3, 1, [](int x, int) { return 1000 * (x + 1); });
    // Brush 1 reaches two cells each way and so covers the whole row. The results are 1010, 2000
    // and 2990; taking cells beyond the edge as 0 would give 980 for the first.
    doc.ApplyPen(1, 0, 6, 1, 0, 0);
    // Edge cells repeat: (0,0) sees up/down = itself, left = itself.
    EXPECT_EQ(At(doc, 0, 0), (1000 + 1000 + 96 * 1000 + 2000 + 1000) / 100);
    EXPECT_EQ(At(doc, 1, 0), (2000 + 1000 + 96 * 2000 + 3000 + 2000) / 100);
    EXPECT_EQ(At(doc, 2, 0), (3000 + 2000 + 96 * 3000 + 3000 + 3000) / 100);
}

TEST(ReliefPen, BrushOutsideTheGridEditsOnlyCellsInside)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 20, 20, [](int, int) { return 0; });
    // The brush spans cells 12 to 26, of which 12 to 19 exist. Its rounded outline leaves 52 of
    // those 64 cells.
    doc.ApplyPen(19, 19, 0, 3, 0, 0);   // the 15 x 15 brush
    int edited = 0;
    for (short s : Grid(doc))
        edited += s == 1;
    // The brush's lower-right quarter: rows and columns 7..14 of the mask.
    EXPECT_EQ(edited, 3 + 5 + 6 + 7 + 7 + 8 + 8 + 8);
    // Each row stores 21 values for 20 cells. The last one repeats the edge cell, so the pen must
    // update it together with column 19.
    EXPECT_EQ(doc.m_ElvMap.m_Elevation[19 * 21 + 20], 1);   // the extra column follows the row
    // A brush wholly outside the grid changes nothing and returns an empty rectangle, whatever its
    // size.
    EXPECT_TRUE(doc.ApplyPen(-100, 5, 0, 3, 0, 0).IsRectEmpty());
    EXPECT_TRUE(doc.ApplyPen(50, 50, 0, 0, 0, 0).IsRectEmpty());
}

TEST(ReliefPen, PartialRefreshGivesTheSamePixelsAsAFullRender)
{
    for (int mul : {1, 4}) {
        CReliefwrightDoc doc, reference;
        auto fill = [](int x, int y) { return (x * 37 + y * 91) % 700; };
        SetDocGrid(doc, 40, 30, fill);
        SetDocGrid(reference, 40, 30, fill);
        doc.SetZoom(1, mul);
        // The result tells whether the bitmap had to be drawn again: true at first, false while it
        // is still current.
        auto render = [mul](CReliefwrightDoc& d) {
            return d.RenderWindow(0, 0, 40, 30, 40 * mul, 30 * mul);
        };
        EXPECT_TRUE(render(doc));
        ASSERT_TRUE(doc.BeginStroke());
        // The rectangle covers cells 14 to 25 across and 9 to 20 down, widened by a cell's
        // magnification on each side. At x1 that is (13, 8, 27, 22), at x4 (52, 32, 108, 88).
        const CRect rect = doc.ApplyPen(20, 15, 2, 2, 20, 0);
        EXPECT_EQ(rect, CRect((16 - 2) * mul - mul, 9 * mul - mul, 26 * mul - 1 + mul + 1,
                              21 * mul - 1 + mul + 1));
        EXPECT_FALSE(render(doc));   // the pen kept the bitmap up to date
        // The reference has no rendered window yet, so here the pen changes heights alone; the
        // full render that follows supplies the pixels to compare with.
        reference.ApplyPen(20, 15, 2, 2, 20, 0);
        reference.m_ElvMap.ElevationDataModified();
        EXPECT_TRUE(render(reference));
        const auto& a = doc.m_ElvMap.m_InternalBmp;
        const auto& b = reference.m_ElvMap.m_InternalBmp;
        ASSERT_EQ(a.GetWidth(), b.GetWidth());
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                ASSERT_EQ(ReliefTest::PixelAt(a, x, y), ReliefTest::PixelAt(b, x, y))
                    << "x" << mul << " at " << x << "," << y;
        // The stroke is one undo step.
        doc.OnEditUndo();
        // Undo must bring back the height from before BeginStroke: (740 + 1365) % 700 = 5.
        EXPECT_EQ(At(doc, 20, 15), fill(20, 15));
    }
}

TEST(ReliefPen, NothingOnDisplayGivesNoRectangle)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 40, 30, [](int, int) { return 5; });
    EXPECT_TRUE(doc.ApplyPen(5, 5, 2, 1, 1, 0).IsRectEmpty());   // no window stretched yet
    // The height changes even though there is no picture to refresh.
    EXPECT_EQ(At(doc, 5, 5), 6);
    // Shows columns 20 to 39, while the brush at column 5 reaches only 3 to 7.
    doc.m_ElvMap.StretchElevationData(20, 0, 20, 30, 20, 30);
    EXPECT_TRUE(doc.ApplyPen(5, 5, 2, 1, 1, 0).IsRectEmpty());   // left of the window
}

TEST(ReliefPen, PartialRefreshAtEveryZoomStaysInsideTheRenderBitmap)
{
    // Pairs of reduction and magnification, so {5, 1} is 1/5 and {1, 5} is x5.
    const int zooms[][2] = {{2, 1}, {5, 1}, {10, 1}, {20, 1}, {1, 2}, {1, 5}, {1, 10}};
    for (const auto& z : zooms) {
        CReliefwrightDoc doc;
        SetDocGrid(doc, 300, 200, [](int x, int y) { return (x * 13 + y * 7) % 900; });
        doc.SetZoom(z[0], z[1]);
        // A window that starts inside the grid, as a scrolled view shows it.
        const int wx = 40, wy = 20, ww = 200, wh = 150;
        ASSERT_TRUE(doc.RenderWindow(wx, wy, ww, wh, ww * z[1] / z[0], wh * z[1] / z[0]));
        const int bw = doc.m_ElvMap.m_InternalBmp.GetWidth(), bh = doc.m_ElvMap.m_InternalBmp.GetHeight();
        // The window's first and last cells, one in the middle, one just outside whose brush still
        // reaches in (35 + 7 = 42, past column 40), and the grid's last cell, whose brush starts
        // at column 292, beyond the window's end at 240.
        for (const CPoint at : {CPoint(wx, wy), CPoint(wx + ww - 1, wy + wh - 1), CPoint(120, 90),
                                CPoint(wx - 5, wy - 5), CPoint(299, 199)}) {
            ASSERT_TRUE(doc.BeginStroke());
            const CRect r = doc.ApplyPen(at.x, at.y, 2, 3, 7, 0);
            if (r.IsRectEmpty())
                continue;
            // The rectangle may pass the bitmap's edges by the widening alone: at x10, down to -10
            // and up to the bitmap's width plus 21.
            EXPECT_GE(r.left, -z[1]) << z[0] << "/" << z[1];
            EXPECT_GE(r.top, -z[1]) << z[0] << "/" << z[1];
            EXPECT_LE(r.right, bw + 2 * z[1] + 1) << z[0] << "/" << z[1];
            EXPECT_LE(r.bottom, bh + 2 * z[1] + 1) << z[0] << "/" << z[1];
        }
    }
}
