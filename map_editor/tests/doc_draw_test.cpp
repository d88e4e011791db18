// Drawing the province map into the render bitmap: pass order, real display,
// markers, labels and endpoints, and the drag's partial redraw.
#include "MapFixture.h"
#include "Replay.h"
#include "ScriptedEditorUi.h"

#include <gtest/gtest.h>

using namespace MapFixture;

namespace {

const COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kGrey = 0xA0A0A0, kWhite = 0xFFFFFF;

COLORREF PixelAt(const CMapwrightDoc& d, int x, int y)
{
    const ZoBmp::CControlBmp* b = d.m_elvMap.m_pTargetBmp;
    const BYTE* p = b->GetBufferTopLeftPtr() - static_cast<long>(y) * b->GetWidthBytes() + x * b->GetPixelBytes();
    return RGB(p[2], p[1], p[0]);
}

void Render(CMapwrightDoc& d)
{
    const int w = d.m_elvMap.m_Width, h = d.m_elvMap.m_Height;
    d.RenderWindow(RECT{0, 0, w, h}, SIZE{w * d.m_zoomFactor, h * d.m_zoomFactor});
}

class DocDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = NewDoc(48, 40);
        for (int i = 0; i < MAP_PALETTE_SIZE; ++i)
            d->m_palette[i] = RGB(10 * i, 100 + i, 200 - i);
    }
    ScriptedEditorUi ui;
    std::unique_ptr<CMapwrightDoc> d;
};

TEST_F(DocDrawTest, PolygonPassesInOrder)
{
    // Colour index 3 first in the table, index 1 second: 3 lies on top.
    AddSquare(*d, 4, 4, 10, 0x61, 3);
    AddSquare(*d, 8, 8, 10, 0x61, 1);
    // A lake over a colour polygon, an invisible polygon over both.
    AddSquare(*d, 24, 4, 10, 0x62, 0);
    AddSquare(*d, 28, 8, 10, 0x61, 31);
    AddSquare(*d, 30, 20, 6, 0x63, 0);
    d->m_bShowViaPoints = 0;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 11, 11), d->m_palette[3]);
    EXPECT_EQ(PixelAt(*d, 16, 16), d->m_palette[1]);
    EXPECT_EQ(PixelAt(*d, 30, 10), d->m_seaColor);
    EXPECT_EQ(PixelAt(*d, 36, 16), d->m_palette[31]);
    EXPECT_EQ(PixelAt(*d, 33, 23), kBlue);
    EXPECT_EQ(PixelAt(*d, 4, 9), kGrey);   // code-0 segment
    // The selected polygon is red, over everything.
    d->m_selKind = SEL_POLYGON;
    d->m_selIndex = 1;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 11, 11), kRed);
    EXPECT_EQ(PixelAt(*d, 16, 16), kRed);
}

TEST_F(DocDrawTest, RealDisplayAndEnlargedOnly)
{
    AddSquare(*d, 4, 4, 10, 0xE1, 2);            // shadow, no relief, sea
    AddSquare(*d, 24, 4, 10, 0x63, 0);           // invisible
    AddSquare(*d, 4, 24, 10, 0x71, 5);           // enlarged only
    const int a = AddEndpoint(*d, 30, 30), b = AddEndpoint(*d, 40, 30);
    AddSegment(*d, a, b, {}, 2);                 // invisible line
    d->m_bShowPolygons = 0;
    Render(*d);
    EXPECT_NE(PixelAt(*d, 8, 8), d->m_palette[2]);   // polygons off
    d->m_bRealDisplay = 1;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 8, 8), d->m_palette[2]);
    EXPECT_EQ(PixelAt(*d, 16, 16), 0u);                // the shadow, 4 right and down
    EXPECT_EQ(PixelAt(*d, 4, 9), 0u);                  // code 0 is black
    EXPECT_NE(PixelAt(*d, 28, 8), kBlue);
    EXPECT_NE(PixelAt(*d, 8, 28), d->m_palette[5]);
    EXPECT_NE(PixelAt(*d, 35, 30), kBlue);
    d->m_zoomFactor = 2;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 16, 56), d->m_palette[5]);
    d->m_bRealDisplay = 0;
    d->m_bShowPolygons = 1;
    d->m_zoomFactor = 1;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 28, 8), kBlue);
    EXPECT_EQ(PixelAt(*d, 8, 28), d->m_palette[5]);
    EXPECT_EQ(PixelAt(*d, 35, 30), kBlue);
}

TEST_F(DocDrawTest, ViaMarkersAndPendingSegment)
{
    const int a = AddEndpoint(*d, 5, 20), b = AddEndpoint(*d, 40, 20);
    AddSegment(*d, a, b, {{20, 10}}, 1);
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 18, 10), kWhite);   // x - 2
    EXPECT_EQ(PixelAt(*d, 20, 12), kWhite);   // y + 2
    EXPECT_NE(PixelAt(*d, 22, 12), kWhite);   // not a corner
    d->m_selKind = SEL_VIA;
    d->m_selIndex = 0;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 18, 10), kRed);
    EXPECT_EQ(PixelAt(*d, 40, 20), kWhite);   // the line, no marker at the end
    EXPECT_NE(PixelAt(*d, 38, 20), kWhite);
    d->m_bShowViaPoints = 0;
    Render(*d);
    EXPECT_NE(PixelAt(*d, 18, 10), kRed);

    // The segment under construction, white with markers, only with its tool.
    const int c = AddEndpoint(*d, 5, 35);
    d->m_segments[d->m_segmentCount] = tagSEGMENT{static_cast<short>(c), static_cast<short>(c), d->m_viaPointCount, 2};
    d->m_viaPoints[d->m_viaPointCount] = POINT{15 * 128, 35 * 128};
    d->m_pendingViaEnd = d->m_viaPointCount + 1;
    d->m_bSegmentPending = 1;
    Render(*d);
    EXPECT_NE(PixelAt(*d, 10, 35), kWhite);
    ui.tool = TOOL_SEGMENT;
    Render(*d);
    EXPECT_EQ(PixelAt(*d, 10, 35), kWhite);
    EXPECT_EQ(PixelAt(*d, 13, 35), kWhite);
}

TEST_F(DocDrawTest, OutlineStopsAtTheLimit)
{
    const int a = AddEndpoint(*d, 1, 1), b = AddEndpoint(*d, 2, 1);
    std::vector<POINT> vias;
    for (int i = 0; i < 10005; ++i)
        vias.push_back(POINT{3 + i % 40, 2 + i / 400});
    const int s = AddSegment(*d, a, b, vias);
    const int t = AddSegment(*d, b, a);
    AddPolygon(*d, {s, t});
    std::vector<POINT> buffer(MAP_OUTLINE_LIMIT);
    EXPECT_EQ(d->BuildPolygonOutline(0, buffer.data(), POINT{0, 0}, MAP_OUTLINE_LIMIT), MAP_OUTLINE_LIMIT);
    // A segment entered at its end is walked backwards.
    const int u = AddSegment(*d, b, a, {{30, 30}, {31, 31}});
    const int p = AddPolygon(*d, {t, u});
    EXPECT_EQ(d->BuildPolygonOutline(p, buffer.data(), POINT{1, 1}, 10), 4);
    const int xs[] = {1, 0, 30, 29};   // b, a, then u's via points reversed, minus the origin
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buffer[i].x, xs[i]);
}

TEST_F(DocDrawTest, LabelsAndEndpointsGoToThePainter)
{
    AddLabel(*d, 20, 10, "AB", 0x0201);   // italic, palette 1
    AddLabel(*d, 30, 10, "C", 0x0003);    // font 3 draws small
    AddEndpoint(*d, 5, 5);
    AddEndpoint(*d, 6, 6);
    d->m_selKind = SEL_ENDPOINT;
    d->m_selIndex = 1;
    RecordingPainter p;
    d->m_zoomFactor = 2;
    d->DrawLabelsAndEndpoints(p, POINT{1, 1});   // display origin (2, 2)
    ASSERT_EQ(p.items.size(), 7u);
    EXPECT_EQ(p.items[0].box.left, 40 - 2 + 1 - 20);
    EXPECT_EQ(p.items[0].box.top, 20 - 2 + 1 - 10);
    EXPECT_EQ(p.items[0].colour, 0u);
    EXPECT_EQ(p.items[2].colour, d->m_palette[1]);
    EXPECT_EQ(p.items[2].font, 1);
    EXPECT_EQ(p.items[3].font, 2);
    EXPECT_EQ(p.items[3].colour, kWhite);
    EXPECT_EQ(p.items[4].centre.x, 8);
    EXPECT_EQ(p.items[4].radius, 5);
    EXPECT_TRUE(p.items[6].selected);
    EXPECT_EQ(p.items[6].centre.y, 10);
    p.items.clear();
    d->m_bRealDisplay = 1;
    d->DrawLabelsAndEndpoints(p, POINT{0, 0});
    EXPECT_EQ(p.items.size(), 4u);   // labels only
}

// Dragging redraws only what the drag changed; the picture equals a full
// drawing after every move, at 1:1 and enlarged.
TEST_F(DocDrawTest, DragRedrawEqualsFullRedraw)
{
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        std::unique_ptr<CMapwrightDoc> m = Replay::GridDoc();
        for (int i = 0; i < MAP_PALETTE_SIZE; ++i)
            m->m_palette[i] = RGB(10 * i, 100 + i, 200 - i);
        const int kinds[] = {0x40, 0x61, 0xE1, 0x00, 0x62, 0x41, 0x60, 0x63, 0x51};
        for (int i = 0; i < 9; ++i)
            m->m_polygons[i].Kind = static_cast<BYTE>(kinds[i]);
        m->m_bRealDisplay = factor == 2;
        m->m_zoomFactor = factor;
        Render(*m);
        m->BeginMoveItem(POINT{18 * factor, 15 * factor});   // the inner corner ep[1][1]
        ASSERT_EQ(m->m_dragKind, SEL_ENDPOINT);
        const POINT moves[] = {{20, 17}, {25, 20}, {9, 3}, {19, 16}};
        for (const POINT& mv : moves) {
            m->MoveItem(POINT{mv.x * factor, mv.y * factor});
            Render(*m);
            const std::vector<BYTE> partial = Pixels(*m);
            m->InvalidateLayers();
            Render(*m);
            EXPECT_EQ(partial, Pixels(*m)) << mv.x << "," << mv.y;
        }
        // A via point drag too.
        m->BeginMoveItem(POINT{12 * factor, 4 * factor});
        ASSERT_EQ(m->m_dragKind, SEL_VIA);
        m->MoveItem(POINT{14 * factor, 8 * factor});
        Render(*m);
        const std::vector<BYTE> partial = Pixels(*m);
        m->InvalidateLayers();
        Render(*m);
        EXPECT_EQ(partial, Pixels(*m));

        // Switching real display and the season changes the base: the
        // picture equals that of a document drawn afresh.
        m->ToggleDisplay(1021);
        m->SetSeason(2);
        Render(*m);
        std::unique_ptr<CMapwrightDoc> fresh(new CMapwrightDoc);
        ASSERT_EQ(LoadBytes(*fresh, StoreBytes(*m)), kLoaded);
        fresh->m_zoomFactor = factor;
        fresh->m_bRealDisplay = m->m_bRealDisplay;
        fresh->SetSeason(2);
        Render(*fresh);
        EXPECT_EQ(Pixels(*fresh), Pixels(*m));
    }
}

}  // namespace

#include "MapViewLayout.h"

namespace {

TEST(MapViewLayoutTest, VisibleWindowsClicksAndZoomSteps)
{
    ScriptedEditorUi ui;
    std::unique_ptr<CMapwrightDoc> d = NewDoc(100, 80);
    const POINT margin{200, 150};
    const SIZE client{400, 300};
    struct Case {
        int divisor, factor;
        POINT scroll;
        RECT cells;
        SIZE display;
        POINT dest;
    } cases[] = {
        // The map's corner at the margin: the window starts at cell 0.
        {1, 1, {200, 150}, {0, 0, 100, 80}, {100, 80}, {200, 150}},
        // Scrolled left of the map: the visible width shrinks.
        {1, 1, {100, 100}, {0, 0, 100, 80}, {100, 80}, {200, 150}},
        // x2: one extra cell for partial cells, cut at the grid.
        {1, 2, {250, 170}, {25, 10, 100, 80}, {150, 140}, {250, 170}},
        {1, 5, {300, 150}, {20, 0, 100, 62}, {400, 310}, {300, 150}},
        // 1/2: every display pixel two cells.
        {2, 1, {210, 150}, {20, 0, 100, 80}, {40, 40}, {210, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.divisor << "/" << c.factor);
        d->m_zoomDivisor = c.divisor;
        d->m_zoomFactor = c.factor;
        const MapViewWindow v = VisibleMapWindow(*d, c.scroll, client, margin);
        ASSERT_TRUE(v.visible);
        EXPECT_EQ(v.cells.left, c.cells.left);
        EXPECT_EQ(v.cells.top, c.cells.top);
        EXPECT_EQ(v.cells.right, c.cells.right);
        EXPECT_EQ(v.cells.bottom, c.cells.bottom);
        EXPECT_EQ(v.display.cx, c.display.cx);
        EXPECT_EQ(v.display.cy, c.display.cy);
        EXPECT_EQ(v.dest.x, c.dest.x);
        EXPECT_EQ(v.dest.y, c.dest.y);
    }
    d->m_zoomDivisor = d->m_zoomFactor = 1;
    EXPECT_FALSE(VisibleMapWindow(*d, POINT{200, 150}, SIZE{0, 300}, margin).visible);
    EXPECT_FALSE(VisibleMapWindow(*d, POINT{400, 150}, client, margin).visible);   // past the right edge

    // Clicks: the margin reaches no tool, the last column does.
    POINT p;
    EXPECT_FALSE(ClientToMapDisplay(*d, POINT{10, 10}, POINT{0, 0}, margin, &p));
    EXPECT_FALSE(ClientToMapDisplay(*d, POINT{199, 160}, POINT{0, 0}, margin, &p));
    EXPECT_TRUE(ClientToMapDisplay(*d, POINT{299, 160}, POINT{0, 0}, margin, &p));
    EXPECT_EQ(p.x, 99);
    EXPECT_FALSE(ClientToMapDisplay(*d, POINT{300, 160}, POINT{0, 0}, margin, &p));

    // A zoom step keeps the scroll position's map point.
    d->m_zoomFactor = 2;
    const POINT kept = ZoomKeptPoint(*d, POINT{301, 100});
    EXPECT_EQ(kept.x, 150);
    d->StepZoom(1);   // to 1:1
    EXPECT_EQ(ZoomRestoredScroll(*d, kept).x, 150);
    d->StepZoom(1);   // to 1/2
    EXPECT_EQ(ZoomRestoredScroll(*d, kept).x, 75);
}

}  // namespace
