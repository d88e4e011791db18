/*
 * Turns arbitrary integers into one editing operation on a map document, and builds a small grid
 * map for such operations. Near picks a click position from the document's current tables; Step
 * sets the tool in the scripted UI, queues answers for dialogs the operation may open, then calls
 * the document. Answers left over are cleared before Step returns, so they can't reach a later
 * dialog.
 */
#include "Replay.h"

#include <cstring>

namespace Replay {

namespace {

POINT Disp(const CMapwrightDoc& d, const POINT& m) { return d.MapToDisplay(m.x, m.y); }

// A display point on or near an item chosen by a.
POINT Near(const CMapwrightDoc& d, unsigned a, unsigned b)
{
    const int jitter = static_cast<int>(b % 5) - 2;
    switch (a % 4) {
    case 0:
        if (d.m_endpointCount > 0) {
            const POINT p = Disp(d, d.m_endpoints[(a / 4) % d.m_endpointCount]);
            return POINT{p.x + jitter, p.y};
        }
        break;
    case 1:
        if (d.m_viaPointCount > 0) {
            const POINT& v = d.m_viaPoints[(a / 4) % d.m_viaPointCount];
            // The via table also holds (-1, -1) entries that end a segment's run; they are not
            // positions, so they lead to the free position below.
            if (v.x != -1 || v.y != -1)
                return Disp(d, v);
        }
        break;
    case 2:
        if (d.m_segmentCount > 0) {
            // The middle of the segment's first piece.
            const tagSEGMENT& s = d.m_segments[(a / 4) % d.m_segmentCount];
            // A run that starts with its end mark has no via points, so the piece reaches the To
            // endpoint. From (6, 4) to a via at (12, 4), the click is at (9, 4 + jitter).
            const POINT p = Disp(d, d.m_endpoints[s.From]);
            const POINT& v = d.m_viaPoints[s.FirstVia];
            const POINT q = (v.x == -1 && v.y == -1) ? Disp(d, d.m_endpoints[s.To]) : Disp(d, v);
            return POINT{(p.x + q.x) / 2, (p.y + q.y) / 2 + jitter};
        }
        break;
    default:
        break;
    }
    const CSize size = d.GetViewSize();
    // Reaches up to ten pixels outside the view, so clicks off the map occur too. In a 48 x 40
    // view, b = 1000 gives x = 1000 % 68 - 10 = 38 and y = 10 % 60 - 10 = 0.
    return POINT{static_cast<int>(b % static_cast<unsigned>(size.cx + 20)) - 10,
                 static_cast<int>((b / 97) % static_cast<unsigned>(size.cy + 20)) - 10};
}

}  // namespace

void Step(CMapwrightDoc& d, ScriptedEditorUi& ui, unsigned op, unsigned a, unsigned b, unsigned c)
{
    const POINT p = Near(d, a, b);
    switch (op % 16) {
    case 0:
        ui.tool = TOOL_SELECT;
        d.SelectItem(p);
        break;
    case 1: {
        ui.tool = TOOL_MOVE;
        d.BeginMoveItem(p);
        // One to three moves, each measured from the start point, -20 to 20 pixels per axis. With
        // c = 5 there are three, and bits 2, 3 and 4 hold Shift for the first only.
        for (unsigned i = 0; i < 1 + c % 3; ++i) {
            ui.shift = ((c >> (i + 2)) & 1) != 0;
            d.MoveItem(POINT{p.x + static_cast<int>((b >> (4 * i)) % 41) - 20,
                             p.y + static_cast<int>((c >> (4 * i)) % 41) - 20});
        }
        ui.shift = false;
        d.m_dragKind = 0;
        break;
    }
    case 2:
        ui.tool = TOOL_ENDPOINT;
        d.PlaceEndpoint(p);
        break;
    case 3: {
        ui.tool = TOOL_SEGMENT;
        d.DropPending();
        d.PlaceSegment(p);
        // Near with 3 skips the items, so this is an extra click at a free position before the
        // closing click on or near endpoint 0.
        if (c & 1)
            d.PlaceSegment(Near(d, 3, b * 7 + 1));
        SegmentAttrValues v;
        v.kind = static_cast<int>(c % 4);
        v.paletteIndex = static_cast<int>((c >> 2) % 32);
        v.thick = (c & 64) != 0;
        ui.segmentAnswers.push_back({IDOK, v, false});
        d.PlaceSegment(Near(d, 0, c));
        ui.segmentAnswers.clear();
        d.DropPending();
        break;
    }
    case 4:
        ui.tool = TOOL_ADD_VIA;
        d.AddViaPoint(p);
        break;
    case 5:
        ui.tool = TOOL_SPLIT;
        d.SplitSegment(p);
        break;
    case 6:
        ui.tool = TOOL_JOIN;
        d.JoinSegments(p);
        break;
    case 7:
        ui.tool = TOOL_SELECT;
        d.SelectItem(p);
        d.OnDelete();
        break;
    case 8: {
        ui.tool = TOOL_POLYGON;
        d.DropPending();
        PolygonAttrValues v;
        v.kind = static_cast<BYTE>((c % 4) | (c & 0xF0));
        v.sub = static_cast<BYTE>((c >> 8) % 3);
        v.kuniCombo = static_cast<int>((c >> 12) % static_cast<unsigned>(d.m_kuniCount + 1));
        // Up to five clicks follow with four answers queued; a dialog beyond those keeps its
        // opening values.
        for (int i = 0; i < 4; ++i)
            ui.polygonAnswers.push_back(v);
        d.PlacePolygon(p);
        // 2 + 4 * n selects Near's segment case with table index n, so successive clicks aim at
        // segments 13 apart, modulo the count.
        for (unsigned i = 0; i < c % 5; ++i)
            d.PlacePolygon(Near(d, 2 + 4 * (a + i * 13), b + i));
        ui.polygonAnswers.clear();
        d.DropPending();
        break;
    }
    case 9: {
        ui.tool = TOOL_SEGMENT_ATTR;
        SegmentAttrValues v;
        v.kind = static_cast<int>(c % 4);
        v.paletteIndex = static_cast<int>(c % 32);
        ui.segmentAnswers.push_back({(c & 16) ? IDCANCEL : IDOK, v, false});
        d.EditSegmentAt(p);
        ui.segmentAnswers.clear();
        break;
    }
    case 10: {
        ui.tool = TOOL_POLYGON_ATTR;
        PolygonAttrValues v;
        v.kind = static_cast<BYTE>(c & 0xF3);
        v.sub = static_cast<BYTE>((c >> 8) % 3);
        v.kuniCombo = static_cast<int>((c >> 12) % static_cast<unsigned>(d.m_kuniCount + 1));
        ui.polygonAnswers.push_back(v);
        d.EditPolygonAt(p);
        ui.polygonAnswers.clear();
        break;
    }
    case 11:
        if (c & 1) {
            tagTEXTURE_SET set;
            set.Name = "T";
            d.InsertTextureSet(static_cast<int>(a % 4), set);
        } else if (d.m_textureSetCount > 1) {
            d.DeleteTextureSet(static_cast<int>(a % static_cast<unsigned>(d.m_textureSetCount)));
        }
        break;
    case 12: {
        // One more than the count keeps the modulo defined for an empty table and also yields the
        // index just past the last region.
        const int n = d.m_regionCount + 1;
        if (c % 3 == 0) {
            tagREGION r;
            std::memset(&r, 0, sizeof r);
            r.Id[0] = 'R';
            d.InsertRegion(static_cast<int>(a % static_cast<unsigned>(n)), r);
        } else if (c % 3 == 1) {
            d.DeleteRegion(static_cast<int>(a % static_cast<unsigned>(n)));
        } else {
            d.SwapRegions(static_cast<int>(a % static_cast<unsigned>(n)), static_cast<int>(b % static_cast<unsigned>(n)));
        }
        break;
    }
    case 13: {
        const int n = d.m_kuniCount + 1;
        if (c % 3 == 0) {
            tagKUNI k;
            std::memset(&k, 0, sizeof k);
            k.Id[0] = 'K';
            // Gives -1 up to the last region: with two regions -1, 0 or 1, with none only -1.
            k.Region = static_cast<short>(static_cast<int>(b % static_cast<unsigned>(d.m_regionCount + 1)) - 1);
            d.InsertKuni(static_cast<int>(a % static_cast<unsigned>(n)), k);
        } else if (c % 3 == 1) {
            d.DeleteKuni(static_cast<int>(a % static_cast<unsigned>(n)));
        } else {
            d.SwapKuni(static_cast<int>(a % static_cast<unsigned>(n)), static_cast<int>(b % static_cast<unsigned>(n)));
        }
        break;
    }
    case 14:
        d.StepZoom(static_cast<int>(c % 3) - 1);
        break;
    default:
        ui.tool = TOOL_SELECT;
        d.SelectItem(p);
        d.OnAttrChange();
        break;
    }
}

std::unique_ptr<CMapwrightDoc> GridDoc()
{
    using namespace MapFixture;
    std::unique_ptr<CMapwrightDoc> m = NewDoc(48, 40, 10);
    int ep[4][4];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ep[y][x] = AddEndpoint(*m, 6 + 12 * x, 4 + 11 * y);
    // Each inner border is one segment shared by the squares on both sides. The middle column of h
    // and the middle row of v bend by one pixel.
    int h[4][3], v[3][4];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            h[y][x] = AddSegment(*m, ep[y][x], ep[y][x + 1], {{12 + 12 * x, 4 + 11 * y + (x % 2)}});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            v[y][x] = AddSegment(*m, ep[y][x], ep[y + 1][x], {{6 + 12 * x + (y % 2), 9 + 11 * y}});
    AddRegion(*m, "R", "r");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            AddKuni(*m, "K", "k", (x + y) % 2 ? 0 : -1);
            // Top, right, bottom, left is a closed ring; bottom and left are walked from To to
            // From. The province index y * 3 + x fits because one province is added per square, in
            // this order.
            AddPolygon(*m, {h[y][x], v[y][x + 1], h[y + 1][x], v[y][x]}, 0x40 | ((x + y) % 4),
                       (x * y) % 3, y * 3 + x);
        }
    AddLabel(*m, 20, 20, "LBL", 0x0101);
    return m;
}

}  // namespace Replay
