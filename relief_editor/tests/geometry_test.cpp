#include "ReliefViewGeometry.h"

#include <gtest/gtest.h>

TEST(ReliefViewGeometry, ClientPointToCell)
{
    struct Case {
        int div, mul, px, cell;
    };
    const Case cases[] = {
        {1, 1, 7, 7},  {1, 4, 41, 10}, {1, 4, 42, 11},   // x4: the right half of cell 10 is 11
        {1, 4, 39, 10}, {5, 1, 7, 35}, {1, 10, 4, 0},  {1, 10, 5, 1},
    };
    for (const Case& c : cases) {
        ReliefViewGeometry g;
        g.div = c.div;
        g.mul = c.mul;
        g.scroll = CPoint(300, 200);
        g.margin = CSize(300, 200);
        EXPECT_EQ(g.ClientToCell(CPoint(c.px, c.px)), CPoint(c.cell, c.cell))
            << c.div << "/" << c.mul << " " << c.px;
    }
}

TEST(ReliefViewGeometry, GridRectangleToDisplay)
{
    ReliefViewGeometry g;
    g.margin = CSize(10, 20);
    g.mul = 4;
    EXPECT_EQ(g.GridRectToDisplay(CRect(2, 3, 4, 5)), CRect(18, 32, 29, 43));
    g.mul = 1;
    g.div = 5;
    EXPECT_EQ(g.GridRectToDisplay(CRect(12, 3, 24, 5)), CRect(12, 20, 14, 21));
}

TEST(ReliefViewGeometry, VisibleWindow)
{
    ReliefViewGeometry g;
    g.client = CSize(200, 100);
    g.margin = CSize(100, 50);
    ReliefViewGeometry::Window w;
    // The map's top-left at the window's top-left.
    g.scroll = CPoint(100, 50);
    ASSERT_TRUE(g.VisibleWindow(640, 400, w));
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.w, 202);
    EXPECT_EQ(w.h, 102);
    EXPECT_EQ(w.dest, CPoint(100, 50));
    // Scrolled to the start: the map begins in the middle of the window.
    g.scroll = CPoint(0, 0);
    ASSERT_TRUE(g.VisibleWindow(640, 400, w));
    EXPECT_EQ(w.w, 102);
    EXPECT_EQ(w.dest, CPoint(100, 50));
    // Magnified x2, scrolled in by 40 pixels: from cell 20, cut at the grid.
    g.mul = 2;
    g.scroll = CPoint(140, 50);
    ASSERT_TRUE(g.VisibleWindow(60, 400, w));
    EXPECT_EQ(w.x, 20);
    EXPECT_EQ(w.w, 40);
    EXPECT_EQ(w.dw, 80);
    EXPECT_EQ(w.dest, CPoint(140, 50));
    // Reduced 1/5.
    g.mul = 1;
    g.div = 5;
    g.scroll = CPoint(110, 50);
    ASSERT_TRUE(g.VisibleWindow(640, 400, w));
    EXPECT_EQ(w.x, 50);
    EXPECT_EQ(w.w, 590);
    EXPECT_EQ(w.dw, 118);
    EXPECT_EQ(w.dest, CPoint(110, 50));
    // Scrolled past the grid.
    g.scroll = CPoint(5000, 50);
    EXPECT_FALSE(g.VisibleWindow(640, 400, w));
}

TEST(ReliefViewGeometry, PasteStartPenRepaintAndZoomScroll)
{
    ReliefViewGeometry g;
    g.margin = CSize(100, 50);
    g.scroll = CPoint(60, 80);
    g.div = 2;
    EXPECT_EQ(g.TopLeftVisibleCell(), CPoint(0, 60));
    g.div = 1;
    g.mul = 5;
    EXPECT_EQ(g.TopLeftVisibleCell(), CPoint(0, 6));
    EXPECT_EQ(g.PenRepaintRect(CRect(1, 2, 3, 4)), CRect(41, 2, 43, 4));
    // A wheel turn forward at 1/1 doubles the scroll position at x2.
    const CPoint grid = ReliefViewGeometry::ScrollToGrid(CPoint(100, 60), 1, 1);
    EXPECT_EQ(ReliefViewGeometry::GridToScroll(grid, 1, 2), CPoint(200, 120));
    EXPECT_EQ(ReliefViewGeometry::GridToScroll(
                  ReliefViewGeometry::ScrollToGrid(CPoint(100, 60), 1, 2), 5, 1),
              CPoint(10, 6));
    EXPECT_EQ(ClampCell(CPoint(-4, 900), 640, 400), CPoint(0, 399));
}
