// The main dialog's placement, log clamp and child rectangles.
#include "MainDlgLayout.h"

#include "AfxGeom.h"

#include <gtest/gtest.h>

namespace {

RECT R(int l, int t, int r, int b) { return CRect(l, t, r, b); }

void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

TEST(MainPlacement, StoredRectangleMovesIntoTheScreenInOrder)
{
    // Left first, then Top, then Right, then Bottom, each after the last move.
    MainPlacement p = PlaceMainWindow(R(-10, -20, 990, 700), 1280, 1024);
    EXPECT_TRUE(p.stored);
    ExpectRect(p.rect, 0, 0, 1000, 720);
    p = PlaceMainWindow(R(500, 600, 1500, 1100), 1280, 1024);
    ExpectRect(p.rect, 280, 524, 1280, 1024);
    p = PlaceMainWindow(R(100, 100, 500, 400), 1280, 1024);
    ExpectRect(p.rect, 100, 100, 500, 400);
    // Far outside the 32-bit range's middle, from a damaged profile.
    p = PlaceMainWindow(R(-2147483647 - 1, 2147483647 - 500, -2147483647 + 799, 2147483647), 1280, 1024);
    EXPECT_TRUE(p.stored);
    ExpectRect(p.rect, 0, 524, 800, 1024);
}

TEST(MainPlacement, NoOrOversizedRectangleGivesTheCentredDefault)
{
    // Also what a damaged profile may hold: no height, top below bottom,
    // sides beyond 32 bits.
    const RECT cases[] = {R(-1, -1, -1, -1), R(0, 0, 1300, 500), R(0, 0, 800, 1100),
                          R(0, 300, 800, 300), R(0, 700, 800, 100),
                          R(-2147483647 - 1, 0, 2147483647, 500), R(0, -2147483647 - 1, 800, 2147483647)};
    for (const RECT& c : cases) {
        MainPlacement p = PlaceMainWindow(c, 1280, 1024);
        EXPECT_FALSE(p.stored);
        ExpectRect(p.rect, 144, 144, 1136, 880);
    }
    // A small screen: the screen minus 32.
    MainPlacement p = PlaceMainWindow(R(-1, -1, -1, -1), 800, 600);
    ExpectRect(p.rect, 16, 16, 784, 584);
}

TEST(MainPlacement, LogHeightClamp)
{
    EXPECT_EQ(ClampLogHeight(50, 736), 50);
    EXPECT_EQ(ClampLogHeight(5, 736), 20);
    EXPECT_EQ(ClampLogHeight(600, 736), 536);
    // A window under 220 high: the lower bound wins.
    EXPECT_EQ(ClampLogHeight(50, 100), 20);
}

TEST(MainPlacement, ChildrenFillTheClientWithoutOverlap)
{
    MainLayout l = LayoutMainChildren(976, 680, 220, 50);
    ExpectRect(l.panel, 756, 0, 976, 680);
    ExpectRect(l.titleBar, 0, 0, 756, 50);
    ExpectRect(l.log, 0, 630, 756, 680);
    ExpectRect(l.splitter, 0, 627, 756, 630);
    ExpectRect(l.map, 0, 50, 756, 627);
    // The province map covers title bar, national map and log.
    ExpectRect(l.province, 0, 0, 756, 680);
}

TEST(MainPlacement, SplitterDragKeepsTheLogBetweenItsBounds)
{
    // Dragged up 30 pixels: 30 higher.
    EXPECT_EQ(DragLogHeight(50, 600, 570, 680), 80);
    EXPECT_EQ(DragLogHeight(50, 600, 640, 680), 16);
    // Far up: 100 pixels stay above the log's top; far down: 16 high.
    EXPECT_EQ(DragLogHeight(50, 600, -400, 680), 580);
    EXPECT_EQ(DragLogHeight(50, 600, 2000, 680), 16);
}

}  // namespace
