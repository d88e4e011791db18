// Drawing and hit testing on the small two-province map: 40 x 30 grid shown
// at scale 1, so one grid sample is one display pixel. Colour polygons with
// flags 0x60 and lakes are filled flat, which makes their pixels exact.
#include "CtrlDulMap.h"
#include "DulMapFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace ZoDulMap;
using namespace DulMapFixture;

namespace {

const int U = 128;

class DulMapDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.reset(new CCtrlDulMap);
        BuildSmallMap(*m);
        m->TextureSetup();
        m->SetBrightType(0, 0);
    }
    void Draw() { m->DrawMap(0, 0, 40, 30, 40, 30); }
    COLORREF Pixel(int x, int y) const
    {
        const ZoBmp::CControlBmp& bmp = m->m_ElvMap.m_InternalBmp;
        const BYTE* p = bmp.GetBufferTopLeftPtr() - static_cast<long>(y) * bmp.GetWidthBytes() +
                        x * bmp.GetPixelBytes();
        return RGB(p[2], p[1], p[0]);
    }
    COLORREF Pal(int i) const { return m->m_Palette[i]; }
    tagPOLYGON& Poly(int i) { return m->m_pPolygon[i]; }
    std::unique_ptr<CCtrlDulMap> m;
};

TEST_F(DulMapDrawTest, ColourPolygonsAreFilledFlatAndBordersDrawnOverThem)
{
    Draw();
    EXPECT_EQ(m->m_ElvMap.m_InternalBmp.GetWidth(), 40);
    EXPECT_EQ(Pixel(10, 10), Pal(1));
    EXPECT_EQ(Pixel(22, 10), Pal(2));
    EXPECT_EQ(Pixel(4, 10), RGB(0, 0, 0));     // left border
    EXPECT_EQ(Pixel(16, 8), RGB(0, 0, 0));     // shared border through its via point
    EXPECT_EQ(Pixel(10, 4), RGB(0, 0, 0));     // top border
    EXPECT_NE(Pixel(2, 2), Pal(1));            // sea outside
    EXPECT_NE(Pixel(2, 2), RGB(0, 0, 0));
}

TEST_F(DulMapDrawTest, SelectedProvinceTakesTheSelectedBrightness)
{
    m->SetBrightType(3, 1);
    m->SetSelectedKuni(1);
    Draw();
    // Mode 3 brightens by half (capped), mode 1 halves.
    const COLORREF p1 = Pal(1), p2 = Pal(2);
    EXPECT_EQ(Pixel(22, 10), RGB(GetRValue(p2) * 3 / 2, GetGValue(p2) * 3 / 2, 255));
    EXPECT_EQ(Pixel(10, 10), RGB(GetRValue(p1) - GetRValue(p1) / 2,
                                 GetGValue(p1) - GetGValue(p1) / 2,
                                 GetBValue(p1) - GetBValue(p1) / 2));

    // -1 is stored as -2: a polygon without a province is not "selected".
    m->SetSelectedKuni(-1);
    EXPECT_EQ(m->m_SelectedKuni, -2);
    Poly(0).Kuni = -1;
    Draw();
    EXPECT_EQ(Pixel(10, 10), RGB(GetRValue(p1) - GetRValue(p1) / 2,
                                 GetGValue(p1) - GetGValue(p1) / 2,
                                 GetBValue(p1) - GetBValue(p1) / 2));
}

TEST_F(DulMapDrawTest, ColourPolygonsAreDrawnInRisingSubKindWhateverTheirOrder)
{
    m->m_pSegment[1].Attr = 2;      // the shared border is not drawn
    struct Case { BYTE left, right; int expected; };
    for (const Case& c : {Case{3, 1, 3}, Case{1, 3, 3}, Case{2, 2, 2}}) {
        Poly(0).SubKind = c.left;
        Poly(1).SubKind = c.right;
        Draw();
        // Column 16 belongs to both polygons: the later pass wins; with equal
        // SubKinds the later polygon in the array.
        EXPECT_EQ(Pixel(16, 8), Pal(c.expected)) << int(c.left) << " " << int(c.right);
    }
}

TEST_F(DulMapDrawTest, TexturedPolygonsGoInRisingSubKindAndOnlyWhenInTheWindow)
{
    // The texture left selected names the textured polygon filled last. Only
    // set 0 is prepared: a polygon of set 1 still takes its turn.
    Poly(0).Kind = Poly(1).Kind = 0x60;
    struct Case { BYTE left, right; int x, w, selected; };
    for (const Case& c : {Case{1, 0, 0, 40, 1}, Case{0, 1, 0, 40, 1},
                          Case{1, 0, 20, 20, 0},    // left square outside the window
                          Case{0, 1, 0, 10, 0},     // right square outside
                          Case{1, 0, 16, 24, 1}}) { // left rectangle ends one unit in
        Poly(0).SubKind = c.left;
        Poly(1).SubKind = c.right;
        m->m_ElvMap.SelectTexture(7);
        m->DrawMap(c.x, 0, c.w, 30, c.w, 30);
        EXPECT_EQ(m->m_ElvMap.m_SelectedTexture, c.selected)
            << int(c.left) << " " << int(c.right) << " x " << c.x;
    }
}

TEST_F(DulMapDrawTest, PaletteIndexesBeyondThePaletteDrawNothing)
{
    Poly(0).Kind = 0x63;            // invisible: the reference
    m->m_pSegment[3].Attr = 2;      // left border invisible
    Draw();
    const COLORREF inside = Pixel(10, 10), onLine = Pixel(4, 10);
    EXPECT_NE(inside, Pal(1));

    Poly(0).Kind = 0x61;
    Poly(0).SubKind = 32;
    m->m_pSegment[3].Attr = 20 + 32;
    Draw();
    EXPECT_EQ(Pixel(10, 10), inside);
    EXPECT_EQ(Pixel(4, 10), onLine);
    m->m_pSegment[3].Attr = 7;      // an unused colour code
    Draw();
    EXPECT_EQ(Pixel(4, 10), onLine);
    m->m_pSegment[3].Attr = static_cast<short>(0x8000 | (20 + 4));   // thick flag: same colour
    Draw();
    EXPECT_EQ(Pixel(4, 10), Pal(4));
}

TEST_F(DulMapDrawTest, LakesUseTheMapsLakeColourAlsoWhenRepainted)
{
    Poly(0).Kind = POLY_LAKE;
    Draw();
    EXPECT_EQ(Pixel(10, 10), RGB(1, 2, 3));

    m->m_LakeColor = RGB(7, 8, 9);
    m->PaintKuni(0, RGB(50, 60, 70), false, 0, false);
    EXPECT_EQ(Pixel(10, 10), RGB(7, 8, 9));
    EXPECT_EQ(Pixel(22, 10), Pal(2));           // other province untouched
    EXPECT_EQ(Pixel(4, 10), RGB(7, 8, 9));      // no lines redrawn

    m->PaintKuni(1, RGB(50, 60, 70), true, 0, false);
    EXPECT_EQ(Pixel(22, 10), RGB(50, 60, 70));
    EXPECT_EQ(Pixel(4, 10), RGB(0, 0, 0));      // lines redrawn
}

TEST_F(DulMapDrawTest, ShadowsFallThreePixelsRightAndDownEvenOfInvisiblePolygons)
{
    Draw();
    const COLORREF plain = Pixel(30, 22);
    EXPECT_NE(plain, RGB(0, 0, 0));
    Poly(1).Kind = 0x63 | POLY_SHADOW;          // invisible, with shadow
    Draw();
    EXPECT_EQ(Pixel(30, 22), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(19, 7), RGB(0, 0, 0));
    EXPECT_NE(Pixel(18, 6), RGB(0, 0, 0));
    EXPECT_NE(Pixel(32, 24), RGB(0, 0, 0));
}

TEST_F(DulMapDrawTest, DrawMapSetsScalesAndOrigin)
{
    m->DrawMap(0, 0, 100, 50, 200, 200);
    EXPECT_EQ(m->m_ScaleX, 2.0);
    EXPECT_EQ(m->m_ScaleY, 4.0);
    EXPECT_EQ(m->m_OriginX, 0);
    EXPECT_EQ(m->m_OriginY, 0);
    m->DrawMap(10, 5, 20, 10, 30, 30);
    EXPECT_EQ(m->m_OriginX, 15);
    EXPECT_EQ(m->m_OriginY, 15);
    // A window of no size draws nothing and changes nothing.
    m->DrawMap(0, 0, 0, 10, 40, 40);
    EXPECT_EQ(m->m_ScaleX, 1.5);
}

TEST_F(DulMapDrawTest, OutlinesWalkSegmentsForwardsAndBackwards)
{
    Draw();
    POINT out[10];
    CSize origin(1, 2);
    // Polygon 1 walks the shared segment B -> E backwards: E first, then its
    // via point; the starting point B is not repeated.
    ASSERT_EQ(m->ArrangePolygonPointList(1, out, origin, 10), 5);
    const POINT expected1[5] = {{15, 2}, {27, 2}, {27, 18}, {15, 18}, {15, 10}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i].x, expected1[i].x) << i;
        EXPECT_EQ(out[i].y, expected1[i].y) << i;
    }
    CSize zero(0, 0);
    ASSERT_EQ(m->ArrangePolygonPointList(0, out, zero, 10), 5);
    const POINT expected0[5] = {{4, 4}, {16, 4}, {16, 12}, {16, 20}, {4, 20}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i].x, expected0[i].x) << i;
        EXPECT_EQ(out[i].y, expected0[i].y) << i;
    }
    EXPECT_EQ(m->ArrangePolygonPointList(0, out, zero, 3), 3);
    EXPECT_EQ(m->ArrangePolygonPointList(2, out, zero, 10), 0);    // no such polygon

    // Display points truncate toward zero after dividing by the unit.
    m->m_Unit = 100;
    POINT p{-150, 150};
    const CPoint d = m->ConvertToDispPoint(p);
    EXPECT_EQ(d.x, -1);
    EXPECT_EQ(d.y, 1);
}

TEST_F(DulMapDrawTest, PolygonRectanglesSpanTheirOutlinePlusOne)
{
    // Polygon 2 has an empty run (the -1 at entry 4).
    std::vector<tagPOLYGON> polys = {Poly(0), Poly(1), {4, 0x61, 3, 1}};
    SetGeometry(*m, {m->m_pEndPoint, m->m_pEndPoint + 6}, {m->m_pViaPoint, m->m_pViaPoint + 8},
                {m->m_pSegment, m->m_pSegment + 7},
                {m->m_pPolygonBuffer, m->m_pPolygonBuffer + 10}, polys);
    const RECT& r0 = m->m_pPolygonRect[0];
    EXPECT_EQ(r0.left, 4 * U);
    EXPECT_EQ(r0.top, 4 * U);
    EXPECT_EQ(r0.right, 16 * U + 1);
    EXPECT_EQ(r0.bottom, 20 * U + 1);
    const RECT& r2 = m->m_pPolygonRect[2];
    EXPECT_EQ(r2.left, 0x7FFFFFFF);
    EXPECT_EQ(r2.right, -0x7FFFFFFF + 1);
    CSize zero(0, 0);
    POINT out[4];
    EXPECT_EQ(m->ArrangePolygonPointList(2, out, zero, 4), 0);
    Draw();                         // draws nothing for it
    EXPECT_EQ(m->DetectKuni(CPoint(10, 10)), 0);
}

TEST_F(DulMapDrawTest, DetectKuniFindsTheFirstPolygonWithAProvince)
{
    m->DrawMap(0, 0, 20, 15, 40, 30);           // scales 2.0 must not matter
    struct Case { int x, y, kuni; };
    for (const Case& c : {Case{10, 10, 0}, Case{22, 10, 1}, Case{2, 2, -1}, Case{16, 10, 0},
                          Case{28, 20, 1}, Case{29, 20, -1}, Case{4, 4, 0}, Case{4, 3, -1}}) {
        EXPECT_EQ(m->DetectKuni(CPoint(c.x, c.y)), c.kuni) << c.x << "," << c.y;
    }
    EXPECT_EQ(m->m_ScaleX, 2.0);
    EXPECT_EQ(m->m_ScaleY, 2.0);

    // A polygon without a province is never returned; the first polygon that
    // holds the point wins whatever its draw type.
    Poly(0).Kuni = -1;
    EXPECT_EQ(m->DetectKuni(CPoint(10, 10)), -1);
    EXPECT_EQ(m->DetectKuni(CPoint(16, 10)), 1);
    Poly(0).Kuni = 0;
    Poly(0).Kind = POLY_INVISIBLE;
    Poly(1).FirstEntry = 0;         // both polygons the left square
    m->CalcPolygonRect();
    EXPECT_EQ(m->DetectKuni(CPoint(10, 10)), 0);
}

TEST(DulMapObjectTest, NewObjectLookUpsAndDeleteAll)
{
    std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
    EXPECT_EQ(m->m_Unit, 128);
    EXPECT_EQ(m->m_SelectedKuni, -2);
    EXPECT_EQ(m->m_SelectedBrightType, 3);
    EXPECT_EQ(m->m_OtherBrightType, 2);
    EXPECT_EQ(m->m_ElvMap.m_SaveType, 1);
    EXPECT_EQ(m->m_LakeColor, DULMAP_DEFAULT_LAKE_COLOR);
    m->DeleteAll();
    EXPECT_EQ(m->m_PolygonCount, 0);
    EXPECT_EQ(m->DetectKuni(CPoint(1, 1)), -1);
    m->DrawLine();                  // nothing to draw

    BuildSmallMap(*m);
    std::strcpy(m->m_pKuni[1].Id, "K0");
    char k0[] = "K0", none[] = "K9", r0[] = "R0", k0lower[] = "k0";
    EXPECT_EQ(m->KuniIdToNo(k0), 0);
    EXPECT_EQ(m->KuniIdToNo(none), -1);
    EXPECT_EQ(m->KuniIdToNo(k0lower), -1);
    EXPECT_EQ(m->RegionIdToNo(r0), 0);
    EXPECT_STREQ(m->KuniName(1), "大和");
    EXPECT_STREQ(m->RegionName(0), "地方");
    EXPECT_EQ(m->GetMapWidth(), 40);
    EXPECT_EQ(m->GetMapHeight(), 30);
    m->DeleteAll();
    EXPECT_EQ(m->m_KuniCount, 0);
    EXPECT_EQ(m->m_pKuni, nullptr);
    EXPECT_EQ(m->m_pPolygonRect, nullptr);
    EXPECT_EQ(m->m_ImageCount, 1);  // pictures, sets and labels stay
}

}  // namespace
