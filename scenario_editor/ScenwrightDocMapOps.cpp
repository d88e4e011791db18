// The scenario map in the document: zoom and conversions between display
// points and map positions, the route geometry shared by drawing and hit
// tests, the four hit tests, and the on-map edits: moving items, dragging
// display areas, building routes and waypoints, route types and labels.
#include "ScenwrightDoc.h"

#include "Cp932.h"
#include "CtrlDulMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Scenwright;

namespace {

// The game keeps entry 0 of its waypoint pool for itself: the editor's pool,
// terminators included, stays below its full capacity by one.
constexpr int ROUTE_POOL_LIMIT = MAX_ROUTE_POINT - 1;
// The last element of a castle's connect array is not used for a route; RebuildShiroConnect leaves
// it free.
constexpr int ROUTE_SLOTS = SHIRO_ROUTE_SLOTS - 1;   // the route slots of a castle
// In bytes, not characters; the label's buffer has one more for the closing zero.
constexpr int LABEL_TEXT_MAX = 20;

// False for free slots, mirrors and straight routes, whose routePoint is not an index into the
// waypoint pool.
bool HasWaypoints(const SHIRO_CONNECT& c)
{
    return c.shiro >= 0 && c.routePoint != ROUTE_MIRROR && c.routePoint != ROUTE_NO_POINTS;
}

// Stands in until real dialogs are set. Both edit calls answer as if cancelled, so their callers
// change nothing.
class CDefaultMapDialogs : public IScenwrightMapDialogs {
public:
    bool EditRouteType(CScenwrightDoc&, RouteTypeValues&) override { return false; }
    bool EditLabel(CScenwrightDoc&, LabelValues&) override { return false; }
    SIZE LabelTextExtent(const char* text, int height, bool bold, bool italic) override
    {
#ifdef ZO_WINDOWS
        return ScenwrightLabelTextExtentGdi(text, height, bold, italic);
#else
        // An estimate without a font: half the height for each byte. Four bytes at height 16 give
        // 32 by 16. A two-byte character comes out as wide as it is high. Bold and italic make no
        // difference here.
        return SIZE{static_cast<LONG>(std::strlen(text) * height / 2), height};
#endif
    }
};

IScenwrightMapDialogs* g_mapDialogs = nullptr;

void Refuse(const char* text) { ScenwrightPrompts().MessageOk(text); }

// The array reference fixes the buffer size at compile time. The length comes from Cp932CutLength
// because a plain cut at 20 bytes could split a two-byte character. Clearing the whole buffer
// first supplies the closing zero and removes the rest of a longer old text.
void CopyLabelText(char (&to)[21], const CString& text)
{
    const char* s = text;
    const size_t n = Cp932CutLength(s, std::strlen(s), LABEL_TEXT_MAX);
    std::memset(to, 0, sizeof to);
    std::memcpy(to, s, n);
}

// Together with SetRouteType this moves the six type fields between a slot and the dialog's
// values. The castle and the waypoint index are left out, so editing a type cannot break the
// route's links.
RouteTypeValues RouteTypeOf(const SHIRO_CONNECT& c)
{
    RouteTypeValues v;
    v.kind = c.kind;
    v.drawing = c.drawing;
    v.hloop = c.hloop;
    v.vloop = c.vloop;
    v.invisible = c.invisible;
    v.freeEdition = c.freeEdition;
    return v;
}

void SetRouteType(SHIRO_CONNECT& c, const RouteTypeValues& v)
{
    c.kind = static_cast<BYTE>(v.kind);
    c.drawing = static_cast<BYTE>(v.drawing);
    c.hloop = static_cast<BYTE>(v.hloop);
    c.vloop = static_cast<BYTE>(v.vloop);
    c.invisible = static_cast<BYTE>(v.invisible);
    c.freeEdition = static_cast<BYTE>(v.freeEdition);
}

// Works in 64 bits and narrows after limiting. The lower bound wins if the range is empty: with a
// map width of 0 the upper bound is -1 and the result is 0.
int ClampInt(long long v, long long low, long long high)
{
    return static_cast<int>(std::max(low, std::min(v, high)));
}

}  // namespace

// The pointer is kept, not owned: the object must outlive its use here. The previous one is
// returned so that the caller can put it back. Null returns to the fallback.
IScenwrightMapDialogs* SetScenwrightMapDialogs(IScenwrightMapDialogs* dialogs)
{
    IScenwrightMapDialogs* old = g_mapDialogs;
    g_mapDialogs = dialogs;
    return old;
}

IScenwrightMapDialogs& ScenwrightMapDialogs()
{
    static CDefaultMapDialogs fallback;
    return g_mapDialogs ? *g_mapDialogs : fallback;
}

// ---------------------------------------------------------------------------
// Zoom and conversions

SIZE CScenwrightDoc::GetViewSize() const
{
    const int w = MapWidth(), h = MapHeight();
    const Zoom z = GetZoom();
    if (w <= 0 || h <= 0 || z.divisor <= 0)
        return SIZE{0, 0};
    // A zoom either enlarges by its factor, with divisor 1, or shrinks by its divisor. Shrinking
    // truncates: a width of 1001 at divisor 2 gives 500.
    if (z.divisor == 1)
        return SIZE{w * z.factor, h * z.factor};
    return SIZE{w / z.divisor, h / z.divisor};
}

void CScenwrightDoc::StepZoom(int direction)
{
    // The qualifier is needed because this member hides the free function of the same name;
    // without it the call would not find that function.
    const Zoom z = Scenwright::StepZoom(GetZoom(), direction);
    m_zoomNumerator = z.factor;
    m_zoomDenominator = z.divisor;
}

// Positions are stored in 1/128 of a map pixel. 12800 is map pixel 100, shown at 200 with factor 2
// and at 25 with divisor 4. The division is done in floating point, so the fraction is still there
// when the zoom multiplies it: 192 at factor 2 gives 3, not 2. The result is relative to the map,
// without a view's origin.
POINT CScenwrightDoc::MapToDisplay(int x, int y) const
{
    const Zoom z = GetZoom();
    if (z.divisor == 1 && z.factor != 1)
        return POINT{static_cast<LONG>(x / 128.0 * z.factor), static_cast<LONG>(y / 128.0 * z.factor)};
    const double d = z.divisor > 0 ? z.divisor : 1;
    return POINT{static_cast<LONG>(x / 128.0 / d), static_cast<LONG>(y / 128.0 / d)};
}

// The reverse of MapToDisplay, up to rounding: display 100 gives 6400 with factor 2 and 51200 with
// divisor 4. A round trip loses the part below one display pixel; at zoom 1, position 6463 is
// shown at 50 and comes back as 6400.
POINT CScenwrightDoc::DisplayToMap(int x, int y) const
{
    const Zoom z = GetZoom();
    if (z.divisor == 1 && z.factor > 1)
        return POINT{static_cast<LONG>(x * 128.0 / z.factor), static_cast<LONG>(y * 128.0 / z.factor)};
    const double d = z.divisor > 0 ? z.divisor : 1;
    return POINT{static_cast<LONG>(x * 128.0 * d), static_cast<LONG>(y * 128.0 * d)};
}

bool CScenwrightDoc::OldFormMap() const { return m_pDulMap && m_pDulMap->m_OldForm; }

// ---------------------------------------------------------------------------
// Route geometry

int CScenwrightDoc::RouteRunEnd(int first) const
{
    // Gives the index of the run's terminator, or the pool's end if there is none. For waypoints 3
    // and 4 the answer is 5. The run is empty when the answer equals the start.
    int t = std::max(first, 0);
    while (t < m_routePointCount && m_routePoint[t].x >= 0)
        ++t;
    return t;
}

// Breaks one route into straight and curved pieces in display coordinates and hands them to the
// callback in order from the start castle. A mirror slot yields nothing, so a walk over all slots
// meets each route once. A piece's waypoint is a pool index that tells InsertRoutePointAt where a
// new point on that piece belongs.
void CScenwrightDoc::ForEachRoutePiece(int shiro, int slot, const std::function<void(const RoutePiece&)>& piece) const
{
    if (shiro < 0 || shiro >= m_shiroCount || slot < 0 || slot >= ROUTE_SLOTS)
        return;
    const SHIRO_DATA& from = m_shiro[shiro];
    const SHIRO_CONNECT& c = from.connect[slot];
    if (c.shiro < 0 || c.shiro >= m_shiroCount || c.routePoint == ROUTE_MIRROR)
        return;
    const double zoom = GetZoom().Value();
    // The wrap works in display coordinates, so the map size has to be scaled like the points.
    const int width = static_cast<int>(MapWidth() * zoom), height = static_cast<int>(MapHeight() * zoom);
    const bool wrapX = c.hloop != 0, wrapY = c.vloop != 0;
    const POINT s = MapToDisplay(from.x, from.y);
    const POINT e = MapToDisplay(m_shiro[c.shiro].x, m_shiro[c.shiro].y);
    auto at = [&](int i) { return MapToDisplay(m_routePoint[i].x, m_routePoint[i].y); };

    // Where the route runs over the map's edge, the line is issued twice: once leaving the first
    // point and once arriving at the second. With a shift of 1000, a line from x 950 to 50 becomes
    // 950 to 1050 and -50 to 50, and each copy shows its half inside the map.
    auto line = [&](POINT a, POINT b, int waypoint, bool first, bool last) {
        const POINT d = WrapShift(a, b, wrapX, wrapY, width, height);
        if (d.x == 0 && d.y == 0) {
            piece(RoutePiece{false, a, a, b, waypoint, first, last});
            return;
        }
        piece(RoutePiece{false, a, a, POINT{b.x + d.x, b.y + d.y}, waypoint, first, last});
        piece(RoutePiece{false, POINT{a.x - d.x, a.y - d.y}, a, b, waypoint, first, last});
    };
    auto arc = [&](POINT a, POINT m, POINT p, int waypoint) {
        const POINT d = WrapShift(a, p, wrapX, wrapY, width, height);
        if (d.x == 0 && d.y == 0) {
            piece(RoutePiece{true, a, m, p, waypoint, false, false});
            return;
        }
        // The middle point goes with the half of the arc it is nearer to.
        POINT m1 = m, m2 = m;
        // With a at 950, p at 50, m at 20 and a shift of 1000, m is nearer to p. The first arc
        // then runs through 950, 1020, 1050 and the second through -50, 20, 50. Leaving m
        // unshifted in both would bend one of them across the map. The two axes are decided
        // separately.
        if (std::labs(m.x - p.x) < std::labs(m.x - a.x))
            m1.x = m.x + d.x;
        else
            m2.x = m.x - d.x;
        if (std::labs(m.y - p.y) < std::labs(m.y - a.y))
            m1.y = m.y + d.y;
        else
            m2.y = m.y - d.y;
        piece(RoutePiece{true, a, m1, POINT{p.x + d.x, p.y + d.y}, waypoint, false, false});
        piece(RoutePiece{true, POINT{a.x - d.x, a.y - d.y}, m2, p, waypoint, false, false});
    };

    const int first = c.routePoint;
    // Also covers an index past the pool and one that names a terminator. The piece carries
    // ROUTE_NO_POINTS, as there is no run to insert into.
    if (c.routePoint == ROUTE_NO_POINTS || first >= m_routePointCount || m_routePoint[first].x < 0) {
        line(s, e, ROUTE_NO_POINTS, true, true);
        return;
    }
    const int end = RouteRunEnd(first);
    if (c.drawing == 0) {
        POINT prev = s;
        // Each line carries the index of the waypoint it leads to, and the last one the
        // terminator's index. With waypoints 3 and 4 the lines carry 3, 4 and 5; a point inserted
        // at that index falls between the line's two ends.
        for (int i = first; i < end; ++i) {
            const POINT p = at(i);
            line(prev, p, i, i == first, false);
            prev = p;
        }
        line(prev, e, end, false, true);
    } else if (c.drawing == 1) {
        POINT a = s;
        // Waypoints are taken in pairs, a middle and an end point, and each arc starts where the
        // last one ended. With 3, 4 and 5 the first arc runs from the castle through 3 to 4, and
        // the second through 5 to the end castle, which serves as the missing end point.
        for (int i = first; i < end; i += 2) {
            const POINT m = at(i);
            if (i + 1 >= end) {
                arc(a, m, e, i);
                return;
            }
            const POINT p = at(i + 1);
            arc(a, m, p, i);
            a = p;
        }
        // The run ended at an end point: a straight line to the castle.
        line(a, e, end, false, false);
    }
}

// ---------------------------------------------------------------------------
// Hit tests

int CScenwrightDoc::HitTestShiro(POINT point)
{
    if (m_views) {
        // The views may answer the test themselves, and their answer is passed on unchecked.
        // Callers therefore compare the index with the table's count before using it.
        const int scripted = m_views->HitTestShiro(point);
        if (scripted != IScenwrightViews::NOT_SCRIPTED)
            return scripted;
    }
    // The mark is a square around the castle, borders included: a size of 9 reaches 4 pixels each
    // way. Where marks overlap, the lower index wins.
    const int r = ShiroMarkSize(GetZoom()) / 2;
    for (int i = 0; i < m_shiroCount; ++i) {
        const POINT p = MapToDisplay(m_shiro[i].x, m_shiro[i].y);
        if (std::labs(point.x - p.x) <= r && std::labs(point.y - p.y) <= r)
            return i;
    }
    return -1;
}

int CScenwrightDoc::HitTestRoutePoint(POINT point)
{
    if (m_views) {
        const int scripted = m_views->HitTestRoutePoint(point);
        if (scripted != IScenwrightViews::NOT_SCRIPTED)
            return scripted;
    }
    for (int s = 0; s < m_shiroCount; ++s)
        for (int k = 0; k < ROUTE_SLOTS; ++k) {
            const SHIRO_CONNECT& c = m_shiro[s].connect[k];
            // Waypoints are reached through the primary slot that owns them, so pool entries that
            // no route uses cannot be hit. The result is an index into the pool, not a position
            // within the route.
            if (!HasWaypoints(c))
                continue;
            for (int i = c.routePoint; i < m_routePointCount && m_routePoint[i].x >= 0; ++i) {
                const POINT p = MapToDisplay(m_routePoint[i].x, m_routePoint[i].y);
                if (std::labs(point.x - p.x) <= 3 && std::labs(point.y - p.y) <= 3)
                    return i;
            }
        }
    return -1;
}

// Finds the route nearest to the point within 5 display pixels. shiro stays -1 when there is none,
// and callers must test it before using slot or segment. Among equal distances the first route
// found is kept.
void CScenwrightDoc::HitTestRoute(POINT point, int& shiro, int& slot, int& segment)
{
    shiro = -1;
    slot = segment = 0;
    if (m_views) {
        int s = -1, k = 0, w = 0;
        m_views->HitTestRoute(point, s, k, w);
        if (s != IScenwrightViews::NOT_SCRIPTED) {
            shiro = s;
            slot = k;
            segment = w;
            return;
        }
    }
    double best = NO_DISTANCE;
    for (int s = 0; s < m_shiroCount; ++s)
        for (int k = 0; k < ROUTE_SLOTS; ++k)
            ForEachRoutePiece(s, k, [&](const RoutePiece& p) {
                int half = 0;
                const double d = p.arc ? DistanceToArc(point, p.a, p.m, p.b, half) : DistanceToSegment(point, p.a, p.b);
                if (d <= 5 && d < best) {
                    best = d;
                    shiro = s;
                    slot = k;
                    // For an arc, waypoint is its middle point, and half moves the insertion place
                    // behind that point. With middle point 3 the segment is 3 when half is 0 and 4
                    // when it is 1.
                    segment = p.waypoint + half;
                }
            });
}

double CScenwrightDoc::AverageKuniZoom() const
{
    // The count is limited to the size of the zoom array, and an empty table gives 1.0 instead of
    // a division by zero.
    const int n = std::min(m_kuniCount, MAX_KUNI);
    if (n <= 0)
        return 1.0;
    double sum = 0;
    for (int k = 0; k < n; ++k)
        sum += m_kuniAreaZoom[k];
    return sum / n;
}

int CScenwrightDoc::LabelFontHeight(const LABEL_DATA& label, double averageKuniZoom) const
{
    // A label tied to no valid province is sized by the average zoom of the provinces.
    const double kuniZoom = label.kuni >= 0 && label.kuni < MAX_KUNI ? m_kuniAreaZoom[label.kuni] : averageKuniZoom;
    return Scenwright::LabelFontHeight(label.size, (label.flags & 1) != 0, GetZoom(), MapWidth(), m_mapMinWidth,
                                       kuniZoom, OldFormMap());
}

int CScenwrightDoc::HitTestLabel(POINT point)
{
    if (m_views) {
        const int scripted = m_views->HitTestLabel(point);
        if (scripted != IScenwrightViews::NOT_SCRIPTED)
            return scripted;
    }
    // Computed once, as it is the same for all labels in the loop.
    const double average = AverageKuniZoom();
    for (int i = 0; i < m_labelCount; ++i) {
        const LABEL_DATA& l = m_label[i];
        const bool italic = (l.flags & 8) != 0;
        const SIZE ext = ScenwrightMapDialogs().LabelTextExtent(l.text, LabelFontHeight(l, average),
                                                                 (l.flags & 4) != 0, italic);
        // Slanted text leans out of its box, so italic adds half the height to the width. The box
        // is centred on the label's position: an extent of 40 by 16 in italic reaches 24 pixels
        // sideways and 8 up and down.
        const long cx = ext.cx + (italic ? ext.cy / 2 : 0);
        const POINT p = MapToDisplay(l.x, l.y);
        if (std::labs(point.x - p.x) <= cx / 2 && std::labs(point.y - p.y) <= ext.cy / 2)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Moving items and dragging display areas

void CScenwrightDoc::BeginMoveAt(int x, int y)
{
    // Remembers which item the mouse grabbed, where the mouse was and where the item stood.
    // DragOnMap then works from these fixed values, so rounding does not add up over many mouse
    // moves. The kinds are numbered as in the selection; routes cannot be moved. With nothing hit,
    // m_moveKind stays 0 and m_moveIndex keeps an old value that must not be used.
    const POINT p{x, y};
    m_moveStart = p;
    m_moveKind = 0;
    int i;
    // An index outside the table counts as a miss, and the next test gets its turn.
    if ((i = HitTestShiro(p)) >= 0 && i < m_shiroCount) {
        m_moveKind = 1;
        m_moveOrigin = POINT{m_shiro[i].x, m_shiro[i].y};
    } else if ((i = HitTestRoutePoint(p)) >= 0 && i < m_routePointCount) {
        m_moveKind = 2;
        m_moveOrigin = POINT{m_routePoint[i].x, m_routePoint[i].y};
    } else if ((i = HitTestLabel(p)) >= 0 && i < m_labelCount) {
        m_moveKind = 4;
        m_moveOrigin = POINT{m_label[i].x, m_label[i].y};
    } else {
        return;
    }
    m_moveIndex = i;
}

void CScenwrightDoc::DragOnMap(int x, int y)
{
    const Zoom z = GetZoom();
    const int w = MapWidth(), h = MapHeight();
    // Both parts of the zoom are used in divisions or products below; a factor of 0 would divide
    // by zero.
    if (z.factor <= 0 || z.divisor <= 0)
        return;
    if (m_editMode == 3 && m_moveKind != 0) {
        // The mouse distance is converted to map units and added to the item's old position. At
        // divisor 2, a move of 10 pixels gives 10 * 128 * 2 = 2560 units, or 20 map pixels.
        const long long nx = (static_cast<long long>(x - m_moveStart.x) * 128) * z.divisor / z.factor + m_moveOrigin.x;
        const long long ny = (static_cast<long long>(y - m_moveStart.y) * 128) * z.divisor / z.factor + m_moveOrigin.y;
        // Besides keeping the item on the map, this keeps x from going negative. A waypoint with
        // negative x would be read as a terminator and cut its route short.
        const int cx = ClampInt(nx, 0, static_cast<long long>(w) * 128 - 1);
        const int cy = ClampInt(ny, 0, static_cast<long long>(h) * 128 - 1);
        const int i = m_moveIndex;
        // The index is tested again here, as the table may have shrunk since the button went down.
        if (m_moveKind == 1 && i < m_shiroCount) {
            m_shiro[i].x = cx;
            m_shiro[i].y = cy;
        } else if (m_moveKind == 2 && i < m_routePointCount) {
            m_routePoint[i] = ROUTE_POINT{cx, cy};
        } else if (m_moveKind == 4 && i < m_labelCount) {
            m_label[i].x = cx;
            m_label[i].y = cy;
        } else {
            return;
        }
        SetModifiedFlag();
        RedrawMapView();
        return;
    }
    // A negative start x means that no area drag has begun, so a mouse move alone changes nothing.
    const bool kuniDrag = m_editMode == 1 && m_areaKuni >= 0 && m_areaKuni < MAX_KUNI && m_areaDragStart.x >= 0;
    const bool mainDrag = m_editMode == 8 && m_mainAreaEdit >= 0 && m_mainAreaDragStart.x >= 0;
    if (!kuniDrag && !mainDrag)
        return;
    const POINT start = kuniDrag ? m_areaDragStart : m_mainAreaDragStart;
    // Areas use whole map pixels, hence no factor of 128 as in the move above.
    const int mx = ClampInt(static_cast<long long>(x) * z.divisor / z.factor, 0, std::max(w - 1, 0));
    const int my = ClampInt(static_cast<long long>(y) * z.divisor / z.factor, 0, std::max(h - 1, 0));
    // The start point may become any corner. Dragging left from 300 to 120 gives left 120 and
    // right 300.
    const RECT area{std::min<LONG>(start.x, mx), std::min<LONG>(start.y, my), std::max<LONG>(start.x, mx),
                    std::max<LONG>(start.y, my)};
    SetModifiedFlag();
    if (kuniDrag) {
        m_kuniArea[m_areaKuni] = area;
        ForEachTableView([](IScenwrightTableView& v) { v.UpdateKuniAreaList(); });
        // Follows the assignment because the rectangle is drawn from the stored area.
        SetKuniAreaDragRect(m_areaKuni);
    } else {
        m_mainMapArea = area;
        ForEachTableView([](IScenwrightTableView& v) { v.UpdateMainMapAreaLine(); });
        SetMainMapAreaDragRect();
    }
    UpdateAllViews(nullptr);
}

// ---------------------------------------------------------------------------
// Routes

void CScenwrightDoc::OnRouteClick(int x, int y)
{
    // Builds a route over several clicks. In state 0 a castle becomes the start. In state 1 a
    // click beside the castles adds a waypoint, and a click on another castle ends the route and
    // asks for its type. The new waypoints wait in m_newRoutePoints and enter the pool when the
    // type is confirmed, so a cancelled route leaves no trace there.
    const POINT p{x, y};
    const int s = HitTestShiro(p);
    if (m_routeState == 0) {
        if (s < 0 || s >= m_shiroCount)
            return;
        m_routeStartShiro = s;
        // Removes points left over from a route that was begun and then given up by changing the
        // mode.
        m_newRoutePoints.clear();
        m_routeState = 1;
        ShowModePrompt();
        return;
    }
    // The pool index the next waypoint would get if the route were stored now.
    const int end = m_routePointCount + static_cast<int>(m_newRoutePoints.size());
    if (s < 0 || s >= m_shiroCount) {
        // A waypoint needs its own entry and the run's terminator.
        if (end + 2 > ROUTE_POOL_LIMIT) {
            Refuse("城経路通過点MAX");
            return;
        }
        const POINT m = DisplayToMap(x, y);
        m_newRoutePoints.push_back(ROUTE_POINT{m.x, m.y});
        RedrawMapView();
        return;
    }
    const int start = m_routeStartShiro;
    // The state and the points stay as they are, so another castle can still be clicked.
    if (s == start) {
        Refuse("経路の始点と終点に同一の城は指定できません");
        return;
    }
    auto freeSlot = [&](int shiro) {
        for (int k = 0; k < ROUTE_SLOTS; ++k)
            if (m_shiro[shiro].connect[k].shiro < 0)
                return k;
        return -1;
    };
    // The start castle was picked in an earlier click, so its index is checked against the present
    // table. Both ends need a free slot, as a route is entered at each.
    const int startSlot = start >= 0 && start < m_shiroCount ? freeSlot(start) : -1;
    const int endSlot = freeSlot(s);
    if (startSlot < 0 || endSlot < 0) {
        CString text;
        text.Format("一つの城からの経路は %d 以下にしてください", ROUTE_SLOTS);
        Refuse(text);
        // More clicks could not make room, so the whole route is given up.
        m_routeState = 0;
        m_newRoutePoints.clear();
        ShowModePrompt();
        RedrawMapView();
        return;
    }
    // The click sequence ends here whatever the dialog answers; cancelling drops the waypoints as
    // well.
    m_routeState = 0;
    RouteTypeValues values;
    const bool ok = ScenwrightMapDialogs().EditRouteType(*this, values);
    if (ok) {
        SHIRO_CONNECT& a = m_shiro[start].connect[startSlot];
        SHIRO_CONNECT& b = m_shiro[s].connect[endSlot];
        a.shiro = static_cast<short>(s);
        SetRouteType(a, values);
        // The mirror copies the type and then gets its own castle and marker. The invisible and
        // freeEdition settings are kept at the primary end alone.
        b = a;
        b.shiro = static_cast<short>(start);
        b.routePoint = ROUTE_MIRROR;
        b.invisible = 0;
        b.freeEdition = 0;
        if (m_newRoutePoints.empty()) {
            a.routePoint = ROUTE_NO_POINTS;
        } else {
            // The run is appended to the pool. With 6 entries in use and two new points, the route
            // starts at 6, its terminator lies at 8 and the count becomes 9.
            a.routePoint = static_cast<WORD>(m_routePointCount);
            // Brings the vector to the length in use before appending. Spare entries behind the
            // count would otherwise put the new run at a different index from the one just stored.
            m_routePoint.resize(static_cast<size_t>(m_routePointCount));
            m_routePoint.insert(m_routePoint.end(), m_newRoutePoints.begin(), m_newRoutePoints.end());
            m_routePoint.push_back(ROUTE_POINT{-1, -1});
            m_routePointCount = static_cast<int>(m_routePoint.size());
        }
        SetModifiedFlag();
    }
    m_newRoutePoints.clear();
    ShowModePrompt();
    RedrawMapView();
}

void CScenwrightDoc::InsertRoutePointAt(int x, int y)
{
    // The hit test gives both the route and the pool index for the new point, so the point lands
    // between the two neighbours of the clicked piece.
    int shiro, slot, w;
    HitTestRoute(POINT{x, y}, shiro, slot, w);
    if (shiro < 0 || shiro >= m_shiroCount || slot < 0 || slot >= ROUTE_SLOTS)
        return;
    SHIRO_CONNECT& c = m_shiro[shiro].connect[slot];
    const POINT m = DisplayToMap(x, y);
    if (c.routePoint == ROUTE_NO_POINTS) {
        // A straight route has no run yet, so it needs room for the point and a terminator. A
        // route with a run already has its terminator and needs one entry.
        if (m_routePointCount + 2 > ROUTE_POOL_LIMIT) {
            Refuse("城経路通過点MAX");
            return;
        }
        c.routePoint = static_cast<WORD>(m_routePointCount);
        m_routePoint.resize(static_cast<size_t>(m_routePointCount));
        m_routePoint.push_back(ROUTE_POINT{m.x, m.y});
        m_routePoint.push_back(ROUTE_POINT{-1, -1});
        m_routePointCount += 2;
    } else {
        if (m_routePointCount + 1 > ROUTE_POOL_LIMIT) {
            Refuse("城経路通過点MAX");
            return;
        }
        if (w < 0 || w > m_routePointCount)
            return;
        m_routePoint.insert(m_routePoint.begin() + w, ROUTE_POINT{m.x, m.y});
        ++m_routePointCount;
        for (int s = 0; s < m_shiroCount; ++s)
            for (int k = 0; k < SHIRO_ROUTE_SLOTS - 1; ++k) {
                SHIRO_CONNECT& o = m_shiro[s].connect[k];
                // The comparison is strict: a route starting at the insertion index has gained a
                // new first waypoint and keeps its start. With waypoints 3 and 4, terminator 5 and
                // another run at 6, inserting at 5 moves the terminator to 6 and the other run to
                // 7.
                if (HasWaypoints(o) && o.routePoint > w)
                    o.routePoint = static_cast<WORD>(o.routePoint + 1);
            }
    }
    SetModifiedFlag();
    RedrawMapView();
}

void CScenwrightDoc::EditRouteTypeAt(int x, int y)
{
    int shiro, slot, w;
    HitTestRoute(POINT{x, y}, shiro, slot, w);
    if (shiro < 0 || shiro >= m_shiroCount || slot < 0 || slot >= ROUTE_SLOTS)
        return;
    SHIRO_CONNECT& c = m_shiro[shiro].connect[slot];
    // The dialog starts from the route's present type and works on a copy, so cancelling leaves
    // the slot untouched.
    RouteTypeValues v = RouteTypeOf(c);
    if (!ScenwrightMapDialogs().EditRouteType(*this, v))
        return;
    SetRouteType(c, v);
    // Carries the new type over to the mirror at the other castle. The rebuild may also move
    // routes between slots, so c must not be used after it.
    RebuildShiroConnect();
    SetModifiedFlag();
    RedrawMapView();
}

// ---------------------------------------------------------------------------
// Labels

void CScenwrightDoc::AddLabelAt(int x, int y)
{
    // Tested before the dialog, so that nobody fills it in for a label that cannot be stored.
    if (m_labelCount >= MAX_LABEL) {
        Refuse("ラベル数が多すぎます");
        return;
    }
    LabelValues v;
    if (!ScenwrightMapDialogs().EditLabel(*this, v))
        return;
    const Zoom z = GetZoom();
    LABEL_DATA l{};
    CopyLabelText(l.text, v.text);
    // The same conversion as in DisplayToMap, in whole numbers: display 100 at divisor 2 gives 100
    // * 128 * 2 = 25600.
    l.x = z.factor > 0 ? static_cast<int>(static_cast<long long>(x) * 128 * z.divisor / z.factor) : 0;
    l.y = z.factor > 0 ? static_cast<int>(static_cast<long long>(y) * 128 * z.divisor / z.factor) : 0;
    // The palette number is forced into the table's range before it is narrowed to a byte. A size
    // of zero or less becomes 14.
    l.palette = static_cast<BYTE>(std::clamp(v.palette, 0, PALETTE_SIZE - 1));
    l.flags = static_cast<BYTE>(v.flags);
    l.size = static_cast<BYTE>(v.size > 0 ? v.size : 14);
    l.kuni = static_cast<short>(v.kuni);
    // As with the waypoints, the vector is cut or filled to the count so that the new label gets
    // index m_labelCount.
    m_label.resize(static_cast<size_t>(m_labelCount));
    m_label.push_back(l);
    ++m_labelCount;
    SetModifiedFlag();
    if (!m_labelDisplay) {
        ScenwrightPrompts().MessageOk("現在ラベル表示がOFFなのでONに切り替えます");
        // Otherwise the label just added would not be seen.
        m_labelDisplay = true;
    }
    RedrawMapView();
}

// Returns the index of the label under the point even when the dialog was cancelled or nothing
// changed; -1 means that no label was hit.
int CScenwrightDoc::EditLabelAt(int x, int y)
{
    const int i = HitTestLabel(POINT{x, y});
    if (i < 0 || i >= m_labelCount)
        return -1;
    LABEL_DATA& l = m_label[i];
    LabelValues v;
    v.text = l.text;
    v.palette = l.palette;
    v.size = l.size;
    v.flags = l.flags;
    v.kuni = l.kuni;
    if (!ScenwrightMapDialogs().EditLabel(*this, v))
        return i;
    // The edit is made on a copy that keeps the position. It is compared after cutting and
    // limiting, so an entry that ends up the same as before does not mark the document as
    // modified.
    LABEL_DATA changed = l;
    CopyLabelText(changed.text, v.text);
    changed.palette = static_cast<BYTE>(std::clamp(v.palette, 0, PALETTE_SIZE - 1));
    // A size of zero or less keeps the old size here, unlike a new label, which gets 14.
    changed.size = static_cast<BYTE>(v.size > 0 ? v.size : l.size);
    changed.flags = static_cast<BYTE>(v.flags);
    changed.kuni = static_cast<short>(v.kuni);
    if (std::strcmp(changed.text, l.text) != 0 || changed.palette != l.palette || changed.size != l.size ||
        changed.flags != l.flags || changed.kuni != l.kuni) {
        l = changed;
        SetModifiedFlag();
        RedrawMapView();
    }
    return i;
}
