// CMapwrightDoc: hit tests, the editing tools, deletes and the palette's
// attribute and delete commands.
#include "MapwrightDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Via points of all segments share one flat table. A segment's run starts at its FirstVia and ends
// with a (-1, -1) entry, so a segment without via points still owns that one entry.
bool IsRunEnd(const POINT& p) { return p.x == -1 && p.y == -1; }

void Message(const char* text) { AfxMessageBox(text, MB_OK); }

}  // namespace

// --- Hit tests. ------------------------------------------------------------------

int CMapwrightDoc::HitTestEndpoint(POINT p) const
{
    // Compares squared display distances, so a hit needs less than 5 pixels: an offset of (3, 4)
    // gives 25 and misses. The lowest index wins when several endpoints are in reach.
    for (int i = 0; i < m_endpointCount; ++i) {
        const CPoint d = MapToDisplay(m_endpoints[i].x, m_endpoints[i].y);
        const long long dx = d.x - p.x, dy = d.y - p.y;
        if (dx * dx + dy * dy < 25)
            return i;
    }
    return -1;
}

int CMapwrightDoc::HitTestViaPoint(POINT p) const
{
    for (int i = 0; i < m_viaPointCount; ++i) {
        // Run ends are separators without a place on the map and must not be hit.
        if (IsRunEnd(m_viaPoints[i]))
            continue;
        const CPoint d = MapToDisplay(m_viaPoints[i].x, m_viaPoints[i].y);
        const long long dx = d.x - p.x, dy = d.y - p.y;
        if (dx * dx + dy * dy < 9)
            return i;
    }
    return -1;
}

// Walks every segment piece by piece, from its start over its via points to its end, and returns
// the one nearest to p within 5 pixels, or -1. On a hit, insertAt receives the via-table index at
// which a new entry would fall inside the piece that was hit; without a hit it is left alone.
int CMapwrightDoc::HitTestSegment(POINT p, int* insertAt) const
{
    double best = 100;
    int result = -1;
    for (int s = 0; s < m_segmentCount; ++s) {
        const tagSEGMENT& seg = m_segments[s];
        CPoint a = MapToDisplay(m_endpoints[seg.From].x, m_endpoints[seg.From].y);
        for (int v = seg.FirstVia;; ++v) {
            // On the last piece v is the index of the run's terminator. A run at 10 and 11 with
            // its end at 12 has pieces v = 10, 11 and 12, so inserting at 12 appends after the
            // last via point.
            const bool last = v >= m_viaPointCount || IsRunEnd(m_viaPoints[v]);
            const POINT& m = last ? m_endpoints[seg.To] : m_viaPoints[v];
            const CPoint b = MapToDisplay(m.x, m.y);
            auto take = [&](double distance) {
                // The strict comparison keeps the earlier piece when two are equally near.
                if (distance <= 5 && distance < best) {
                    best = distance;
                    result = s;
                    if (insertAt)
                        *insertAt = v;
                }
            };
            // Distance is measured along x here and along y below, not at right angles. For a
            // piece from (0, 0) to (10, 100) and p = (8, 50), the line is at x = 5 on that row, so
            // the distance is 3. Excluding equal y values also avoids a division by zero.
            if (a.y != b.y && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) {
                const double x = a.x + static_cast<double>(b.x - a.x) * (p.y - a.y) / (b.y - a.y);
                take(std::fabs(x - p.x));
            }
            if (a.x != b.x && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)) {
                const double y = a.y + static_cast<double>(b.y - a.y) * (p.x - a.x) / (b.x - a.x);
                take(std::fabs(y - p.y));
            }
            a = b;
            if (last)
                break;
        }
    }
    return result;
}

int CMapwrightDoc::HitTestLabel(POINT p) const
{
    for (int i = 0; i < m_labelCount; ++i) {
        // The two low style bits choose the font; values 2 and 3 both use font 2.
        const int font = (m_labelStyle[i] & 3) >= 2 ? 2 : (m_labelStyle[i] & 3);
        const CSize size = GetEditorUi()->MeasureLabel(m_labelText[i], font);
        const CPoint d = MapToDisplay(m_labelPos[i].x, m_labelPos[i].y);
        // The label's position is the centre of its measured text box, hence the half sizes.
        if (std::abs(p.x - d.x) < size.cx / 2 && std::abs(p.y - d.y) < size.cy / 2)
            return i;
    }
    return -1;
}

// Collects all polygons containing p, sorts them by descending key and returns the one after
// previous, wrapping to the first. Repeated clicks on one spot therefore step through stacked
// polygons. When previous is -1 or not among the hits, the highest key wins.
int CMapwrightDoc::HitTestPolygon(POINT p, int previous)
{
    std::vector<int> hits;
    POINT* pts = m_outline.get();
    for (int i = 0; i < m_polygonCount; ++i) {
        // Each outline overwrites the shared m_outline buffer, so it has to be tested before the
        // next one is built.
        const int n = BuildPolygonOutline(i, pts, POINT{0, 0}, MAP_OUTLINE_LIMIT);
        if (m_elvMap.PtInPolygon(p, pts, n))
            hits.push_back(i);
    }
    if (hits.empty())
        return -1;
    if (hits.size() == 1)
        return hits[0];
    // The low four bits of Kind outrank SubKind: Kind 0x42 with SubKind 5 gives 2 * 256 + 5 = 517.
    auto key = [this](int i) { return (m_polygons[i].Kind & 0x0F) * 256 + m_polygons[i].SubKind; };
    for (size_t i = 0; i + 1 < hits.size(); ++i)
        for (size_t j = i + 1; j < hits.size(); ++j)
            if (key(hits[i]) < key(hits[j]))
                std::swap(hits[i], hits[j]);
    for (size_t i = 0; i < hits.size(); ++i)
        if (hits[i] == previous)
            return i + 1 < hits.size() ? hits[i + 1] : hits[0];
    return hits[0];
}

// --- Select and move. --------------------------------------------------------------

void CMapwrightDoc::SelectItem(POINT p)
{
    // The old selection is saved before it is cleared, because the polygon test needs it to move
    // on to the next polygon under the same point.
    const int prevKind = m_selKind, prevIndex = m_selIndex;
    m_selKind = SEL_NONE;
    int i;
    // Small targets are tried before large ones. A via point or endpoint lies on a segment and
    // often on a polygon's border, so the reverse order would make it hard to select.
    if ((i = HitTestViaPoint(p)) >= 0)
        m_selKind = SEL_VIA;
    else if ((i = HitTestEndpoint(p)) >= 0)
        m_selKind = SEL_ENDPOINT;
    else if ((i = HitTestSegment(p)) >= 0)
        m_selKind = SEL_SEGMENT;
    else if ((i = HitTestLabel(p)) >= 0)
        m_selKind = SEL_LABEL;
    else if ((i = HitTestPolygon(p, prevKind == SEL_POLYGON ? prevIndex : -1)) >= 0)
        m_selKind = SEL_POLYGON;
    // When nothing was hit, i holds the -1 of the last test, which goes with SEL_NONE.
    m_selIndex = i;
    RedrawAll();
}

// Records what is dragged, the pointer's start in display units and the item's start in map units;
// MoveItem does the rest. Endpoints are tried before via points here, the other way round from
// SelectItem.
void CMapwrightDoc::BeginMoveItem(POINT p)
{
    int i;
    POINT origin{0, 0};
    if ((i = HitTestEndpoint(p)) >= 0) {
        m_dragKind = SEL_ENDPOINT;
        origin = m_endpoints[i];
    } else if ((i = HitTestViaPoint(p)) >= 0) {
        m_dragKind = SEL_VIA;
        origin = m_viaPoints[i];
    } else if ((i = HitTestLabel(p)) >= 0) {
        m_dragKind = SEL_LABEL;
        origin = m_labelPos[i];
    } else {
        // Kind 0 makes the following MoveItem calls do nothing.
        m_dragKind = 0;
        return;
    }
    m_dragIndex = i;
    m_dragStart = p;
    m_dragOrigin = origin;
}

// Computes the target from the drag's starting values instead of adding up small steps, so
// rounding does not accumulate over the mouse moves. BeginMoveItem must have run first.
void CMapwrightDoc::MoveItem(POINT p)
{
    if (m_dragKind == 0)
        return;
    const long long W = MapWidthUnits(), H = MapHeightUnits();
    // One pixel is 128 map units at zoom 1:1. Three pixels with divisor 2 and factor 1 give 3 *
    // 128 * 2 / 1 = 768 units. The cast comes before the multiplication so that it is done in 64
    // bits.
    const long long tx = m_dragOrigin.x +
                         (static_cast<long long>(p.x - m_dragStart.x) * 128 * m_zoomDivisor) / m_zoomFactor;
    const long long ty = m_dragOrigin.y +
                         (static_cast<long long>(p.y - m_dragStart.y) * 128 * m_zoomDivisor) / m_zoomFactor;
    auto clampX = [W](long long x) { return static_cast<LONG>(std::max(0LL, std::min(x, W - 1))); };
    auto clampY = [H](long long y) { return static_cast<LONG>(std::max(0LL, std::min(y, H - 1))); };
    // Shift drags whole segments along with the point; for a label it has no effect.
    const bool shift = (m_dragKind == SEL_ENDPOINT || m_dragKind == SEL_VIA) && GetEditorUi()->IsShiftDown();

    // Limits an offset so that point q moved by it stays on the map.
    auto limit = [W, H](const POINT& q, long long& dx, long long& dy) {
        if (q.x + dx < 0)
            dx = -q.x;
        if (q.x + dx >= W)
            dx = W - 1 - q.x;
        if (q.y + dy < 0)
            dy = -q.y;
        if (q.y + dy >= H)
            dy = H - 1 - q.y;
    };
    auto moveBy = [](POINT& q, long long dx, long long dy) {
        q.x = static_cast<LONG>(q.x + dx);
        q.y = static_cast<LONG>(q.y + dy);
    };

    // What the move changes, for the dirty part of the picture.
    std::vector<char> touched;
    if (!shift && m_dragKind != SEL_LABEL) {
        touched.assign(m_segmentCount, 0);
        if (m_dragKind == SEL_ENDPOINT) {
            for (int s = 0; s < m_segmentCount; ++s)
                touched[s] = m_segments[s].From == m_dragIndex || m_segments[s].To == m_dragIndex;
        } else {
            int start = m_dragIndex;
            // Steps back to the entry after the previous run's end, which is the FirstVia of the
            // segment owning this via point.
            while (start > 0 && !IsRunEnd(m_viaPoints[start - 1]))
                --start;
            for (int s = 0; s < m_segmentCount; ++s)
                if (m_segments[s].FirstVia == start)
                    touched[s] = 1;
        }
        // Marked once before the move and once after it, since the polygons cover one area with
        // the old shape and another with the new one, and both have to be redrawn.
        AddDirtyPolygonsOf(touched);
    } else if (shift) {
        m_dirtyAll = true;
    }

    if (m_dragKind == SEL_LABEL) {
        m_labelPos[m_dragIndex] = POINT{clampX(tx), clampY(ty)};
    } else if (m_dragKind == SEL_ENDPOINT && !shift) {
        m_endpoints[m_dragIndex] = POINT{clampX(tx), clampY(ty)};
    } else if (m_dragKind == SEL_ENDPOINT) {
        const POINT& e = m_endpoints[m_dragIndex];
        long long dx = tx - e.x, dy = ty - e.y;
        // Segments can share endpoints, and a closed segment has the same one at both ends. The
        // flags keep such a point from being shifted twice.
        std::vector<char> moved(MAP_MAX_ENDPOINTS, 0);
        for (int s = 0; s < m_segmentCount; ++s) {
            tagSEGMENT& seg = m_segments[s];
            if (seg.From != m_dragIndex && seg.To != m_dragIndex)
                continue;
            const int end = ViaRunEnd(seg.FirstVia);
            if (!moved[seg.From])
                limit(m_endpoints[seg.From], dx, dy);
            if (!moved[seg.To])
                limit(m_endpoints[seg.To], dx, dy);
            for (int v = seg.FirstVia; v < end; ++v)
                limit(m_viaPoints[v], dx, dy);
            if (!moved[seg.From]) {
                moveBy(m_endpoints[seg.From], dx, dy);
                moved[seg.From] = 1;
            }
            if (!moved[seg.To]) {
                moveBy(m_endpoints[seg.To], dx, dy);
                moved[seg.To] = 1;
            }
            for (int v = seg.FirstVia; v < end; ++v)
                moveBy(m_viaPoints[v], dx, dy);
        }
    } else if (m_dragKind == SEL_VIA && !shift) {
        m_viaPoints[m_dragIndex] = POINT{clampX(tx), clampY(ty)};
    } else {
        const POINT& q = m_viaPoints[m_dragIndex];
        // The offset is taken before anything moves, because q refers to the table entry that
        // moveBy changes below.
        long long dx = tx - q.x, dy = ty - q.y;
        int start = m_dragIndex;
        while (start > 0 && !IsRunEnd(m_viaPoints[start - 1]))
            --start;
        int s = 0;
        while (s < m_segmentCount && m_segments[s].FirstVia != start)
            ++s;
        if (s < m_segmentCount) {
            tagSEGMENT& seg = m_segments[s];
            const int end = ViaRunEnd(seg.FirstVia);
            // All limits are applied before the first point is moved, so both ends and every via
            // point get the same offset and the segment keeps its shape at the map's edge.
            limit(m_endpoints[seg.From], dx, dy);
            if (seg.To != seg.From)
                limit(m_endpoints[seg.To], dx, dy);
            for (int v = seg.FirstVia; v < end; ++v)
                limit(m_viaPoints[v], dx, dy);
            moveBy(m_endpoints[seg.From], dx, dy);
            if (seg.To != seg.From)
                moveBy(m_endpoints[seg.To], dx, dy);
            for (int v = seg.FirstVia; v < end; ++v)
                moveBy(m_viaPoints[v], dx, dy);
        }
    }

    if (!touched.empty())
        AddDirtyPolygonsOf(touched);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr);
}

// --- Endpoint, segment and via-point tools. -----------------------------------------

void CMapwrightDoc::PlaceEndpoint(POINT p)
{
    if (!m_bShowEndpoints) {
        Message("端点表示をONにしなければ設置できません");
        return;
    }
    if (m_endpointCount >= MAP_MAX_ENDPOINTS) {
        Message("端点数MAX");
        return;
    }
    const CPoint m = DisplayToMap(p.x, p.y);
    m_endpoints[m_endpointCount++] = m;
    Changed();
}

// Builds a segment over several clicks: the first must hit an endpoint, clicks on free ground add
// via points, and the next endpoint hit finishes it. Until then the segment sits in the slot after
// the last counted one and its points lie beyond m_viaPointCount, so the other methods do not see
// them.
void CMapwrightDoc::PlaceSegment(POINT p)
{
    if (m_segmentCount >= MAP_MAX_SEGMENTS) {
        Message("ライン数MAX");
        return;
    }
    tagSEGMENT& staged = m_segments[m_segmentCount];
    const int e = HitTestEndpoint(p);
    if (!m_bSegmentPending) {
        if (e < 0)
            return;
        staged = tagSEGMENT{static_cast<short>(e), static_cast<short>(e), m_viaPointCount, 0};
        m_pendingViaEnd = m_viaPointCount;
        m_bSegmentPending = 1;
        GetEditorUi()->ShowToolPrompt();
        return;
    }
    if (e < 0) {
        if (m_pendingViaEnd >= MAP_MAX_VIA_POINTS) {
            Message("通過点MAX");
            return;
        }
        // Only m_pendingViaEnd advances. With 40 counted entries, two points take 40 and 41, the
        // terminator takes 42, and m_viaPointCount becomes 43 on completion.
        m_viaPoints[m_pendingViaEnd++] = DisplayToMap(p.x, p.y);
        RedrawAll();
        return;
    }
    // The terminator needs a free entry too, even when no via point was placed.
    if (m_pendingViaEnd >= MAP_MAX_VIA_POINTS) {
        Message("通過点MAX");
        return;
    }
    // A segment may return to its own start, but only with a via point in between; otherwise it
    // would have no extent.
    if (m_pendingViaEnd == staged.FirstVia && e == staged.From) {
        Message("始点と終点が同一で通過点が無い線分は作成できません");
        return;
    }
    m_viaPoints[m_pendingViaEnd++] = POINT{-1, -1};
    staged.To = static_cast<short>(e);
    SegmentAttrValues v;
    // The dialog's result is not looked at: the segment is kept with whatever v holds afterwards.
    GetEditorUi()->SegmentAttrDialog(this, false, v);
    staged.Attr = static_cast<short>(ComposeSegmentAttr(v));
    // Raising the two counts is what makes the staged segment and its run part of the document.
    ++m_segmentCount;
    m_viaPointCount = m_pendingViaEnd;
    m_bSegmentPending = 0;
    GetEditorUi()->ShowToolPrompt();
    Changed();
}

// Any dialog result other than IDOK leads to DeleteSegment, which still refuses when a polygon
// uses the segment.
void CMapwrightDoc::EditSegment(int s)
{
    SegmentAttrValues v = SplitSegmentAttr(static_cast<WORD>(m_segments[s].Attr));
    if (GetEditorUi()->SegmentAttrDialog(this, true, v) == IDOK)
        m_segments[s].Attr = static_cast<short>(ComposeSegmentAttr(v));
    else
        DeleteSegment(s);
    Changed();
}

void CMapwrightDoc::EditSegmentAt(POINT p)
{
    const int s = HitTestSegment(p);
    if (s >= 0)
        EditSegment(s);
}

void CMapwrightDoc::EditPolygon(int i)
{
    tagPOLYGON& poly = m_polygons[i];
    PolygonAttrValues v;
    v.kind = poly.Kind;
    v.sub = poly.SubKind;
    // The combo index is one above the stored value, so that -1 maps to entry 0; line by line this
    // is undone when the dialog returns.
    v.kuniCombo = poly.Kuni + 1;
    GetEditorUi()->PolygonAttrDialog(this, v);
    poly.Kind = v.kind;
    poly.SubKind = v.sub;
    poly.Kuni = static_cast<short>(v.kuniCombo - 1);
    Changed();
}

void CMapwrightDoc::EditPolygonAt(POINT p)
{
    // Passing -1 turns off the cycling, so the polygon with the highest key is edited each time.
    const int i = HitTestPolygon(p, -1);
    if (i >= 0)
        EditPolygon(i);
}

void CMapwrightDoc::AddViaPoint(POINT p)
{
    int k = -1;
    const int s = HitTestSegment(p, &k);
    if (s < 0)
        return;
    if (m_viaPointCount >= MAP_MAX_VIA_POINTS) {
        Message("通過点MAX");
        return;
    }
    InsertViaEntry(k, DisplayToMap(p.x, p.y));
    Changed();
}

// Opens a gap at k in the shared via table. The caller must have checked that an entry is free,
// and k must lie inside a run or on its terminator.
void CMapwrightDoc::InsertViaEntry(int k, POINT entry)
{
    // The ranges overlap and move to the right, so the copy has to run from the back.
    std::copy_backward(m_viaPoints + k, m_viaPoints + m_viaPointCount, m_viaPoints + m_viaPointCount + 1);
    ++m_viaPointCount;
    m_viaPoints[k] = entry;
    for (int i = 0; i < m_segmentCount; ++i)
        if (m_segments[i].FirstVia > k)
            ++m_segments[i].FirstVia;
}

// Cuts the segment under p in two at a new endpoint. The old index keeps the first half, a new
// segment at the end of the table takes the second, and every polygon using the old one gets the
// new one as well. All capacity checks come before the first change, so a refusal leaves the
// tables as they were.
void CMapwrightDoc::SplitSegment(POINT p)
{
    int k = -1;
    const int s = HitTestSegment(p, &k);
    if (s < 0)
        return;
    if (m_endpointCount >= MAP_MAX_ENDPOINTS) {
        Message("端点数MAX");
        return;
    }
    if (m_segmentCount >= MAP_MAX_SEGMENTS) {
        Message("線分数MAX");
        return;
    }
    // Each use of the segment in a polygon costs one more border entry.
    int uses = 0;
    for (int i = 0; i < m_borderListCount; ++i)
        if (m_borderList[i] == s)
            ++uses;
    if (m_borderListCount + uses >= MAP_MAX_BORDER_LIST) {
        Message("ポリゴンバッファ数MAX");
        return;
    }
    // The split adds one entry to the via-point table.
    if (m_viaPointCount >= MAP_MAX_VIA_POINTS) {
        Message("通過点MAX");
        return;
    }
    // The inserted terminator does the cutting. With via points at 10 and 11, the end at 12 and k
    // = 11, the old segment keeps 10 and now ends at 11; the new one starts at 12 and takes over
    // the old terminator at 13.
    InsertViaEntry(k, POINT{-1, -1});
    const int n = m_endpointCount++;
    m_endpoints[n] = DisplayToMap(p.x, p.y);
    const int ns = m_segmentCount;
    // Reads the old To before the next statement overwrites it with the new endpoint.
    m_segments[ns] = tagSEGMENT{static_cast<short>(n), m_segments[s].To, k + 1, m_segments[s].Attr};
    m_segments[s].To = static_cast<short>(n);
    for (int poly = 0; poly < m_polygonCount; ++poly) {
        const int first = m_polygons[poly].FirstEntry;
        int j = first;
        // PlacePolygon refuses duplicates, so stopping at the first match in each polygon is
        // enough.
        while (j < m_borderListCount && m_borderList[j] != -1 && m_borderList[j] != s)
            ++j;
        if (j >= m_borderListCount || m_borderList[j] != s)
            continue;
        std::copy_backward(m_borderList + j, m_borderList + m_borderListCount,
                           m_borderList + m_borderListCount + 1);
        ++m_borderListCount;
        m_borderList[j] = ns;
        // Polygons starting behind the insertion shift by one. The polygon being changed keeps its
        // start, even when the new entry became its first.
        for (int q = 0; q < m_polygonCount; ++q)
            if (m_polygons[q].FirstEntry > j)
                ++m_polygons[q].FirstEntry;
        // The new half was simply put in front of the old one; this call restores the order in
        // which the segments follow each other.
        OrderBorderList(poly);
    }
    ++m_segmentCount;
    SetModifiedFlag(TRUE);
    GetEditorUi()->SwitchToSelectTool();
    RedrawAll();
}

// Merges the two segments meeting at an endpoint into the one with the lower index, which keeps
// its attributes, and then deletes the endpoint. Its position is not kept as a via point, so the
// line runs straight between the neighbouring points.
void CMapwrightDoc::JoinSegments(POINT p)
{
    const int e = HitTestEndpoint(p);
    if (e < 0)
        return;
    int noted[2];
    int count = 0;
    for (int s = 0; s < m_segmentCount; ++s) {
        // Both ends are counted separately, so a closed segment fills both places in noted and is
        // caught by the equality test below.
        for (int end = 0; end < 2; ++end) {
            if ((end == 0 ? m_segments[s].From : m_segments[s].To) != e)
                continue;
            if (count == 2) {
                Message("端点に繋がる線分が３本以上の場合は結合できません");
                return;
            }
            noted[count++] = s;
        }
    }
    if (count < 2) {
        Message("端点に繋がる線分が２本なければ結合できません");
        return;
    }
    if (noted[0] == noted[1]) {
        Message("輪になっている線分は結合できません");
        return;
    }
    // The segments were noted in ascending order, so A < B and removing B later does not move A.
    const int A = noted[0], B = noted[1];
    const int aFirst = m_segments[A].FirstVia, bFirst = m_segments[B].FirstVia;
    const int aEnd = ViaRunEnd(aFirst), bEnd = ViaRunEnd(bFirst);
    // The runs are copied out because both are removed from the table before the joined run is
    // written.
    std::vector<POINT> runA(m_viaPoints + aFirst, m_viaPoints + aEnd);   // without (-1, -1)
    std::vector<POINT> runB(m_viaPoints + bFirst, m_viaPoints + bEnd);
    const int nA = aEnd - aFirst + 1, nB = bEnd - bFirst + 1;

    auto removeRun = [this](int first, int n) {
        std::copy(m_viaPoints + first + n, m_viaPoints + m_viaPointCount, m_viaPoints + first);
        m_viaPointCount -= n;
    };
    // The run further back goes first, so that the other's start index is still valid.
    if (aFirst > bFirst) {
        removeRun(aFirst, nA);
        removeRun(bFirst, nB);
    } else {
        removeRun(bFirst, nB);
        removeRun(aFirst, nA);
    }
    for (int s = 0; s < m_segmentCount; ++s) {
        // With A's run at 10 taking 3 entries and B's at 20 taking 2, a run at 30 moves to 25 and
        // one at 15 to 12.
        const int f = m_segments[s].FirstVia;
        int d = 0;
        if (f > aFirst)
            d += nA;
        if (f > bFirst)
            d += nB;
        m_segments[s].FirstVia = f - d;
    }

    tagSEGMENT& a = m_segments[A];
    const tagSEGMENT& b = m_segments[B];
    const bool bStartsAtE = b.From == e;
    const short bFar = bStartsAtE ? b.To : b.From;
    // The joined run goes to the end of the table. It always fits: two terminators were removed
    // and only one is added.
    a.FirstVia = m_viaPointCount;
    auto append = [this](const std::vector<POINT>& run, bool reversed) {
        for (size_t i = 0; i < run.size(); ++i)
            m_viaPoints[m_viaPointCount++] = run[reversed ? run.size() - 1 - i : i];
    };
    // If A starts at the endpoint, B's points come first and A's follow; otherwise A's come first.
    // B is reversed wherever its direction differs from A's, and A's own direction is kept.
    if (a.From == e) {
        a.From = bFar;
        append(runB, bStartsAtE);   // B from its far end toward E
        append(runA, false);
    } else {
        append(runA, false);
        a.To = bFar;
        append(runB, !bStartsAtE);  // B from E toward its far end
    }
    m_viaPoints[m_viaPointCount++] = POINT{-1, -1};

    // The reference b must not be used from here on, since B's slot is overwritten by its
    // successor.
    std::copy(m_segments + B + 1, m_segments + m_segmentCount, m_segments + B);
    --m_segmentCount;
    for (int k = 0; k < m_borderListCount;) {
        // A polygon through this endpoint used both segments, and A now stands for both, so B's
        // entries are dropped. After a removal k stays put, because the next entry has moved into
        // its place.
        if (m_borderList[k] == B) {
            std::copy(m_borderList + k + 1, m_borderList + m_borderListCount, m_borderList + k);
            --m_borderListCount;
            for (int q = 0; q < m_polygonCount; ++q)
                if (m_polygons[q].FirstEntry > k)
                    --m_polygons[q].FirstEntry;
            continue;
        }
        // Segment numbers above B drop by one; the -1 list ends are lower and stay unchanged.
        if (m_borderList[k] > B)
            --m_borderList[k];
        ++k;
    }
    // Has to come last: DeleteEndpoint refuses as long as any segment still refers to the
    // endpoint.
    DeleteEndpoint(e);
    SetModifiedFlag(TRUE);
    GetEditorUi()->SwitchToSelectTool();
    RedrawAll();
}

// --- Deletes. ---------------------------------------------------------------------

void CMapwrightDoc::DeleteEndpoint(int i)
{
    if (i < 0 || i >= m_endpointCount)
        return;
    for (int s = 0; s < m_segmentCount; ++s)
        if (m_segments[s].From == i || m_segments[s].To == i) {
            Message("この端点は線分で使用されています（線分を先に削除してください）");
            return;
        }
    std::copy(m_endpoints + i + 1, m_endpoints + m_endpointCount, m_endpoints + i);
    --m_endpointCount;
    for (int s = 0; s < m_segmentCount; ++s) {
        if (m_segments[s].From > i)
            --m_segments[s].From;
        if (m_segments[s].To > i)
            --m_segments[s].To;
    }
    SetModifiedFlag(TRUE);
}

void CMapwrightDoc::DeleteViaPoint(int i)
{
    if (i < 0 || i >= m_viaPointCount || IsRunEnd(m_viaPoints[i]))
        return;
    // Followed by a run end and found at a segment's FirstVia, i is that segment's only via point.
    // Without it a closed segment would have no extent, the same case PlaceSegment refuses.
    if (i + 1 < m_viaPointCount && IsRunEnd(m_viaPoints[i + 1]))
        for (int s = 0; s < m_segmentCount; ++s)
            if (m_segments[s].FirstVia == i && m_segments[s].From == m_segments[s].To) {
                Message("始点と終点が同じ線分の通過点を全て削除することはできません");
                return;
            }
    std::copy(m_viaPoints + i + 1, m_viaPoints + m_viaPointCount, m_viaPoints + i);
    --m_viaPointCount;
    for (int s = 0; s < m_segmentCount; ++s)
        if (m_segments[s].FirstVia > i)
            --m_segments[s].FirstVia;
    SetModifiedFlag(TRUE);
}

// Refuses while a polygon's border uses the segment. Otherwise it removes the via run, then the
// segment, and renumbers border entries and run starts to match. The endpoints stay.
void CMapwrightDoc::DeleteSegment(int s)
{
    if (s < 0 || s >= m_segmentCount)
        return;
    for (int k = 0; k < m_borderListCount; ++k)
        if (m_borderList[k] == s) {
            Message("この線分はポリゴンで使用されています（ポリゴンを先に削除してください）");
            return;
        }
    const int first = m_segments[s].FirstVia;
    // The + 1 takes the terminator along, so a segment without via points still frees one entry.
    const int n = ViaRunEnd(first) - first + 1;
    std::copy(m_viaPoints + first + n, m_viaPoints + m_viaPointCount, m_viaPoints + first);
    m_viaPointCount -= n;
    std::copy(m_segments + s + 1, m_segments + m_segmentCount, m_segments + s);
    --m_segmentCount;
    for (int k = 0; k < m_borderListCount; ++k)
        if (m_borderList[k] > s)
            --m_borderList[k];
    for (int i = 0; i < m_segmentCount; ++i)
        if (m_segments[i].FirstVia > first)
            m_segments[i].FirstVia -= n;
    SetModifiedFlag(TRUE);
}

// Removes the polygon and its border entries including the closing -1; the segments it used
// remain. Starts further back move down by the same n: deleting a list at 5 with three segments
// frees 4 entries, so a start at 9 becomes 5.
void CMapwrightDoc::DeletePolygon(int p)
{
    if (p < 0 || p >= m_polygonCount)
        return;
    const int f = m_polygons[p].FirstEntry;
    const int n = BorderListEnd(p) - f + 1;
    std::copy(m_borderList + f + n, m_borderList + m_borderListCount, m_borderList + f);
    m_borderListCount -= n;
    std::copy(m_polygons + p + 1, m_polygons + m_polygonCount, m_polygons + p);
    --m_polygonCount;
    for (int i = 0; i < m_polygonCount; ++i)
        if (m_polygons[i].FirstEntry > f)
            m_polygons[i].FirstEntry = static_cast<short>(m_polygons[i].FirstEntry - n);
    SetModifiedFlag(TRUE);
}

void CMapwrightDoc::DeleteLabel(int i)
{
    if (i < 0 || i >= m_labelCount)
        return;
    // Position, text and style are parallel arrays and have to shift together.
    for (int k = i; k + 1 < m_labelCount; ++k) {
        m_labelPos[k] = m_labelPos[k + 1];
        m_labelText[k] = m_labelText[k + 1];
        m_labelStyle[k] = m_labelStyle[k + 1];
    }
    --m_labelCount;
    m_labelText[m_labelCount] = "";
    SetModifiedFlag(TRUE);
}

// Returns the index of the list's -1. The bound keeps the search inside the array when no end is
// found, in which case the last slot's index is returned.
int CMapwrightDoc::BorderListEnd(int p) const
{
    int k = m_polygons[p].FirstEntry;
    while (k < MAP_MAX_BORDER_LIST - 1 && m_borderList[k] != -1)
        ++k;
    return k;
}

// --- Polygons. ----------------------------------------------------------------------

void CMapwrightDoc::ChainEnds(int first, int end, int& a, int& b) const
{
    a = m_segments[m_borderList[first]].From;
    b = m_segments[m_borderList[first]].To;
    for (int k = first + 1; k < end; ++k) {
        const int f = m_segments[m_borderList[k]].From, t = m_segments[m_borderList[k]].To;
        if (a == f)
            a = t;
        else if (a == t)
            a = f;
        else if (b == f)
            b = t;
        else if (b == t)
            b = f;
    }
}

// Builds a polygon from one clicked segment per call and completes it when the chain closes. As in
// PlaceSegment, the staged polygon and its border entries lie beyond the counts until then. A
// closed segment completes a polygon with the first click.
void CMapwrightDoc::PlacePolygon(POINT p)
{
    if (m_polygonCount >= MAP_MAX_POLYGONS) {
        Message("ポリゴン数MAX");
        return;
    }
    tagPOLYGON& staged = m_polygons[m_polygonCount];
    if (!m_bPolygonPending) {
        const int s = HitTestSegment(p);
        if (s < 0)
            return;
        if (m_borderListCount >= MAP_MAX_BORDER_LIST) {
            Message("ポリゴンバッファ数MAX");
            return;
        }
        staged = tagPOLYGON{static_cast<short>(m_borderListCount), 0, 0, -1};
        m_borderList[m_borderListCount] = s;
        m_pendingListEnd = m_borderListCount + 1;
        m_bPolygonPending = 1;
    } else {
        if (m_pendingListEnd >= MAP_MAX_BORDER_LIST) {
            Message("ポリゴンバッファ数MAX");
            return;
        }
        const int s = HitTestSegment(p);
        if (s < 0)
            return;
        // Later edits rely on a segment appearing at most once in a polygon's border.
        for (int k = staged.FirstEntry; k < m_pendingListEnd; ++k)
            if (m_borderList[k] == s) {
                Message("線分重複エラー");
                return;
            }
        int a, b;
        ChainEnds(staged.FirstEntry, m_pendingListEnd, a, b);
        const tagSEGMENT& seg = m_segments[s];
        if (seg.From == seg.To) {
            Message("閉じた線分は、他の線分と組み合わせてポリゴンにすることはできません\n"
                    "（単独でポリゴンにしてください）");
            return;
        }
        // The new segment must touch one of the chain's free ends; a segment meeting it only at an
        // inner point is refused.
        if (seg.From != a && seg.From != b && seg.To != a && seg.To != b) {
            Message("線分選択エラー");
            return;
        }
        m_borderList[m_pendingListEnd++] = s;
    }
    int a, b;
    ChainEnds(staged.FirstEntry, m_pendingListEnd, a, b);
    RedrawAll();
    // Still open: the polygon stays pending and waits for the next segment.
    if (a != b)
        return;
    if (m_pendingListEnd >= MAP_MAX_BORDER_LIST) {
        Message("ポリゴンバッファ数MAX");
        return;
    }
    // The terminator must be in place before OrderBorderList runs, since that finds the list's end
    // by it.
    m_borderList[m_pendingListEnd++] = -1;
    m_borderListCount = m_pendingListEnd;
    // Ordered as a counted polygon.
    ++m_polygonCount;
    OrderBorderList(m_polygonCount - 1);
    PolygonAttrValues v;
    v.kind = 0x40;
    v.sub = 0;
    // Entry 0 becomes Kuni -1 below, unless the dialog changes it.
    v.kuniCombo = 0;
    GetEditorUi()->PolygonAttrDialog(this, v);
    tagPOLYGON& poly = m_polygons[m_polygonCount - 1];
    poly.Kind = v.kind;
    poly.SubKind = v.sub;
    poly.Kuni = static_cast<short>(v.kuniCombo - 1);
    m_bPolygonPending = 0;
    Changed();
}

// Rearranges a polygon's border so that each segment starts where the one before it ends,
// beginning with the first entry's To. The direction of a segment does not matter; only the
// entries move.
void CMapwrightDoc::OrderBorderList(int p)
{
    const int first = m_polygons[p].FirstEntry;
    const int e = BorderListEnd(p);
    if (e - first < 2)
        return;
    int c = m_segments[m_borderList[first]].To;
    int k = first + 1;
    // Entries that do not continue the chain go to the back; when none of the
    // remaining ones continues it, they stay in their order.
    int misses = 0;
    while (k < e) {
        const tagSEGMENT& s = m_segments[m_borderList[k]];
        // With borders 1-2, 3-4, 2-3, 4-1 and c = 2, the entry 3-4 goes to the back, 2-3 is taken,
        // 4-1 goes to the back, then 3-4 and 4-1 follow.
        if (s.From != c && s.To != c) {
            if (++misses >= e - k)
                break;
            const int entry = m_borderList[k];
            std::copy(m_borderList + k + 1, m_borderList + e, m_borderList + k);
            m_borderList[e - 1] = entry;
            continue;
        }
        // The count restarts after each match, because entries passed over before may continue the
        // chain from its new end.
        misses = 0;
        // The chain goes on from the end of s that did not match.
        c = s.From == c ? s.To : s.From;
        ++k;
    }
}

// --- Commands on the selection. ----------------------------------------------------

void CMapwrightDoc::OnAttrChange()
{
    // The index is checked again because the tables may have changed since the selection:
    // EditSegment, for one, can delete a segment without touching m_selIndex.
    if (m_selKind == SEL_SEGMENT && m_selIndex >= 0 && m_selIndex < m_segmentCount) {
        EditSegment(m_selIndex);
    } else if (m_selKind == SEL_POLYGON && m_selIndex >= 0 && m_selIndex < m_polygonCount) {
        EditPolygon(m_selIndex);
    } else if (m_selKind == SEL_LABEL && m_selIndex >= 0 && m_selIndex < m_labelCount) {
        EditLabel(m_selIndex);
    }
    GetEditorUi()->FocusActiveView();
}

// Edits a copy, so a cancelled dialog leaves the text and style unchanged.
void CMapwrightDoc::EditLabel(int i)
{
    LabelValues v;
    v.text = m_labelText[i];
    SplitLabelStyle(m_labelStyle[i], v);
    if (!GetEditorUi()->LabelDialog(this, v))
        return;
    m_labelText[i] = v.text;
    m_labelStyle[i] = ComposeLabelStyle(v);
    Changed();
}

void CMapwrightDoc::OnDelete()
{
    const int kind = m_selKind;
    switch (kind) {
    case SEL_ENDPOINT:
        DeleteEndpoint(m_selIndex);
        break;
    case SEL_VIA:
        DeleteViaPoint(m_selIndex);
        break;
    case SEL_SEGMENT:
        DeleteSegment(m_selIndex);
        break;
    case SEL_POLYGON:
        DeletePolygon(m_selIndex);
        break;
    case SEL_LABEL:
        DeleteLabel(m_selIndex);
        break;
    default:
        break;
    }
    // The selection is dropped whatever the outcome, since after a delete the index would point to
    // the next item or past the end. The kind was saved for the test below.
    m_selKind = SEL_NONE;
    // This range test depends on the item kinds being numbered without a break from SEL_ENDPOINT
    // to SEL_LABEL.
    if (kind >= SEL_ENDPOINT && kind <= SEL_LABEL)
        SetModifiedFlag(TRUE);
    RedrawAll();
    GetEditorUi()->FocusActiveView();
}

void CMapwrightDoc::ToolClick(int tool, POINT p)
{
    switch (tool) {
    case TOOL_SELECT: SelectItem(p); break;
    // A click only starts the drag; MoveItem carries it out afterwards.
    case TOOL_MOVE: BeginMoveItem(p); break;
    case TOOL_ENDPOINT: PlaceEndpoint(p); break;
    case TOOL_SEGMENT: PlaceSegment(p); break;
    case TOOL_POLYGON: PlacePolygon(p); break;
    case TOOL_SEGMENT_ATTR: EditSegmentAt(p); break;
    case TOOL_POLYGON_ATTR: EditPolygonAt(p); break;
    case TOOL_ADD_VIA: AddViaPoint(p); break;
    case TOOL_SPLIT: SplitSegment(p); break;
    case TOOL_JOIN: JoinSegments(p); break;
    default: break;
    }
}

// Clearing the flags is enough to abandon a started segment or polygon: its data lies beyond the
// counts and is overwritten by the next one.
void CMapwrightDoc::DropPending()
{
    m_bSegmentPending = 0;
    m_bPolygonPending = 0;
    RedrawAll();
}
