/*
 * Checks the path from elevation samples to pixels. StretchElevationData resamples a window of the
 * grid into m_Stretched, with extra margin columns and rows, and makes a fresh m_InternalBmp; the
 * fill calls then combine those heights with the selected texture set and write the bitmap, which
 * is read back with PixelAt. A stretch must therefore come before drawing, and a changed grid must
 * be marked with ElevationDataModified before the same window is stretched again. Expected colours
 * follow the integer arithmetic exactly, including its truncation.
 */
#include "ReliefTestUtil.h"

#include <gtest/gtest.h>

using namespace Zo3dMap;
using namespace ReliefTest;

namespace {

std::vector<short> StretchedRow(const CCtrlElvMap& map, int r)
{
    // Rows are m_StretchedWidth samples apart, margin included, so the result also shows the
    // repeated edge samples. The map must have been stretched with a non-empty window.
    const short* p = map.m_Stretched + static_cast<size_t>(r) * map.m_StretchedWidth;
    return std::vector<short>(p, p + map.m_StretchedWidth);
}

// A map whose only texture set is 1 x 1: low land (10, 20, 30), high land
// (200, 100, 50), sea (1, 2, 3); blend height 1000, summit lines 30000.
void UseTestTexture(CCtrlElvMap& map, int summit = 30000)
{
    tagTEXTURE_SET set;
    Fill(set.Image[0][0], 1, 1, 32, [](int, int) { return RGB(10, 20, 30); });
    Fill(set.Image[1][0], 1, 1, 32, [](int, int) { return RGB(200, 100, 50); });
    Fill(set.Image[2][0], 1, 1, 32, [](int, int) { return RGB(1, 2, 3); });
    set.Value[0][0] = 1000;
    set.Value[1][0] = set.Value[2][0] = summit;
    // Emptying the list also resets the selection to 0, so the set added next gets index 0 and is
    // the one drawn.
    map.RemoveAllTexture();
    map.AddTexture(&set);
}

void DrawRow(CCtrlElvMap& map, int y, int mode, bool relief, bool texture, COLORREF colour,
             bool fillSea)
{
    // Span ends are inclusive, hence the width minus 1. m_DispWidth comes from the last stretch,
    // so that call has to come first.
    tagHorzLine span = {static_cast<short>(y), 0, static_cast<short>(map.m_DispWidth - 1)};
    map.DrawPolygonOnBitmapBuffer(&span, 1, mode, relief, texture, colour, fillSea);
}

}  // namespace

TEST(Resampler, CopyNearestAndRepeatedEdges)
{
    CCtrlElvMap map;
    SetGrid(map, 3, 3, [](int x, int y) { return 1 + x + 10 * y; });
    map.StretchElevationData(0, 0, 3, 3, 3, 3);
    EXPECT_EQ(map.m_StretchedWidth, 4);
    EXPECT_EQ(map.m_StretchedHeight, 4);
    EXPECT_EQ(map.m_StretchedStrideBytes, 8);
    EXPECT_EQ(StretchedRow(map, 0), (std::vector<short>{1, 2, 3, 3}));
    EXPECT_EQ(StretchedRow(map, 3), (std::vector<short>{21, 22, 23, 23}));

    CCtrlElvMap shrink;
    SetGrid(shrink, 4, 1, [](int x, int) { return 10 * (x + 1); });
    // Column i takes sample i x 4 / 2, so samples 0 and 2 (10 and 30) are picked and not averaged.
    // The third column is the margin.
    shrink.StretchElevationData(0, 0, 4, 1, 2, 1);
    EXPECT_EQ(StretchedRow(shrink, 0), (std::vector<short>{10, 30, 30}));
    EXPECT_EQ(StretchedRow(shrink, 1), (std::vector<short>{10, 30, 30}));

    // Wider but not taller: nearest sample, not bilinear.
    CCtrlElvMap wide;
    SetGrid(wide, 2, 1, [](int x, int) { return 100 * x; });
    wide.StretchElevationData(0, 0, 2, 1, 4, 1);
    EXPECT_EQ(StretchedRow(wide, 0), (std::vector<short>{0, 0, 100, 100, 100, 100}));
}

TEST(Resampler, BilinearInFixedPoint)
{
    CCtrlElvMap map;
    SetGrid(map, 2, 2, [](int x, int y) { return (x ? 100 : 0) + (y ? 200 : 0); });
    // At twice the size, odd columns and rows lie halfway between samples: 0 and 100 give 50. Past
    // the last sample the blend is with its own repeat, so the value stays level.
    map.StretchElevationData(0, 0, 2, 2, 4, 4);
    EXPECT_EQ(map.m_StretchedWidth, 6);
    EXPECT_EQ(StretchedRow(map, 0), (std::vector<short>{0, 50, 100, 100, 100, 100}));
    EXPECT_EQ(StretchedRow(map, 1), (std::vector<short>{100, 150, 200, 200, 200, 200}));
    EXPECT_EQ(StretchedRow(map, 3), (std::vector<short>{200, 250, 300, 300, 300, 300}));

    // (N x R + 2^31) >> 32 with the reciprocal R truncated: a mean of exactly
    // 0.5 over 3 x 2 rounds down, not up.
    CCtrlElvMap half;
    SetGrid(half, 2, 2, [](int x, int y) { return (x == 1 && y == 0) ? 3 : 0; });
    // R = 2^32 / 6 truncated is 715827882. 3 x R + 2^31 = 4294967294 falls just short of 2^32 and
    // gives 0, while 6 x R + 2^31 passes it and gives 1.
    half.StretchElevationData(0, 0, 1, 1, 3, 2);
    EXPECT_EQ(half.m_StretchedWidth, 6);
    EXPECT_EQ(half.m_Stretched[1 * 6 + 1], 0);   // N = 3 of 6
    EXPECT_EQ(half.m_Stretched[0 * 6 + 1], 1);   // N = 6 of 6
}

TEST(Resampler, WindowPastTheRightEdgeRepeatsItsLastSample)
{
    CCtrlElvMap map;
    SetGrid(map, 4, 4, [](int x, int) { return 10 * x; });
    map.StretchElevationData(2, 0, 4, 4, 8, 8);
    EXPECT_EQ(map.m_StretchedWidth, 10);
    // vw = (4 - 2) x 8 / 4 = 4: columns from 4 on repeat column 3.
    EXPECT_EQ(StretchedRow(map, 0), (std::vector<short>{20, 25, 30, 30, 30, 30, 30, 30, 30, 30}));
}

TEST(Resampler, MarginsScaleAndReuse)
{
    CCtrlElvMap map;
    map.CreateNewMap(200, 200);
    map.StretchElevationData(0, 0, 100, 50, 400, 100);
    // The margin follows the scale of each axis: 400 / 100 = 4 extra columns and 100 / 50 = 2
    // extra rows.
    EXPECT_EQ(map.m_StretchedWidth, 404);
    EXPECT_EQ(map.m_StretchedHeight, 102);
    EXPECT_DOUBLE_EQ(map.m_Scale, 4.0);
    EXPECT_EQ(map.m_InternalBmp.GetWidth(), 400);
    EXPECT_EQ(map.m_InternalBmp.GetBitCount(), 24);

    short* kept = map.m_Stretched;
    // The marked byte tells the two buffers apart: an identical window keeps the stretched heights
    // but still replaces the bitmap, so earlier drawing is lost.
    map.m_InternalBmp.GetBufferPtr()[0] = 77;
    map.StretchElevationData(0, 0, 100, 50, 400, 100);
    EXPECT_EQ(map.m_Stretched, kept);
    EXPECT_EQ(map.m_InternalBmp.GetBufferPtr()[0], 0);   // target made again

    map.ElevationDataModified();
    map.StretchElevationData(0, 0, 100, 50, 400, 100);
    // A new buffer could land at the old address, so comparing pointers would prove nothing. The
    // stale -1 turning back into 0 shows that the window was stored again.
    EXPECT_EQ(map.m_StretchX, 0);
    EXPECT_NE(map.m_Stretched, nullptr);
}

TEST(Resampler, EmptyWindowOrDisplayIsSafe)
{
    // A zero in the display or in the window leaves no stretched buffer, and the drawing calls
    // below must then return without touching one.
    const struct { int w, h, dw, dh; } cases[] = {{10, 10, 0, 10}, {10, 10, 10, 0}, {0, 10, 10, 10}};
    for (const auto& c : cases) {
        CCtrlElvMap map;
        map.CreateNewMap(10, 10);
        map.StretchElevationData(0, 0, c.w, c.h, c.dw, c.dh);
        EXPECT_EQ(map.m_Stretched, nullptr);
        map.FillSeaColorOnBitmapBuffer();
        map.DrawAllMapOnBitmapBuffer(true, true, 0, false);
        POINT line[2] = {{0, 0}, {5, 5}};
        map.DrawLineOnBitmapBuffer(line[0], line[1], 0);
    }
    // The ten-argument form on an empty map gives an all-sea buffer.
    CCtrlElvMap empty;
    // This form returns its buffer instead of storing it in the map, so the caller frees it. The 5
    // x 5 size gives the 25 samples checked.
    short* buffer = empty.StretchElevationData(0, 0, 4, 4, 4, 4, 5, 5, 4, 4);
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(buffer[i], 0);
    delete[] buffer;
}

TEST(SpanFill, BlendsTexturesByHeight)
{
    CCtrlElvMap map;
    UseTestTexture(map);
    SetGrid(map, 4, 1, [](int x, int) { return (const short[]){0, 500, 20000, -5}[x]; });
    map.StretchElevationData(0, 0, 4, 1, 4, 1);
    DrawRow(map, 0, 0, false, true, 0, false);
    const ZoBmp::CControlBmp& bmp = map.m_InternalBmp;
    EXPECT_EQ(PixelAt(bmp, 0, 0), RGB(1, 2, 3));        // sea picture
    // At height 500, T = (2 x 500 x 8388) >> 16 = 127, so red is (10 x 128 + 200 x 127) >> 8 =
    // 104.
    EXPECT_EQ(PixelAt(bmp, 1, 0), RGB(104, 59, 39));    // T = 127
    // The two weights add up to 255 but the sum is shifted by 8, so even pure high land loses a
    // little: (200 x 255) >> 8 = 199. Pure low land turns 10 into 9 the same way.
    EXPECT_EQ(PixelAt(bmp, 2, 0), RGB(199, 99, 49));    // 16384 and above: high land
    EXPECT_EQ(PixelAt(bmp, 3, 0), RGB(9, 19, 29));      // below 0: low land

    // fillSea: height 0 is land of height 0.
    DrawRow(map, 0, 0, false, true, 0, true);
    EXPECT_EQ(PixelAt(bmp, 0, 0), RGB(9, 19, 29));

    // A one-season set renders its season 0 in any season.
    map.SetSeason(2);
    DrawRow(map, 0, 0, false, true, 0, false);
    EXPECT_EQ(PixelAt(bmp, 1, 0), RGB(104, 59, 39));

    // No texture: both land colours are the colour; the sea is the top-left sea pixel.
    DrawRow(map, 0, 0, false, false, RGB(100, 150, 200), false);
    EXPECT_EQ(PixelAt(bmp, 0, 0), RGB(1, 2, 3));
    // Mixing a colour with itself still goes through the blend, so 100 becomes (100 x 255) >> 8 =
    // 99; the sea pixel skips it and stays exact.
    EXPECT_EQ(PixelAt(bmp, 1, 0), RGB(99, 149, 199));
}

TEST(SpanFill, SummitLineTurnsTowardsGrey)
{
    CCtrlElvMap map;
    UseTestTexture(map, 300);
    // 299 is just under the summit line at 300 and 500 is well above it, so the row covers both
    // sides.
    SetGrid(map, 2, 1, [](int x, int) { return x ? 500 : 299; });
    map.StretchElevationData(0, 0, 2, 1, 2, 1);
    DrawRow(map, 0, 0, false, true, 0, false);
    // S = (500 - 300) >> 1 = 100: (39 x 155 + 160 x 100) >> 8 = 86 ...
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 1, 0), RGB((104 * 155 + 16000) >> 8,
                                                    (59 * 155 + 16000) >> 8, 86));
    // Below the line: T = 76, no grey.
    EXPECT_EQ(GetRValue(PixelAt(map.m_InternalBmp, 0, 0)), (10 * 179 + 200 * 76) >> 8);
}

TEST(SpanFill, SlopeShading)
{
    // The slope is the height one step right and down minus the height here. At 600, f = (100 x
    // 768) >> 11 = 37 and red is 104 x (37 + 128) / 128 = 134. At 0, f is held at -128, which
    // makes the factor 0 and the pixel black.
    const struct { short below; COLORREF expect; } cases[] = {
        {600, RGB(134, 76, 50)},   // rising to the lower right: d = 100, f = 37
        {500, RGB(104, 59, 39)},   // flat
        {0, RGB(0, 0, 0)},         // falling steeply: f = -128
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        UseTestTexture(map);
        SetGrid(map, 3, 2, [&](int x, int y) { return (x == 1 && y == 1) ? c.below : 500; });
        map.StretchElevationData(0, 0, 3, 2, 3, 2);
        DrawRow(map, 0, 0, true, true, 0, false);
        EXPECT_EQ(PixelAt(map.m_InternalBmp, 0, 0), c.expect) << c.below;
    }
    // Scale 2.5: step 2 and gain trunc(2.5 / 2 x 768) = 960.
    CCtrlElvMap scaled;
    UseTestTexture(scaled);
    SetGrid(scaled, 4, 4, [](int x, int y) { return 500 + 40 * (x + y); });
    scaled.StretchElevationData(0, 0, 4, 4, 10, 10);
    // Shading works on resampled heights, so both are read from the stretched buffer, the second
    // two columns right and two rows down to match the step.
    const short h = scaled.m_Stretched[0];
    const short n = scaled.m_Stretched[2 * scaled.m_StretchedWidth + 2];
    DrawRow(scaled, 0, 0, true, true, 0, false);
    const int T = std::min<long long>(255, (2LL * h * 8388) >> 16);
    const int red = (10 * (255 - T) + 200 * T) >> 8;
    const int f = std::min(127, ((n - h) * 960) >> 11);
    EXPECT_EQ(GetRValue(PixelAt(scaled.m_InternalBmp, 0, 0)), std::min(255, red * (f + 128) / 128));
}

TEST(SpanFill, BrightnessModesAndFlatColour)
{
    // The odd 201 pins the rounding: mode 1 subtracts the truncated half, 201 - 100 = 101, and
    // mode 2 the truncated quarter, 201 - 50 = 151. Modes 3 and 4 add the same parts, and 201 +
    // 100 is capped at 255.
    const struct { int mode; COLORREF expect; } cases[] = {
        {0, RGB(201, 200, 100)}, {1, RGB(101, 100, 50)}, {2, RGB(151, 150, 75)},
        {3, RGB(255, 255, 150)}, {4, RGB(251, 250, 125)},
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        SetGrid(map, 2, 1, [](int x, int) { return x * 3000; });
        map.StretchElevationData(0, 0, 2, 1, 2, 1);
        // With relief and texture off and the sea filled, the colour is written as it is, without
        // the loss of one that blending brings.
        DrawRow(map, 0, c.mode, false, false, RGB(201, 200, 100), true);
        EXPECT_EQ(PixelAt(map.m_InternalBmp, 0, 0), c.expect) << c.mode;   // sea too
        EXPECT_EQ(PixelAt(map.m_InternalBmp, 1, 0), c.expect) << c.mode;
    }
}

TEST(SpanFill, TexturePositionFollowsTheWindow)
{
    CCtrlElvMap map;
    tagTEXTURE_SET set;
    // Each colour holds the picture number, column and row, so a pixel read back names the texel
    // it came from.
    for (int k = 0; k < 3; ++k)
        Fill(set.Image[k][0], 3, 2, 32, [k](int x, int y) { return RGB(k, x, y); });
    set.Value[0][0] = set.Value[1][0] = set.Value[2][0] = 1000;
    map.RemoveAllTexture();
    map.AddTexture(&set);
    map.CreateNewMap(8, 4);   // all sea
    map.StretchElevationData(1, 1, 4, 2, 4, 2);
    // Texture origin: column trunc(1 x 1) = 1, row 1.
    map.FillSeaColorOnBitmapBuffer();
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 0, 0), RGB(2, 1, 1));
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 2, 0), RGB(2, 0, 1));   // wrapped
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 0, 1), RGB(2, 1, 0));
    // Columns 2 and 3 of row 1. A span must continue the pattern and not restart it: texture
    // column (1 + 2) mod 3 = 0 and row (1 + 1) mod 2 = 0.
    tagHorzLine span = {1, 2, 3};
    map.DrawPolygonOnBitmapBuffer(&span, 1, 0, false, true, 0, false);
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 2, 1), RGB(2, 0, 0));
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 3, 1), RGB(2, 1, 0));
}

TEST(SpanFill, SpansOutsideTheDisplayAreCut)
{
    CCtrlElvMap map;
    UseTestTexture(map);
    map.CreateNewMap(4, 4);
    map.StretchElevationData(0, 0, 4, 4, 4, 4);
    // In order: above the display, wider than it on both sides, below it, reversed ends, and
    // wholly to the right. Only the second and fourth leave pixels.
    tagHorzLine spans[] = {{-1, 0, 3}, {0, -10, 10}, {4, 0, 3}, {2, 3, 1}, {3, 5, 9}};
    map.DrawPolygonOnBitmapBuffer(spans, 5, 0, true, true, 0, false);
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 3, 0), RGB(1, 2, 3));
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 3, 2), RGB(1, 2, 3));   // XTo < XFrom: one pixel
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 3, 3), RGB(0, 0, 0));
}

TEST(SpanFill, DrawAllMapDims)
{
    CCtrlElvMap map;
    SetGrid(map, 2, 2, [](int, int) { return 0; });
    map.StretchElevationData(0, 0, 2, 2, 2, 2);
    // Textures are looked up while drawing, so the set can change after the stretch.
    UseTestTexture(map);
    map.DrawAllMapOnBitmapBuffer(false, true, 0, true);
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 1, 1), RGB(1, 2, 3));   // sea is not dimmed
    SetGrid(map, 2, 2, [](int, int) { return 500; });
    // The window below repeats the earlier one, and a repeated window reuses its heights unless
    // the grid is marked stale.
    map.ElevationDataModified();
    map.StretchElevationData(0, 0, 2, 2, 2, 2);
    map.DrawAllMapOnBitmapBuffer(false, true, 0, true);
    // Dimming takes a truncated quarter from the blended colour: 104 >> 2 = 26, 59 >> 2 = 14 and
    // 39 >> 2 = 9.
    EXPECT_EQ(PixelAt(map.m_InternalBmp, 1, 1), RGB(104 - 26, 59 - 14, 39 - 9));
}

TEST(Overlay, ResampledAndMixed)
{
    CCtrlElvMap map;
    map.CreateNewMap(4, 2);
    ZoBmp::CControlBmp pic;
    Fill(pic, 4, 2, 24, [](int x, int y) { return RGB(100 + x, 50 * y, 9); });
    map.SetOverlapBitmap(pic.GetHbmp(), 0, 0);
    map.StretchElevationData(0, 0, 4, 2, 8, 2);
    ASSERT_NE(map.m_pStretchedOverlap, nullptr);
    EXPECT_EQ(map.m_StretchedOverlapWidth, 8);
    EXPECT_EQ(map.m_StretchedOverlapStrideBytes, 32);
    ZoBmp::CControlBmp& bmp = map.m_InternalBmp;
    Fill(bmp, 8, 2, 24, [](int, int) { return RGB(51, 51, 51); });
    map.OverlapPictureOnBitmapBuffer();
    // Display column 5 maps to picture column 5 x 4 / 8 = 2, so the overlay pixel is (102, 50, 9),
    // and the two pictures are averaged after adding.
    EXPECT_EQ(PixelAt(bmp, 5, 1), RGB((102 + 51) >> 1, (50 + 51) >> 1, (9 + 51) >> 1));
    Fill(bmp, 8, 2, 24, [](int, int) { return RGB(51, 51, 51); });
    // The rectangle runs past the display and is cut to columns 6 and 7 of row 1; column 5 must
    // keep its fill colour.
    map.OverlapPictureOnBitmapBuffer(6, 1, 10, 10);
    EXPECT_EQ(PixelAt(bmp, 5, 1), RGB(51, 51, 51));
    // This form halves each side before adding, so both low bits are lost: 51 >> 1 = 25 plus 103
    // >> 1 = 51 gives 76, where a full average would give 77.
    EXPECT_EQ(PixelAt(bmp, 7, 1), RGB(25 + 51, 25 + 25, 25 + 4));

    // A window running past the picture: the overlay covers what exists.
    map.StretchElevationData(2, 0, 4, 2, 8, 2);
    // Only picture columns 2 and 3 exist, giving (4 - 2) x 8 / 4 = 4 columns. Unlike heights, the
    // overlay is not extended by repeating its edge.
    EXPECT_EQ(map.m_StretchedOverlapWidth, 4);
}
