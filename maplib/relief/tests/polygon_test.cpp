#include "ReliefTestUtil.h"

#include <gtest/gtest.h>

#include <set>

using namespace Zo3dMap;
using namespace ReliefTest;

namespace {

// A map showing a w x h display at scale 1.
void Display(CCtrlElvMap& map, int w, int h)
{
    map.CreateNewMap(w, h);
    map.StretchElevationData(0, 0, w, h, w, h);
}

struct Span {
    int y, from, to;
    bool operator==(const Span& o) const { return y == o.y && from == o.from && to == o.to; }
};

std::vector<Span> Spans(CCtrlElvMap& map, std::vector<POINT> points, int max = 20000)
{
    std::vector<tagHorzLine> out(max);
    const int n = map.CalcPolygon(points.data(), static_cast<int>(points.size()), out.data(), max);
    std::vector<Span> spans;
    for (int i = 0; i < n; ++i)
        spans.push_back({out[i].Y, out[i].XFrom, out[i].XTo});
    return spans;
}

// Columns covered in each row by the spans.
std::vector<std::set<int>> Cover(const std::vector<Span>& spans, int rows)
{
    std::vector<std::set<int>> cover(rows);
    for (const Span& s : spans)
        for (int x = s.from; x <= s.to; ++x)
            cover[s.y].insert(x);
    return cover;
}

std::set<std::pair<int, int>> Lit(const ZoBmp::CControlBmp& bmp, int x0, int y0, int w, int h)
{
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (PixelAt(bmp, x0 + x, y0 + y) != 0)
                lit.insert({x, y});
    return lit;
}

}  // namespace

TEST(CalcPolygon, SquareGivesOneSpanPerRow)
{
    CCtrlElvMap map;
    Display(map, 40, 40);
    const std::vector<Span> spans = Spans(map, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    ASSERT_EQ(spans.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(spans[i], (Span{10 + i, 10, 20}));
}

TEST(CalcPolygon, ShallowEdgesCoverTheirRuns)
{
    CCtrlElvMap map;
    Display(map, 40, 40);
    EXPECT_EQ(Spans(map, {{0, 0}, {20, 4}, {0, 4}}),
              (std::vector<Span>{{0, 0, 2}, {1, 0, 7}, {2, 0, 12}, {3, 0, 17}, {4, 0, 20}}));
}

TEST(CalcPolygon, PassThroughVerticesAndTurningPoints)
{
    CCtrlElvMap map;
    Display(map, 40, 40);
    // Diamond: the side vertices are passed through, the top and bottom turn.
    const auto diamond = Cover(Spans(map, {{10, 0}, {20, 10}, {10, 20}, {0, 10}}), 40);
    for (int y = 0; y <= 20; ++y) {
        const int d = 10 - std::abs(y - 10);
        std::set<int> expect;
        for (int x = 10 - d; x <= 10 + d; ++x)
            expect.insert(x);
        EXPECT_EQ(diamond[y], expect) << y;
    }
    EXPECT_TRUE(diamond[21].empty());

    // A notch from below: its top vertex (20, 5) turns, so row 5 is split
    // only at that pixel and the rows below it have a gap.
    const auto notch = Cover(Spans(map, {{0, 0}, {10, 20}, {20, 5}, {30, 20}, {40, 0}}), 40);
    EXPECT_EQ(notch[4].size(), 37u);   // 2 .. 38: one span across
    EXPECT_TRUE(notch[5].count(20));
    EXPECT_TRUE(notch[5].count(19) && notch[5].count(21));
    EXPECT_FALSE(notch[10].count(20));
    EXPECT_TRUE(notch[10].count(16) && notch[10].count(24));
}

TEST(CalcPolygon, ClippingToTheDisplay)
{
    CCtrlElvMap map;
    Display(map, 40, 40);
    // Partly above: spans from row 0.
    const auto above = Spans(map, {{5, -10}, {15, -10}, {15, 5}, {5, 5}});
    ASSERT_EQ(above.size(), 6u);
    EXPECT_EQ(above[0], (Span{0, 5, 15}));
    // Wholly left, wholly right, wholly below: nothing.
    EXPECT_TRUE(Spans(map, {{-20, 5}, {-5, 5}, {-5, 15}, {-20, 15}}).empty());
    EXPECT_TRUE(Spans(map, {{45, 5}, {50, 5}, {50, 15}}).empty());
    EXPECT_TRUE(Spans(map, {{5, 40}, {15, 40}, {15, 50}}).empty());
    // Left and right of the display at once: the rows in between are covered.
    const auto across = Spans(map, {{-10, 2}, {50, 2}, {50, 3}, {-10, 3}});
    EXPECT_EQ(across, (std::vector<Span>{{2, 0, 39}, {3, 0, 39}}));
    // A span starting exactly in the last column is kept.
    const auto edge = Spans(map, {{39, 5}, {45, 5}, {45, 6}, {39, 6}});
    EXPECT_EQ(edge, (std::vector<Span>{{5, 39, 39}, {6, 39, 39}}));
    // The span count stops at max.
    EXPECT_EQ(Spans(map, {{0, 0}, {30, 0}, {30, 30}, {0, 30}}, 5).size(), 5u);
    // Huge coordinates do not overflow.
    const auto huge = Spans(map, {{-2000000000, -2000000000}, {2000000000, -2000000000},
                                  {2000000000, 2000000000}, {-2000000000, 2000000000}});
    EXPECT_EQ(huge.size(), 40u);
}

TEST(CalcPolygon, FillsThroughTheSpanFill)
{
    CCtrlElvMap map;
    Display(map, 30, 30);
    POINT square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    map.DrawPolygonOnBitmapBuffer(square, 4, 0, false, false, RGB(9, 8, 7), true);
    const auto lit = Lit(map.m_InternalBmp, 0, 0, 30, 30);
    EXPECT_EQ(lit.size(), 121u);
    EXPECT_TRUE(lit.count({10, 10}) && lit.count({20, 20}));
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 15, 15), RGB(9, 8, 7));
}

TEST(PtInPolygon, SquareCases)
{
    CCtrlElvMap map;
    POINT square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const struct { POINT p; bool inside; } cases[] = {
        {{15, 15}, true}, {{20, 15}, true}, {{15, 10}, true}, {{10, 20}, true},
        {{21, 15}, false}, {{15, 9}, false}, {{9, 15}, false}, {{15, 21}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.PtInPolygon(c.p, square, 4), c.inside) << c.p.x << "," << c.p.y;
    // Through the side vertices of a diamond.
    POINT diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    EXPECT_TRUE(map.PtInPolygon({10, 10}, diamond, 4));
    EXPECT_TRUE(map.PtInPolygon({19, 10}, diamond, 4));
    EXPECT_FALSE(map.PtInPolygon({21, 10}, diamond, 4));
    // Beside the notch's turning vertex.
    POINT notch[] = {{0, 0}, {10, 20}, {20, 5}, {30, 20}, {40, 0}};
    EXPECT_TRUE(map.PtInPolygon({20, 5}, notch, 5));
    EXPECT_FALSE(map.PtInPolygon({20, 10}, notch, 5));
    EXPECT_TRUE(map.PtInPolygon({30, 10}, notch, 5));
}

TEST(DrawLine, EndsAndSteps)
{
    CCtrlElvMap map;
    Display(map, 20, 20);
    const struct { POINT a, b; std::set<std::pair<int, int>> lit; } cases[] = {
        {{-10, 5}, {10, 5}, {}},
        {{0, 0}, {1, 2}, {{0, 0}, {1, 1}, {1, 2}}},
        {{0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{3, 3}, {3, 3}, {{3, 3}}},
        {{2, 7}, {0, 4}, {{0, 4}, {1, 5}, {1, 6}, {2, 7}}},
    };
    for (const auto& c : cases) {
        for (int reversed = 0; reversed < 2; ++reversed) {
            map.m_InternalBmp.ClearBuffer();
            map.DrawLineOnBitmapBuffer(reversed ? c.b : c.a, reversed ? c.a : c.b, RGB(1, 2, 3));
            std::set<std::pair<int, int>> expect = c.lit;
            if (expect.empty())
                for (int x = 0; x <= 10; ++x)
                    expect.insert({x, 5});
            EXPECT_EQ(Lit(map.m_InternalBmp, 0, 0, 20, 20), expect)
                << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " " << reversed;
        }
    }
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 2, 7), RGB(1, 2, 3));
}

TEST(DrawLine, ClippingKeepsTheUnclippedPixels)
{
    // Every line is drawn once on a 40 x 40 display and once shifted by
    // (100, 100) on a 300 x 300 one, where nothing is cut: the pixels inside
    // the small display must be the same.
    CCtrlElvMap small, big;
    Display(small, 40, 40);
    Display(big, 300, 300);
    unsigned seed = 7;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 16) % static_cast<unsigned>(hi - lo + 1));
    };
    for (int i = 0; i < 400; ++i) {
        POINT a = {next(-60, 100), next(-60, 100)};
        POINT b = {next(-60, 100), next(-60, 100)};
        if (i % 8 == 0)
            b.y = a.y;   // horizontal lines too
        if (i % 8 == 1)
            b.x = a.x;   // and vertical ones
        small.m_InternalBmp.ClearBuffer();
        big.m_InternalBmp.ClearBuffer();
        small.DrawLineOnBitmapBuffer(a, b, RGB(255, 255, 255));
        big.DrawLineOnBitmapBuffer({a.x + 100, a.y + 100}, {b.x + 100, b.y + 100},
                                   RGB(255, 255, 255));
        ASSERT_EQ(Lit(small.m_InternalBmp, 0, 0, 40, 40), Lit(big.m_InternalBmp, 100, 100, 40, 40))
            << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
    // Far outside coordinates are cut without walking them.
    small.m_InternalBmp.ClearBuffer();
    small.DrawLineOnBitmapBuffer({-2000000000, 10}, {2000000000, 11}, RGB(255, 255, 255));
    EXPECT_EQ(Lit(small.m_InternalBmp, 0, 0, 40, 40).size(), 40u);
}

TEST(CalcPolygon, FillStopsAfterTwentyThousandSpans)
{
    // A comb of 2000 teeth (columns 4i and 4i + 1, rows 0 to 17) on a base
    // (rows 18 and 19): every tooth row has 2000 spans, so rows 0 to 9 use
    // up the 20000 spans and the rest stays unpainted.
    const int teeth = 2000;
    CCtrlElvMap map;
    Display(map, 4 * teeth, 20);
    std::vector<POINT> comb = {{0, 19}};
    for (int i = 0; i < teeth; ++i) {
        comb.push_back({4 * i, i == 0 ? 0 : 18});
        if (i > 0)
            comb.push_back({4 * i, 0});
        comb.push_back({4 * i + 1, 0});
        comb.push_back({4 * i + 1, i == teeth - 1 ? 19 : 18});
    }
    map.DrawPolygonOnBitmapBuffer(comb.data(), static_cast<int>(comb.size()), 0, false, false,
                                  RGB(255, 255, 255), true);
    const ZoBmp::CControlBmp& bmp = map.m_InternalBmp;
    EXPECT_EQ(PixelAt(bmp, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(bmp, 4 * (teeth - 1) + 1, 9), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(bmp, 2, 5), RGB(0, 0, 0));   // between teeth
    EXPECT_EQ(PixelAt(bmp, 0, 10), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(bmp, 100, 19), RGB(0, 0, 0));
}
