// The province view model, the national fit, colour classes and clicks.
#include "map_fixture.h"

#include "CtrlDulMap.h"
#include "MapColors.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "NationalMapView.h"
#include "ProvinceMapView.h"

#include <cstring>
#include <memory>

namespace {

struct ViewCase {
    const char* name;
    KUNI_AREA area;
    bool oldForm;
    SIZE client;
    POINT remembered;      // (-1, -1) none
    int last[6];           // x, y, w, h, dw, dh
    SIZE frame;
    POINT offset;
    RECT source;
    POINT centre;
    POINT scroll;          // (-1) not set
};

class ProvinceViewTest : public MapWorldTest {};

TEST_F(ProvinceViewTest, ShowKuniTable)
{
    const ViewCase cases[] = {
        // Narrow province widened symmetrically, past the left and top edges.
        {"left edge", {2, 4, 4, 16, 20}, false, {100, 80}, {-1, -1},
         {0, 0, 28, 25, 56, 50}, {72, 52}, {16, 2}, {0, 0, 28, 25}, {14, 12}, {-1, -1}},
        // Widened window cut at the right edge of the map.
        {"right edge", {2, 30, 10, 38, 20}, false, {100, 80}, {-1, -1},
         {16, 2, 24, 26, 48, 52}, {72, 52}, {0, 0}, {16, 2, 40, 28}, {28, 15}, {-1, -1}},
        // Larger than the client: scrolled to the default centre.
        {"scrolled", {6, 4, 4, 16, 20}, false, {100, 80}, {-1, -1},
         {4, 4, 12, 16, 72, 96}, {72, 96}, {0, 0}, {4, 4, 16, 20}, {10, 12}, {-1, 22}},
        // The same with a remembered centre (clamped to the range).
        {"remembered", {6, 4, 4, 16, 20}, false, {100, 80}, {10, 16},
         {4, 4, 12, 16, 72, 96}, {72, 96}, {0, 0}, {4, 4, 16, 20}, {10, 16}, {-1, 44}},
        // Old form: rectangle doubled, magnification halved, source halved.
        {"old form", {2, 2, 2, 8, 10}, true, {100, 80}, {-1, -1},
         {0, 0, 40, 30, 40, 30}, {72, 52}, {26, 14}, {0, 0, 20, 15}, {20, 15}, {-1, -1}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMapWorld();
        GetMapCtrl().m_OldForm = c.oldForm;
        g_kuniArea[0] = c.area;
        g_kuniViewCenter[0] = c.remembered;
        auto view = std::make_unique<CProvinceMapView>();
        view->m_FakeClient = c.client;
        view->m_FakeScroll = POINT{-1, -1};
        view->ShowKuniView(0);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(view->m_LastSource[i], c.last[i]) << i;
        EXPECT_EQ(view->m_FrameSize.cx, c.frame.cx);
        EXPECT_EQ(view->m_FrameSize.cy, c.frame.cy);
        EXPECT_EQ(view->m_MapOffset.x, c.offset.x);
        EXPECT_EQ(view->m_MapOffset.y, c.offset.y);
        EXPECT_EQ(view->m_SourceRect.left, c.source.left);
        EXPECT_EQ(view->m_SourceRect.top, c.source.top);
        EXPECT_EQ(view->m_SourceRect.right, c.source.right);
        EXPECT_EQ(view->m_SourceRect.bottom, c.source.bottom);
        EXPECT_EQ(view->m_RouteOrigin.x, c.source.left * 128);
        EXPECT_EQ(view->m_ViewCenter.x, c.centre.x);
        EXPECT_EQ(view->m_ViewCenter.y, c.centre.y);
        EXPECT_EQ(view->m_FakeScroll.x, c.scroll.x);
        EXPECT_EQ(view->m_FakeScroll.y, c.scroll.y);
        EXPECT_EQ(view->m_TotalArea.cx, c.frame.cx + 28);
        EXPECT_EQ(view->m_Bmp.GetWidth(), c.last[4]);
        EXPECT_EQ(view->m_Bmp.GetHeight(), c.last[5]);
        EXPECT_DOUBLE_EQ(view->m_RouteFactor, view->m_Magnify / 128);
    }
}

TEST_F(ProvinceViewTest, BadAreasShowAnEmptyOrBoundedMap)
{
    auto view = std::make_unique<CProvinceMapView>();
    view->m_FakeClient = SIZE{100, 80};
    // Scale 0 counts as 1.
    g_kuniArea[0] = KUNI_AREA{0, 4, 4, 16, 20};
    view->ShowKuniView(0);
    EXPECT_EQ(view->m_Magnify, 1.0);
    // A scale too large for a bitmap is lowered.
    g_kuniArea[0] = KUNI_AREA{1000, 4, 4, 16, 20};
    view->ShowKuniView(0);
    EXPECT_LE(view->m_Bmp.GetHeight(), 8192);
    EXPECT_GT(view->m_Bmp.GetHeight(), 0);
    // A rectangle wholly off the map: the frame alone.
    g_kuniArea[0] = KUNI_AREA{2, 500, 500, 400, 400};
    view->ShowKuniView(0);
    EXPECT_EQ(view->m_Bmp.GetBufferPtr(), nullptr);
    EXPECT_GT(view->m_FrameSize.cx, 0);
    // A province outside the table.
    view->ShowKuniView(-1);
    view->ShowKuniView(KUNI_MAX + 5);
}

TEST_F(ProvinceViewTest, ScrollCentreAndClicks)
{
    AddMapClans(2);
    auto view = std::make_unique<CProvinceMapView>();
    view->m_FakeClient = SIZE{100, 80};
    g_kuniArea[0] = KUNI_AREA{2, 4, 4, 16, 20};
    // Two castles 4 pixels apart (overlapping hit rectangles) and one far off.
    const int a = AddMapShiro(10 * 128, 10 * 128, 0, 0);
    const int b = AddMapShiro(10 * 128 + 256, 10 * 128, 0, 1);
    view->ShowKuniView(0);
    EXPECT_EQ(view->m_ShiroRect[a].left, 10);   // (10 * 128 - 0) / 64 - 10
    EXPECT_EQ(view->m_ShiroRect[b].left, 14);
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_LEFT] = -8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_TOP] = -8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_RIGHT] = 8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_BOTTOM] = 8;
    view->m_FrameRect = RECT{14, 14, 14 + 72, 14 + 52};
    const int ox = 14 + view->m_MapOffset.x, oy = 14 + view->m_MapOffset.y;
    // Both rectangles hold (22, 20): the lower index wins.
    EXPECT_EQ(view->HitTest(ox + 22, oy + 20), 1);
    EXPECT_EQ(view->m_ClickedShiro, a);
    EXPECT_EQ(view->m_ClickedKuni, -1);
    EXPECT_EQ(view->HitTest(ox + 29, oy + 20), 1);
    EXPECT_EQ(view->m_ClickedShiro, b);
    // A province point: bitmap (40, 30) is grid (20, 15), province 1.
    EXPECT_EQ(view->HitTest(ox + 40, oy + 30), 2);
    EXPECT_EQ(view->m_ClickedKuni, 1);
    EXPECT_EQ(view->m_ClickedShiro, -1);
    // Outside every province (grid (1, 1)).
    EXPECT_EQ(view->HitTest(ox + 2, oy + 2), 0);
    EXPECT_EQ(view->m_ClickedKuni, -1);
    // View centre from scroll positions.
    const POINT c = view->CenterFromScroll(10, 6, 100, 80);
    EXPECT_EQ(c.x, static_cast<int>((10 + 50 - 14) / 2.0));
    EXPECT_EQ(c.y, static_cast<int>((6 + 40 - 14) / 2.0));
    view->StoreViewCenter(10, 6, 100, 80);
    EXPECT_EQ(g_kuniViewCenter[0].x, c.x);
}

TEST_F(ProvinceViewTest, OldFormClickDoublesTheMapPoint)
{
    GetMapCtrl().m_OldForm = true;
    auto view = std::make_unique<CProvinceMapView>();
    view->m_FakeClient = SIZE{100, 80};
    g_kuniArea[0] = KUNI_AREA{2, 2, 2, 8, 10};
    view->ShowKuniView(0);
    view->m_FrameRect = RECT{0, 0, 72, 52};
    // Bitmap (20, 12) / magnify 2 = (10, 6) scenario units, (20, 12) grid: province 1.
    EXPECT_EQ(view->HitTest(view->m_MapOffset.x + 20, view->m_MapOffset.y + 12), 2);
    EXPECT_EQ(view->m_ClickedKuni, 1);
}

// --- National fit. ---------------------------------------------------------

SIZE ScrollBarsAppear(SIZE total, SIZE client)
{
    // Bars of 16 pixels appear in a direction whose total exceeds the client.
    SIZE c = client;
    if (total.cx > client.cx)
        c.cy -= 16;
    if (total.cy > client.cy)
        c.cx -= 16;
    return c;
}

class NationalFitTest : public MapWorldTest {};

TEST_F(NationalFitTest, Bindings)
{
    auto view = std::make_unique<CNationalMapView>();
    g_mainMapMinimumWidth = 0;
    // Map 40 x 30. Client 420 x 320: aw 400, ah 300; 300/30 <= 400/40 -> height bound.
    view->m_FakeClient = SIZE{420, 320};
    view->FitMap(-1);
    EXPECT_DOUBLE_EQ(view->m_Scale, 10.0);
    EXPECT_EQ(view->m_DispSize.cx, 400);
    EXPECT_EQ(view->m_DispSize.cy, 300);
    EXPECT_EQ(view->m_TotalArea.cx, 420);
    EXPECT_EQ(view->m_FitPasses, 1);
    // Width bound.
    view->m_FakeClient = SIZE{220, 320};
    view->FitMap(1);
    EXPECT_DOUBLE_EQ(view->m_Scale, 5.0);
    EXPECT_EQ(view->m_DispSize.cx, 200);
    EXPECT_EQ(view->m_DispSize.cy, 150);
    EXPECT_EQ(view->m_HighlightKuni, 1);
    EXPECT_EQ(view->m_Bmp.GetWidth(), 200);
    // Old form: scale doubled after the fit.
    GetMapCtrl().m_OldForm = true;
    view->FitMap(-1);
    EXPECT_DOUBLE_EQ(view->m_Scale, 10.0);
}

TEST_F(NationalFitTest, MinimumWidthAndSecondPass)
{
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{220, 320};
    view->m_FakeClientAfter = ScrollBarsAppear;
    g_mainMapMinimumWidth = 400;
    view->FitMap(-1);
    EXPECT_EQ(view->m_DispSize.cx, 400);
    EXPECT_DOUBLE_EQ(view->m_Scale, 10.0);
    EXPECT_EQ(view->m_DispSize.cy, 300);
    // The bars appeared after the first pass: fitted twice, never more.
    EXPECT_EQ(view->m_FitPasses, 2);
    // No minimum below 1.
    g_mainMapMinimumWidth = 0;
    view->m_FakeClientAfter = nullptr;
    view->FitMap(-1);
    EXPECT_EQ(view->m_DispSize.cx, 200);
    EXPECT_EQ(view->m_FitPasses, 1);
}

TEST_F(NationalFitTest, MainMapRectAndEmptyMap)
{
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{220, 170};
    g_mainMapMinimumWidth = 0;
    g_mainMapRect = MAIN_MAP_RECT{1, 10, 5, 30, 20};   // 20 x 15
    view->FitMap(-1);
    EXPECT_DOUBLE_EQ(view->m_Scale, 10.0);
    // A castle at (12, 7) scenario units sits at (20, 20).
    AddMapClans(1);
    const int s = AddMapShiro(12 * 128, 7 * 128, 0, 0);
    EXPECT_EQ(view->ShiroCenter(s).x, 20);
    EXPECT_EQ(view->ShiroCenter(s).y, 20);
    // Click at frame (105, 55): (10, 5) + (10, 5) = grid (20, 10): province 1.
    view->m_FrameRect = RECT{10, 10, 210, 160};
    EXPECT_EQ(view->KuniAt(115, 65), 1);
    EXPECT_EQ(view->KuniAt(200, 150), -1);   // grid (29, 19): outside every province
    // An empty main-map rectangle shows no map.
    g_mainMapRect = MAIN_MAP_RECT{1, 10, 5, 10, 20};
    view->FitMap(-1);
    EXPECT_EQ(view->m_Bmp.GetBufferPtr(), nullptr);
    EXPECT_EQ(view->m_TotalArea.cx, 20);
}

TEST_F(NationalFitTest, RefitFromTheKeptPictureIsTheRenderedOne)
{
    g_mainMapMinimumWidth = 0;
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{220, 170};
    view->FitMap(-1);
    // The province view renders with the same map object in between.
    auto province = std::make_unique<CProvinceMapView>();
    province->m_FakeClient = SIZE{100, 80};
    province->ShowKuniView(1);
    view->FitMap(-1);   // from the kept picture
    view->PaintKuni(1, RGB(200, 10, 10), true, 1, true);
    // A view that renders afresh gives the same pixels.
    auto fresh = std::make_unique<CNationalMapView>();
    fresh->m_FakeClient = SIZE{220, 170};
    fresh->FitMap(-1);
    fresh->PaintKuni(1, RGB(200, 10, 10), true, 1, true);
    ASSERT_EQ(view->m_Bmp.GetWidth(), fresh->m_Bmp.GetWidth());
    ASSERT_EQ(view->m_Bmp.GetHeight(), fresh->m_Bmp.GetHeight());
    EXPECT_EQ(0, std::memcmp(view->m_Bmp.GetBufferPtr(), fresh->m_Bmp.GetBufferPtr(),
                             static_cast<size_t>(view->m_Bmp.GetWidthBytes()) * view->m_Bmp.GetHeight()));
    // A changed map (another palette colour of province 0's polygon) renders again.
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.m_Palette[1] = RGB(1, 250, 1);
    view->FitMap(-1);
    fresh->FitMap(-1);
    EXPECT_EQ(0, std::memcmp(view->m_Bmp.GetBufferPtr(), fresh->m_Bmp.GetBufferPtr(),
                             static_cast<size_t>(view->m_Bmp.GetWidthBytes()) * view->m_Bmp.GetHeight()));
    const POINT inside{static_cast<LONG>(8 * view->m_Scale), static_cast<LONG>(10 * view->m_Scale)};
    EXPECT_EQ(MapPixels::GetPixel(view->m_Bmp, inside.x, inside.y), RGB(1, 250, 1));
}

// --- Colour classes. -----------------------------------------------------------

class MapClassTest : public MapWorldTest {};

TEST_F(MapClassTest, RelationAndShiroClasses)
{
    AddMapClans(6);
    const int V = 0;
    // code toward clan k, code toward its top clan (for code 1), class, castle class
    struct Row { int code; int topCode; int relClass; int shiroClass; COLORREF national; };
    const Row rows[] = {
        {REL_SHUKUTEKI, 1, 11, 2, RGB(150, 0, 0)},
        {REL_NOTHING, REL_SHUKUTEKI, 11, 2, RGB(150, 0, 0)},
        {REL_NOTHING, REL_NOTHING, 7, 1, RGB(255, 50, 50)},
        {REL_FUSEN, 1, 8, 3, RGB(50, 255, 50)},
        {REL_JUUZOKU, 1, 9, 4, RGB(255, 255, 30)},
        {REL_JUUZOKU_DOUSHUKA, 1, 9, 4, RGB(255, 255, 30)},
        {REL_SHINJUU, 1, 6, 5, RGB(20, 20, 160)},
        {REL_SHINJUU_DOUSHUKA, 1, 6, 5, RGB(20, 20, 160)},
        {REL_RENGOU, 1, 10, 3, RGB(255, 160, 30)},
        {REL_RENGOU_MEISHU, 1, 10, 3, RGB(255, 160, 30)},
        {14, 1, 7, 1, RGB(255, 50, 50)},
    };
    // Clan 2 is a vassal of clan 3.
    g_daimyou[2].type = DAIMYOU_SHINJUU;
    g_daimyou[2].shuka = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        SetCode(V, 2, r.code);
        SetCode(V, 3, r.topCode);
        EXPECT_EQ(GetRelationClass(V, 2), r.relClass);
        EXPECT_EQ(GetShiroClass(V, 2, false), r.shiroClass);
        EXPECT_EQ(NationalRelationColor(V, 2, RGB(1, 2, 3)), r.national);
    }
    EXPECT_EQ(GetRelationClass(V, V), 5);
    EXPECT_EQ(GetShiroClass(V, V, false), 0);
    EXPECT_EQ(NationalRelationColor(V, V, RGB(1, 2, 3)), RGB(1, 2, 3));
    // Distance display: own and vassal-type castles grey, allies not.
    EXPECT_EQ(GetShiroClass(V, V, true), 6);
    SetCode(V, 2, REL_SHINJUU_SHUKA);
    EXPECT_EQ(GetShiroClass(V, 2, true), 6);
    SetCode(V, 2, REL_FUSEN);
    EXPECT_EQ(GetShiroClass(V, 2, true), 3);
    // No viewpoint, no owner.
    EXPECT_EQ(GetShiroClass(-1, 2, false), 1);
    EXPECT_EQ(GetRelationClass(-1, 2), 7);
    EXPECT_EQ(GetShiroClass(V, -1, false), 1);
    EXPECT_EQ(GetRelationClass(V, -1), 7);
    EXPECT_EQ(NationalRelationColor(-1, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(NationalRelationColor(V, -1, RGB(1, 2, 3)), RGB(255, 50, 50));
}

TEST_F(MapClassTest, ViewClassesUseTheViewpointAndDistance)
{
    AddMapClans(2);
    const int own = AddMapShiro(0, 0, 0, 0);
    auto view = std::make_unique<CProvinceMapView>();
    EXPECT_EQ(view->GetShiroClass(own), 1);   // no viewpoint
    g_viewDaimyou = 0;
    EXPECT_EQ(view->GetShiroClass(own), 0);
    view->m_DistanceMode = true;
    g_distanceLimit = 10;
    view->m_RouteCost[own] = 11;
    EXPECT_EQ(view->GetShiroClass(own), 6);
    view->m_RouteCost[own] = 10;
    EXPECT_EQ(view->GetShiroClass(own), 0);
}

}  // namespace
