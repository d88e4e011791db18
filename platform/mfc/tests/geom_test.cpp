/*
 * Checks the arithmetic of CRect, CPoint and CSize with fixed numbers. Point tests and
 * intersections run from tables, while ShapeCalls passes one rectangle through a chain of changes,
 * so its expectations depend on the steps before them.
 */
#include "Afx.h"

#include <gtest/gtest.h>

namespace {

TEST(CRectTest, PtInRectExcludesRightAndBottomEdges)
{
    // Left and top belong to the rectangle, right and bottom do not: 29,39 is the last point
    // inside.
    const CRect r(10, 20, 30, 40);
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},  {29, 39, true},  {30, 20, false}, {10, 40, false},
        {9, 25, false},  {15, 19, false}, {30, 40, false}, {20, 30, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.PtInRect(CPoint(c.x, c.y)) != FALSE, c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(CRect(30, 40, 10, 20).PtInRect(CPoint(20, 30)));  // not normalised
}

TEST(CRectTest, IntersectAndUnion)
{
    const struct {
        CRect a, b, expected;
        bool overlaps;
    } cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), CRect(5, 5, 10, 10), true},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(0, 0, 0, 0), false},  // touching edges
        {CRect(0, 0, 10, 10), CRect(20, 20, 30, 30), CRect(0, 0, 0, 0), false},
        {CRect(0, 0, 10, 10), CRect(2, 2, 2, 8), CRect(0, 0, 0, 0), false},     // empty source
    };
    for (const auto& c : cases) {
        // The target starts non-empty to show that a failed intersection overwrites it with zeros
        // instead of leaving 1,2,3,4.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b) != FALSE, c.overlaps);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(c.a & c.b, c.expected);
    }

    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 5, 5), CRect(3, -2, 8, 4)));
    EXPECT_EQ(u, CRect(0, -2, 8, 5));
    // An empty source is left out, so the union does not stretch to the origin.
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 0, 0), CRect(3, 3, 4, 4)));
    EXPECT_EQ(u, CRect(3, 3, 4, 4));
    // A rectangle with height but no width counts as empty. With two empty sources the call
    // returns FALSE and clears the target, which still held 3,3,4,4.
    EXPECT_FALSE(u.UnionRect(CRect(0, 0, 0, 5), CRect(1, 1, 1, 1)));
    EXPECT_TRUE(u.IsRectNull());
}

TEST(CRectTest, ShapeCalls)
{
    CRect r(30, 40, 10, 20);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Size(), CSize(20, 20));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    // TopLeft and BottomRight refer into the rectangle, so these lines change r itself: 30,40
    // offset by 1,1 becomes 31,41.
    r.TopLeft() = CPoint(0, 0);
    r.BottomRight().Offset(1, 1);
    EXPECT_EQ(r, CRect(0, 0, 31, 41));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(-1, -2, 32, 43));
    // The amounts apply to left, top, right and bottom in turn: -1+1, -2+2, 32-3 and 43-4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(0, 0, 29, 39));
    r.OffsetRect(CPoint(5, 6));
    EXPECT_EQ(r, CRect(5, 6, 34, 45));
    // The operators return a shifted copy, so r is still 5,6,34,45 on the next line.
    EXPECT_EQ(r - CPoint(5, 6), CRect(0, 0, 29, 39));
    EXPECT_EQ(r + CSize(1, 1), CRect(6, 7, 35, 46));
    EXPECT_TRUE(CRect(0, 0, 0, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));

    CPoint p(1, 2);
    p += CSize(2, 2);
    EXPECT_EQ(p, CPoint(3, 4));
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(-p, CPoint(-3, -4));
    EXPECT_EQ(CSize(1, 1) + CSize(2, 3), CSize(3, 4));
}

}  // namespace
