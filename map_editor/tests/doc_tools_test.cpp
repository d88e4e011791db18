// Hit tests, the editing tools, deletes and the list operations of the
// province-map document, on small hand-built maps at 1:1 (a display pixel is
// one cell, 128 map units).
#include "MapFixture.h"
#include "MsgBoxRecorder.h"
#include "ScriptedEditorUi.h"

#include <gtest/gtest.h>

#include <string>

using namespace MapFixture;

namespace {

POINT P(int x, int y) { return POINT{x, y}; }

// Base of the tool tests. Each gets a fresh map of 64 x 48 cells at 1:1, where a click at (20, 15)
// means cell (20, 15), stored as 2560 and 1920. Tests script the dialogs and keys through ui,
// which the document consults by itself. Members are destroyed in reverse order, so d goes while
// ui still exists.
class DocToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZoMsgBoxRecorder::Reset();
        d = NewDoc();
    }
    // Checks that exactly one message was shown and clears the recorder, so the next call sees
    // just what happened in between. Leaving an expected message unchecked would therefore make
    // the next call fail on its count.
    void ExpectOnly(const char* message)
    {
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], message);
        ZoMsgBoxRecorder::Reset();
    }
    ScriptedEditorUi ui;
    std::unique_ptr<CMapwrightDoc> d;
};

// Fixes the reach of the three hit tests on one segment with a corner: it runs from (10, 10)
// through (30, 10) and (30, 30) to (30, 40).
TEST_F(DocToolsTest, CatchDistances)
{
    AddEndpoint(*d, 10, 10);
    AddEndpoint(*d, 12, 10);
    AddEndpoint(*d, 30, 40);
    const int s = AddSegment(*d, 0, 2, {{30, 10}, {30, 30}});
    // Endpoints are caught at less than 5 pixels and via points at less than 3, while a segment is
    // still hit at exactly 5. Expected values are table indexes, with -1 for a miss. The click at
    // (7, 14) is also 5 from the segment's end but lies past it, and there the segment is missed.
    struct Case {
        POINT click;
        int endpoint, via, segment;
    } cases[] = {
        {P(13, 14), 1, -1, 0},    // 5 from endpoint 0 misses it, endpoint 1 is 4.1 away
        {P(7, 14), -1, -1, -1},   // exactly 5 from endpoint 0
        {P(11, 10), 0, -1, 0},    // both in reach: the first wins
        {P(33, 10), -1, -1, 0},   // 3 from the via point: missed; on the line
        {P(32, 12), -1, 0, 0},    // 2.8 from the via point
        {P(20, 15), -1, -1, 0},   // 5 below the first piece
        {P(20, 16), -1, -1, -1},
        {P(35, 20), -1, -1, 0},   // 5 beside the vertical piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
        EXPECT_EQ(d->HitTestEndpoint(c.click), c.endpoint);
        EXPECT_EQ(d->HitTestViaPoint(c.click), c.via);
        EXPECT_EQ(d->HitTestSegment(c.click), c.segment);
    }
    // Besides the segment, the hit test reports the entry in front of which a new via point
    // belongs. The run here is entries 0 and 1 plus the end entry 2, so a click on the middle
    // piece gives 1.
    int at = -1;
    EXPECT_EQ(d->HitTestSegment(P(30, 20), &at), s);
    EXPECT_EQ(at, 1);   // in front of the second via point
    EXPECT_EQ(d->HitTestSegment(P(31, 35), &at), s);
    EXPECT_EQ(at, 2);   // the last piece: the run's end entry
}

// The click is right on the endpoint and 1 pixel from the via point, yet selecting takes the via
// point and dragging takes the endpoint. The two tools rank the same hits differently, and
// nearness does not decide.
TEST_F(DocToolsTest, SelectPrefersViaPointAndMoveDragsEndpoint)
{
    AddEndpoint(*d, 10, 10);
    AddEndpoint(*d, 40, 10);
    AddSegment(*d, 0, 1, {{10, 11}});
    d->SelectItem(P(10, 10));
    EXPECT_EQ(d->m_selKind, SEL_VIA);
    EXPECT_EQ(d->m_selIndex, 0);
    EXPECT_TRUE(d->CanDelete());
    EXPECT_FALSE(d->CanAttrChange());
    d->BeginMoveItem(P(10, 10));
    EXPECT_EQ(d->m_dragKind, SEL_ENDPOINT);
    d->SelectItem(P(60, 40));
    EXPECT_EQ(d->m_selKind, SEL_NONE);
    EXPECT_EQ(d->m_selIndex, -1);
    // Selecting and starting a drag change nothing in the map; the drag was not followed by a
    // move.
    EXPECT_FALSE(d->IsModified());
}

// Three squares cover each other exactly. Repeated clicks on one spot go from the last one added
// down to the first and then start again at the top: c, b, a, c.
TEST_F(DocToolsTest, PolygonKeysStepThroughTheStack)
{
    const int a = AddSquare(*d, 5, 5, 30, 0x00, 0);
    const int b = AddSquare(*d, 5, 5, 30, 0x01, 5);
    const int c = AddSquare(*d, 5, 5, 30, 0x03, 0);
    const int expected[] = {c, b, a, c};
    for (int want : expected) {
        d->SelectItem(P(20, 20));
        EXPECT_EQ(d->m_selKind, SEL_POLYGON);
        EXPECT_EQ(d->m_selIndex, want);
    }
    // With -1 as the current polygon the search starts at the top of the stack.
    EXPECT_EQ(d->HitTestPolygon(P(20, 20), -1), c);
    // The polygon-attribute tool always takes the first.
    ui.polygonAnswers.push_back(PolygonAttrValues{0x83, 9, 0});
    d->EditPolygonAt(P(20, 20));
    EXPECT_EQ(d->m_polygons[c].Kind, 0x83);
    EXPECT_EQ(d->m_polygons[c].SubKind, 9);
    // The dialog's province list has an entry for "none" in front, so its answer 0 is stored as -1
    // and its entry n as province n - 1.
    EXPECT_EQ(d->m_polygons[c].Kuni, -1);
    EXPECT_EQ(ui.polygonOpenedWith[0].kind, 0x03);
    EXPECT_TRUE(d->IsModified());
}

// The box is measured in display pixels around the label's position and does not grow with the
// zoom; just the centre moves. With half sizes 16 x 8 a click 15 to the right hits and 16 misses.
// At 1:1 the click at (30, 37) lies inside both boxes, and the label added first is taken.
TEST_F(DocToolsTest, LabelBoxAtEveryZoom)
{
    AddLabel(*d, 30, 30, "ABCD");            // 32 x 16: half 16 x 8
    AddLabel(*d, 30, 40, "ABCD", 0x0002);    // small font: 28 x 14
    for (int factor : {1, 2}) {
        d->m_zoomFactor = factor;
        const int x = 30 * factor, y = 30 * factor;
        EXPECT_EQ(d->HitTestLabel(P(x + 15, y)), 0);
        EXPECT_EQ(d->HitTestLabel(P(x + 16, y)), -1);
        EXPECT_EQ(d->HitTestLabel(P(x, y + 7)), 0);
        EXPECT_EQ(d->HitTestLabel(P(x, y - 8)), -1);
        EXPECT_EQ(d->HitTestLabel(P(x + 13, 40 * factor + 6)), 1);
        EXPECT_EQ(d->HitTestLabel(P(x + 14, 40 * factor)), -1);
    }
}

TEST_F(DocToolsTest, DragsAreClampedAndShiftIsReadAtEachMove)
{
    const int e = AddEndpoint(*d, 20, 20);
    AddLabel(*d, 10, 10, "X");
    d->BeginMoveItem(P(20, 20));
    // Both coordinates leave the map and are limited separately: x to 0, y to 48 x 128 - 1 = 6143,
    // the last unit inside.
    d->MoveItem(P(-100, 500));
    EXPECT_EQ(d->m_endpoints[e].x, 0);
    EXPECT_EQ(d->m_endpoints[e].y, 48 * 128 - 1);
    EXPECT_TRUE(d->IsModified());
    // At x2 a display pixel is 64 map units.
    d->m_zoomFactor = 2;
    d->BeginMoveItem(P(20, 20));   // the label at (10, 10) is (20, 20) now
    EXPECT_EQ(d->m_dragKind, SEL_LABEL);
    // From (20, 20) to (23, 19) is 3 pixels right and 1 up, so at 64 units per pixel the label
    // moves by +192 and -64.
    d->MoveItem(P(23, 19));
    EXPECT_EQ(d->m_labelPos[0].x, 10 * 128 + 192);
    EXPECT_EQ(d->m_labelPos[0].y, 10 * 128 - 64);

    // Shift: a lone endpoint does not move; pressing Shift mid-drag counts.
    d->m_zoomFactor = 1;
    const int lone = AddEndpoint(*d, 50, 40);
    d->BeginMoveItem(P(50, 40));
    ui.shift = true;
    d->MoveItem(P(52, 40));
    EXPECT_EQ(d->m_endpoints[lone].x, 50 * 128);
    ui.shift = false;
    // The same position again, now without Shift, moves the endpoint by the full 2 cells. The move
    // held back before has not used up any of the distance.
    d->MoveItem(P(52, 40));
    EXPECT_EQ(d->m_endpoints[lone].x, 52 * 128);
}

// With Shift a drag takes along the segments at the dragged point. Each of them is limited at the
// map's edge by itself, so one that has reached the edge does not hold back the others.
TEST_F(DocToolsTest, ShiftDragLimitsSegmentBySegment)
{
    const int e = AddEndpoint(*d, 20, 20);
    const int a = AddEndpoint(*d, 10, 10);
    const int b = AddEndpoint(*d, 40, 2);
    AddSegment(*d, e, a, {{15, 15}});
    AddSegment(*d, e, b);
    ui.shift = true;
    d->BeginMoveItem(P(20, 20));
    // The pull is 5 cells up. Endpoint a goes from 10 to 5 and the via point from 15 to 10, while
    // b starts at 2, has 2 cells left and stops at 0.
    d->MoveItem(P(20, 15));
    EXPECT_EQ(d->m_endpoints[e].y, 15 * 128);
    EXPECT_EQ(d->m_endpoints[a].y, 5 * 128);
    EXPECT_EQ(d->m_viaPoints[0].y, 10 * 128);
    EXPECT_EQ(d->m_endpoints[b].y, 0);   // limited to the edge

    // A via point with Shift moves its segment, not the others' via points.
    const int c = AddEndpoint(*d, 30, 30);
    const int f = AddEndpoint(*d, 40, 30);
    const int s = AddSegment(*d, c, f, {{35, 32}});
    const int g = AddEndpoint(*d, 40, 40);
    AddSegment(*d, f, g, {{45, 35}});
    d->BeginMoveItem(P(35, 32));
    EXPECT_EQ(d->m_dragKind, SEL_VIA);
    // The move is 1 right and 2 down. Both ends of the segment and its own via point take it, so c
    // reaches x = 31 and f reaches y = 32. The next segment shares f and is merely stretched: its
    // via point stays at x = 45.
    d->MoveItem(P(36, 34));
    EXPECT_EQ(d->m_endpoints[c].x, 31 * 128);
    EXPECT_EQ(d->m_endpoints[f].y, 32 * 128);
    EXPECT_EQ(d->m_viaPoints[d->m_segments[s].FirstVia].x, 36 * 128);
    EXPECT_EQ(d->m_viaPoints[d->m_segments[s + 1].FirstVia].x, 45 * 128);
    EXPECT_TRUE(IsSound(*d));
}

// One long session with both tools: it places endpoints, draws a ring, tries deletions that must
// be refused, then draws, extends and deletes a second segment. Each part starts from the tables
// the one before has left.
TEST_F(DocToolsTest, EndpointAndSegmentTools)
{
    d->m_bShowEndpoints = 0;
    d->PlaceEndpoint(P(5, 5));
    ExpectOnly("端点表示をONにしなければ設置できません");
    EXPECT_EQ(d->m_endpointCount, 0);
    d->m_bShowEndpoints = 1;
    d->PlaceEndpoint(P(5, 5));
    d->PlaceEndpoint(P(20, 5));
    EXPECT_EQ(d->m_endpoints[1].x, 20 * 128);

    // A ring from endpoint 0 back to itself needs a via point.
    ui.tool = TOOL_SEGMENT;
    d->PlaceSegment(P(5, 5));
    EXPECT_EQ(d->m_bSegmentPending, 1);
    EXPECT_EQ(ui.prompts, 1);
    // The refusal does not end the drawing. The segment stays pending, so the next click can still
    // add a via point and the one after it can close the ring.
    d->PlaceSegment(P(5, 5));
    ExpectOnly("始点と終点が同一で通過点が無い線分は作成できません");
    d->PlaceSegment(P(10, 15));
    SegmentAttrValues custom;
    custom.kind = 3;
    custom.paletteIndex = 4;
    custom.thick = true;
    ui.segmentAnswers.push_back({IDOK, custom, false});
    d->PlaceSegment(P(5, 5));
    ASSERT_EQ(d->m_segmentCount, 1);
    // Kind 3 with palette index 4 is stored as 24, and index 5 gives 25 in the style test below,
    // so this kind holds 20 plus the index. The top bit means thick. The cast matters because a
    // signed 16-bit value with that bit set would compare as a negative number.
    EXPECT_EQ(static_cast<WORD>(d->m_segments[0].Attr), 0x8000 | 24);
    // A segment that is just being made offers no delete button; editing an existing one further
    // down does.
    EXPECT_FALSE(ui.segmentOfferedDelete[0]);
    // One via point takes two entries, since each run is closed by an end entry with x = -1.
    EXPECT_EQ(d->m_viaPointCount, 2);
    EXPECT_EQ(d->m_bSegmentPending, 0);
    EXPECT_TRUE(IsSound(*d));
    // Its only via point cannot go.
    d->DeleteViaPoint(0);
    ExpectOnly("始点と終点が同じ線分の通過点を全て削除することはできません");

    // The endpoint in use: refused, selection cleared, still modified.
    d->SetModifiedFlag(FALSE);
    d->SelectItem(P(20, 5));
    d->SelectItem(P(5, 5));
    ASSERT_EQ(d->m_selKind, SEL_ENDPOINT);
    d->OnDelete();
    ExpectOnly("この端点は線分で使用されています（線分を先に削除してください）");
    EXPECT_EQ(d->m_selKind, SEL_NONE);
    EXPECT_TRUE(d->IsModified());
    EXPECT_EQ(d->m_endpointCount, 2);

    // A plain segment and a via point added on its last piece.
    d->PlaceSegment(P(20, 5));
    d->PlaceSegment(P(5, 5));
    ASSERT_EQ(d->m_segmentCount, 2);
    // The ring's run fills entries 0 and 1, so the new segment starts at 2, even though its run is
    // nothing but the end entry. The unary plus passes a plain copy of the member to EXPECT_EQ.
    EXPECT_EQ(+d->m_segments[1].FirstVia, 2);
    d->AddViaPoint(P(12, 5));
    // Three entries were in use: two for the ring and one end entry. The new point goes to place 2
    // and pushes the end entry to 3, so the segment's first entry stays the same.
    EXPECT_EQ(d->m_viaPointCount, 4);
    EXPECT_EQ(d->m_viaPoints[2].x, 12 * 128);
    EXPECT_EQ(+d->m_segments[1].FirstVia, 2);
    EXPECT_TRUE(IsSound(*d));

    // The segment-attribute tool: its delete button deletes.
    ui.segmentAnswers.push_back({IDCANCEL, {}, true});
    // The dialog answers IDCANCEL together with the delete flag, and the flag decides: the segment
    // goes, and with it the two entries of its run.
    d->EditSegmentAt(P(12, 5));
    EXPECT_TRUE(ui.segmentOfferedDelete.back());
    EXPECT_EQ(d->m_segmentCount, 1);
    EXPECT_EQ(d->m_viaPointCount, 2);
    EXPECT_TRUE(IsSound(*d));
}

// Tables are made to look full by setting their counts to the limit. Each true count is put back
// before the next step, because the entries above it were not filled in.
TEST_F(DocToolsTest, FullTablesAreRefused)
{
    d->m_endpointCount = MAP_MAX_ENDPOINTS;
    d->PlaceEndpoint(P(5, 5));
    ExpectOnly("端点数MAX");
    d->m_endpointCount = 0;
    AddEndpoint(*d, 5, 5);
    AddEndpoint(*d, 20, 5);
    AddSegment(*d, 0, 1);
    d->m_viaPointCount = MAP_MAX_VIA_POINTS;
    d->AddViaPoint(P(10, 5));
    ExpectOnly("通過点MAX");
    d->SplitSegment(P(10, 5));
    ExpectOnly("通過点MAX");
    // The true count: a segment without via points still owns its end entry. The checks below show
    // that the refused split made neither a segment nor an endpoint.
    d->m_viaPointCount = 1;
    EXPECT_EQ(d->m_segmentCount, 1);
    EXPECT_EQ(d->m_endpointCount, 2);
    d->m_segmentCount = MAP_MAX_SEGMENTS;
    d->PlaceSegment(P(5, 5));
    ExpectOnly("ライン数MAX");
    d->m_segmentCount = 1;
    d->m_polygonCount = MAP_MAX_POLYGONS;
    d->PlacePolygon(P(10, 5));
    ExpectOnly("ポリゴン数MAX");
}

// Two squares sharing the segment at x = 20; the split of the shared segment
// gives both lists one more entry, in chain order.
TEST_F(DocToolsTest, SplitSharedSegmentNeedsThreeFreePlaces)
{
    const int p0 = AddSquare(*d, 10, 10, 10);   // segments 0-3; segment 1 is x = 20
    const int tl = AddEndpoint(*d, 30, 10), bl = AddEndpoint(*d, 30, 20);
    const int s4 = AddSegment(*d, 1, tl), s5 = AddSegment(*d, tl, bl), s6 = AddSegment(*d, bl, 2);
    const int p1 = AddPolygon(*d, {1, s4, s5, s6});
    for (int free : {2, 3}) {
        SCOPED_TRACE(free);
        const int real = d->m_borderListCount;
        // The raised count serves the refusal alone, and the real one is restored before the split
        // that must work. Two free places are refused, although the split adds just one entry to
        // each of the two lists.
        d->m_borderListCount = MAP_MAX_BORDER_LIST - free;
        ui.tool = TOOL_SPLIT;
        if (free == 2) {
            d->SplitSegment(P(20, 15));
            ExpectOnly("ポリゴンバッファ数MAX");
            d->m_borderListCount = real;
            continue;
        }
        d->m_borderListCount = real;
        d->SplitSegment(P(20, 15));
        EXPECT_TRUE(Messages().empty());
    }
    ASSERT_EQ(d->m_segmentCount, 8);
    // Two lists of four segments and an end mark take 10 entries, and one more in each makes 12.
    EXPECT_EQ(d->m_borderListCount, 12);
    EXPECT_EQ(ui.tool, TOOL_SELECT);
    // The old segment keeps its start and now ends at the new endpoint 6. The new segment 7 runs
    // from there to the old end, endpoint 2.
    EXPECT_EQ(d->m_segments[1].To, 6);           // the new endpoint
    EXPECT_EQ(d->m_segments[7].From, 6);
    EXPECT_EQ(d->m_segments[7].To, 2);
    // Both lists in chain order from their first segment's "to" end.
    const int* l0 = d->m_borderList + d->m_polygons[p0].FirstEntry;
    EXPECT_EQ(std::vector<int>(l0, l0 + 6), (std::vector<int>{0, 1, 7, 2, 3, -1}));
    const int* l1 = d->m_borderList + d->m_polygons[p1].FirstEntry;
    // This list now begins with 7, which ends at endpoint 2. From there s6 leads to 5, s5 to 4 and
    // s4 to 1, and segment 1 closes the ring at endpoint 6. The old order, beginning with 1, would
    // no longer follow the chain.
    EXPECT_EQ(std::vector<int>(l1, l1 + 6), (std::vector<int>{7, s6, s5, s4, 1, -1}));
    EXPECT_TRUE(IsSound(*d));
}

TEST_F(DocToolsTest, SplitOnTheLastPieceAndJoinBack)
{
    const int a = AddEndpoint(*d, 10, 10), b = AddEndpoint(*d, 40, 10);
    AddSegment(*d, a, b, {{20, 5}});
    d->SplitSegment(P(30, 8));   // the piece from (20, 5) to (40, 10)
    ASSERT_EQ(d->m_segmentCount, 2);
    // The first segment keeps the via point as entry 0 and gets an end entry at 1, so the second
    // one starts at 2.
    EXPECT_EQ(+d->m_segments[0].FirstVia, 0);
    EXPECT_EQ(+d->m_segments[1].FirstVia, 2);
    EXPECT_EQ(d->m_viaPoints[2].x, -1);          // no via points: just the end entry
    EXPECT_EQ(d->m_endpoints[2].x, 30 * 128);    // not moved onto the line
    EXPECT_TRUE(IsSound(*d));
    // Join at the new endpoint: straight from (20, 5) to the end.
    d->JoinSegments(P(30, 8));
    ASSERT_EQ(d->m_segmentCount, 1);
    EXPECT_EQ(d->m_endpointCount, 2);
    EXPECT_EQ(d->m_segments[0].To, b);
    EXPECT_EQ(d->m_viaPointCount, 2);
    EXPECT_EQ(d->m_viaPoints[d->m_segments[0].FirstVia].x, 20 * 128);
    EXPECT_TRUE(IsSound(*d));
}

TEST_F(DocToolsTest, JoinReversesRunsAndRefuses)
{
    // Both segments start at E: B's run is reversed in front of A's.
    const int e = AddEndpoint(*d, 20, 20), a = AddEndpoint(*d, 40, 20), b = AddEndpoint(*d, 5, 20);
    AddSegment(*d, e, a, {{25, 21}, {30, 22}});
    AddSegment(*d, e, b, {{15, 21}, {10, 22}});
    // Joining has to give one direction from b to a. B's run, stored from E as 15, 10, is turned
    // round to 10, 15 and A's 25, 30 follow. The two end entries become one, so 6 entries shrink
    // to 5.
    d->JoinSegments(P(20, 20));
    ASSERT_EQ(d->m_segmentCount, 1);
    const tagSEGMENT& s = d->m_segments[0];
    EXPECT_EQ(s.From, 1);   // b, renumbered after E went
    EXPECT_EQ(s.To, 0);     // a
    std::vector<int> xs;
    // A run has no stored length here; it is read until the entry with x = -1.
    for (int v = s.FirstVia; d->m_viaPoints[v].x != -1; ++v)
        xs.push_back(d->m_viaPoints[v].x / 128);
    EXPECT_EQ(xs, (std::vector<int>{10, 15, 25, 30}));
    EXPECT_EQ(d->m_viaPointCount, 5);
    EXPECT_TRUE(IsSound(*d));

    // Refusals: a ring through E, three segments, one segment.
    std::unique_ptr<CMapwrightDoc> r = NewDoc();
    const int re = AddEndpoint(*r, 20, 20);
    AddSegment(*r, re, re, {{25, 25}});
    r->JoinSegments(P(20, 20));
    ExpectOnly("輪になっている線分は結合できません");
    const int x = AddEndpoint(*r, 30, 20);
    AddSegment(*r, re, x);
    // The ring touches the endpoint with both its ends, so with the new segment three ends meet
    // there. That gives the message for three or more, although there are just two segments.
    r->JoinSegments(P(20, 20));
    ExpectOnly("端点に繋がる線分が３本以上の場合は結合できません");
    r->JoinSegments(P(30, 20));
    ExpectOnly("端点に繋がる線分が２本なければ結合できません");
}

// The polygon tool collects segments click by click and makes the polygon as soon as the chain
// closes. Refused clicks leave the chain as it was, so the tests go on clicking after each
// message.
TEST_F(DocToolsTest, PolygonToolBuildsChainsAndRefuses)
{
    // Two segments between the same two endpoints close at the second click.
    const int a = AddEndpoint(*d, 10, 10), b = AddEndpoint(*d, 30, 10);
    AddSegment(*d, a, b, {{20, 5}});
    AddSegment(*d, b, a, {{20, 15}});
    AddKuni(*d, "K0", "k0");
    AddKuni(*d, "K1", "k1");
    ui.tool = TOOL_POLYGON;
    d->PlacePolygon(P(20, 5));
    EXPECT_EQ(d->m_bPolygonPending, 1);
    d->PlacePolygon(P(20, 5));
    ExpectOnly("線分重複エラー");
    ui.polygonAnswers.push_back(PolygonAttrValues{0x01, 3, 2});
    d->PlacePolygon(P(20, 15));
    ASSERT_EQ(d->m_polygonCount, 1);
    // The dialog opens with the values for a new polygon, not with the scripted answer, which
    // comes into force when it closes: entry 2 of the province list is stored as province 1.
    EXPECT_EQ(ui.polygonOpenedWith[0].kind, 0x40);
    EXPECT_EQ(ui.polygonOpenedWith[0].kuniCombo, 0);
    EXPECT_EQ(d->m_polygons[0].Kind, 0x01);
    EXPECT_EQ(d->m_polygons[0].Kuni, 1);
    EXPECT_EQ(d->m_borderListCount, 3);

    // A closed segment: a polygon on its own when first, refused later.
    const int c = AddEndpoint(*d, 50, 30);
    AddSegment(*d, c, c, {{55, 35}, {45, 40}});
    const int e = AddEndpoint(*d, 10, 40), f = AddEndpoint(*d, 20, 40), g = AddEndpoint(*d, 15, 45);
    const int s3 = AddSegment(*d, e, f), s4 = AddSegment(*d, f, g), s5 = AddSegment(*d, g, e);
    d->PlacePolygon(P(15, 40));
    // A chain is already under way here, so the closed segment is refused. The same segment is
    // accepted further down, as the first click of a new polygon.
    d->PlacePolygon(P(55, 35));
    ExpectOnly("閉じた線分は、他の線分と組み合わせてポリゴンにすることはできません\n（単独でポリゴンにしてください）");
    d->PlacePolygon(P(20, 5));   // touches the chain nowhere
    ExpectOnly("線分選択エラー");
    // Clicked against the chain's direction: stored in chain order from the
    // first segment's "to" end.
    d->PlacePolygon(P(12, 42));
    // The clicks went s3, s5, s4. The last one closes the triangle, and the list is then put into
    // walking order.
    d->PlacePolygon(P(17, 42));
    ASSERT_EQ(d->m_polygonCount, 2);
    const int* l = d->m_borderList + d->m_polygons[1].FirstEntry;
    EXPECT_EQ(std::vector<int>(l, l + 4), (std::vector<int>{s3, s4, s5, -1}));
    d->DropPending();
    // A closed segment needs no partner, so one click makes the polygon and nothing stays pending.
    d->PlacePolygon(P(52, 31));
    EXPECT_EQ(d->m_polygonCount, 3);
    EXPECT_EQ(d->m_bPolygonPending, 0);
    EXPECT_TRUE(IsSound(*d));

    // Segments a polygon uses cannot go; the polygon's deletion frees them.
    d->DeleteSegment(s3);
    ExpectOnly("この線分はポリゴンで使用されています（ポリゴンを先に削除してください）");
    d->DeletePolygon(1);
    EXPECT_EQ(d->m_polygonCount, 2);
    // The deleted polygon owned entries 3 to 6. The one behind it moves down to index 1, and its
    // list start moves from 7 to 3.
    EXPECT_EQ(d->m_polygons[1].FirstEntry, 3);
    d->DeleteSegment(s3);
    EXPECT_EQ(d->m_segmentCount, 5);
    EXPECT_TRUE(IsSound(*d));
}

// The middle segment touches neither of the others. Ordering goes from s0 over endpoint b to s2,
// finds nothing at c and stops. The unconnected s1 stays in the list behind the ordered part, so
// no entry is lost and the end mark keeps its place.
TEST_F(DocToolsTest, OrderBorderListStopsOnABrokenChain)
{
    const int a = AddEndpoint(*d, 10, 10), b = AddEndpoint(*d, 20, 10), c = AddEndpoint(*d, 20, 20);
    const int x = AddEndpoint(*d, 40, 40), y = AddEndpoint(*d, 50, 40);
    const int s0 = AddSegment(*d, a, b), s1 = AddSegment(*d, x, y), s2 = AddSegment(*d, b, c);
    const int p = AddPolygon(*d, {s0, s1, s2});
    d->OrderBorderList(p);
    const int* l = d->m_borderList + d->m_polygons[p].FirstEntry;
    EXPECT_EQ(std::vector<int>(l, l + 4), (std::vector<int>{s0, s2, s1, -1}));
}

TEST_F(DocToolsTest, LabelStyleWordsAndTheLabelCommand)
{
    LabelValues v;
    // 0x0312 is taken apart from the right: font 2, form 1, and the high byte 3 for colour 1 with
    // palette index 2. The high byte holds the index plus one, so index 0 differs from no palette
    // colour.
    CMapwrightDoc::SplitLabelStyle(0x0312, v);
    EXPECT_EQ(v.font, 2);
    EXPECT_EQ(v.form, 1);
    EXPECT_EQ(v.colour, 1);
    EXPECT_EQ(v.paletteIndex, 2);
    EXPECT_EQ(CMapwrightDoc::ComposeLabelStyle(v), 0x0312);
    const SegmentAttrValues sv = CMapwrightDoc::SplitSegmentAttr(0x8000 | 25);
    EXPECT_EQ(sv.kind, 3);
    EXPECT_EQ(sv.paletteIndex, 5);
    EXPECT_TRUE(sv.thick);

    AddLabel(*d, 30, 30, "ABCD", 0x0312);
    AddLabel(*d, 30, 10, "EF");
    d->SelectItem(P(30, 30));
    ASSERT_EQ(d->m_selKind, SEL_LABEL);
    EXPECT_TRUE(d->CanAttrChange());
    d->OnAttrChange();   // cancelled
    EXPECT_FALSE(d->IsModified());
    LabelValues answer;
    answer.text = "GH";
    answer.colour = 0;
    ui.labelAnswers.push_back(answer);
    d->OnAttrChange();
    EXPECT_EQ(d->m_labelText[0], "GH");
    EXPECT_EQ(d->m_labelStyle[0], 0);
    EXPECT_TRUE(d->IsModified());
    // The selected label is taken out and the one behind it moves to place 0, which is why its
    // text is now found there.
    d->OnDelete();
    EXPECT_EQ(d->m_labelCount, 1);
    EXPECT_EQ(d->m_labelText[0], "EF");
    EXPECT_EQ(ui.focus, 3);
}

TEST_F(DocToolsTest, TextureSetsRenumberPolygonsAndTheDefault)
{
    for (int i = 1; i < 6; ++i) {
        tagTEXTURE_SET set;
        set.Name.Format("T%d", i);
        // An index past the end appends, so the sets become T_INITIAL and T1 to T5, numbered 0 to
        // 5.
        d->InsertTextureSet(99, set);
    }
    ASSERT_EQ(d->m_textureSetCount, 6);
    AddSquare(*d, 5, 5, 5, 0x00, 3);
    AddSquare(*d, 15, 5, 5, 0x40, 4);
    AddSquare(*d, 25, 5, 5, 0x01, 3);   // colour: keeps its index
    d->m_selectedTextureSet = 5;
    // Numbers above the deleted set drop by one: the default goes from 5 to 4, polygon 0 from 3 to
    // 2 and polygon 1 from 4 to 3. Polygon 2 holds a colour index, which has nothing to do with
    // the sets.
    d->DeleteTextureSet(2);
    EXPECT_EQ(d->m_selectedTextureSet, 4);
    EXPECT_EQ(d->m_polygons[0].SubKind, 2);
    EXPECT_EQ(d->m_polygons[1].SubKind, 3);
    EXPECT_EQ(d->m_polygons[2].SubKind, 3);
    d->DeleteTextureSet(2);   // the set polygon 0 used
    // A polygon whose own set is deleted falls back to set 0, as the default does when its set
    // goes.
    EXPECT_EQ(d->m_polygons[0].SubKind, 0);
    d->m_selectedTextureSet = 3;
    d->DeleteTextureSet(3);   // the last set, the default
    EXPECT_EQ(d->m_selectedTextureSet, 0);
    d->m_selectedTextureSet = 0;
    tagTEXTURE_SET set;
    // Inserting in front of the default moves it to 1, so it still names T_INITIAL, which has
    // moved there too.
    d->InsertTextureSet(0, set);
    EXPECT_EQ(d->m_selectedTextureSet, 1);
    EXPECT_STREQ(d->m_textureSets[1].Name, "T_INITIAL");
    EXPECT_EQ(d->m_textureNo[3], 3);
    EXPECT_TRUE(d->IsModified());
}

// The pictures are 2, 3 and 4 pixels wide for A, B and C, so a width shows whether a picture has
// moved along with its id.
TEST_F(DocToolsTest, ExtendedImagesInsertMoveDelete)
{
    ZoBmp::CControlBmp img[3];
    const char* ids[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        img[i].CreateBitmap(2 + i, 2, 24, 0, nullptr);
        d->InsertExtImage(99, ids[i], img[i]);
    }
    d->MoveExtImageUp(2);     // A C B
    d->MoveExtImageDown(0);   // C A B
    d->MoveExtImageUp(0);     // refused
    d->MoveExtImageDown(2);   // refused
    EXPECT_EQ(d->m_extImageIds[0], "C");
    EXPECT_EQ(d->m_extImages[0].GetWidth(), 4);
    EXPECT_EQ(d->m_extImageIds[1], "A");
    d->DeleteExtImage(1);
    EXPECT_EQ(d->m_extImageCount, 2);
    EXPECT_EQ(d->m_extImageIds[1], "B");
    EXPECT_EQ(d->m_extImages[1].GetWidth(), 3);
    d->m_extImageCount = MAP_MAX_EXT_IMAGES;
    // With the count at its limit the insertion must leave the list alone, so C is still first.
    d->InsertExtImage(0, "Z", img[0]);
    EXPECT_EQ(d->m_extImageIds[0], "C");
    d->m_extImageCount = 2;
    EXPECT_FALSE(d->IsModified());   // the callers mark it
}

// Provinces point at regions and polygons at provinces, both by index, so each insertion, deletion
// and swap has to renumber the level above. Provinces start with regions -1, 1, 2 in turn, and
// polygon i belongs to province i; -1 stands for none and must stay -1.
TEST_F(DocToolsTest, RegionsAndProvincesKeepTheirReferences)
{
    AddRegion(*d, "R0", "r0");
    AddRegion(*d, "R1", "r1");
    AddRegion(*d, "R2", "r2");
    for (int i = 0; i < 7; ++i)
        AddKuni(*d, "K", "k", i % 3 == 0 ? -1 : i % 3);
    for (int i = 0; i < 7; ++i)
        AddSquare(*d, 2 + 6 * i, 2, 4, 0x40, 0), d->m_polygons[i].Kuni = static_cast<short>(i);
    tagREGION r{};
    ASSERT_TRUE(d->InsertRegion(2, r));
    // Inserting at 2 moves the old region 2 to 3, and the reference follows. Region 1 lies in
    // front and keeps its number.
    EXPECT_EQ(d->m_kuni[2].Region, 3);
    EXPECT_EQ(d->m_kuni[1].Region, 1);
    EXPECT_EQ(d->m_kuni[0].Region, -1);
    ASSERT_TRUE(d->DeleteRegion(1));
    // The province that used region 1 is left without one, while the reference 3 drops to 2.
    EXPECT_EQ(d->m_kuni[1].Region, -1);
    EXPECT_EQ(d->m_kuni[2].Region, 2);
    ASSERT_TRUE(d->SwapRegions(1, 2));
    EXPECT_EQ(d->m_kuni[2].Region, 1);
    ASSERT_TRUE(d->DeleteKuni(5));
    EXPECT_EQ(d->m_polygons[5].Kuni, -1);
    // Polygon 6 follows its province from 6 down to 5; polygon 5 has lost its own and gets -1.
    EXPECT_EQ(d->m_polygons[6].Kuni, 5);
    EXPECT_EQ(d->m_polygons[4].Kuni, 4);
    tagKUNI k{};
    ASSERT_TRUE(d->InsertKuni(0, k));
    EXPECT_EQ(d->m_polygons[0].Kuni, 1);
    ASSERT_TRUE(d->SwapKuni(0, 1));
    EXPECT_EQ(d->m_polygons[0].Kuni, 0);
    d->m_regionCount = MAP_MAX_REGIONS;
    EXPECT_FALSE(d->InsertRegion(0, r));
    d->m_regionCount = 2;
    EXPECT_TRUE(IsSound(*d));
}

// The zoom moves along a ladder: x10, x5, x2, 1:1, then 1/2, 1/5, 1/10. Direction -1 enlarges and
// 1 reduces. Either the factor or the divisor differs from 1, never both, and a step past either
// end changes nothing.
TEST_F(DocToolsTest, ZoomLadderAndConversions)
{
    struct Case {
        int direction, divisor, factor, command;
    } steps[] = {
        {-1, 1, 2, 32775}, {-1, 1, 5, 32776}, {-1, 1, 10, 32777}, {-1, 1, 10, 32777},
        {1, 1, 5, 32776},  {1, 1, 2, 32775},  {1, 1, 1, 32771},   {1, 2, 1, 32772},
        {1, 5, 1, 32773},  {1, 10, 1, 32774}, {1, 10, 1, 32774},
    };
    for (const Case& c : steps) {
        d->StepZoom(c.direction);
        EXPECT_EQ(d->m_zoomDivisor, c.divisor);
        EXPECT_EQ(d->m_zoomFactor, c.factor);
        EXPECT_EQ(d->ZoomCommand(), c.command);
    }
    // The view size is cut to whole pixels, so 6.4 becomes 6.
    EXPECT_EQ(d->GetViewSize().cx, 6);   // 64 / 10
    d->OnZoomCommand(32776);
    EXPECT_EQ(d->GetViewSize().cx, 320);
    EXPECT_EQ(d->DisplayToMap(3, 7).x, 76);   // 3 x 128 / 5 = 76.8
    EXPECT_EQ(d->MapToDisplay(-100, 250).x, -3);   // -3.9 toward zero
    d->OnZoomCommand(32773);
    // At 1/5 a pixel covers 5 cells or 640 units: 3 pixels are 1920, and 1279 units are 1.998
    // pixels, cut to 1.
    EXPECT_EQ(d->DisplayToMap(3, 0).x, 1920);
    EXPECT_EQ(d->MapToDisplay(1279, 0).x, 1);
}

}  // namespace

#include "MapwrightTools.h"

namespace {

// The functions shared by all open documents: the tool table, the prompt for the current state,
// the clean-up when a tool is chosen, and the warning about missing relief.
TEST(MapToolsTest, TableChoosingAToolAndWarnings)
{
    ScriptedEditorUi ui;
    std::unique_ptr<CMapwrightDoc> a = NewDoc(), b = NewDoc();
    std::unique_ptr<CMapwrightDoc> bare(new CMapwrightDoc);
    EXPECT_EQ(MapTools().size(), 10u);
    EXPECT_EQ(ToolForCommand(1013), TOOL_SPLIT);
    EXPECT_EQ(ToolForCommand(1006), -1);   // the label button chooses nothing
    EXPECT_STREQ(ToolPrompt(TOOL_SEGMENT, a.get()), "始点となる端点を指定してください");
    a->m_bSegmentPending = 1;
    EXPECT_STREQ(ToolPrompt(TOOL_SEGMENT, a.get()), "通過点を順次指定し、最後に終点となる端点を指定してください");
    // A number with no tool behind it gives an empty text, not null, so a caller can show the
    // result without a check. A null document is accepted as well.
    EXPECT_STREQ(ToolPrompt(5, a.get()), "");
    EXPECT_STREQ(ToolPrompt(TOOL_SELECT, nullptr), "アイテムを選択してください");

    a->m_selKind = b->m_selKind = SEL_ENDPOINT;
    a->m_bPolygonPending = b->m_bPolygonPending = 1;
    ApplyToolChange(TOOL_SELECT, {a.get(), b.get()});
    EXPECT_EQ(b->m_selKind, SEL_ENDPOINT);   // the select tool keeps the selection
    // The change reaches both documents, not just the first. Choosing the segment tool clears the
    // selection and a half-drawn segment but leaves the polygon chain, which goes when the polygon
    // tool is chosen.
    ApplyToolChange(TOOL_SEGMENT, {a.get(), b.get()});
    EXPECT_EQ(a->m_selKind, SEL_NONE);
    EXPECT_EQ(b->m_selKind, SEL_NONE);
    EXPECT_EQ(a->m_bSegmentPending, 0);
    EXPECT_EQ(a->m_bPolygonPending, 1);
    ApplyToolChange(TOOL_POLYGON, {a.get(), b.get()});
    EXPECT_EQ(b->m_bPolygonPending, 0);

    // Three states are told apart: no document, a document without relief, and one with relief,
    // for which null means there is nothing to warn about.
    EXPECT_STREQ(TerrainWarning(nullptr), "新規ファイルを作成し、地形データファイルを読み込まなければ、アイテムを設置できません");
    EXPECT_STREQ(TerrainWarning(bare.get()), "地形データファイルを読み込まなければ、アイテムを設置できません");
    EXPECT_EQ(TerrainWarning(a.get()), nullptr);
}

}  // namespace
