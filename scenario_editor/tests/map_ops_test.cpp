// The scenario map's arithmetic and the document's on-map edits: zoom
// ladder, castle marks, wrap shifts, arcs, label heights, hit tests and
// distances, castle placement, route building, waypoints and labels.
#include "ScenwrightEditFixture.h"

#include "CtrlDulMap.h"
#include "ScenwrightMapGeometry.h"
#include "ScenwrightFunctions.h"
#include "ScenwrightMessageText.h"
#include "ScenwrightTradeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace Scenwright;

namespace {

TEST(ScenwrightMapGeometry, ZoomLadderStepsAndEnds)
{
    const Zoom ladder[] = {{1, 10}, {1, 5}, {1, 2}, {1, 1}, {2, 1}, {5, 1}, {10, 1}, {20, 1}};
    for (int i = 0; i < 8; ++i) {
        const Zoom in = StepZoom(ladder[i], 1), out = StepZoom(ladder[i], -1);
        const Zoom wantIn = ladder[i < 7 ? i + 1 : 7], wantOut = ladder[i > 0 ? i - 1 : 0];
        EXPECT_EQ(in.factor, wantIn.factor) << i;
        EXPECT_EQ(in.divisor, wantIn.divisor) << i;
        EXPECT_EQ(out.factor, wantOut.factor) << i;
        EXPECT_EQ(out.divisor, wantOut.divisor) << i;
    }
    // Any other factor steps out to 1/2.
    const Zoom odd = StepZoom(Zoom{3, 1}, -1);
    EXPECT_EQ(odd.factor, 1);
    EXPECT_EQ(odd.divisor, 2);
}

TEST(ScenwrightMapGeometry, MarkSizesAndShades)
{
    EXPECT_EQ(ShiroMarkSize(Zoom{1, 10}), 4);
    EXPECT_EQ(ShiroMarkSize(Zoom{1, 2}), 4);
    EXPECT_EQ(ShiroMarkSize(Zoom{2, 1}), 10);
    EXPECT_EQ(ShiroMarkSize(Zoom{5, 1}), 14);
    EXPECT_EQ(ShiroMarkSize(Zoom{20, 1}), 14);
    const MarkShades s = ShiroMarkShades(RGB(255, 50, 50), 10);
    EXPECT_EQ(s.edgeLight, RGB(242, 140, 140));
    EXPECT_EQ(s.innerLight, RGB(238, 170, 170));
    EXPECT_EQ(s.innerShadow, RGB(127, 25, 25));
    EXPECT_EQ(s.outerShadow, RGB(63, 12, 12));
    // A 4-pixel mark has a flat inner ring.
    const MarkShades flat = ShiroMarkShades(RGB(255, 50, 50), 4);
    EXPECT_EQ(flat.innerLight, RGB(255, 50, 50));
    EXPECT_EQ(flat.innerShadow, RGB(255, 50, 50));
    EXPECT_EQ(flat.edgeLight, s.edgeLight);
}

TEST(ScenwrightMapGeometry, WrapShiftAcrossEdges)
{
    // 100 wide: points 60 apart cross the edge, 40 apart do not.
    EXPECT_EQ(WrapShift(POINT{90, 5}, POINT{30, 5}, true, false, 100, 80).x, 100);
    EXPECT_EQ(WrapShift(POINT{10, 5}, POINT{70, 5}, true, false, 100, 80).x, -100);
    EXPECT_EQ(WrapShift(POINT{10, 5}, POINT{50, 5}, true, false, 100, 80).x, 0);
    EXPECT_EQ(WrapShift(POINT{90, 5}, POINT{30, 5}, false, false, 100, 80).x, 0);
    const POINT d = WrapShift(POINT{5, 75}, POINT{5, 10}, true, true, 100, 80);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 80);
}

TEST(ScenwrightMapGeometry, ArcCentreDirectionAndDistances)
{
    double cx, cy, r;
    ASSERT_TRUE(CircleThrough(POINT{0, 10}, POINT{10, 0}, POINT{20, 10}, cx, cy, r));
    EXPECT_DOUBLE_EQ(cx, 10);
    EXPECT_DOUBLE_EQ(cy, 10);
    EXPECT_DOUBLE_EQ(r, 10);
    EXPECT_FALSE(CircleThrough(POINT{0, 0}, POINT{5, 5}, POINT{10, 10}, cx, cy, r));
    // The same three points in the other order need the other direction.
    EXPECT_NE(ArcRunsFromEnd(POINT{0, 10}, POINT{10, 0}, POINT{20, 10}, 10, 10),
              ArcRunsFromEnd(POINT{20, 10}, POINT{10, 0}, POINT{0, 10}, 10, 10));

    // Segment distances: horizontal and vertical, the smaller one, none.
    EXPECT_DOUBLE_EQ(DistanceToSegment(POINT{5, 3}, POINT{0, 0}, POINT{10, 0}), 3);
    EXPECT_DOUBLE_EQ(DistanceToSegment(POINT{4, 5}, POINT{0, 0}, POINT{0, 10}), 4);
    EXPECT_DOUBLE_EQ(DistanceToSegment(POINT{6, 4}, POINT{0, 0}, POINT{10, 10}), 2);
    EXPECT_EQ(DistanceToSegment(POINT{20, 3}, POINT{0, 0}, POINT{10, 0}), NO_DISTANCE);

    int half = -1;
    // On the circle near the start (left side), then near the end.
    EXPECT_NEAR(DistanceToArc(POINT{2, 6}, POINT{0, 10}, POINT{10, 0}, POINT{20, 10}, half),
                std::fabs(10 - std::hypot(8.0, 4.0)), 1e-9);
    const int firstHalf = half;
    EXPECT_NEAR(DistanceToArc(POINT{18, 6}, POINT{0, 10}, POINT{10, 0}, POINT{20, 10}, half),
                std::fabs(10 - std::hypot(8.0, 4.0)), 1e-9);
    EXPECT_NE(firstHalf, half);
    // Beside the other arc (below the centre): no distance.
    EXPECT_EQ(DistanceToArc(POINT{10, 20}, POINT{0, 10}, POINT{10, 0}, POINT{20, 10}, half), NO_DISTANCE);
    // Collinear: a segment, half 0.
    EXPECT_DOUBLE_EQ(DistanceToArc(POINT{5, 2}, POINT{0, 0}, POINT{5, 0}, POINT{10, 0}, half), 2);
    EXPECT_EQ(half, 0);
}

TEST(ScenwrightMapGeometry, LabelHeightsAndTheirGuards)
{
    // Whole map: size x shown width / MapMinWidth.
    EXPECT_EQ(LabelFontHeight(14, true, Zoom{2, 1}, 600, 600, 5, false), 28);
    EXPECT_EQ(LabelFontHeight(14, true, Zoom{1, 1}, 600, 0, 5, false), 8400);   // MapMinWidth 0 counts as 1
    // Province map: zoom x size / magnification, doubled for an old-form map.
    EXPECT_EQ(LabelFontHeight(14, false, Zoom{5, 1}, 600, 600, 5, false), 14);
    EXPECT_EQ(LabelFontHeight(14, false, Zoom{5, 1}, 600, 600, 5, true), 28);
    EXPECT_EQ(LabelFontHeight(14, false, Zoom{1, 1}, 600, 600, 0, false), 14);   // magnification 0 counts as 1
    EXPECT_EQ(LabelFontHeight(14, false, Zoom{1, 10}, 600, 600, 5, false), 2);   // at least 2
}

// Dialog answers and a fixed text measure for the document's map edits.
class CMapDialogsRecorder : public IScenwrightMapDialogs {
public:
    CMapDialogsRecorder() { previous = SetScenwrightMapDialogs(this); }
    ~CMapDialogsRecorder() override { SetScenwrightMapDialogs(previous); }
    bool EditRouteType(CScenwrightDoc&, RouteTypeValues& v) override
    {
        ++routeDialogs;
        shownRoute = v;
        v = route;
        return answer;
    }
    bool EditLabel(CScenwrightDoc&, LabelValues& v) override
    {
        ++labelDialogs;
        shownLabel = v;
        v = label;
        return answer;
    }
    SIZE LabelTextExtent(const char* text, int height, bool, bool) override
    {
        return SIZE{static_cast<LONG>(std::strlen(text)) * 4, height};
    }
    IScenwrightMapDialogs* previous;
    bool answer = true;
    RouteTypeValues route, shownRoute;
    LabelValues label, shownLabel;
    int routeDialogs = 0, labelDialogs = 0;
};

// The fixture with every castle at (10 x i + 5, 40) map pixels and no routes.
struct MapEnv {
    MapEnv()
    {
        CScenwrightDoc& d = *e.doc;
        for (int i = 0; i < d.m_shiroCount; ++i) {
            d.m_shiro[i].x = (10 * i + 5) * 128;
            d.m_shiro[i].y = 40 * 128;
            for (SHIRO_CONNECT& c : d.m_shiro[i].connect)
                c.shiro = -1;
        }
        d.m_routePoint.clear();
        d.m_routePointCount = 0;
        for (int i = 0; i < d.m_labelCount; ++i) {   // out of the way in a corner
            d.m_label[i].x = 99 * 128;
            d.m_label[i].y = 79 * 128;
        }
    }
    void Route(int a, int b, BYTE drawing, std::vector<POINT> points, BYTE hloop = 0)
    {
        AddTestRoute(*e.doc, a, b, 0, drawing, 0, points, hloop);
    }
    CEditEnv e;
    CMapDialogsRecorder dialogs;
};

TEST(ScenwrightMapOps, ConversionsAndViewSize)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    const struct {
        int factor, divisor, width, height;
        POINT display;   // of map position (1280, 640)
    } cases[] = {{1, 1, 100, 80, {10, 5}}, {2, 1, 200, 160, {20, 10}}, {1, 2, 50, 40, {5, 2}},
                 {1, 10, 10, 8, {1, 0}}};
    for (const auto& c : cases) {
        d.m_zoomNumerator = c.factor;
        d.m_zoomDenominator = c.divisor;
        const SIZE s = d.GetViewSize();
        EXPECT_EQ(s.cx, c.width);
        EXPECT_EQ(s.cy, c.height);
        const POINT p = d.MapToDisplay(1280, 640);
        EXPECT_EQ(p.x, c.display.x) << c.factor << "/" << c.divisor;
        EXPECT_EQ(p.y, c.display.y);
    }
    d.m_zoomNumerator = 2;
    d.m_zoomDenominator = 1;
    EXPECT_EQ(d.DisplayToMap(3, 4).x, 192);
    d.m_zoomNumerator = 1;
    d.m_zoomDenominator = 2;
    EXPECT_EQ(d.DisplayToMap(3, 4).y, 1024);
    d.StepZoom(1);
    EXPECT_EQ(d.m_zoomDenominator, 1);
    CScenwrightDoc empty;
    EXPECT_EQ(empty.GetViewSize().cx, 0);
}

TEST(ScenwrightMapOps, HitTestsAtTheirThresholds)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    // Castle 1 at (15, 40); at x1 the half size is 4.
    EXPECT_EQ(d.HitTestShiro(POINT{19, 44}), 1);
    EXPECT_EQ(d.HitTestShiro(POINT{20, 40}), -1);
    d.m_zoomNumerator = 2;   // half size 5, castle at (30, 80)
    EXPECT_EQ(d.HitTestShiro(POINT{35, 75}), 1);
    d.m_zoomNumerator = 1;

    m.Route(0, 3, 0, {{10, 60}, {30, 60}});
    EXPECT_EQ(d.HitTestRoutePoint(POINT{13, 63}), 0);
    EXPECT_EQ(d.HitTestRoutePoint(POINT{33, 57}), 1);
    EXPECT_EQ(d.HitTestRoutePoint(POINT{14, 60}), -1);

    // Route 0 -> (10,60) -> (30,60) -> castle 3 (35, 40).
    int shiro, slot, w;
    d.HitTestRoute(POINT{20, 65}, shiro, slot, w);   // 5 below the middle segment
    EXPECT_EQ(shiro, 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(w, 1);                                 // the waypoint at its far end
    d.HitTestRoute(POINT{20, 66}, shiro, slot, w);
    EXPECT_EQ(shiro, -1);
    d.HitTestRoute(POINT{33, 50}, shiro, slot, w);   // last segment: the terminator
    EXPECT_EQ(shiro, 0);
    EXPECT_EQ(w, 2);
    // A straight route without waypoints reports 0xFFFF; mirrors are skipped.
    m.Route(5, 7, 0, {});
    d.HitTestRoute(POINT{65, 41}, shiro, slot, w);
    EXPECT_EQ(shiro, 5);
    EXPECT_EQ(w, 0xFFFF);

    // An arc 6 -> middle (75, 30) -> castle 8 (85, 40): the half flag.
    m.Route(6, 8, 1, {{75, 30}});
    d.HitTestRoute(POINT{68, 33}, shiro, slot, w);
    EXPECT_EQ(shiro, 6);
    const int firstHalf = w;
    d.HitTestRoute(POINT{82, 33}, shiro, slot, w);
    EXPECT_EQ(shiro, 6);
    EXPECT_EQ(w + firstHalf, 2 * 3 + 1);   // the middle waypoint (pool 3), once plus one

    // Labels: the recorder measures 4 pixels a byte.
    d.m_label[0].x = 50 * 128;
    d.m_label[0].y = 70 * 128;
    d.m_label[0].flags = 0;
    d.m_label[0].kuni = -1;
    d.m_label[0].size = 14;
    std::strcpy(d.m_label[0].text, "ABCD");   // 16 wide
    for (int k = 0; k < MAX_KUNI; ++k)
        d.m_kuniAreaZoom[k] = 1;
    EXPECT_EQ(d.HitTestLabel(POINT{58, 77}), 0);
    EXPECT_EQ(d.HitTestLabel(POINT{59, 70}), -1);
    EXPECT_EQ(d.HitTestLabel(POINT{50, 78}), -1);
}

TEST(ScenwrightMapOps, WrappedRouteIsMeasuredAtBothEdges)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    // Castle 0 (5, 40) to castle 9 (95, 40) across the left/right edge.
    m.Route(0, 9, 0, {}, 1);
    std::vector<CScenwrightDoc::RoutePiece> pieces;
    d.ForEachRoutePiece(0, 0, [&](const CScenwrightDoc::RoutePiece& p) { pieces.push_back(p); });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].b.x, -5);
    EXPECT_EQ(pieces[1].a.x, 105);
    int shiro, slot, w;
    d.HitTestRoute(POINT{2, 41}, shiro, slot, w);
    EXPECT_EQ(shiro, 0);
    d.HitTestRoute(POINT{50, 41}, shiro, slot, w);
    EXPECT_EQ(shiro, -1);
}

TEST(ScenwrightMapOps, MoveIsClampedToTheMap)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    d.m_editMode = 3;
    d.BeginMoveAt(15, 40);
    ASSERT_EQ(d.m_moveKind, 1);
    d.DragOnMap(25, 43);
    EXPECT_EQ(d.m_shiro[1].x, 25 * 128);
    EXPECT_EQ(d.m_shiro[1].y, 43 * 128);
    EXPECT_TRUE(d.IsModified());
    d.DragOnMap(500, -300);
    EXPECT_EQ(d.m_shiro[1].x, 100 * 128 - 1);
    EXPECT_EQ(d.m_shiro[1].y, 0);
    d.BeginMoveAt(50, 20);   // nothing there
    EXPECT_EQ(d.m_moveKind, 0);

    // A main-map-area drag from its start point to the mouse.
    d.m_editMode = 8;
    d.m_mainAreaEdit = 0;
    d.m_mainAreaDragStart = POINT{30, 20};
    d.DragOnMap(10, 50);
    EXPECT_EQ(d.m_mainMapArea.left, 10);
    EXPECT_EQ(d.m_mainMapArea.top, 20);
    EXPECT_EQ(d.m_mainMapArea.right, 30);
    EXPECT_EQ(d.m_mainMapArea.bottom, 50);
}

TEST(ScenwrightMapOps, PlacingACastleKeepsEveryReference)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    m.Route(2, 5, 0, {});
    CGridRecorder& grid = m.e.table().grids[GRID_SHIRO];
    grid.SetLines(d.m_shiroCount);
    // Without a selected row: refused.
    EXPECT_FALSE(d.InsertShiroAt(42, 30, 42, 30));
    EXPECT_EQ(m.e.prompts().messages.back(), "先にリスト上の挿入位置を指定しておいてください");
    grid.selLine = 3;
    const BYTE port3 = d.m_tradingPartner[0].port[3];
    const BYTE port8 = d.m_tradingPartner[0].port[8];
    std::vector<std::string> bushouPlaces;
    for (int i = 0; i < d.m_bushouCount; ++i)
        bushouPlaces.push_back(d.m_bushou[i].place >= 0 ? d.m_shiro[d.m_bushou[i].place].id : "K");
    const std::string condShiro = d.m_shiro[d.m_condEvent[0]->conditions[1].operand[2]].id;
    ASSERT_TRUE(d.InsertShiroAt(42, 30, 42, 30));   // below every province: province 0
    EXPECT_EQ(d.m_shiroCount, 11);
    const SHIRO_DATA& s = d.m_shiro[3];
    EXPECT_EQ(s.kuni, 0);
    EXPECT_EQ(s.x, 42 * 128);
    EXPECT_EQ(s.daimyou, d.m_shiro[2].daimyou);
    EXPECT_STREQ(s.name, "");
    EXPECT_EQ(std::string(s.id).substr(0, 2), "S_");
    for (const SHIRO_CONNECT& c : s.connect)
        EXPECT_LT(c.shiro, 0);
    EXPECT_EQ(d.m_shiro[2].connect[0].shiro, 6);   // castle 5 moved to 6
    EXPECT_EQ(CheckRoutes(d), "");
    for (int i = 0; i < d.m_bushouCount; ++i)
        EXPECT_EQ(d.m_bushou[i].place >= 0 ? d.m_shiro[d.m_bushou[i].place].id : "K", bushouPlaces[i]);
    EXPECT_EQ(d.m_shiro[d.m_condEvent[0]->conditions[1].operand[2]].id, condShiro);
    EXPECT_EQ(d.m_tradingPartner[0].port[3], port3);   // the copied entry
    EXPECT_EQ(d.m_tradingPartner[0].port[4], port3);
    EXPECT_EQ(d.m_tradingPartner[0].port[9], port8);
    EXPECT_EQ(grid.selLine, 4);   // the next placement inserts after the new castle
    EXPECT_EQ(grid.GetLineSize(), 11);
    EXPECT_TRUE(d.IsModified());

    // Province 0 holds S_0, S_8 and the new castle; a province byte outside
    // the counters is skipped.
    EXPECT_EQ(d.CountShiroInKuni(-1), 3);
    d.m_shiro[0].kuni = 252;
    EXPECT_EQ(d.CountShiroInKuni(-1), 2);
    EXPECT_EQ(d.CountShiroInKuni(252), 0);
}

TEST(ScenwrightMapOps, BuildingRoutes)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    d.m_editMode = 5;
    d.OnRouteClick(50, 20);   // no castle: nothing
    EXPECT_EQ(d.m_routeState, 0);
    d.OnRouteClick(5, 40);    // castle 0
    EXPECT_EQ(d.m_routeState, 1);
    d.OnRouteClick(5, 40);    // the same castle again
    EXPECT_EQ(m.e.prompts().messages.back(), "経路の始点と終点に同一の城は指定できません");
    EXPECT_EQ(d.m_routeState, 1);
    d.OnRouteClick(25, 40);   // castle 2, no waypoints
    EXPECT_EQ(m.dialogs.routeDialogs, 1);
    EXPECT_EQ(d.m_shiro[0].connect[0].shiro, 2);
    EXPECT_EQ(d.m_shiro[0].connect[0].routePoint, ROUTE_NO_POINTS);
    EXPECT_EQ(d.m_shiro[2].connect[0].routePoint, ROUTE_MIRROR);
    EXPECT_EQ(d.m_shiro[2].connect[0].shiro, 0);

    // With waypoints and a type from the dialog.
    m.dialogs.route.kind = 3;
    m.dialogs.route.drawing = 1;
    m.dialogs.route.invisible = 2;
    d.OnRouteClick(35, 40);   // castle 3
    d.OnRouteClick(40, 60);
    d.OnRouteClick(45, 62);
    d.OnRouteClick(45, 40);   // castle 4
    const SHIRO_CONNECT& r = d.m_shiro[3].connect[0];
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.drawing, 1);
    EXPECT_EQ(r.invisible, 2);
    EXPECT_EQ(r.routePoint, 0);
    EXPECT_EQ(d.m_routePointCount, 3);
    EXPECT_EQ(d.m_routePoint[1].x, 45 * 128);
    EXPECT_EQ(d.m_routePoint[2].x, -1);
    EXPECT_EQ(d.m_shiro[4].connect[0].invisible, 0);
    EXPECT_EQ(CheckRoutes(d), "");

    // Cancel drops the collected waypoints.
    m.dialogs.answer = false;
    d.OnRouteClick(55, 40);
    d.OnRouteClick(60, 60);
    d.OnRouteClick(65, 40);
    EXPECT_EQ(d.m_routePointCount, 3);
    EXPECT_LT(d.m_shiro[5].connect[0].shiro, 0);

    // A castle with ten routes ends the building.
    m.dialogs.answer = true;
    for (int i = 0; i < 10; ++i)
        d.m_shiro[9].connect[i].shiro = 8;
    d.OnRouteClick(75, 40);
    d.OnRouteClick(95, 40);
    EXPECT_EQ(m.e.prompts().messages.back(), "一つの城からの経路は 10 以下にしてください");
    EXPECT_EQ(d.m_routeState, 0);
}

TEST(ScenwrightMapOps, WaypointPoolLimit)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    d.m_routePoint.assign(59997, ROUTE_POINT{-1, -1});
    d.m_routePointCount = 59997;
    d.OnRouteClick(5, 40);
    d.OnRouteClick(50, 60);   // 59997 + point + terminator = 59999: allowed
    d.OnRouteClick(55, 60);   // would make 60000
    EXPECT_EQ(m.e.prompts().messages.back(), "城経路通過点MAX");
    d.OnRouteClick(25, 40);
    EXPECT_EQ(d.m_routePointCount, 59999);
    EXPECT_EQ(d.m_shiro[0].connect[0].routePoint, 59997);
    // Inserting a waypoint would pass the limit.
    m.e.prompts().Clear();
    d.InsertRoutePointAt(15, 41);
    EXPECT_EQ(m.e.prompts().messages.back(), "城経路通過点MAX");
    EXPECT_EQ(d.m_routePointCount, 59999);
}

TEST(ScenwrightMapOps, InsertingWaypoints)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    m.Route(0, 3, 0, {{10, 60}, {30, 60}});   // pool 0, 1, terminator 2
    m.Route(5, 7, 0, {{60, 20}});             // pool 3, terminator 4
    m.Route(8, 9, 0, {});
    d.InsertRoutePointAt(33, 50);             // the last segment: before the terminator
    EXPECT_EQ(d.m_routePointCount, 6);
    EXPECT_EQ(d.m_routePoint[2].x, 33 * 128);
    EXPECT_EQ(d.m_routePoint[3].x, -1);
    EXPECT_EQ(d.m_shiro[0].connect[0].routePoint, 0);
    EXPECT_EQ(d.m_shiro[5].connect[0].routePoint, 4);   // still its own waypoint
    EXPECT_EQ(d.m_routePoint[4].x, 60 * 128);
    // A route without waypoints gets a run of its own at the pool's end.
    d.InsertRoutePointAt(90, 41);
    EXPECT_EQ(d.m_shiro[8].connect[0].routePoint, 6);
    EXPECT_EQ(d.m_routePointCount, 8);
    EXPECT_EQ(CheckRoutes(d), "");
}

TEST(ScenwrightMapOps, RouteTypeAndLabels)
{
    MapEnv m;
    CScenwrightDoc& d = *m.e.doc;
    m.Route(0, 3, 0, {});
    m.dialogs.route.kind = 2;
    m.dialogs.route.vloop = 1;
    d.EditRouteTypeAt(20, 41);
    EXPECT_EQ(m.dialogs.shownRoute.kind, 0);
    EXPECT_EQ(d.m_shiro[0].connect[0].kind, 2);
    EXPECT_EQ(d.m_shiro[3].connect[0].vloop, 1);   // the mirror follows
    EXPECT_EQ(CheckRoutes(d), "");

    // A new label: text cut at 20 bytes on a character boundary.
    d.m_labelDisplay = false;
    const int before = d.m_labelCount;
    m.dialogs.label.text = "あいうえおかきくけこさ";   // 22 bytes
    m.dialogs.label.size = 14;
    m.dialogs.label.palette = 3;
    d.AddLabelAt(30, 70);
    EXPECT_EQ(m.dialogs.shownLabel.size, 0);   // the dialog's defaults
    ASSERT_EQ(d.m_labelCount, before + 1);
    const LABEL_DATA& l = d.m_label[before];
    EXPECT_EQ(std::strlen(l.text), 20u);
    EXPECT_EQ(l.x, 30 * 128);
    EXPECT_EQ(l.palette, 3);
    EXPECT_TRUE(d.m_labelDisplay);
    EXPECT_EQ(m.e.prompts().messages.back(), "現在ラベル表示がOFFなのでONに切り替えます");

    // Editing it: unchanged values leave the document unmodified.
    for (int k = 0; k < MAX_KUNI; ++k)
        d.m_kuniAreaZoom[k] = 1;
    d.m_label[before].kuni = -1;
    d.SetModifiedFlag(FALSE);
    m.dialogs.label.text = d.m_label[before].text;
    m.dialogs.label.kuni = -1;
    m.dialogs.label.flags = d.m_label[before].flags;
    EXPECT_EQ(d.EditLabelAt(30, 70), before);
    EXPECT_FALSE(d.IsModified());
    m.dialogs.label.text = "X";
    d.EditLabelAt(30, 70);
    EXPECT_STREQ(d.m_label[before].text, "X");
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.EditLabelAt(99, 1), -1);

    // The label table's limit.
    d.m_label.resize(MAX_LABEL);
    d.m_labelCount = MAX_LABEL;
    d.AddLabelAt(1, 1);
    EXPECT_EQ(m.e.prompts().messages.back(), "ラベル数が多すぎます");
}

}  // namespace

namespace {

TEST(ScenwrightMessageText, RefusalsAndCleaning)
{
    EXPECT_EQ(MessageTextRefusal(CString(std::string(10000, 'a').c_str())), nullptr);
    EXPECT_STREQ(MessageTextRefusal(CString(std::string(10001, 'a').c_str())), "文章が長すぎます");
    EXPECT_STREQ(MessageTextRefusal("a\"b"), "ダブルクォーテーション( \" ) は使用しないでください");
    // A lone "}" line would end the block it is written in; a description
    // is written as one quoted field and may hold one.
    EXPECT_STREQ(MessageTextRefusal("一行\r\n}\r\n三行"), "「}」だけの行は文章の終わりと読まれるため使用できません");
    EXPECT_EQ(MessageTextRefusal("一行\r\n}\r\n三行", false), nullptr);
    EXPECT_EQ(MessageTextRefusal("} }\r\n{"), nullptr);
    // Tabs, CR LF pairs and double-byte characters stay; lone CR and LF and
    // other control bytes go.
    EXPECT_EQ(CleanMessageText("a\tb\r\nc\nd\re\x01" "f"), "a\tb\r\ncdef");
    EXPECT_EQ(CleanMessageText("表\r\n示"), "表\r\n示");
}

TEST(ScenwrightFunctions, InsertedTexts)
{
    EXPECT_STREQ(g_builtinFunctions[0].inserted, "#Random");
    EXPECT_STREQ(g_builtinFunctions[0].description, "実数で0～1.0の間の乱数を返す");
    EXPECT_STREQ(g_builtinFunctions[8].callForm, "#直轄石高順位大名(順位)");
    EXPECT_STREQ(g_builtinFunctions[8].inserted, "#直轄石高順大名()");
    EXPECT_STREQ(g_builtinFunctions[15].inserted, "#城番号()");
    EXPECT_STREQ(g_builtinFunctions[51].inserted, "#統一成立");
    // Every function with an argument inserts its name and an empty pair.
    for (const BUILTIN_FUNCTION& f : g_builtinFunctions) {
        const std::string form = f.callForm, inserted = f.inserted;
        if (form.find('(') != std::string::npos)
            EXPECT_EQ(inserted.substr(inserted.size() - 2), "()") << form;
        else
            EXPECT_EQ(inserted, form);
    }
}

TEST(ScenwrightMessageText, HundredthsAsTheGameReadsThem)
{
    const struct {
        const char* text;
        short value;
        bool inRange;
    } cases[] = {{"0.29", 28, true}, {"12.345", 1234, true}, {"-5", -500, true}, {"327.67", 32767, true},
                 {"327.68", 32767, false}, {"-327.68", -32768, true}, {"-400", -32768, false}, {"abc", 0, true}};
    for (const auto& c : cases) {
        short v = 1;
        EXPECT_EQ(ReadHundredths(c.text, v), c.inRange) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(ScenwrightTradeMath, MonthListsRevenueAndProfit)
{
    signed char months[250];
    std::memset(months, -1, sizeof months);
    months[4] = 3;
    months[9] = 1;
    months[17] = 12;
    months[30] = 3;
    EXPECT_EQ(UsedMonthCounts(months, 250), (std::vector<int>{1, 3, 12}));
    EXPECT_EQ(TradeProfit(500, 3), -166);   // truncated toward zero
    EXPECT_EQ(TradeProfit(2000, 5), 200);
    int revenue = 0;
    ASSERT_TRUE(TradeRevenue(200, 5, revenue));
    EXPECT_EQ(revenue, 2000);
    EXPECT_FALSE(TradeRevenue(2000000000, 100, revenue));
    EXPECT_EQ(revenue, 2000);               // unchanged
    EXPECT_FALSE(TradeRevenue(-2000000000, 100, revenue));
}

}  // namespace
