/*
 * Checks the state a map holds before anything is drawn: its texture sets, its elevation grid and
 * its overlay picture. The map tests call one operation and then read the members directly, so
 * buffer layouts are pinned as well as values. Texture pictures pass through AddTexture into
 * packed tiles that season and selection indexes refer to. The grid buffer holds one column and
 * one row more than the map, repeating the last real samples, and operations that change the size
 * or content must keep that border right.
 */
#include "ReliefTestUtil.h"

#include "BuiltinTexture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zo3dMap;
using namespace ReliefTest;

TEST(ElvMapObject, StartsEmptyWithTheBuiltInTextureSet)
{
    CCtrlElvMap map;
    EXPECT_EQ(map.m_Elevation, nullptr);
    EXPECT_EQ(map.m_Width, 0);
    EXPECT_EQ(map.m_ReliefLevel, 1);
    EXPECT_EQ(map.m_SaveType, 0);
    EXPECT_EQ(map.m_pTargetBmp, &map.m_InternalBmp);
    ASSERT_EQ(map.m_TextureCount, 1);
    EXPECT_FALSE(map.m_FourSeasons[0]);
    const tagTEXTURE_TILE& t = map.m_Texture[0][0];
    EXPECT_EQ(t.Width, 60);
    EXPECT_EQ(t.Height, 60);
    EXPECT_EQ(t.StrideBytes, 240);
    EXPECT_EQ(t.ImageBytes, 240 * 60);
    EXPECT_EQ(t.BlendHeight, 2000);
    EXPECT_EQ(t.SummitTop, 2000);
    EXPECT_EQ(t.SummitBottom, 2000);
    // Low and high land share one interleaved block of two picture sizes, here 2 x 14400 bytes,
    // and the sea picture follows it in the same buffer.
    EXPECT_EQ(t.pSea, t.pLand + 2 * t.ImageBytes);
    // A set without four seasons fills season 0 only, so the other season slots stay null.
    EXPECT_EQ(map.m_Texture[0][1].pLand, nullptr);
}

TEST(ElvMapObject, BuiltInTexturesAreFixedPictures)
{
    // The same pixels in both builds: pinned by a checksum of each picture.
    const struct { int id; unsigned sum; } cases[] = {
        {IDB_TEXTURE_LOWLAND, 3233527945u},
        {IDB_TEXTURE_HIGHLAND, 4165940184u},
        {IDB_TEXTURE_SEA, 2285361559u},
    };
    for (int i = 0; i < 3; ++i) {
        ZoBmp::CControlBmp bmp;
        ASSERT_TRUE(LoadBuiltinTexture(cases[i].id, bmp));
        ASSERT_EQ(bmp.GetWidth(), 60);
        ASSERT_EQ(bmp.GetBitCount(), 24);
        unsigned h = 2166136261u;
        // The hash takes in whole rows. 60 pixels of 3 bytes make 180, already a multiple of 4, so
        // no padding bytes enter it.
        for (int k = 0; k < bmp.GetWidthBytes() * 60; ++k)
            h = (h ^ bmp.GetBufferPtr()[k]) * 16777619u;
        EXPECT_EQ(h, cases[i].sum) << cases[i].id;
    }
    ZoBmp::CControlBmp none;
    EXPECT_FALSE(LoadBuiltinTexture(1999, none));
}

TEST(ElvMapObject, TextureSetsStopAtOneHundred)
{
    CCtrlElvMap map;
    tagTEXTURE_SET set;
    Fill(set.Image[0][0], 2, 2, 32, [](int, int) { return RGB(1, 2, 3); });
    int last = 0;
    // The built-in set already holds index 0, so the loop adds 99 sets and the last index returned
    // is 99.
    while (map.m_TextureCount < 100)
        last = map.AddTexture(&set);
    EXPECT_EQ(last, 99);
    EXPECT_EQ(map.AddTexture(&set), -1);
    EXPECT_EQ(map.m_TextureCount, 100);
    // Selection and season are moved off 0 first; otherwise their reset by RemoveAllTexture could
    // not be seen.
    map.SelectTexture(5);
    map.SetSeason(2);
    map.RemoveAllTexture();
    EXPECT_EQ(map.m_TextureCount, 0);
    EXPECT_EQ(map.m_SelectedTexture, 0);
    EXPECT_EQ(map.m_Season, 0);
}

TEST(ElvMapObject, AddTextureInterleavesLandAndFlipsRows)
{
    CCtrlElvMap map;
    tagTEXTURE_SET set;
    // 24-bit pictures are converted to 32 bits first.
    Fill(set.Image[0][0], 2, 2, 24, [](int x, int y) { return RGB(10 + x, 20 + y, 30); });
    Fill(set.Image[1][0], 2, 2, 32, [](int x, int y) { return RGB(110 + x, 120 + y, 130); });
    Fill(set.Image[2][0], 2, 2, 32, [](int x, int y) { return RGB(210 + x, 220 + y, 230); });
    set.Value[0][0] = 0;      // raised to 1
    set.Value[1][0] = 500;
    // As a 32-bit signed number this is -1, and like the 0 above it ends up as 1.
    set.Value[2][0] = 0xFFFFFFFFu;
    const int i = map.AddTexture(&set);
    const tagTEXTURE_TILE& t = map.m_Texture[i][0];
    EXPECT_EQ(t.BlendHeight, 1);
    EXPECT_EQ(t.SummitTop, 500);
    EXPECT_EQ(t.SummitBottom, 1);
    // Pixel (1, 1): the second pixel of the second row, top row first.
    const BYTE* land = t.pLand + 1 * 2 * t.StrideBytes + 1 * 8;
    // Each land pixel takes 8 bytes, low then high for blue, green and red, then two zeros. Land
    // rows are therefore two strides long: with a stride of 8, pixel (1, 1) starts at 16 + 8 = 24.
    const BYTE expectLand[8] = {30, 130, 21, 121, 11, 111, 0, 0};
    EXPECT_EQ(std::memcmp(land, expectLand, 8), 0);
    // The sea is not interleaved, so one stride per row and 4 bytes per pixel apply: 8 + 4 = 12.
    const BYTE* sea = t.pSea + 1 * t.StrideBytes + 1 * 4;
    EXPECT_EQ(sea[0], 230);
    EXPECT_EQ(sea[1], 221);
    EXPECT_EQ(sea[2], 211);
}

TEST(ElvMapObject, MismatchedPicturesGiveBlackLandOrSea)
{
    CCtrlElvMap map;
    tagTEXTURE_SET set;
    Fill(set.Image[0][0], 2, 2, 32, [](int, int) { return RGB(9, 9, 9); });
    // High land differs from low land in width and the sea differs in height. Either mismatch
    // blackens its block, including the low land that was valid by itself.
    Fill(set.Image[1][0], 3, 2, 32, [](int, int) { return RGB(9, 9, 9); });
    Fill(set.Image[2][0], 2, 3, 32, [](int, int) { return RGB(9, 9, 9); });
    const tagTEXTURE_TILE& t = map.m_Texture[map.AddTexture(&set)][0];
    // Three picture sizes cover the double land block and the sea behind it.
    for (int k = 0; k < 3 * t.ImageBytes; ++k)
        ASSERT_EQ(t.pLand[k], 0) << k;
}

TEST(ElvMapObject, FourSeasonSetsPrepareEverySeason)
{
    CCtrlElvMap map;
    tagTEXTURE_SET set;
    set.Flags = 1;
    // The first index of Image is the kind of picture and the second the season; the grey level
    // equals the season, so a mixed-up season shows in the first sea byte.
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 3; ++k)
            Fill(set.Image[k][s], 1, 1, 32, [s](int, int) { return RGB(s, s, s); });
    const int i = map.AddTexture(&set);
    EXPECT_TRUE(map.m_FourSeasons[i]);
    for (int s = 0; s < 4; ++s) {
        ASSERT_NE(map.m_Texture[i][s].pLand, nullptr);
        EXPECT_EQ(map.m_Texture[i][s].pSea[0], s);
    }
}

TEST(ElvMapGrid, NewMapAndGapFilling)
{
    CCtrlElvMap map;
    map.CreateNewMap(3, 2);
    EXPECT_EQ(map.m_Stride, 4);
    EXPECT_EQ(map.m_Rows, 3);
    EXPECT_EQ(map.m_StrideBytes, 8);
    short samples[] = {1, 2, 3, 4, 5, 6};
    // The source is packed at 3 samples per row while the grid has a stride of 4, so rows are
    // copied one by one, then the last column and the last row are repeated into the border.
    map.SetElevationData(3, 2, samples);
    const short expect[] = {1, 2, 3, 3, 4, 5, 6, 6, 4, 5, 6, 6};
    EXPECT_EQ(std::memcmp(map.m_Elevation, expect, sizeof expect), 0);
    map.ClearElevationData();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(map.m_Elevation[i], 0);
}

TEST(ElvMapGrid, EraseLandTopographyFlattensLandAndDropsTheJpegStream)
{
    CCtrlElvMap map;
    // Any height other than 0, even a negative one, becomes 1, while 0 stays 0 and so remains sea.
    SetGrid(map, 4, 1, [](int x, int) { return (x - 1) * 700; });   // -700 0 700 1400
    map.m_pJpegData = new BYTE[4];
    map.m_JpegSize = 4;
    map.EraseLandTopography();
    EXPECT_EQ(Sample(map, 0, 0), 1);
    EXPECT_EQ(Sample(map, 1, 0), 0);
    EXPECT_EQ(Sample(map, 2, 0), 1);
    EXPECT_EQ(Sample(map, 3, 0), 1);
    EXPECT_EQ(map.m_pJpegData, nullptr);
    EXPECT_EQ(map.m_JpegSize, 0);
}

TEST(ElvMapGrid, ClipAreaCases)
{
    // A negative origin moves to 0 without shortening the window: -5 with width 10 gives columns 0
    // to 9, not 0 to 4.
    const struct { int x, y, w, h, ex, ey, ew, eh; } cases[] = {
        {-5, -5, 10, 10, 0, 0, 10, 10},
        {20, 30, 5, 7, 20, 30, 5, 7},
        {95, 90, 20, 20, 95, 90, 5, 10},     // cut at the right and bottom
        {100, 0, 10, 10, 0, 0, 100, 100},    // nothing left: the whole grid stays
        {0, 0, 0, 10, 0, 0, 100, 100},
    };
    for (const auto& c : cases) {
        CCtrlElvMap map;
        SetGrid(map, 100, 100, [](int x, int y) { return x + 100 * y; });
        map.ClipArea(c.x, c.y, c.w, c.h);
        ASSERT_EQ(map.m_Width, c.ew) << c.x << "," << c.y;
        ASSERT_EQ(map.m_Height, c.eh);
        // The loops run one past the size to include the border. In the third case x = 5 is
        // expected to read min(5, 4) + 95 = 99, the last column kept.
        for (int y = 0; y <= c.eh; ++y)
            for (int x = 0; x <= c.ew; ++x)
                ASSERT_EQ(Sample(map, x, y),
                          std::min(x, c.ew - 1) + c.ex + 100 * (std::min(y, c.eh - 1) + c.ey));
    }
}

TEST(ElvMapGrid, ChangeCanvasSizeKeepsTheTopLeft)
{
    CCtrlElvMap map;
    // The 1 added to each sample keeps real data apart from the zeros that fill the enlarged area.
    SetGrid(map, 3, 2, [](int x, int y) { return 1 + x + 10 * y; });
    map.ChangeCanvasSize(5, 4);
    ASSERT_EQ(map.m_Width, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Sample(map, x, y), (x < 3 && y < 2) ? 1 + x + 10 * y : 0);
    map.ChangeCanvasSize(2, 1);
    EXPECT_EQ(Sample(map, 1, 0), 2);
    EXPECT_EQ(Sample(map, 2, 0), 2);   // extra column
    EXPECT_EQ(Sample(map, 1, 1), 2);   // extra row
}

TEST(ElvMapGrid, CopyToNewBufferLeavesTheOldOneToTheCaller)
{
    CCtrlElvMap map;
    SetGrid(map, 2, 2, [](int x, int y) { return x + y; });
    // The call replaces the pointer without freeing the old buffer, so it must be saved beforehand
    // and released here with delete[].
    short* old = map.m_Elevation;
    map.CopyElevationDataToNewBuffer();
    EXPECT_NE(map.m_Elevation, old);
    EXPECT_EQ(std::memcmp(map.m_Elevation, old, 9 * sizeof(short)), 0);
    delete[] old;
}

TEST(ElvMapGrid, StaleMarkAndOperationsOnAnEmptyMap)
{
    CCtrlElvMap map;
    map.ElevationDataModified();
    // -1 marks the remembered window as stale, so that the next stretch does not reuse the old
    // heights.
    EXPECT_EQ(map.m_StretchX, -1);
    EXPECT_EQ(map.m_DispHeight, -1);
    map.ClipArea(0, 0, 5, 5);
    map.ChangeCanvasSize(5, 5);
    map.ClearElevationData();
    map.CopyElevationDataToNewBuffer();
    map.TransRotate(45, true);
    EXPECT_EQ(map.m_Elevation, nullptr);
}

TEST(ElvMapGrid, OverlayPictureIsKeptTopRowFirst)
{
    CCtrlElvMap map;
    ZoBmp::CControlBmp pic;
    Fill(pic, 3, 2, 24, [](int x, int y) { return RGB(x, y, 7); });
    map.SetOverlapBitmap(pic.GetHbmp(), 4, 5);
    EXPECT_EQ(map.m_OverlapArg1, 4);
    EXPECT_EQ(map.m_OverlapArg2, 5);
    ASSERT_NE(map.m_pOverlap, nullptr);
    EXPECT_EQ(map.m_OverlapWidth, 3);
    EXPECT_EQ(map.m_OverlapHeight, 2);
    EXPECT_EQ(map.m_OverlapStrideBytes, 12);
    // The overlay is stored as 4-byte pixels even from a 24-bit picture, so the pointer advances
    // by pixels: 1 x 3 + 2 = 5. The bytes are in blue, green, red order.
    const BYTE* p = reinterpret_cast<const BYTE*>(map.m_pOverlap + 1 * 3 + 2);   // (2, 1)
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 2);
    map.SetOverlapBitmap(nullptr, 0, 0);
    EXPECT_EQ(map.m_pOverlap, nullptr);
}
