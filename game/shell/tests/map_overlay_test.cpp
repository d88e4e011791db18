// Overlays of the province map: castle boxes, ship glyph, roads, siege marks,
// texts through the recorder, fault reports; national castle squares.
#include "map_fixture.h"

#include "CtrlDulMap.h"
#include "GameUiRecorder.h"
#include "MapColors.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "NationalMapView.h"
#include "PictureStore.h"
#include "ProvinceMapView.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

using MapPixels::GetPixel;
using ZoBmp::CControlBmp;

namespace {

class OverlayTest : public MapWorldTest {
protected:
    void SetUp() override
    {
        MapWorldTest::SetUp();
        view = std::make_unique<CProvinceMapView>();
        view->m_pTextPainter = &text;
        view->m_FakeClient = SIZE{100, 80};
        // Province 0 at magnification 2: bitmap 56 x 50, route origin (0, 0),
        // a display pixel is 64 route units.
        g_kuniArea[0] = KUNI_AREA{2, 4, 4, 16, 20};
    }
    void TearDown() override
    {
        CProvinceMapView::s_imposeHook = nullptr;
        MapWorldTest::TearDown();
    }
    // A castle centred on display pixel (x, y).
    int Castle(int x, int y, int kuni = 0, int owner = -1) { return AddMapShiro(x * 64, y * 64, kuni, owner); }
    void Route(int a, int b, int kind, int style, int geometry = -1)
    {
        SHIRO_INIT& A = g_shiroInit[a];
        int j = 0;
        while (A.route[j] != -1)
            ++j;
        A.route[j] = static_cast<short>(b);
        A.routeGeometry[j] = static_cast<short>(geometry);
        A.routeKind[j] = static_cast<BYTE>(kind);
        A.routeStyle[j] = static_cast<BYTE>(style);
    }
    // Appends waypoints (display pixels) as a route's pool entries; returns
    // the first entry.
    int Waypoints(std::initializer_list<POINT> points)
    {
        const int first = g_routePointCount + 1;
        g_routePoints[first - 1].y = -1;   // no rectangle
        int i = first;
        for (const POINT& p : points)
            g_routePoints[i++] = ROUTE_POINT{p.x * 64, p.y * 64};
        g_routePoints[i++] = ROUTE_POINT{-1, -1};
        g_routePointCount = i;
        return first;
    }
    std::unique_ptr<CProvinceMapView> view;
    CMapTextRecorder text;
};

const COLORREF kRed = RGB(255, 50, 50);

TEST_F(OverlayTest, BevelledBoxAndBlink)
{
    const int a = Castle(20, 20);
    view->ShowKuniView(0);
    CControlBmp& bmp = view->m_Bmp;
    ASSERT_EQ(bmp.GetWidth(), 56);
    EXPECT_EQ(GetPixel(bmp, 15, 15), kRed);
    EXPECT_EQ(GetPixel(bmp, 12, 10), RGB(242, 140, 140));   // light top row
    EXPECT_EQ(GetPixel(bmp, 12, 11), RGB(238, 170, 170));   // lighter under it
    EXPECT_EQ(GetPixel(bmp, 10, 15), RGB(242, 140, 140));   // light left column
    EXPECT_EQ(GetPixel(bmp, 11, 15), RGB(238, 170, 170));
    EXPECT_EQ(GetPixel(bmp, 15, 29), RGB(63, 12, 12));      // darker bottom row
    EXPECT_EQ(GetPixel(bmp, 15, 28), RGB(127, 25, 25));     // dark above it
    EXPECT_EQ(GetPixel(bmp, 29, 15), RGB(63, 12, 12));
    EXPECT_EQ(GetPixel(bmp, 28, 15), RGB(127, 25, 25));
    EXPECT_EQ(GetPixel(bmp, 10, 10), RGB(238, 170, 170));   // top-left lighter
    EXPECT_EQ(view->m_ShiroRect[a].left, 10);
    EXPECT_EQ(view->m_ShiroRect[a].bottom, 30);

    CControlBmp clean;
    clean.Duplicate(&bmp);
    const COLORREF steps[4] = {kRed, RGB(255, 118, 118), RGB(255, 186, 186), RGB(255, 255, 255)};
    view->m_SelectedShiro = a;
    for (int s = 0; s < 4; ++s) {
        bmp.Duplicate(&clean);
        view->m_BlinkStep = s;
        view->DrawObjects(true);
        EXPECT_EQ(GetPixel(bmp, 15, 15), steps[s]) << s;
    }
    // Only the box changed.
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30)
                ASSERT_EQ(GetPixel(bmp, x, y), GetPixel(clean, x, y)) << x << "," << y;
}

TEST_F(OverlayTest, BoxOutsideTheProvinceIsHatched)
{
    Castle(20, 20, 1);
    view->ShowKuniView(0);
    const COLORREF p1 = GetPixel(view->m_Bmp, 15, 15), p2 = GetPixel(view->m_Bmp, 16, 15);
    EXPECT_TRUE((p1 == RGB(64, 64, 64)) != (p2 == RGB(64, 64, 64)));
    EXPECT_TRUE(p1 == kRed || p2 == kRed);
}

TEST_F(OverlayTest, PictureIndexOutsideTheMapDrawsTheBox)
{
    g_shiroTypes[0].mapPicture[1] = 4000;
    Castle(20, 20);
    view->ShowKuniView(0);
    EXPECT_EQ(GetPixel(view->m_Bmp, 15, 15), kRed);
}

TEST_F(OverlayTest, ShipGlyph)
{
    const char* ship[7] = {"...kkkkk..", "...kmmmk..", "kkkkmmmkkk", "kmmmmmmmmk",
                           ".kmmmmmmmk", "..kmmmmmmk", "...kkkkkkk"};
    const COLORREF bg = RGB(100, 100, 100), mark = RGB(255, 255, 255);
    for (int ships : {0, 1, 11}) {
        SCOPED_TRACE(ships);
        CControlBmp bmp;
        ASSERT_TRUE(bmp.CreateBitmap(24, 24, 24, 0, nullptr));
        MapPixels::FillRect(bmp, 0, 0, 24, 24, bg);
        CProvinceMapView::DrawShipGlyph(bmp, 2, 1, ships, mark);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                const char c = ship[y][x];
                const COLORREF want = c == 'k' ? RGB(0, 0, 0) : c == 'm' ? mark : bg;
                EXPECT_EQ(GetPixel(bmp, 2 + x, 1 + y), want) << x << "," << y;
            }
        // The figure (rows 8 .. 14) ends at column gx + 10 and is 1 + 5 per
        // digit wide, 4 for a "1".
        const int width = ships == 0 ? 6 : ships == 1 ? 5 : 9;
        int left = 99, right = -1;
        for (int y = 8; y < 15; ++y)
            for (int x = 0; x < 24; ++x)
                if (GetPixel(bmp, x, y) != bg) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_EQ(right, 11);
        EXPECT_EQ(left, 12 - width);
    }
}

TEST_F(OverlayTest, RoadKindsAndVisibility)
{
    // Horizontal roads across the province at rows 10, 20, 30, 40.
    const int a0 = Castle(10, 10), b0 = Castle(46, 10);
    const int a1 = Castle(10, 20), b1 = Castle(46, 20);
    const int a2 = Castle(10, 30), b2 = Castle(46, 30);
    const int a3 = Castle(10, 40), b3 = Castle(46, 40);
    Route(a0, b0, ROUTE_BROAD, 0);
    Route(b0, a0, ROUTE_BROAD, 0, -2);
    Route(a1, b1, ROUTE_NARROW, 0);
    Route(a2, b2, ROUTE_SEA, 0);
    Route(a3, b3, ROUTE_BROAD, 0x10);   // TOP_INVISIBLE straight: not drawn
    view->ShowKuniView(0);
    const CControlBmp& bmp = view->m_Bmp;
    EXPECT_EQ(GetPixel(bmp, 35, 10), RGB(230, 215, 150));
    EXPECT_EQ(GetPixel(bmp, 35, 20), RGB(206, 153, 81));
    CControlBmp bare;
    {
        CProvinceMapView plain;
        plain.m_FakeClient = SIZE{100, 80};
        g_shiroCount = 0;
        plain.ShowKuniView(0);
        bare.Duplicate(&plain.m_Bmp);
    }
    EXPECT_EQ(GetPixel(bmp, 35, 40), GetPixel(bare, 35, 40));
    // The sea route is dashed: some pixels of its row keep the map.
    int sea = 0, plain = 0;
    for (int x = 31; x < 45; ++x)
        (GetPixel(bmp, x, 30) == RGB(0, 255, 255) ? sea : plain)++;
    EXPECT_GT(sea, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(OverlayTest, DashRestartsWithEveryRoute)
{
    // Two mountain paths of odd length, one above the other: the same dashes.
    const int a = Castle(3, 33), b = Castle(50, 33);
    const int c = Castle(3, 43), d = Castle(50, 43);
    Route(a, b, ROUTE_MOUNTAIN, 0);
    Route(c, d, ROUTE_MOUNTAIN, 0);
    g_shiroTypes[0].offset[SHIRO_TYPE::ICON_Y] = -100;   // boxes off the bitmap
    view->ShowKuniView(0);
    for (int x = 0; x < 56; ++x)
        EXPECT_EQ(GetPixel(view->m_Bmp, x, 33) == RGB(206, 153, 81),
                  GetPixel(view->m_Bmp, x, 43) == RGB(206, 153, 81))
            << x;
}

TEST_F(OverlayTest, WaypointVisibilityAndArcs)
{
    g_shiroTypes[0].offset[SHIRO_TYPE::ICON_Y] = -100;
    // A -> (30, 10) -> B under TOP_INVISIBLE: the first piece is left out.
    const int a = Castle(5, 10), b = Castle(30, 40);
    Route(a, b, ROUTE_BROAD, 0x10, Waypoints({{30, 10}}));
    view->ShowKuniView(0);
    const COLORREF road = RGB(230, 215, 150);
    EXPECT_NE(GetPixel(view->m_Bmp, 18, 10), road);
    EXPECT_EQ(GetPixel(view->m_Bmp, 30, 25), road);

    // A collinear arc is the straight piece.
    ResetMapWorld();
    g_kuniArea[0] = KUNI_AREA{2, 4, 4, 16, 20};
    g_shiroTypes[0].offset[SHIRO_TYPE::ICON_Y] = -100;
    const int c = Castle(5, 20), d = Castle(45, 20);
    Route(c, d, ROUTE_BROAD, 0x01, Waypoints({{25, 20}}));
    CProvinceMapView arc;
    arc.m_FakeClient = SIZE{100, 80};
    arc.ShowKuniView(0);
    g_shiroInit[c].routeGeometry[0] = -1;
    g_shiroInit[c].routeStyle[0] = 0;
    CProvinceMapView straight;
    straight.m_FakeClient = SIZE{100, 80};
    straight.ShowKuniView(0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 56; ++x)
            ASSERT_EQ(GetPixel(arc.m_Bmp, x, y), GetPixel(straight.m_Bmp, x, y)) << x << "," << y;

    // An arc pair through a point above the chord bends upwards.
    g_shiroInit[c].routeGeometry[0] = static_cast<short>(Waypoints({{25, 10}, {45, 20}}));
    g_shiroInit[c].routeStyle[0] = 0x01;
    CProvinceMapView bent;
    bent.m_FakeClient = SIZE{100, 80};
    bent.ShowKuniView(0);
    EXPECT_EQ(GetPixel(bent.m_Bmp, 25, 10), road);
    EXPECT_NE(GetPixel(bent.m_Bmp, 25, 20), road);
}

TEST_F(OverlayTest, SeaRouteAcrossALoopingEdge)
{
    // The whole map: 40 grid samples at magnification 2 = 80 pixels.
    g_kuniArea[0] = KUNI_AREA{2, 0, 0, 40, 30};
    view->m_FakeClient = SIZE{108, 88};
    g_shiroTypes[0].offset[SHIRO_TYPE::ICON_Y] = -100;
    const int a = AddMapShiro(4 * 128, 10 * 128, 0, -1);
    const int b = AddMapShiro(36 * 128, 10 * 128, 0, -1);
    Route(a, b, ROUTE_BROAD, 0x40);
    view->ShowKuniView(0);
    ASSERT_EQ(view->m_Bmp.GetWidth(), 80);
    const COLORREF road = RGB(230, 215, 150);
    EXPECT_NE(GetPixel(view->m_Bmp, 40, 20), road);   // not across the map
    EXPECT_EQ(GetPixel(view->m_Bmp, 3, 20), road);    // leaves on the left
    EXPECT_EQ(GetPixel(view->m_Bmp, 77, 20), road);   // and on the right
}

TEST_F(OverlayTest, ExitAngles)
{
    const int a = Castle(20, 20), b = Castle(40, 20), c = Castle(20, 45);
    Route(a, b, ROUTE_SEA, 0);
    Route(b, a, ROUTE_SEA, 0, -2);
    Route(a, c, ROUTE_SEA, 0);
    view->ShowKuniView(0);
    const POINT centre{40, 40};   // double resolution
    // Crossing: straight to the right.
    EXPECT_NEAR(view->ExitAngle(a, 0, centre, 10), 0.0, 1e-12);
    // Seen from B (drawn from A's entry): to the left.
    EXPECT_NEAR(view->ExitAngle(b, 0, POINT{80, 40}, 10), std::acos(-1.0), 1e-12);
    // An end exactly on the circle.
    EXPECT_NEAR(view->ExitAngle(a, 1, centre, 50), std::acos(0.0), 1e-12);
    // No crossing (both ends inside): the far end's angle.
    EXPECT_NEAR(view->ExitAngle(a, 0, centre, 100), 0.0, 1e-12);
}

TEST_F(OverlayTest, ExitAngleOfAnArc)
{
    // An arc from A (20, 20) over (30, 10) to B (40, 20): at double
    // resolution the circle round (60, 40) of radius 20, which leaves the
    // blockade circle round A (radius 20) at (50, 40 - 17.3): -60 degrees.
    const int a = Castle(20, 20), b = Castle(40, 20);
    Route(a, b, ROUTE_SEA, 0x01, Waypoints({{30, 10}}));
    Route(b, a, ROUTE_SEA, 0x01, -2);
    view->ShowKuniView(0);
    const double third = std::acos(-1.0) / 3;
    EXPECT_NEAR(view->ExitAngle(a, 0, POINT{40, 40}, 20), -third, 1e-9);
    // Seen from B along the same arc walked backwards: -120 degrees.
    EXPECT_NEAR(view->ExitAngle(b, 0, POINT{80, 40}, 20), -2 * third, 1e-9);
}

TEST_F(OverlayTest, TextsInOrderWithTheirColours)
{
    AddMapClans(2);
    g_viewDaimyou = 0;
    const int in = Castle(20, 20, 0, 0);
    const int out = Castle(40, 30, 1, 1);
    g_shiro[in].bushouCount = 3;
    g_labels[0] = LABEL_INFO{};
    std::strcpy(g_labels[0].text, "L");
    g_labels[0].size = 10;
    g_labels[0].color = 2;
    g_labels[0].kuni = 1;
    g_labels[0].x = 10 * 64;
    g_labels[0].y = 10 * 64;
    g_colorPallet[2] = RGB(200, 100, 50);
    g_labelCount = 1;
    view->ShowKuniView(0);
    std::vector<std::string> texts;
    for (const auto& e : text.entries)
        texts.push_back(e.text);
    const std::vector<std::string> want = {"3", "3", "0", "0", "C0", "C0", "C1", "C1",
                                           "S0", "S0", "S1", "S1", "L", "L"};
    EXPECT_EQ(texts, want);
    ASSERT_EQ(text.entries.size(), want.size());
    EXPECT_EQ(text.entries[1].color, RGB(255, 255, 255));
    EXPECT_EQ(text.entries[3].color, RGB(192, 192, 192));
    EXPECT_EQ(text.entries[5].color, RGB(180, 220, 200));
    EXPECT_EQ(text.entries[7].color, RGB(135, 165, 150));
    EXPECT_EQ(text.entries[7].font.height, 12);
    EXPECT_EQ(text.entries[8].font.height, 16);
    EXPECT_EQ(text.entries[10].font.height, 14);
    EXPECT_EQ(text.entries[13].color, RGB(100, 50, 25));   // label of another province
    // Figure box: hit rectangle moved by (2, 4) then (1, 3).
    EXPECT_EQ(text.entries[0].rect.left, 12);
    EXPECT_EQ(text.entries[0].rect.top, 14);
    EXPECT_EQ(text.entries[1].rect.left, 11);
    // Owner label: box moved by (1, 0), bottom-aligned.
    EXPECT_EQ(text.entries[4].rect.left, 20 - 70 + 1);
    EXPECT_TRUE(text.entries[4].format & DT_BOTTOM);
    // Name: (cx - 80, cy - 24) then (-1, -1).
    EXPECT_EQ(text.entries[8].rect.top, -4);
    EXPECT_EQ(text.entries[9].rect.top, -5);
    // Label box from the measured extent (1 character of height 10: 5 x 10).
    EXPECT_EQ(text.entries[13].rect.left, 10 - 2 - 1);
    EXPECT_EQ(text.entries[13].rect.top, 10 - 5 - 1);
    EXPECT_EQ(text.entries[12].rect.left, 10 - 2);

    // Selected only: the castle's texts and the labels.
    text.entries.clear();
    view->m_SelectedShiro = out;
    view->DrawObjects(true);
    texts.clear();
    for (const auto& e : text.entries)
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "0", "C1", "C1", "S1", "S1", "L", "L"}));
}

TEST_F(OverlayTest, CorpsLabels)
{
    AddMapClans(2);
    g_viewDaimyou = 0;
    const int a = Castle(10, 10, 0, 0), b = Castle(20, 20, 0, 0), c = Castle(30, 30, 0, 0);
    Castle(40, 40, 0, 1);
    g_shiro[a].gundan = 2;
    g_shiro[b].gundan = 5;
    g_shiro[c].gundan = -1;
    view->m_ShowOwnerNames = false;
    view->m_SelectedGundan = 2;
    view->ShowKuniView(0);
    std::vector<std::string> labels;
    for (const auto& e : text.entries)
        if (e.format & DT_BOTTOM)
            labels.push_back(e.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"軍団所領", "軍団所領", "(他軍団領)", "(他軍団領)", "", ""}));
}

void ThrowingImpose(CControlBmp*, CControlBmp*, int, int, int* step)
{
    *step = 3;
    throw std::runtime_error("impose");
}

TEST_F(OverlayTest, FailingImposeIsReportedAndDrawingGoesOn)
{
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    const int a = Castle(10, 10), b = Castle(40, 10);
    Route(a, b, ROUTE_BROAD, 0);
    CProvinceMapView::s_imposeHook = ThrowingImpose;
    view->ShowKuniView(0);
    const auto faults = ui.Texts(CGameUiRecorder::kFault);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "山城 DrawRoad() の ZoBmp::Impose8BitBmpWithCompress()でエラー発生");
    const std::string& d = ui.Entries()[0].details;
    EXPECT_EQ(d.find(faults[0] + "\r\nOffset X=0, Y=0\r\nStep = 3\r\nDST Width = 56, Height = 50\r\n"), 0u) << d;
    EXPECT_NE(d.find("DST BufferAddress = "), std::string::npos);
    EXPECT_NE(d.find("SRC Width = 112, Height = 100\r\n"), std::string::npos);
    EXPECT_NE(d.find("SRC BmpWidth = 112, BmpHeight = 100\r\n"), std::string::npos);
    // The castles were drawn after it.
    EXPECT_EQ(GetPixel(view->m_Bmp, 10, 10), RGB(255, 50, 50));
    // A null source is described as such.
    ui.Reset();
    CControlBmp empty;
    CProvinceMapView::ImposeGuarded(&view->m_Bmp, &empty, 1, 2, "X");
    ASSERT_EQ(ui.Entries().size(), 1u);
    EXPECT_NE(ui.Entries()[0].details.find("SRC hbmp = NULL\r\n"), std::string::npos);
}

TEST_F(OverlayTest, BadInputIsBounded)
{
    AddMapClans(1);
    // Siege radius too large for a work bitmap: the mark is skipped.
    g_shiroTypes[0].offset[SHIRO_TYPE::SIEGE_RADIUS] = 30000;
    const int a = Castle(20, 20, 0, 0);
    g_shiro[a].houiBushouCount = 2;
    g_shiro[a].houiDaimyou = 0;
    g_shiro[a].fuusaDaimyou = 0;
    // A waypoint walk that runs to the end of the pool (no end entry).
    const int b = Castle(50, 45);
    Route(a, b, ROUTE_SEA, 0, 1000);
    g_routePointCount = 1002;
    g_routePoints[999].y = 12345;   // a rectangle index outside the table
    g_routePoints[1000] = ROUTE_POINT{30 * 64, 20 * 64};
    g_routePoints[1001] = ROUTE_POINT{35 * 64, 20 * 64};
    g_routePoints[1002] = ROUTE_POINT{0, 0};   // beyond the count: not a waypoint
    // A castle type outside the table, a label colour outside the palette.
    g_shiroInit[b].shiroType = 5000;
    g_labels[0] = LABEL_INFO{};
    g_labels[0].color = 200;
    g_labelCount = 1;
    view->ShowKuniView(0);
    int sea = 0;
    for (int x = 30; x < 56; ++x)
        for (int y = 18; y < 50; ++y)
            sea += GetPixel(view->m_Bmp, x, y) == RGB(0, 255, 255);
    EXPECT_GT(sea, 0);
}

TEST_F(OverlayTest, CloudsFollowTheirSwitches)
{
    CControlBmp picture;
    ASSERT_TRUE(picture.CreateBitmap(8, 8, 24, 0, nullptr));
    MapPixels::FillRect(picture, 0, 0, 8, 8, RGB(128, 128, 128));
    g_pictureStore.BuildCloudLayer(picture);
    view->ShowKuniView(0);
    CControlBmp before;
    before.Duplicate(&view->m_Bmp);
    const size_t bytes = static_cast<size_t>(before.GetWidthBytes()) * before.GetHeight();
    g_cloudKuni = false;
    view->DrawCloud();
    EXPECT_EQ(0, std::memcmp(before.GetBufferPtr(), view->m_Bmp.GetBufferPtr(), bytes));
    g_cloudKuni = true;
    view->DrawCloud();
    EXPECT_NE(0, std::memcmp(before.GetBufferPtr(), view->m_Bmp.GetBufferPtr(), bytes));
    // The national switch is its own.
    CNationalMapView nat;
    nat.m_FakeClient = SIZE{100, 80};
    nat.FitMap(-1);
    before.Duplicate(&nat.m_Bmp);
    g_cloudZenkoku = false;
    nat.DrawCloud();
    EXPECT_EQ(0, std::memcmp(before.GetBufferPtr(), nat.m_Bmp.GetBufferPtr(),
                             static_cast<size_t>(before.GetWidthBytes()) * before.GetHeight()));
    g_pictureStore.BuildCloudLayer(CControlBmp());
}

// --- National castle squares. -------------------------------------------------

TEST_F(OverlayTest, NationalSquares)
{
    CControlBmp bmp;
    ASSERT_TRUE(bmp.CreateBitmap(12, 12, 24, 0, nullptr));
    CNationalMapView::PaintShiroSquare(bmp, 5, 5, 4, RGB(200, 100, 40));
    // Square (3, 3) - (7, 7); light (255, 150, 60) left and above, dark (50, 25, 10) right and below.
    const char* want[9] = {"LLLLL....", "LSSSSD...", "LSSSSD...", "LSSSSD...", "LSSSSD...",
                           ".DDDDD...", ".........", ".........", "........."};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const char c = want[y][x];
            const COLORREF col = c == 'L' ? RGB(255, 150, 60) : c == 'D' ? RGB(50, 25, 10)
                                 : c == 'S' ? RGB(200, 100, 40) : RGB(0, 0, 0);
            EXPECT_EQ(GetPixel(bmp, 2 + x, 2 + y), col) << x << "," << y;
        }
    // Size below 1: nothing.
    CControlBmp none;
    none.CreateBitmap(4, 4, 24, 0, nullptr);
    CNationalMapView::PaintShiroSquare(none, 2, 2, 0, RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(none, 2, 2), RGB(0, 0, 0));
}

TEST_F(OverlayTest, NationalPaintingOperations)
{
    AddMapClans(4);
    g_shiroDotSize = 2;
    auto nat = std::make_unique<CNationalMapView>();
    nat->m_FakeClient = SIZE{420, 320};   // scale 10: a scenario unit is 10 pixels
    nat->FitMap(-1);
    // Clan 2 is a vassal of clan 1.
    g_daimyou[2].type = DAIMYOU_SHINJUU;
    g_daimyou[2].shuka = 1;
    const int s0 = AddMapShiro(5 * 128, 5 * 128, 0, 0);
    const int s1 = AddMapShiro(10 * 128, 5 * 128, 0, 1);
    const int s2 = AddMapShiro(15 * 128, 5 * 128, 0, 2);
    const int s3 = AddMapShiro(20 * 128, 5 * 128, 0, 3);
    const int s4 = AddMapShiro(25 * 128, 5 * 128, 0, -1);
    (void)s0;
    SetCode(0, 1, REL_FUSEN);
    auto at = [&](int s) { return GetPixel(nat->m_Bmp, nat->ShiroCenter(s).x, nat->ShiroCenter(s).y); };
    nat->PaintShiroByDaimyou(0, RGB(1, 2, 3));
    EXPECT_EQ(at(s0), RGB(1, 2, 3));
    EXPECT_EQ(at(s1), RGB(50, 255, 50));
    EXPECT_EQ(at(s4), RGB(255, 50, 50));
    g_shiro[s0].gundan = 4;
    nat->PaintShiroByRelation(0, 4, RGB(9, 9, 9));
    EXPECT_EQ(at(s0), RGB(9, 9, 9));
    nat->PaintShiroByRelation(0, -1, RGB(9, 9, 9));
    EXPECT_EQ(at(s0), RGB(50, 80, 255));
    const int list[2] = {1, 3};
    const COLORREF colors[2] = {RGB(10, 20, 30), RGB(40, 50, 60)};
    nat->PaintShiroByList(list, colors, 2);
    EXPECT_EQ(at(s0), RGB(255, 0, 0));
    EXPECT_EQ(at(s1), RGB(10, 20, 30));
    EXPECT_EQ(at(s2), RGB(10, 20, 30));   // the vassal takes its master's colour
    EXPECT_EQ(at(s3), RGB(40, 50, 60));
    EXPECT_EQ(at(s4), RGB(255, 0, 0));
    g_shiro[s2].houiBushouCount = 1;
    nat->FrameBesiegedShiro(1, 1, RGB(7, 7, 7));
    const POINT c = nat->ShiroCenter(s2);
    EXPECT_EQ(GetPixel(nat->m_Bmp, c.x - 1 - 3, c.y), RGB(7, 7, 7));   // grown by 1 + 2
    EXPECT_NE(GetPixel(nat->m_Bmp, c.x - 1 - 3, c.y - 20), RGB(7, 7, 7));
}

}  // namespace
