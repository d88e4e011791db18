/*
 * Runs the CCtrlElvMap transforms (rotate, sink, resize, barrel, sector) on small hand-made height
 * grids and compares sizes and samples with worked-out results. SetRows and Rows carry a grid into
 * the map and back, so a transform can be checked with one comparison. Two tests pass false as the
 * last argument; they hold on to the old m_Elevation pointer and free it themselves.
 */
#include "ReliefTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zo3dMap;
using namespace ReliefTest;

namespace {

// Takes the size from the map at call time, so after a transform that changes the size the
// comparison fails on a wrong shape as well as on wrong heights. The extra column and row beyond
// the width and height are left out.
std::vector<std::vector<short>> Rows(const CCtrlElvMap& map)
{
    std::vector<std::vector<short>> rows(map.m_Height);
    for (int y = 0; y < map.m_Height; ++y)
        for (int x = 0; x < map.m_Width; ++x)
            rows[y].push_back(Sample(map, x, y));
    return rows;
}

typedef std::vector<std::vector<short>> Grid;

// The width comes from the first row, so there must be at least one row and none may be shorter
// than the first.
void SetRows(CCtrlElvMap& map, const Grid& rows)
{
    SetGrid(map, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
            [&](int x, int y) { return rows[y][x]; });
}

}  // namespace

TEST(TransRotate, RightAnglesMoveSamplesExactly)
{
    // Each height shows where it came from (13 is second row, third column), so a mirrored or
    // transposed result cannot pass for a rotated one.
    const Grid start = {{1, 2, 3}, {11, 12, 13}};
    const struct { int degrees; Grid expect; } cases[] = {
        {0, start},
        {90, {{3, 13}, {2, 12}, {1, 11}}},
        {180, {{13, 12, 11}, {3, 2, 1}}},
        {270, {{11, 1}, {12, 2}, {13, 3}}},
        {-90, {{11, 1}, {12, 2}, {13, 3}}},
        {-270, {{3, 13}, {2, 12}, {1, 11}}},
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        SetRows(map, start);
        // Stretching comes before the rotation so that the m_StretchX check below looks at a map
        // that has been stretched, not at a fresh one.
        map.StretchElevationData(0, 0, 3, 2, 3, 2);
        map.TransRotate(c.degrees, true);
        EXPECT_EQ(Rows(map), c.expect) << c.degrees;
        EXPECT_EQ(map.m_Stride, map.m_Width + 1);
        // One past the last column and row: the buffer is a cell larger each way and the extra
        // cells repeat the edge. After 90 degrees the grid is 2 x 3, the stride 3, and this cell
        // holds 11.
        EXPECT_EQ(Sample(map, map.m_Width, map.m_Height), c.expect.back().back());
        EXPECT_EQ(map.m_StretchX, -1) << "marked stale";
    }
}

TEST(TransRotate, OtherAnglesResample)
{
    CCtrlElvMap map;
    map.CreateNewMap(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            map.m_Elevation[y * 101 + x] = 1000;
    map.TransRotate(45, true);
    // A square of side 100 turned by 45 degrees spans 100 (sin 45 + cos 45) = 141.4, raised to
    // 142.
    EXPECT_EQ(map.m_Width, 142);
    EXPECT_EQ(map.m_Height, 142);
    EXPECT_EQ(Sample(map, 71, 71), 1000);   // the middle keeps its height
    EXPECT_EQ(Sample(map, 0, 0), 0);        // the corners are sea
    EXPECT_EQ(Sample(map, 141, 0), 0);

    // 360 degrees goes through the resampling too; with the fixed degree
    // factor the size comes out a hair (below 1e-9) above 1 x 1 and is
    // raised to the next whole number.
    CCtrlElvMap full;
    full.CreateNewMap(1, 1);
    full.TransRotate(360, true);
    EXPECT_EQ(full.m_Width, 2);
    EXPECT_EQ(full.m_Height, 2);
}

TEST(TransSink, LowersLandAndSaturates)
{
    // With keepLand, land that would sink to 0 or below stops at 1, so 30 - 50 gives 1; without
    // it, it becomes 0. Heights of 0 stay 0 even when the amount is negative and raises the land:
    // 30000 + 40000 is held at 32767.
    const struct { int amount; bool keepLand; std::vector<short> in, out; } cases[] = {
        {50, true, {30, 0, -5, 400}, {1, 0, 0, 350}},
        {50, false, {30, 0, -5, 400}, {0, 0, 0, 350}},
        {-40000, false, {30000, 1, 0, -1}, {32767, 32767, 0, 0}},   // raised, not wrapped
        {40000, false, {30000, 1, 0, 5}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        SetRows(map, {c.in});
        map.TransSink(c.amount, 0, 0, 4, 1, c.keepLand, true);
        EXPECT_EQ(Rows(map)[0], c.out) << c.amount << " " << c.keepLand;
    }
}

TEST(TransSink, RectangleIsCutToTheGrid)
{
    CCtrlElvMap map;
    SetGrid(map, 4, 3, [](int, int) { return 100; });
    // The last two numbers of the rectangle are a size, not a corner. Here columns 2 to 3 and rows
    // 1 to 2 remain of it; the next call, starting at -5 with size 6, reaches only cell (0, 0);
    // the third lies wholly outside and changes nothing.
    map.TransSink(10, 2, 1, 50, 50, false, true);
    EXPECT_EQ(Rows(map), (Grid{{100, 100, 100, 100}, {100, 100, 90, 90}, {100, 100, 90, 90}}));
    map.TransSink(10, -5, -5, 6, 6, false, true);
    EXPECT_EQ(Rows(map)[0], (std::vector<short>{90, 100, 100, 100}));
    map.TransSink(10, 10, 10, 5, 5, false, true);
    EXPECT_EQ(Rows(map)[0][0], 90);
}

TEST(TransSink, KeepingTheOldBufferForUndo)
{
    CCtrlElvMap map;
    SetGrid(map, 2, 2, [](int, int) { return 100; });
    short* old = map.m_Elevation;
    map.TransSink(10, 0, 0, 2, 2, false, false);
    EXPECT_NE(map.m_Elevation, old);
    EXPECT_EQ(old[0], 100);
    EXPECT_EQ(map.m_Elevation[0], 90);
    delete[] old;
}

TEST(TransSize, ExactResampling)
{
    // The expected values follow from the straight lines drawn through the samples. Enlarging
    // reads points on them: 0, 100 at width 4 gives 33.3 and 66.7, cut to 33 and 66. Shrinking
    // averages equal spans: 0, 90, 0, 0 at width 2 has spans of 1.5, with areas 78.75 and 11.25,
    // so 52.5 and 7.5, cut to 52 and 7.
    const struct { std::vector<short> in; int width; std::vector<short> out; } cases[] = {
        {{5, 6, 7}, 3, {5, 6, 7}},
        {{0, 100}, 3, {0, 50, 100}},
        {{0, 100}, 4, {0, 33, 66, 100}},
        {{0, 10, 20, 30, 40}, 2, {10, 30}},
        {{0, 100, 0, 0, 0}, 2, {50, 0}},
        {{0, 90, 0, 0}, 2, {52, 7}},
        {{0, 100, 200, 300}, 2, {75, 225}},
        {{0, 100, 0, 0, 0}, 1, {25}},
        {{0, -100}, 3, {0, -50, -100}},
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        SetRows(map, {c.in});
        map.TransSize(c.width, 1, true);
        EXPECT_EQ(Rows(map)[0], c.out);
        // Columns go through the same rule.
        CCtrlElvMap column;
        SetGrid(column, 1, static_cast<int>(c.in.size()), [&](int, int y) { return c.in[y]; });
        column.TransSize(1, c.width, true);
        std::vector<short> got;
        for (int y = 0; y < column.m_Height; ++y)
            got.push_back(Sample(column, 0, y));
        EXPECT_EQ(got, c.out);
    }
}

TEST(TransBarrel, IdentityAndEmptyRows)
{
    CCtrlElvMap map;
    SetGrid(map, 6, 3, [](int x, int y) { return 10 * x + y + 1; });
    const Grid start = Rows(map);
    map.TransBarrel(0, 0, -3, true);
    EXPECT_EQ(Rows(map), start);
    // A left edge at -3 from the middle spans all six columns and leaves them as they are; at +1
    // no width is left, so each row is filled with 0.
    map.TransBarrel(0, 0, 1, true);
    EXPECT_EQ(Rows(map), Grid(3, std::vector<short>(6, 0)));

    // Half width: the first pixel covers [lo, ceil(lo) + 1], the others a unit each.
    CCtrlElvMap half;
    SetRows(half, {{10, 20, 30, 40, 50, 60}});
    half.TransBarrel(0, 0, -1.5, true);
    // The row now runs from 1.5 to 4.5, two source samples to a unit. The first pixel takes 10, 20
    // and 30 (mean 20), the next 40 and 50 (45), and the last has only 60 left.
    EXPECT_EQ(Rows(half)[0], (std::vector<short>{0, 20, 45, 60, 0, 0}));
}

TEST(TransSector, FanSizes)
{
    CCtrlElvMap half;
    SetGrid(half, 20, 5, [](int, int) { return 100; });
    half.TransSector(180, 50, true);
    // The 20 columns become the outer arc: radius 20 / pi = 6.4, raised to 7, gives 14 x 7.
    EXPECT_EQ(half.m_Width, 14);
    EXPECT_EQ(half.m_Height, 7);
    EXPECT_EQ(Sample(half, 7, 0), 0);    // the centre
    EXPECT_GE(Sample(half, 7, 5), 99);   // inside the ring

    CCtrlElvMap shallow;
    shallow.CreateNewMap(100, 10);
    shallow.TransSector(90, 50, true);   // ring shrunk to 10 deep: R = 20, r = 10
    EXPECT_EQ(shallow.m_Width, 30);
    EXPECT_NEAR(shallow.m_Height, 13, 1);

    CCtrlElvMap ring;
    SetGrid(ring, 60, 10, [](int, int) { return 100; });
    ring.TransSector(360, 50, true);
    EXPECT_EQ(ring.m_Width, 20);
    EXPECT_EQ(ring.m_Height, 20);
    EXPECT_EQ(Sample(ring, 10, 10), 0);   // centre
    EXPECT_GE(Sample(ring, 10, 17), 99);  // on the ring below the centre
    EXPECT_GE(Sample(ring, 3, 10), 99);   // and to its left
}

TEST(TransSector, ImpossibleFansLeaveACopy)
{
    // The inner loop's 100 with angle 0 is run as 90 degrees instead, so that an inner radius
    // equal to the outer one is also tried with a usable angle.
    for (double angle : {0.0, -30.0}) {
        for (double inner : {50.0, 100.0}) {
            CCtrlElvMap map;
            SetGrid(map, 5, 4, [](int x, int y) { return x + y; });
            short* old = map.m_Elevation;
            const Grid before = Rows(map);
            map.TransSector(angle == 0 && inner == 100 ? 90 : angle, inner, false);
            EXPECT_NE(map.m_Elevation, old);
            EXPECT_EQ(Rows(map), before);
            delete[] old;
        }
    }
}
