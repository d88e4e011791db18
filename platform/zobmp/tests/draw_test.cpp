// Pixels of the drawing operations on small bitmaps, and making/copying.
#include "ControlBmp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using ZoBmp::CControlBmp;

namespace {

// RGBQUAD is laid out blue, green, red, reserved, so the arguments are turned round here and the
// tests can write colours in the order of RGB().
RGBQUAD Q(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }

// An 8-bit bitmap with palette entry i = (i, i, i), cleared.
void Make8(CControlBmp& b, int w, int h)
{
    std::vector<RGBQUAD> pal(256);
    for (int i = 0; i < 256; ++i)
        pal[i] = Q(i, i, i);
    // ASSERT_TRUE returns from the function it stands in, which must be void. That is why the
    // helper fills an argument, and why a failure here ends Make8 but not the test that called it.
    ASSERT_TRUE(b.CreateBitmap(w, h, 8, 256, pal.data()));
}

// Rows are stored bottom-up, so the top-left pointer lies in the last row of the buffer and each
// step down the picture goes back by one row of bytes. The result is the raw palette index, not a
// colour.
BYTE Index(const CControlBmp& b, int x, int y)
{
    return b.GetBufferTopLeftPtr()[x - static_cast<long>(y) * b.GetWidthBytes()];
}

// Rows from the top, '#' for a non-zero index.
std::vector<std::string> Picture(const CControlBmp& b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.GetHeight(); ++y) {
        std::string s;
        for (int x = 0; x < b.GetWidth(); ++x)
            s += Index(b, x, y) ? '#' : '.';
        rows.push_back(s);
    }
    return rows;
}

// Reads the blue, green, red bytes straight from the buffer, so it suits 24 and 32 bits only;
// 8-bit pictures are checked through Index.
COLORREF Color(const CControlBmp& b, int x, int y)
{
    const BYTE* p = b.GetBufferTopLeftPtr() - static_cast<long>(y) * b.GetWidthBytes() +
                    x * b.GetPixelBytes();
    return RGB(p[2], p[1], p[0]);
}

// Sets the three colour bytes of each pixel. In a 32-bit picture the fourth byte keeps its value,
// and row padding is left alone at any depth.
void Fill(CControlBmp& b, COLORREF c)
{
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) {
            BYTE* p = b.GetBufferTopLeftPtr() - static_cast<long>(y) * b.GetWidthBytes() +
                      x * b.GetPixelBytes();
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
}

}  // namespace

TEST(ControlBmpMake, LayoutAndGetters)
{
    CControlBmp b;
    EXPECT_EQ(b.GetHbmp(), nullptr);
    ASSERT_TRUE(b.CreateBitmap(5, 3, 24, 0, nullptr));
    EXPECT_NE(b.GetHbmp(), nullptr);
    EXPECT_EQ(b.GetWidthBytes(), 16);   // 15 bytes padded to 4
    EXPECT_EQ(b.GetPixelBytes(), 3);
    // Three rows of 16 bytes: the top row is the last one stored, at offset 2 * 16 = 32.
    EXPECT_EQ(b.GetBufferTopLeftPtr(), b.GetBufferPtr() + 32);
    // All 3 * 16 = 48 bytes are looked at, so the padding must be zero as well as the pixels.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(b.GetBufferPtr()[i], 0);
    b.GetBufferPtr()[7] = 9;
    b.ClearBuffer();
    EXPECT_EQ(b.GetBufferPtr()[7], 0);
    EXPECT_EQ(CControlBmp::RGBQUADtoCOLORREF(Q(1, 2, 3)), RGB(1, 2, 3));
    b.FreeBitmap();
    EXPECT_EQ(b.GetHbmp(), nullptr);
    EXPECT_EQ(b.GetWidth(), 0);
}

TEST(ControlBmpMake, RefusedFormsLeaveTheBitmap)
{
    CControlBmp b;
    ASSERT_TRUE(b.CreateBitmap(4, 4, 32, 0, nullptr));
    // The buffer address is kept to prove that a refused call does not free and remake the
    // picture; equal contents alone would not show that.
    const BYTE* before = b.GetBufferPtr();
    // Each row breaks one rule: a side below 1 or above 32768, a depth other than 8, 24 or 32, or
    // a palette count outside 1-256 at 8 bits. In the last row both sides are legal and only the
    // product, 32768 * 32768 * 4 bytes, is too large.
    const struct { int w, h, bits, pal; } bad[] = {
        {0, 4, 24, 0}, {4, -1, 24, 0}, {32769, 1, 24, 0}, {4, 4, 16, 0},
        {4, 4, 8, 0}, {4, 4, 8, 257}, {32768, 32768, 32, 0} /* 4 GiB */};
    for (const auto& c : bad) {
        EXPECT_FALSE(b.CreateBitmap(c.w, c.h, c.bits, c.pal, nullptr)) << c.w << "x" << c.h;
        EXPECT_EQ(b.GetBufferPtr(), before);
        EXPECT_EQ(b.GetBitCount(), 32);
    }
}

TEST(ControlBmpMake, PaletteAndCopies)
{
    RGBQUAD pal[4] = {Q(0, 0, 0), Q(255, 0, 0), Q(0, 255, 0), Q(10, 20, 30)};
    CControlBmp a;
    ASSERT_TRUE(a.CreateBitmap(3, 2, 8, 4, pal));
    a.GetBufferTopLeftPtr()[0] = 1;   // (0, 0) red
    a.GetBufferPtr()[2] = 3;          // (2, 1)
    RGBQUAD out[256];
    // GetPallet may write as many as 256 entries, so the array has the full size although only
    // four come back.
    ASSERT_EQ(a.GetPallet(out), 4);
    EXPECT_EQ(CControlBmp::RGBQUADtoCOLORREF(out[3]), RGB(10, 20, 30));

    CControlBmp copy;
    // Set before the copy is made, because the transparent colour must travel with Duplicate and
    // is checked on the copy below.
    a.SetTransparentColor(RGB(0, 255, 0));
    ASSERT_TRUE(copy.Duplicate(&a));
    a.GetBufferPtr()[2] = 2;          // the copy is its own
    EXPECT_EQ(copy.GetBitCount(), 8);
    EXPECT_EQ(copy.GetPalletNum(), 4);
    EXPECT_EQ(Index(copy, 2, 1), 3);
    EXPECT_EQ(copy.GetTransparentColor(), RGB(0, 255, 0));

    CControlBmp wide;
    // The source is named by its handle alone. Going from 8 to 32 bits replaces each index by its
    // palette colour, so no palette is passed.
    ASSERT_TRUE(wide.CreateDuplicate(copy.GetHbmp(), 32, 0, nullptr));
    EXPECT_EQ(wide.GetBitCount(), 32);
    EXPECT_EQ(Color(wide, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Color(wide, 2, 1), RGB(10, 20, 30));

    // Back to 8 bits with another palette: nearest entries.
    RGBQUAD two[2] = {Q(0, 0, 0), Q(200, 10, 10)};
    CControlBmp narrow;
    // Red (255, 0, 0) is 55, 10, 10 away from entry 1 and 255 away from black, so it becomes 1.
    // (10, 20, 30) is far closer to black and becomes 0.
    ASSERT_TRUE(narrow.CreateDuplicate(wide.GetHbmp(), 8, 2, two));
    EXPECT_EQ(Index(narrow, 0, 0), 1);
    EXPECT_EQ(Index(narrow, 2, 1), 0);

    CControlBmp viaHandle;
    ASSERT_TRUE(viaHandle.Duplicate(copy.GetHbmp()));
    // Depth 8 shows that the handle was recognised as one of our own; a bitmap read as foreign
    // would arrive with 32 bits.
    EXPECT_EQ(viaHandle.GetBitCount(), 8);
    EXPECT_EQ(Index(viaHandle, 0, 0), 1);

    CControlBmp empty;
    // Copying an empty bitmap counts as success and empties the target, here one that held a
    // picture.
    ASSERT_TRUE(copy.Duplicate(&empty));
    EXPECT_EQ(copy.GetHbmp(), nullptr);
}

// Both end points are drawn. From (1, 1) to (6, 3) y grows by 0.4 per column: 1, 1.4, 1.8, 2.2,
// 2.6, 3, which rounds to two pixels in each of the three rows. The line of length zero still sets
// its one pixel.
TEST(ControlBmpDraw, OnePixelLine)
{
    CControlBmp b;
    Make8(b, 8, 5);
    b.SetDrawColor(7);
    b.DrawLine(1, 1, 6, 3);
    b.DrawLine(7, 4, 7, 4);
    b.DrawLine(-100, 0, 100, 0);   // clipped
    const std::vector<std::string> want = {
        "########",
        ".##.....",
        "...##...",
        ".....##.",
        ".......#",
    };
    EXPECT_EQ(Picture(b), want);
    // Picture only tells zero from non-zero, so the index actually written is checked separately.
    EXPECT_EQ(Index(b, 1, 1), 7);
}

TEST(ControlBmpDraw, ThickLinesAreWidthPixelsAcross)
{
    struct Case {
        int width;
        std::vector<std::string> want;
    };
    // The pictures match the pixels whose distance to the segment is at most half the width. For
    // even widths the segment lies half a pixel further right and down: with width 4 it runs from
    // (2.5, 4.5) to (8.5, 4.5), so (1, 4) at distance 1.58 is set and (1, 3) at 2.12 is not.
    const Case cases[] = {
        {3, {"............", "............", "............", ".#########..", ".#########..",
             ".#########..", "............", "............", "............"}},
        {2, {"............", "............", "............", "............", "..########..",
             "..########..", "............", "............", "............"}},
        {4, {"............", "............", "............", "..########..", ".##########.",
             ".##########.", "..########..", "............", "............"}},
    };
    for (const Case& c : cases) {
        CControlBmp b;
        Make8(b, 12, 9);
        b.SetDrawColor(1);
        b.DrawThickLine(2, 4, 8, 4, c.width);
        EXPECT_EQ(Picture(b), c.want) << "width " << c.width;
    }
    // A vertical line of width 3 is the same turned.
    CControlBmp v;
    Make8(v, 5, 5);
    v.SetDrawColor(1);
    // The ends reach one pixel past the end points, so a line from y = 1 to y = 3 fills all five
    // rows.
    v.DrawThickLine(2, 1, 2, 3, 3);
    EXPECT_EQ(Picture(v), (std::vector<std::string>{".###.", ".###.", ".###.", ".###.", ".###."}));
}

// At width 1 the pattern repeats every 8 pixels, 5 set and 3 clear. Its position is kept in the
// bitmap between calls, so a polyline drawn in pieces shows an even pattern; ResetDashProgress
// must come before each new, unrelated line.
TEST(ControlBmpDraw, DashesCarryOverAndRestart)
{
    CControlBmp one, two;
    Make8(one, 20, 1);
    Make8(two, 20, 1);
    one.SetDrawColor(1);
    two.SetDrawColor(1);
    one.ResetDashProgress();
    one.DrawThickLineDash(0, 0, 19, 0, 1);
    EXPECT_EQ(Picture(one)[0], "#####...#####...####");
    // Two pieces continue the pattern as one line does.
    two.ResetDashProgress();
    // Pixel 10 belongs to both pieces, yet the pattern must advance by the length of 10 and not by
    // 11 pixels, or the second piece would be shifted.
    two.DrawThickLineDash(0, 0, 10, 0, 1);
    two.DrawThickLineDash(10, 0, 19, 0, 1);
    EXPECT_EQ(Picture(two), Picture(one));
    EXPECT_EQ(two.m_DashState, 1);
    // The total length is 10 + 9 = 19, two periods of 8 and 3 more. The value fits a dash of
    // length 4 with 3 used up and a quarter left.
    EXPECT_DOUBLE_EQ(two.m_DashProgress, 0.25);
    // A reset starts a new dash.
    CControlBmp three;
    Make8(three, 20, 1);
    three.SetDrawColor(1);
    three.DrawThickLineDash(0, 0, 6, 0, 1);   // ends in a gap
    // Without this the second line would begin with the rest of the gap, and pixel 10 would stay
    // clear.
    three.ResetDashProgress();
    three.DrawThickLineDash(10, 0, 19, 0, 1);
    EXPECT_EQ(Picture(three)[0], "#####.....#####...##");
}

// Bitmap y grows downwards, so a growing angle moves from the right end to the bottom and then to
// the left. Equal start and end points mean the full circle, not an empty arc.
TEST(ControlBmpDraw, ArcsFollowTheCircleAndTheDirection)
{
    const RECT r = {2, 2, 18, 18};   // centre (10, 10), radius 8
    const POINT right = {18, 10}, left = {2, 10};
    struct Case {
        POINT start, end;
        bool clockwise;
        bool top, bottom;
    };
    const Case cases[] = {
        {left, left, true, true, true},        // whole circle
        {right, left, true, false, true},      // growing angle passes below
        {right, left, false, true, false},     // the other way passes above
    };
    for (const Case& c : cases) {
        CControlBmp b;
        Make8(b, 21, 21);
        b.SetDrawColor(1);
        b.DrawThickArc(&r, c.start, c.end, 3, c.clockwise, false);
        EXPECT_EQ(Index(b, 10, 2) != 0, c.top);
        EXPECT_EQ(Index(b, 10, 18) != 0, c.bottom);
        // Left and right are end points of both half arcs and lie on the full circle, so they must
        // be set in each case.
        EXPECT_NE(Index(b, 18, 10), 0);
        EXPECT_NE(Index(b, 2, 10), 0);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) {
                const double d = std::hypot(x - 10.0, y - 10.0);
                if (Index(b, x, y)) {
                    // Half of width 3 is 1.5; the 0.05 allows for rounding.
                    EXPECT_LE(std::fabs(d - 8), 1.5 + 0.05) << x << "," << y;
                } else if (c.top && c.bottom) {
                    // Checked for the full circle only, since a half arc rightly leaves the other
                    // side clear. Pixels between 1.0 and 1.5 off the radius may go either way.
                    EXPECT_GT(std::fabs(d - 8), 1.0) << x << "," << y;   // no holes
                }
            }
    }
}

TEST(ControlBmpDraw, DashedArcLeavesGaps)
{
    const RECT r = {0, 0, 40, 40};
    CControlBmp b;
    Make8(b, 41, 41);
    b.SetDrawColor(1);
    b.ResetDashProgress();
    b.DrawThickArc(&r, POINT{0, 20}, POINT{0, 20}, 3, true, true);
    int on = 0, total = 0;
    for (int i = 0; i < 360; ++i) {
        const double a = i * 3.14159265358979 / 180;
        // The samples run along the middle of the stroke. The circle is about 126 pixels long, so
        // 360 samples meet most pixels more than once; on counts samples, not pixels.
        const int x = static_cast<int>(std::lround(20 + 20 * std::cos(a)));
        const int y = static_cast<int>(std::lround(20 + 20 * std::sin(a)));
        on += Index(b, x, y) != 0;
        ++total;
    }
    // The limits are 144 and 288 of 360 samples. They are wide enough for rounding on the curve,
    // while a solid circle would give 360 and an undrawn one 0.
    EXPECT_GT(on, total * 2 / 5);
    EXPECT_LT(on, total * 4 / 5);
}

TEST(ControlBmpPixels, HatchingBrightnessMixWhite)
{
    CControlBmp b;
    ASSERT_TRUE(b.CreateBitmap(4, 3, 24, 0, nullptr));
    Fill(b, RGB(100, 200, 50));
    // A checkerboard inside a 3 x 2 area: pixels with an even x + y take the colour. (0, 2) and
    // (3, 1) also have an even sum but lie outside, so they show that the area ends where it
    // should.
    b.ColorHatching(0, 0, 3, 2, RGB(64, 64, 64));
    EXPECT_EQ(Color(b, 0, 0), RGB(64, 64, 64));
    EXPECT_EQ(Color(b, 1, 0), RGB(100, 200, 50));
    EXPECT_EQ(Color(b, 2, 0), RGB(64, 64, 64));
    EXPECT_EQ(Color(b, 1, 1), RGB(64, 64, 64));
    EXPECT_EQ(Color(b, 0, 2), RGB(100, 200, 50));
    EXPECT_EQ(Color(b, 3, 1), RGB(100, 200, 50));

    Fill(b, RGB(100, 200, 50));
    // The arguments are x, y, width, height and a factor. 200 * 1.5 = 300 is held at 255 instead
    // of wrapping round.
    b.BrightChange(1, 1, 2, 1, 1.5);
    b.BrightChange(0, 2, 4, 1, 0.5);
    b.BrightChange(3, 0, 0, 3, 0.0);    // empty rectangle
    // A negative height is treated like an empty rectangle; a factor of 0.0 would turn any touched
    // pixel black.
    b.BrightChange(2, 0, 5, -1, 0.0);
    EXPECT_EQ(Color(b, 1, 1), RGB(150, 255, 75));
    EXPECT_EQ(Color(b, 3, 1), RGB(100, 200, 50));
    EXPECT_EQ(Color(b, 0, 2), RGB(50, 100, 25));
    EXPECT_EQ(Color(b, 3, 0), RGB(100, 200, 50));

    CControlBmp mixed;
    ASSERT_TRUE(mixed.MixWhite(&b, 0.5));
    // Each channel moves half of the way to 255 and the fraction is dropped: 100 + 155 * 0.5 =
    // 177.5 gives 177.
    EXPECT_EQ(Color(mixed, 0, 0), RGB(177, 227, 152));
    EXPECT_EQ(Color(b, 0, 0), RGB(100, 200, 50));   // the source is kept
    // Source and target are the same object here, so MixWhite has to cope with reading the picture
    // it replaces.
    ASSERT_TRUE(mixed.MixWhite(&mixed, 1.0));
    EXPECT_EQ(Color(mixed, 3, 2), RGB(255, 255, 255));

    // 8 bits: the palette is mixed, the transparent entry kept.
    RGBQUAD pal[3] = {Q(0, 0, 0), Q(100, 0, 0), Q(0, 255, 0)};
    CControlBmp p8, m8;
    ASSERT_TRUE(p8.CreateBitmap(2, 2, 8, 3, pal));
    p8.SetTransparentColor(RGB(0, 255, 0));
    ASSERT_TRUE(m8.MixWhite(&p8, 1.0 / 3));
    RGBQUAD out[256];
    ASSERT_EQ(m8.GetPallet(out), 3);
    // 0 + 255 / 3 = 85, and for red 100 + 155 / 3 = 151.67, cut to 151. Entry 2 stays pure green,
    // so it still equals the transparent colour.
    EXPECT_EQ(CControlBmp::RGBQUADtoCOLORREF(out[0]), RGB(85, 85, 85));
    EXPECT_EQ(CControlBmp::RGBQUADtoCOLORREF(out[1]), RGB(151, 85, 85));
    EXPECT_EQ(CControlBmp::RGBQUADtoCOLORREF(out[2]), RGB(0, 255, 0));
}

TEST(ControlBmpPixels, ImposeLeavesOutBlack)
{
    CControlBmp t;
    ASSERT_TRUE(t.CreateBitmap(4, 4, 24, 0, nullptr));
    Fill(t, RGB(9, 9, 9));
    // 2 x 2 source, bottom-up rows of 8 bytes: bottom row first.
    const BYTE src[16] = {
        /* bottom: */ 0, 0, 0, 30, 20, 10, 0, 0,
        /* top:    */ 3, 2, 1, 0, 0, 0, 0, 0};
    // The arguments after the size are depth, bytes per row and target position; a row has 6 bytes
    // of pixels and 2 of padding. Source pixels that are black leave the target as it was.
    t.Impose(src, 2, 2, 24, 8, 1, 1);
    // Only the source's top-left pixel falls inside the 4 x 4 target, at (3, 3).
    t.Impose(src, 2, 2, 24, 8, 3, 3);   // partly outside
    EXPECT_EQ(Color(t, 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(Color(t, 2, 1), RGB(9, 9, 9));
    EXPECT_EQ(Color(t, 1, 2), RGB(9, 9, 9));
    EXPECT_EQ(Color(t, 2, 2), RGB(10, 20, 30));
    EXPECT_EQ(Color(t, 3, 3), RGB(1, 2, 3));
}

// One target pixel stands for 2 x 2 source pixels. Each of the four adds its own colour, or the
// target's old colour when it is the hole or lies past the source's edge; the sum plus 2 is
// divided by 4, which rounds to nearest.
TEST(ControlBmpPixels, HalvingImposeBlendsByCoverage)
{
    RGBQUAD pal[3] = {Q(0, 0, 0), Q(255, 0, 0), Q(0, 255, 0)};
    CControlBmp src;
    ASSERT_TRUE(src.CreateBitmap(3, 3, 8, 3, pal));
    // Rows from the top: 1 1 1 / 1 0 2 / 1 1 1
    const BYTE rows[3][3] = {{1, 1, 1}, {1, 0, 2}, {1, 1, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            src.GetBufferTopLeftPtr()[x - y * src.GetWidthBytes()] = rows[y][x];

    CControlBmp t;
    ASSERT_TRUE(t.CreateBitmap(4, 4, 32, 0, nullptr));
    Fill(t, RGB(40, 40, 40));
    // Starts at a value that neither outcome reports, so the check fails if the call leaves it
    // unwritten.
    int step = -1;
    t.Impose8BitBmpWithCompressDebug(&src, 1, 1, &step);   // black is the hole
    EXPECT_EQ(step, 4);
    EXPECT_EQ(Color(t, 0, 0), RGB(40, 40, 40));
    // Three red pixels and one hole: (765 + 40 + 2) / 4 = 201 for red and 42 / 4 = 10 for the
    // others.
    EXPECT_EQ(Color(t, 1, 1), RGB((255 * 3 + 40 + 2) / 4, (40 + 2) / 4, (40 + 2) / 4));
    // The source is three wide, so this pixel covers one red, one green and two positions beyond
    // the right edge, which count as holes.
    EXPECT_EQ(Color(t, 2, 1), RGB((255 + 2 * 40 + 2) / 4, (255 + 2 * 40 + 2) / 4, (2 * 40 + 2) / 4));
    EXPECT_EQ(Color(t, 1, 2), RGB((2 * 255 + 2 * 40 + 2) / 4, (2 * 40 + 2) / 4, (2 * 40 + 2) / 4));
    EXPECT_EQ(Color(t, 2, 2), RGB((255 + 3 * 40 + 2) / 4, (3 * 40 + 2) / 4, (3 * 40 + 2) / 4));

    // With green transparent, black is drawn and green is the hole.
    Fill(t, RGB(40, 40, 40));
    src.SetTransparentColor(RGB(0, 255, 0));
    t.Impose8BitBmpWithCompress(&src, 1, 1);
    // Index 0 now adds real black instead of the old 40, so red falls from 201 to 767 / 4 = 191.
    EXPECT_EQ(Color(t, 1, 1), RGB((255 * 3 + 2) / 4, 0, 0));
    EXPECT_EQ(Color(t, 2, 1), RGB((255 + 3 * 40 + 2) / 4, (3 * 40 + 2) / 4, (3 * 40 + 2) / 4));

    // Nothing to do: wrong depths or outside.
    t.Impose8BitBmpWithCompressDebug(&t, 0, 0, &step);
    // The source must have 8 bits and t has 32, so the call stops at step 0.
    EXPECT_EQ(step, 0);
    // x = 4 is the first column outside the four-pixel-wide target.
    t.Impose8BitBmpWithCompressDebug(&src, 4, 0, &step);
    EXPECT_EQ(step, 0);
}
