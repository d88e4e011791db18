/*
 * Renders one province and its surroundings into m_Bmp and maps clicks and scroll positions back
 * to it. ShowKuniView chooses scale and source area, has the map control draw the ground, sets the
 * route origin and then calls DrawObjects, which layers roads, castles, siege marks and texts on
 * top. The drawing methods depend on m_RouteOrigin and m_RouteFactor, so that order is fixed.
 * Roads and rings are drawn on 8-bit bitmaps of double size and imposed at half size. HitTest uses
 * the castle rectangles stored while drawing, and RedrawKuni repeats the last source area.
 */
#include "ProvinceMapView.h"

#include "CtrlDulMap.h"
#include "DrawSmallNumber.h"
#include "GameUi.h"
#include "MapColors.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "PictureStore.h"
#include "PortableMath.h"
#include "ScenarioTables.h"
#include "WorldUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using ZoBmp::CControlBmp;
using MapPixels::Touches;

namespace {

// The largest province rendering: far above any real province view, well
// inside the bitmap library's limits.
constexpr int kMaxViewSide = 8192;
// The area limit bites before the side limit for squarish views: 8192 x 8192 would be about 67
// million pixels.
constexpr double kMaxViewPixels = 16.0e6;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(192, 192, 192);

// Rounds towards minus infinity, so -0.5 becomes -1, whereas a plain cast gives 0. This matters
// for points left of or above the view.
int FloorInt(double v)
{
    return static_cast<int>(std::floor(v));
}

bool ValidShiro(int s)
{
    return s >= 0 && s < g_shiroCount && s < SHIRO_MAX;
}

std::string IntText(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

// The circle through s, m and e (centre at the crossing of the
// perpendicular bisectors of s-m and m-e); false when the points are
// collinear or the circle is too large to draw.
bool CircleThrough(POINT s, POINT m, POINT e, double* ux, double* uy, double* r)
{
    // Computed in 64 bits, as the product of two coordinate differences can exceed a 32-bit LONG.
    const long long cross = static_cast<long long>(m.x - s.x) * (m.y - e.y) -
                            static_cast<long long>(m.y - s.y) * (m.x - e.x);
    if (cross == 0)
        return false;
    const double ax = s.x, ay = s.y, bx = m.x, by = m.y, cx = e.x, cy = e.y;
    // For (0,0), (10,10), (20,0) d is -400, the centre comes out as (10,0) and the radius as 10.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    *ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    *uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    *r = std::sqrt((ax - *ux) * (ax - *ux) + (ay - *uy) * (ay - *uy));
    // Callers convert centre and radius to LONG rectangles, so the limit keeps those conversions
    // in range.
    const double lim = 1e8;
    return *r < lim && std::fabs(*ux) < lim && std::fabs(*uy) < lim;
}

RECT Moved(RECT r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Route waypoints from pool entry `first` up to the end entry (negative x)
// or the end of the pool.
std::vector<POINT> Waypoints(int first)
{
    std::vector<POINT> points;
    const int end = std::min(g_routePointCount, ROUTE_POINT_MAX);
    // Starting points begin at 1 because the entry before a path belongs to it too: DrawRoad reads
    // the index of the path's bounding rectangle from there. For first below 1 the result is
    // empty.
    for (int i = first; i >= 1 && i < end && g_routePoints[i].x >= 0; ++i)
        points.push_back(POINT{g_routePoints[i].x, g_routePoints[i].y});
    return points;
}

}  // namespace

// Never fails: a bad castle or type number gives a shared blank type, so the drawing code can read
// its fields without further tests. Type 0 is accepted even while the type count is 0.
const SHIRO_TYPE& ShiroTypeOf(int shiro)
{
    static const SHIRO_TYPE s_blank;
    if (!ValidShiro(shiro))
        return s_blank;
    const int t = g_shiroInit[shiro].shiroType;
    return t >= 0 && t < SHIRO_TYPE_MAX && t < std::max(g_shiroTypeCount, 1) ? g_shiroTypes[t] : s_blank;
}

// Reads a type's values by number, two numbers to one entry: 12 is mapPicture[0], 14
// mapPicture[1], 26 offset[0], 28 offset[1] and 50 offset[12]. Numbers outside both tables give 0,
// which leaves a position unmoved.
int ShiroTypeValue(const SHIRO_TYPE& t, int n)
{
    if (n >= 12 && n < 26)
        return t.mapPicture[(n - 12) / 2];
    if (n >= 26 && n < 26 + 2 * SHIRO_TYPE::OFFSET_COUNT)
        return t.offset[(n - 26) / 2];
    return 0;
}

// While null, ImposeGuarded calls the bitmap's own method; a function set here takes over that
// call for every view, since the pointer is static.
CProvinceMapView::ImposeHook CProvinceMapView::s_imposeHook = nullptr;

CProvinceMapView::CProvinceMapView() : m_pTextPainter(&DefaultMapTextPainter())
{
    const bool chinese = g_language == 1;
    for (MapFont* f : {&m_Font16, &m_Font14, &m_Font12}) {
        f->weight = 500;
        f->charset = chinese ? 134 : 128;
        f->face = chinese ? "" : "ＭＳ ゴシック";
    }
    m_Font16.height = 16;
    m_Font14.height = 14;
    m_Font12.height = 12;
}

CProvinceMapView::~CProvinceMapView() = default;

// Answers with the stored client size and ignores the area asked for, so the layout code can run
// without a window.
SIZE CProvinceMapView::ApplyScrollSizes(SIZE)
{
    return m_FakeClient;
}

void CProvinceMapView::ApplyScrollPos(bool horizontal, int pos)
{
    (horizontal ? m_FakeScroll.x : m_FakeScroll.y) = pos;
}

void CProvinceMapView::RenderGuarded(int x, int y, int w, int h, int dw, int dh)
{
    // The control's target bitmap and selected province are set again on each call, so the drawing
    // does not depend on what it was last used for.
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.SetExternalBmp(&m_Bmp);
    map.SetSelectedKuni(m_Kuni);
    map.SetBrightType(0, 1);
    // An empty area drops the bitmap instead of keeping the former picture; DrawObjects then finds
    // no buffer and stops.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) {
        m_Bmp.FreeBitmap();
        return;
    }
    // A failure while drawing the ground is reported to the player and does not end the program;
    // the caller goes on to draw the objects.
    try {
        map.DrawMap(x, y, w, h, dw, dh);
    } catch (...) {
        GameUi().ReportFault("DrawMap()でエラー発生", nullptr);
    }
}

void CProvinceMapView::ShowKuniView(int kuni)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const bool old = map.m_OldForm;
    m_Kuni = kuni;
    KUNI_AREA area;
    if (kuni >= 0 && kuni < KUNI_MAX)
        area = g_kuniArea[kuni];
    else
        area = KUNI_AREA{1, 0, 0, 0, 0};
    long long x = area.left, y = area.top;
    long long right = area.right, bottom = area.bottom;
    // In the old form the map's own coordinates are twice those of the area table. The halved unit
    // below makes up for it: an area 100 wide at scale 2 is 200 x 1.0 in the old form and 100 x
    // 2.0 otherwise, 200 pixels both times.
    if (old) {
        x *= 2;
        y *= 2;
        right *= 2;
        bottom *= 2;
    }
    long long w = std::max(0LL, right - x), h = std::max(0LL, bottom - y);
    // A scale below 1 counts as 1; one that makes the bitmap too large for
    // the bitmap library is lowered.
    int scale = std::max(area.scale, 1);
    const double unit = old ? 0.5 : 1.0;
    // An area of 3000 x 2000 at scale 3 is 9000 wide, over the side limit; at scale 2 it has 24
    // million pixels, over the area limit; so it ends at scale 1.
    while (scale > 1 && (w * scale * unit > kMaxViewSide || h * scale * unit > kMaxViewSide ||
                         w * h * scale * scale * unit * unit > kMaxViewPixels))
        --scale;
    m_Magnify = scale;
    // Castles and routes are placed in units of 1/128 of an undoubled map pixel. At scale 2 the
    // factor is 1/64, so 64 route units make one displayed pixel.
    m_RouteFactor = m_Magnify / 128;
    const double mm = scale * unit;
    m_MapMagnify = mm;

    long long dw = static_cast<long long>(w * mm), dh = static_cast<long long>(h * mm);
    // First call with a tiny area, to learn the client size before the real area is known. The 28
    // taken off is a margin of 14 on both sides, the same 14 the scroll positions add.
    const SIZE client = ApplyScrollSizes(SIZE{1, 1});
    const long long availW = client.cx - 28, availH = client.cy - 28;
    m_FrameSize = SIZE{static_cast<LONG>(dw), static_cast<LONG>(dh)};
    m_MapOffset = POINT{0, 0};

    // Handles one axis: grows a view smaller than the window, then cuts it to the map. With avail
    // 600, disp 400, mm 2, pos 30 and len 200, pos becomes -20, len 300 and frame 600; the part
    // before the map turns into offset 40, leaving pos 0, len 280 and disp 560.
    auto widen = [mm](long long& pos, long long& len, long long& disp, long long avail, long long mapLen,
                      LONG& frame, LONG& offset) {
        if (disp < avail) {
            const long long extra = avail - disp;
            pos -= static_cast<long long>(extra / 2.0 / mm);
            len += static_cast<long long>(extra / mm);
            frame = static_cast<LONG>(mm * len);
        }
        // The low end is cut before the high end, because the test below needs the final pos.
        if (pos < 0) {
            offset = static_cast<LONG>(-pos * mm);
            len += pos;
            pos = 0;
        }
        if (pos + len > mapLen) {
            len = mapLen - pos;
        }
        // A view wholly outside the map ends with length 0, which RenderGuarded treats as empty.
        if (len < 0)
            len = 0;
        disp = static_cast<long long>(len * mm);
    };
    widen(x, w, dw, availW, map.GetMapWidth(), m_FrameSize.cx, m_MapOffset.x);
    widen(y, h, dh, availH, map.GetMapHeight(), m_FrameSize.cy, m_MapOffset.y);

    // An x of -1 marks a province whose centre was never stored. The centre is kept in source
    // coordinates, doubled in the old form, as CenterFromScroll returns it.
    if (kuni >= 0 && kuni < KUNI_MAX && g_kuniViewCenter[kuni].x != -1)
        m_ViewCenter = g_kuniViewCenter[kuni];
    else
        m_ViewCenter = POINT{static_cast<LONG>(x + w / 2), static_cast<LONG>(y + h / 2)};

    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    const int idw = static_cast<int>(dw), idh = static_cast<int>(dh);
    const int last[6] = {ix, iy, iw, ih, idw, idh};
    // Kept for RedrawKuni, which must repeat exactly this area, and as the origin for
    // CenterFromScroll.
    std::copy(last, last + 6, m_LastSource);
    RenderGuarded(ix, iy, iw, ih, idw, idh);
    m_MapSize = SIZE{idw, idh};
    m_FrameRect = RECT{0, 0, 0, 0};

    m_SourceRect = RECT{ix, iy, ix + iw, iy + ih};
    // Brought back to undoubled coordinates, because the route origin and HitTest count in those.
    if (old)
        m_SourceRect = RECT{m_SourceRect.left / 2, m_SourceRect.top / 2, m_SourceRect.right / 2,
                            m_SourceRect.bottom / 2};
    m_RouteOrigin = POINT{m_SourceRect.left * 128, m_SourceRect.top * 128};

    // Has to come after m_RouteOrigin is set: every castle, road and label position is taken
    // relative to it.
    DrawObjects(false);

    m_TotalArea = SIZE{m_FrameSize.cx + 28, m_FrameSize.cy + 28};
    // The second call passes the real area; its answer is compared with the area on each axis to
    // see whether that axis has to scroll.
    const SIZE c2 = ApplyScrollSizes(m_TotalArea);
    if (c2.cx < m_TotalArea.cx) {
        // Puts the centre in the middle of the window. A centre 500 pixels into the picture with a
        // client width of 400 gives 500 + 14 - 200 = 314, then held between 0 and the longest
        // possible scroll.
        int pos = static_cast<int>((m_ViewCenter.x - ix) * mm) + 14 - c2.cx / 2;
        pos = std::max(0, std::min(pos, static_cast<int>(m_TotalArea.cx - c2.cx)));
        ApplyScrollPos(true, pos);
    }
    if (c2.cy < m_TotalArea.cy) {
        int pos = static_cast<int>((m_ViewCenter.y - iy) * mm) + 14 - c2.cy / 2;
        pos = std::max(0, std::min(pos, static_cast<int>(m_TotalArea.cy - c2.cy)));
        ApplyScrollPos(false, pos);
    }
}

void CProvinceMapView::RedrawKuni()
{
    RenderGuarded(m_LastSource[0], m_LastSource[1], m_LastSource[2], m_LastSource[3],
                  m_LastSource[4], m_LastSource[5]);
    DrawObjects(false);
}

void CProvinceMapView::DrawCloud()
{
    // The blend changes m_Bmp in place. Drawing a second cloud position without restoring the
    // picture first would lay clouds over clouds.
    if (g_cloudKuni)
        g_pictureStore.BlendCloud(m_Bmp, m_CloudOffsetX, m_CloudOffsetY);
}

void CProvinceMapView::RestoreCleanBmp()
{
    MapPixels::CopyBitmap(m_Bmp, m_CleanBmp);
}

POINT CProvinceMapView::CenterFromScroll(int sx, int sy, int cw, int ch) const
{
    // The inverse of the scroll placement in ShowKuniView: scroll 314 with a client width of 400
    // gives 314 + 200 - 14 = 500 pixels, divided by the magnification and moved by the source
    // origin.
    return POINT{static_cast<LONG>((sx + cw / 2 - 14) / m_MapMagnify) + m_LastSource[0],
                 static_cast<LONG>((sy + ch / 2 - 14) / m_MapMagnify) + m_LastSource[1]};
}

void CProvinceMapView::StoreViewCenter(int sx, int sy, int cw, int ch)
{
    if (m_Kuni >= 0 && m_Kuni < KUNI_MAX)
        g_kuniViewCenter[m_Kuni] = CenterFromScroll(sx, sy, cw, ch);
}

// Returns 1 for a castle, 2 for a province and 0 for neither, with the index in m_ClickedShiro or
// m_ClickedKuni; both are reset to -1 first. Castles are tried before provinces, and where two
// overlap the lower index wins.
int CProvinceMapView::HitTest(int x, int y)
{
    const int bx = x - m_FrameRect.left - m_MapOffset.x;
    const int by = y - m_FrameRect.top - m_MapOffset.y;
    m_ClickedShiro = -1;
    m_ClickedKuni = -1;
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const RECT& r = m_ShiroRect[i];
        if (r.right <= r.left || r.bottom <= r.top)
            continue;   // never drawn
        const SHIRO_TYPE& t = ShiroTypeOf(i);
        // The stored rectangle only supplies the castle's centre; the clickable box is set around
        // it by the type's values 50 to 56, as left, top, right and bottom. The right and bottom
        // edges are outside.
        const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
        const int l = mx + ShiroTypeValue(t, 50), tp = my + ShiroTypeValue(t, 52);
        const int rr = mx + ShiroTypeValue(t, 54), b = my + ShiroTypeValue(t, 56);
        if (bx >= l && bx < rr && by >= tp && by < b) {
            m_ClickedShiro = i;
            return 1;
        }
    }
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    long long mx = static_cast<long long>(bx / m_Magnify) + m_SourceRect.left;
    long long my = static_cast<long long>(by / m_Magnify) + m_SourceRect.top;
    // The source rectangle was halved for the old form, so the point is doubled again before the
    // map control is asked.
    if (map.m_OldForm) {
        mx *= 2;
        my *= 2;
    }
    // Keeps the casts to int below from receiving a value that does not fit.
    if (mx < INT_MIN / 2 || mx > INT_MAX / 2 || my < INT_MIN / 2 || my > INT_MAX / 2)
        return 0;
    const int k = map.DetectKuni(CPoint(static_cast<int>(mx), static_cast<int>(my)));
    if (k < 0)
        return 0;
    m_ClickedKuni = k;
    return 2;
}

int CProvinceMapView::GetRelationClass(int clan) const
{
    return ::GetRelationClass(g_viewDaimyou, clan);
}

int CProvinceMapView::GetShiroClass(int shiro) const
{
    if (!ValidShiro(shiro))
        return SHIRO_CLASS_NOTHING;
    // The limit itself still counts as near; only a cost above it makes the castle distant, and
    // only in distance mode.
    const bool distant = m_DistanceMode && m_RouteCost[shiro] > g_distanceLimit;
    return ::GetShiroClass(g_viewDaimyou, g_shiro[shiro].daimyou, distant);
}

POINT CProvinceMapView::DispFloor(int x, int y) const
{
    // Used for castles and owner labels, DispTrunc for names, ship marks and map labels. They
    // differ only left of or above the origin: -10 route units at factor 1/64 give -1 here and 0
    // there.
    return POINT{FloorInt((static_cast<double>(x) - m_RouteOrigin.x) * m_RouteFactor),
                 FloorInt((static_cast<double>(y) - m_RouteOrigin.y) * m_RouteFactor)};
}

POINT CProvinceMapView::DispTrunc(int x, int y) const
{
    return POINT{static_cast<LONG>((static_cast<double>(x) - m_RouteOrigin.x) * m_RouteFactor),
                 static_cast<LONG>((static_cast<double>(y) - m_RouteOrigin.y) * m_RouteFactor)};
}

POINT CProvinceMapView::Disp2(int x, int y) const
{
    // Position on the double-size bitmaps. The doubling happens before rounding, so half pixels
    // survive that DispFloor would lose.
    return POINT{FloorInt((static_cast<double>(x) - m_RouteOrigin.x) * m_RouteFactor * 2),
                 FloorInt((static_cast<double>(y) - m_RouteOrigin.y) * m_RouteFactor * 2)};
}

bool CProvinceMapView::InShownKuni(int shiro) const
{
    return g_shiroInit[shiro].kuni == m_Kuni;
}

// Later layers cover earlier ones, so texts come after roads, castles and rings. With selectedOnly
// just the selected castle and its texts are painted over the existing picture, without roads or
// siege marks; the map labels follow in both cases, as the castle may have covered one.
void CProvinceMapView::DrawObjects(bool selectedOnly)
{
    if (!m_Bmp.GetBufferPtr())
        return;
    if (!selectedOnly) {
        DrawRoad();
        for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i)
            DrawShiroSub(i, true);
        DrawSiegeMarks();
        for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i)
            DrawOwnerLabel(i);
        for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
            DrawShiroName(i);
            DrawShipMark(i);
        }
    } else if (ValidShiro(m_SelectedShiro)) {
        DrawShiroSub(m_SelectedShiro, false);
        DrawOwnerLabel(m_SelectedShiro);
        DrawShiroName(m_SelectedShiro);
        DrawShipMark(m_SelectedShiro);
    }
    DrawLabels();
}

// --- Castles. ---------------------------------------------------------------

void CProvinceMapView::DrawShiroSub(int i, bool storeRect)
{
    const SHIRO_INIT& init = g_shiroInit[i];
    const SHIRO_TYPE& t = ShiroTypeOf(i);
    const POINT c = DispFloor(init.x, init.y);
    const RECT hit{c.x - 10, c.y - 10, c.x + 10, c.y + 10};
    // Stored before the visibility test below, so castles outside the bitmap also have a rectangle
    // for HitTest.
    if (storeRect)
        m_ShiroRect[i] = hit;
    const int cls = GetShiroClass(i);
    // The castle's class picks one of the type's map pictures. A number without a loaded picture
    // leads to a drawn box in the class's colour.
    const int pic = t.mapPicture[cls];
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    CControlBmp* image = pic >= 0 && pic < map.m_ImageCount && pic < ZoDulMap::DULMAP_MAX_IMAGES &&
                                 map.m_Image[pic].GetBufferPtr()
                             ? &map.m_Image[pic]
                             : nullptr;
    const bool selected = i == m_SelectedShiro;
    // Held to 0 .. 3 because both branches take blink / 3 as a share of white.
    const int blink = std::max(0, std::min(m_BlinkStep, 3));
    const int W = m_Bmp.GetWidth(), H = m_Bmp.GetHeight();
    if (!image) {
        const RECT box = Moved(hit, ShiroTypeValue(t, 26), ShiroTypeValue(t, 28));
        if (!Touches(box.left, box.top, box.right, box.bottom, W, H))
            return;
        COLORREF col = ShiroClassColor(cls);
        if (selected) {
            // Moves a channel towards white: 100 becomes 151 at step 1 and 255 at step 3.
            auto up = [blink](int ch) { return ch + (255 - ch) * blink / 3; };
            col = RGB(up(GetRValue(col)), up(GetGValue(col)), up(GetBValue(col)));
        }
        // Averages the colour with white-ish or black amounts. A channel of 100 gives light 165,
        // lighter 186, dark 50 and darker 25, used for the raised edges of the box.
        auto shade = [col](int num, int add, int den) {
            return RGB((GetRValue(col) + add) / den, (GetGValue(col) + add) / den,
                       (GetBValue(col) + add) / den);
        };
        const COLORREF light = shade(1, 230, 2), lighter = shade(1, 460, 3);
        const COLORREF dark = shade(1, 0, 2), darker = shade(1, 0, 4);
        const int l = box.left, tp = box.top, r = box.right, b = box.bottom;
        using MapPixels::FillRect;
        FillRect(m_Bmp, l, tp, r, b, col);
        FillRect(m_Bmp, l, tp, r, tp + 1, light);
        FillRect(m_Bmp, l + 1, tp + 1, r - 1, tp + 2, lighter);
        FillRect(m_Bmp, l, tp, l + 1, b, light);
        FillRect(m_Bmp, l + 1, tp + 1, l + 2, b - 1, lighter);
        FillRect(m_Bmp, l, b - 1, r, b, darker);
        FillRect(m_Bmp, l + 1, b - 2, r - 1, b - 1, dark);
        FillRect(m_Bmp, r - 1, tp, r, b, darker);
        FillRect(m_Bmp, r - 2, tp + 1, r - 1, b - 1, dark);
        MapPixels::SetPixel(m_Bmp, l, tp, lighter);
        if (!InShownKuni(i))
            m_Bmp.ColorHatching(l, tp, r - l, b - tp, RGB(64, 64, 64));
    } else {
        const int pw = image->GetWidth(), ph = image->GetHeight();
        // The picture is shown at half its size, so a quarter of its width centres it: one 64 wide
        // covers 32 pixels and starts 16 left of the castle.
        const int x = c.x - pw / 4 + ShiroTypeValue(t, 26);
        const int y = c.y - ph / 4 + ShiroTypeValue(t, 28);
        if (Touches(x, y, x + pw / 2, y + ph / 2, W, H)) {
            if (selected) {
                CControlBmp mixed;
                // Whitens a copy, so the map control's shared picture stays unchanged for the
                // other castles of this type.
                if (mixed.MixWhite(image, blink / 3.0))
                    m_Bmp.Impose8BitBmpWithCompress(&mixed, x, y);
            } else {
                ImposeGuarded(&m_Bmp, image, x, y, "DrawShiroSub()");
            }
        }
    }
    // A drawn box shows its number even when it is 0; a picture stays without one.
    if (!image || g_shiro[i].bushouCount != 0) {
        const std::string text = IntText(g_shiro[i].bushouCount);
        const int ox = ShiroTypeValue(t, 38), oy = ShiroTypeValue(t, 40);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // The black copy one pixel lower and to the right is the shadow and must be drawn before
        // the bright text.
        m_pTextPainter->DrawText(m_Bmp, text.c_str(), Moved(hit, ox + 2, oy + 4), kBlack, m_Font14, fmt);
        m_pTextPainter->DrawText(m_Bmp, text.c_str(), Moved(hit, ox + 1, oy + 3),
                                 InShownKuni(i) ? kWhite : kGrey, m_Font14, fmt);
    }
}

void CProvinceMapView::DrawShiroName(int i)
{
    const SHIRO_INIT& init = g_shiroInit[i];
    const SHIRO_TYPE& t = ShiroTypeOf(i);
    const POINT c = DispTrunc(init.x, init.y);
    const bool in = InShownKuni(i);
    // The box's bottom stays at 8 above the castle while its height follows the font: 16 in the
    // shown province, 14 elsewhere.
    RECT r = Moved(RECT{c.x - 80, in ? c.y - 24 : c.y - 22, c.x + 80, c.y - 8}, ShiroTypeValue(t, 30),
                   ShiroTypeValue(t, 32));
    if (!Touches(r.left, r.top, r.right, r.bottom, m_Bmp.GetWidth(), m_Bmp.GetHeight()))
        return;
    // The name is copied into a zeroed buffer one byte longer, so a name that fills the whole
    // field still ends in 0.
    char name[sizeof init.name + 1] = {};
    std::memcpy(name, init.name, sizeof init.name);
    const MapFont& font = in ? m_Font16 : m_Font14;
    const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_pTextPainter->DrawText(m_Bmp, name, r, kBlack, font, fmt);
    m_pTextPainter->DrawText(m_Bmp, name, Moved(r, -1, -1), in ? kWhite : kGrey, font, fmt);
}

void CProvinceMapView::DrawShipGlyph(CControlBmp& bmp, int gx, int gy, int ships, COLORREF mark)
{
    // Both tables hold x, y, width and height relative to the glyph's corner.
    static const int kMark[][4] = {{4, 1, 3, 2}, {1, 3, 8, 1}, {2, 4, 7, 1}, {3, 5, 6, 1}};
    static const int kBlackRects[][4] = {{3, 0, 5, 1}, {8, 2, 2, 1}, {3, 1, 1, 1}, {0, 2, 4, 1},
                                         {0, 3, 1, 1}, {7, 1, 1, 2}, {9, 3, 1, 3}, {1, 4, 1, 1},
                                         {2, 5, 1, 1}, {3, 6, 7, 1}};
    for (const auto& r : kMark)
        MapPixels::FillRect(bmp, gx + r[0], gy + r[1], gx + r[0] + r[2], gy + r[1] + r[3], mark);
    for (const auto& r : kBlackRects)
        MapPixels::FillRect(bmp, gx + r[0], gy + r[1], gx + r[0] + r[2], gy + r[1] + r[3], kBlack);
    std::vector<BYTE> cells;
    const int w = CDrawSmallNumber::Render(ships, cells);
    // The number is aligned on the right at gx + 10: its start moves left as it gains digits.
    const int x0 = gx + 10 - w, y0 = gy + 7;
    for (int y = 0; y < CDrawSmallNumber::kHeight; ++y)
        for (int x = 0; x < w; ++x) {
            const BYTE cell = cells[static_cast<size_t>(y) * w + x];
            // A 0 cell leaves the map visible, 1 takes the mark colour and other values are black.
            if (cell)
                MapPixels::SetPixel(bmp, x0 + x, y0 + y, cell == 1 ? mark : kBlack);
        }
}

void CProvinceMapView::DrawShipMark(int i)
{
    const SHIRO_INIT& init = g_shiroInit[i];
    // Castles without a water route get no mark; the others get one even with a count of 0.
    if (!(init.flags & SHIRO_FLAG_WATER_ROUTE))
        return;
    const SHIRO_TYPE& t = ShiroTypeOf(i);
    const POINT c = DispTrunc(init.x, init.y);
    const int gx = c.x + ShiroTypeValue(t, 42) - 20, gy = c.y + ShiroTypeValue(t, 44) - 8;
    if (!Touches(gx, gy, gx + 16, gy + 16, m_Bmp.GetWidth(), m_Bmp.GetHeight()))
        return;
    DrawShipGlyph(m_Bmp, gx, gy, g_gunsenTable.CountAtShiro(i), InShownKuni(i) ? kWhite : kGrey);
}

void CProvinceMapView::DrawOwnerLabel(int i)
{
    const SHIRO_INIT& init = g_shiroInit[i];
    const SHIRO_TYPE& t = ShiroTypeOf(i);
    const POINT c = DispFloor(init.x, init.y);
    RECT box{c.x - 70, c.y - 24, c.x + 70, c.y + 24};
    if (!Touches(box.left, box.top, box.right, box.bottom, m_Bmp.GetWidth(), m_Bmp.GetHeight()))
        return;
    const int owner = g_shiro[i].daimyou;
    const bool in = InShownKuni(i);
    const UINT fmt = DT_CENTER | DT_BOTTOM | DT_SINGLELINE;
    const int ox = ShiroTypeValue(t, 34), oy = ShiroTypeValue(t, 36);
    std::string text;
    const MapFont* font = &m_Font14;
    COLORREF color = RGB(180, 220, 200);
    // Two uses share this place: the owner's name, or, with a corps selected, to which corps a
    // castle of the viewed clan belongs.
    if (m_ShowOwnerNames) {
        if (owner < 0 || owner >= DAIMYOU_MAX)
            return;
        char name[sizeof g_daimyou[0].name + 1] = {};
        std::memcpy(name, g_daimyou[owner].name, sizeof g_daimyou[0].name);
        text = name;
        if (!in) {
            font = &m_Font12;
            // The text stands on the bottom edge, so this lifts the smaller font by 2 pixels.
            box.bottom -= 2;
            color = RGB(135, 165, 150);
        }
    } else {
        // The last test matters when no clan is in view: an owner of -1 would otherwise equal a
        // view of -1.
        if (m_SelectedGundan == -1 || owner != g_viewDaimyou || owner < 0)
            return;
        const int g = g_shiro[i].gundan;
        text = g == m_SelectedGundan ? "軍団所領" : g == -1 ? "" : "(他軍団領)";
    }
    m_pTextPainter->DrawText(m_Bmp, text.c_str(), Moved(box, ox + 1, oy), kBlack, *font, fmt);
    m_pTextPainter->DrawText(m_Bmp, text.c_str(), Moved(box, ox, oy - 1), color, *font, fmt);
}

void CProvinceMapView::DrawLabels()
{
    if (!m_Bmp.GetBufferPtr())
        return;
    for (int i = 0; i < g_labelCount && i < LABEL_MAX; ++i) {
        const LABEL_INFO& label = g_labels[i];
        // Bit 0 hides the label; bits 2 and 3, read below, make it bold and italic.
        if (label.flags & 1)
            continue;
        MapFont font;
        font.height = label.size;
        font.weight = (label.flags & 4) ? 700 : 500;
        font.italic = (label.flags & 8) != 0;
        font.charset = 128;
        font.face = "ＭＳ Ｐゴシック";
        const POINT p = DispTrunc(label.x, label.y);
        char text[sizeof label.text + 1] = {};
        std::memcpy(text, label.text, sizeof label.text);
        SIZE ext = m_pTextPainter->Measure(text, font);
        // Slanted letters lean beyond the measured width, so half the height is added: 40 x 12
        // becomes 46 wide. The box below has one more pixel on every side.
        if (font.italic)
            ext.cx += ext.cy / 2;
        const RECT box{p.x - ext.cx / 2 - 1, p.y - ext.cy / 2 - 1, p.x - ext.cx / 2 - 1 + ext.cx + 2,
                       p.y - ext.cy / 2 - 1 + ext.cy + 2};
        COLORREF color = label.color < COLOR_PALLET_MAX ? g_colorPallet[label.color] : kWhite;
        // Labels tied to another province appear at half brightness; a label with province -1
        // keeps its full colour everywhere.
        if (label.kuni != -1 && label.kuni != m_Kuni)
            color = RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        m_pTextPainter->DrawText(m_Bmp, text, Moved(box, 1, 1), kBlack, font, fmt);
        m_pTextPainter->DrawText(m_Bmp, text, box, color, font, fmt);
    }
}

// --- Impose guard. -----------------------------------------------------------

void CProvinceMapView::ImposeGuarded(CControlBmp* target, CControlBmp* source, int x, int y,
                                     const char* context)
{
    // Lives outside the try block and is handed over by address, so the handler can report the
    // last value written to it before the exception.
    int step = 0;
    try {
        if (s_imposeHook)
            s_imposeHook(target, source, x, y, &step);
        else
            target->Impose8BitBmpWithCompressDebug(source, x, y, &step);
    } catch (...) {
        char line[512];
        std::snprintf(line, sizeof line, "%s の ZoBmp::Impose8BitBmpWithCompress()でエラー発生",
                      context ? context : "");
        const std::string message = line;
        std::string details = message;
        std::snprintf(line, sizeof line, "\r\nOffset X=%d, Y=%d\r\nStep = %d\r\n", x, y, step);
        details += line;
        // Must cope with a missing bitmap, since that may be what made the drawing fail.
        auto describe = [&details](const char* tag, const CControlBmp* bmp) {
            char buf[256];
            if (!bmp || !bmp->GetHbmp()) {
                std::snprintf(buf, sizeof buf, "%s hbmp = NULL\r\n", tag);
                details += buf;
                return;
            }
            // The pointer is cut to its low 32 bits to fit %08X, so in a 64-bit program this is
            // not the complete address.
            const unsigned address = static_cast<unsigned>(
                reinterpret_cast<uintptr_t>(bmp->GetBufferPtr()) & 0xFFFFFFFFu);
            std::snprintf(buf, sizeof buf,
                          "%s Width = %d, Height = %d\r\n%s BufferAddress = %08X\r\n"
                          "%s BmpWidth = %d, BmpHeight = %d\r\n",
                          tag, bmp->GetWidth(), bmp->GetHeight(), tag, address, tag,
                          bmp->GetWidth(), bmp->GetHeight());
            details += buf;
        };
        describe("DST", target);
        describe("SRC", source);
        GameUi().ReportFault(message.c_str(), details.c_str());
    }
}

// --- Roads. --------------------------------------------------------------------

void CProvinceMapView::DrawArc3(CControlBmp& bmp, POINT s, POINT m, POINT e, int width, bool dash)
{
    double ux = 0, uy = 0, r = 0;
    // Points in a line, or nearly so, have no usable circle and are joined by a straight line from
    // s to e, leaving m out.
    if (!CircleThrough(s, m, e, &ux, &uy, &r)) {
        if (dash)
            bmp.DrawThickLineDash(s.x, s.y, e.x, e.y, width);
        else
            bmp.DrawThickLine(s.x, s.y, e.x, e.y, width);
        return;
    }
    const RECT rect{static_cast<LONG>(ux - r), static_cast<LONG>(uy - r), static_cast<LONG>(ux + r),
                    static_cast<LONG>(uy + r)};
    const double as = ZoMath::Atan2(s.y - uy, s.x - ux);
    const double am = ZoMath::Atan2(m.y - uy, m.x - ux);
    const double ae = ZoMath::Atan2(e.y - uy, e.x - ux);
    // Two arcs join s and e; the right one passes m. Measured from s, m at 90 degrees and e at 180
    // means rising angles, m at 270 and e at 180 means falling ones.
    const bool increasing = NormalizeAngle(am - as) < NormalizeAngle(ae - as);
    bmp.DrawThickArc(rect, s, e, width, increasing, dash);
}

namespace {
// Loop shift of a piece from p to q: the loop distance when the piece runs
// more than half of it across the map.
void LoopShift(POINT p, POINT q, BYTE style, int lw, int lh, int& dx, int& dy)
{
    dx = dy = 0;
    // Bit 0x40 allows the shift across the left and right edges, 0x80 across top and bottom. With
    // lw = 2000, a piece from x = 1900 to x = 100 spans 1800, at least half, so dx is 2000.
    if (style & 0x40) {
        if (p.x - q.x >= lw / 2)
            dx = lw;
        else if (q.x - p.x >= lw / 2)
            dx = -lw;
    }
    if (style & 0x80) {
        if (p.y - q.y >= lh / 2)
            dy = lh;
        else if (q.y - p.y >= lh / 2)
            dy = -lh;
    }
}

void Line(CControlBmp& bmp, POINT p, POINT q, int width, bool dash)
{
    if (dash)
        bmp.DrawThickLineDash(p.x, p.y, q.x, q.y, width);
    else
        bmp.DrawThickLine(p.x, p.y, q.x, q.y, width);
}
}  // namespace

void CProvinceMapView::DrawPiece(CControlBmp& work, POINT p, POINT q, int width, bool dash,
                                 BYTE style, int lw, int lh)
{
    int dx, dy;
    LoopShift(p, q, style, lw, lh, dx, dy);
    // Drawn twice, once leaving one edge and once entering at the other. With dx = 2000, a piece
    // from 1900 to 100 becomes 1900 to 2100 and -100 to 100.
    if (dx || dy) {
        Line(work, p, POINT{q.x + dx, q.y + dy}, width, dash);
        Line(work, POINT{p.x - dx, p.y - dy}, q, width, dash);
    } else {
        Line(work, p, q, width, dash);
    }
}

void CProvinceMapView::DrawArcPiece(CControlBmp& work, POINT s, POINT m, POINT e, int width,
                                    bool dash, BYTE style, int lw, int lh)
{
    int dx, dy;
    LoopShift(s, e, style, lw, lh, dx, dy);
    if (!dx && !dy) {
        DrawArc3(work, s, m, e, width, dash);
        return;
    }
    // The middle point moves with the end it lies nearer to.
    const bool nearEndX = std::abs(m.x - e.x) < std::abs(m.x - s.x);
    const bool nearEndY = std::abs(m.y - e.y) < std::abs(m.y - s.y);
    const POINT m1{m.x + (nearEndX ? dx : 0), m.y + (nearEndY ? dy : 0)};
    const POINT m2{m.x - (nearEndX ? 0 : dx), m.y - (nearEndY ? 0 : dy)};
    DrawArc3(work, s, m1, POINT{e.x + dx, e.y + dy}, width, dash);
    DrawArc3(work, POINT{s.x - dx, s.y - dy}, m2, e, width, dash);
}

void CProvinceMapView::DrawRoad()
{
    // The roads are drawn at double size and halved when imposed, so all sizes in this method,
    // widths included, are twice those on the screen.
    const int W2 = m_Bmp.GetWidth() * 2, H2 = m_Bmp.GetHeight() * 2;
    if (W2 <= 0 || H2 <= 0)
        return;
    CControlBmp work;
    if (!work.CreateBitmap(W2, H2, 8, 256, RoadPalette())) {
        GameUi().ReportFault("DrawRoad()でビットマップの作成に失敗しました", nullptr);
        return;
    }
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The loop distances are the whole map's size in the same double-size pixels as the points
    // from Disp2.
    const int lw = 2 * static_cast<int>(map.GetMapWidth() * m_MapMagnify);
    const int lh = 2 * static_cast<int>(map.GetMapHeight() * m_MapMagnify);
    static const struct { int width; BYTE entry; bool dash; } kKinds[4] = {
        {8, ROADPAL_BROAD, false}, {4, ROADPAL_NARROW, false}, {4, ROADPAL_NARROW, true},
        {4, ROADPAL_SEA, true}};
    for (int a = 0; a < g_shiroCount && a < SHIRO_MAX; ++a) {
        const SHIRO_INIT& A = g_shiroInit[a];
        // A castle's route list ends at the first -1, not only at the full length of the array.
        for (int j = 0; j < SHIRO_ROUTE_MAX && A.route[j] != -1; ++j) {
            const int geom = A.routeGeometry[j];
            const int b = A.route[j];
            // Geometry -2 marks a route that is drawn from the other castle's entry, so drawing it
            // here would put it down twice. -1 is a plain straight line, and 1 or more is the
            // first waypoint in the pool.
            if (geom == -2 || !ValidShiro(b))
                continue;
            const BYTE style = A.routeStyle[j];
            const POINT pa = Disp2(A.x, A.y), pb = Disp2(g_shiroInit[b].x, g_shiroInit[b].y);
            if (geom == -1) {
                if (!MapPixels::BoxTouches(std::min(pa.x, pb.x), std::min(pa.y, pb.y),
                                           std::max(pa.x, pb.x), std::max(pa.y, pb.y), W2, H2))
                    continue;
            } else {
                if (geom < 1 || geom >= std::min(g_routePointCount, ROUTE_POINT_MAX))
                    continue;
                const int rect = g_routePoints[geom - 1].y;
                // Skips a route whose stored bounding box lies off the bitmap. Without a valid
                // rectangle index the route is drawn untested.
                if (rect >= 0 && rect < static_cast<int>(g_routeRects.size())) {
                    const RECT& rr = g_routeRects[rect];
                    const POINT lt = Disp2(rr.left, rr.top), rb = Disp2(rr.right, rr.bottom);
                    if (!MapPixels::BoxTouches(lt.x, lt.y, rb.x, rb.y, W2, H2))
                        continue;
                }
            }
            const int kind = A.routeKind[j] & 3;
            const int width = kKinds[kind].width;
            const bool dash = kKinds[kind].dash;
            work.SetDrawColor(kKinds[kind].entry);
            // Dashes start afresh for each route but run on across its pieces, so this belongs
            // here and not inside the piece loops.
            work.ResetDashProgress();
            // Bits 4 and 5 leave out end pieces of a straight-lined path: 1 the first, 2 the last,
            // 3 both, 0 neither.
            const int visibility = (style >> 4) & 3;
            if (geom == -1) {
                if (visibility == 0)
                    DrawPiece(work, pa, pb, width, dash, style, lw, lh);
                continue;
            }
            std::vector<POINT> pts;
            for (const POINT& w : Waypoints(geom))
                pts.push_back(Disp2(w.x, w.y));
            if ((style & 3) == 0) {
                std::vector<POINT> path;
                path.push_back(pa);
                path.insert(path.end(), pts.begin(), pts.end());
                path.push_back(pb);
                const size_t pieces = path.size() - 1;
                for (size_t p = 0; p < pieces; ++p) {
                    // A path of a single piece counts as last but not as first, so value 1 still
                    // draws it while 2 and 3 hide it.
                    const bool first = p == 0 && pieces > 1;
                    const bool last = p == pieces - 1;
                    if (first && (visibility == 1 || visibility == 3))
                        continue;
                    if (last && (visibility == 2 || visibility == 3))
                        continue;
                    DrawPiece(work, path[p], path[p + 1], width, dash, style, lw, lh);
                }
            } else {
                // The waypoints alternate between an arc's middle and its end. Two points give the
                // arc pa, w0, w1 and a straight piece from w1 to pb; three give that arc and a
                // second one w1, w2, pb.
                POINT cur = pa;
                size_t k = 0;
                bool done = false;
                while (k < pts.size()) {
                    if (k + 1 >= pts.size()) {
                        DrawArcPiece(work, cur, pts[k], pb, width, dash, style, lw, lh);
                        done = true;
                        break;
                    }
                    DrawArcPiece(work, cur, pts[k], pts[k + 1], width, dash, style, lw, lh);
                    cur = pts[k + 1];
                    k += 2;
                }
                if (!done)
                    DrawPiece(work, cur, pb, width, dash, style, lw, lh);
            }
        }
    }
    char context[128];
    const char* name = m_Kuni >= 0 && m_Kuni < map.m_KuniCount ? map.KuniName(m_Kuni) : "";
    std::snprintf(context, sizeof context, "%.31s DrawRoad()", name);
    // The finished road layer goes onto the map in one step; the province's name is passed along
    // so that a fault report can say where it happened.
    ImposeGuarded(&m_Bmp, &work, 0, 0, context);
}

// --- Sieges and blockades. -----------------------------------------------------

namespace {

// One piece of a route's path in route units: a straight piece s-e, or an
// arc from s through m to e.
struct PathPiece {
    POINT s, m, e;
    bool arc;
};

// The pieces of route j of castle o, from o to the route's other castle.
std::vector<PathPiece> RoutePieces(int o, int j)
{
    const SHIRO_INIT& A = g_shiroInit[o];
    const SHIRO_INIT& B = g_shiroInit[A.route[j]];
    const POINT pa{A.x, A.y}, pb{B.x, B.y};
    std::vector<PathPiece> pieces;
    const std::vector<POINT> w = A.routeGeometry[j] >= 1 ? Waypoints(A.routeGeometry[j]) : std::vector<POINT>();
    if ((A.routeStyle[j] & 3) == 1 && A.routeGeometry[j] >= 1) {
        POINT cur = pa;
        size_t k = 0;
        for (; k + 1 < w.size(); k += 2) {
            pieces.push_back(PathPiece{cur, w[k], w[k + 1], true});
            cur = w[k + 1];
        }
        if (k < w.size())
            pieces.push_back(PathPiece{cur, w[k], pb, true});
        else
            pieces.push_back(PathPiece{cur, cur, pb, false});
        return pieces;
    }
    POINT cur = pa;
    for (const POINT& p : w) {
        pieces.push_back(PathPiece{cur, cur, p, false});
        cur = p;
    }
    pieces.push_back(PathPiece{cur, cur, pb, false});
    return pieces;
}

double Dist(double x, double y, POINT c)
{
    return std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
}

// Where segment p-q leaves (or enters) the circle: false when it does not
// cross it (both ends on one side).
bool SegmentCrossing(POINT p, POINT q, POINT c, double R, double* angle)
{
    const double dp = Dist(p.x, p.y, c), dq = Dist(q.x, q.y, c);
    // A point exactly on the circle counts as inside, so a segment from inside to the edge does
    // not cross, while one from the edge outwards does.
    if ((dp <= R) == (dq <= R))
        return false;
    if (dp == R) {
        *angle = ZoMath::Atan2(p.y - c.y, p.x - c.x);
        return true;
    }
    if (dq == R) {
        *angle = ZoMath::Atan2(q.y - c.y, q.x - c.x);
        return true;
    }
    // |p + t (q - p) - c| = R for t in 0 .. 1.
    const double fx = p.x - c.x, fy = p.y - c.y, ex = q.x - p.x, ey = q.y - p.y;
    const double qa = ex * ex + ey * ey, qb = 2 * (fx * ex + fy * ey), qc = fx * fx + fy * fy - R * R;
    const double disc = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
    // One end is inside and one outside, so one root lies in 0 .. 1. From the centre (0,0) to
    // (10,0) with R = 5 the roots are -0.5 and 0.5; the second gives the point (5,0) and angle 0.
    double t = (-qb - disc) / (2 * qa);
    if (t < 0 || t > 1)
        t = (-qb + disc) / (2 * qa);
    *angle = ZoMath::Atan2(fy + t * ey, fx + t * ex);
    return true;
}

// Where the arc s-m-e crosses the circle: the crossing of the arc's own
// circle with it that lies on the arc.
bool ArcCrossing(POINT s, POINT m, POINT e, POINT c, double R, double* angle)
{
    const double ds = Dist(s.x, s.y, c), de = Dist(e.x, e.y, c);
    if ((ds <= R) == (de <= R))
        return false;
    double ux = 0, uy = 0, r = 0;
    // An end on the circle needs no arc geometry, and without a usable circle the chord from s to
    // e stands in for the arc.
    if (ds == R || de == R || !CircleThrough(s, m, e, &ux, &uy, &r))
        return SegmentCrossing(s, e, c, R, angle);
    // The two circles' crossings.
    const double dx = c.x - ux, dy = c.y - uy, dd = std::sqrt(dx * dx + dy * dy);
    if (dd <= 0 || dd > r + R || dd < std::fabs(r - R))
        return SegmentCrossing(s, e, c, R, angle);
    // along is the distance from the arc's centre to the line through both crossings, and h half
    // the distance between them. For r = R = 5 and dd = 6 they are 3 and 4.
    const double along = (r * r - R * R + dd * dd) / (2 * dd);
    const double h = std::sqrt(std::max(0.0, r * r - along * along));
    const double px = ux + along * dx / dd, py = uy + along * dy / dd;
    const double as = ZoMath::Atan2(s.y - uy, s.x - ux);
    const double span = NormalizeAngle(ZoMath::Atan2(e.y - uy, e.x - ux) - as);
    const bool increasing = NormalizeAngle(ZoMath::Atan2(m.y - uy, m.x - ux) - as) < span;
    for (int sign : {1, -1}) {
        const double qx = px + sign * h * -dy / dd, qy = py + sign * h * dx / dd;
        const double t = NormalizeAngle(ZoMath::Atan2(qy - uy, qx - ux) - as);
        // t is the crossing's angle counted from s. On a rising arc it must not pass e; on a
        // falling one the arc covers the angles from span up to the full turn, and 0, which is s
        // itself.
        const bool onArc = increasing ? t <= span : (t == 0 || t >= span);
        if (onArc) {
            *angle = ZoMath::Atan2(qy - c.y, qx - c.x);
            return true;
        }
    }
    return SegmentCrossing(s, e, c, R, angle);
}

}  // namespace

// Gives the angle at which route j leaves a circle around castle a. c and radius are in
// double-size pixels, like the points from Disp2. The path is followed from a outwards and its
// first crossing counts, so the pieces must be in that order.
double CProvinceMapView::ExitAngle(int a, int j, POINT c, int radius) const
{
    const SHIRO_INIT& A = g_shiroInit[a];
    const int b = A.route[j];
    std::vector<PathPiece> pieces;
    if (A.routeGeometry[j] == -2) {
        // Drawn from B's entry: its path walked backwards.
        const SHIRO_INIT& B = g_shiroInit[b];
        for (int k = 0; k < SHIRO_ROUTE_MAX && B.route[k] != -1; ++k)
            if (B.route[k] == a && B.routeKind[k] == ROUTE_SEA && B.routeGeometry[k] != -2) {
                pieces = RoutePieces(b, k);
                // Reversing the list alone is not enough: each piece must also swap its ends to
                // run away from castle a. An arc's middle point stays where it is.
                std::reverse(pieces.begin(), pieces.end());
                for (PathPiece& p : pieces)
                    std::swap(p.s, p.e);
                break;
            }
        // No matching entry was found, so a straight line between the castles serves as the path.
        if (pieces.empty())
            pieces.push_back(PathPiece{POINT{A.x, A.y}, POINT{A.x, A.y}, POINT{B.x, B.y}, false});
    } else {
        pieces = RoutePieces(a, j);
    }
    const double R = radius;
    for (const PathPiece& p : pieces) {
        const POINT s = Disp2(p.s.x, p.s.y), m = Disp2(p.m.x, p.m.y), e = Disp2(p.e.x, p.e.y);
        double angle = 0;
        if (p.arc ? ArcCrossing(s, m, e, c, R, &angle) : SegmentCrossing(s, e, c, R, &angle))
            return angle;
    }
    // No piece crosses the circle, for instance when both castles lie inside it; the direction of
    // the other castle is used instead.
    const POINT end = Disp2(g_shiroInit[b].x, g_shiroInit[b].y);
    return ZoMath::Atan2(end.y - c.y, end.x - c.x);
}

void CProvinceMapView::DrawSiegeMarks()
{
    const int W2 = m_Bmp.GetWidth() * 2, H2 = m_Bmp.GetHeight() * 2;
    int maxSiege = 0, maxBlockade = 0;
    // The two scratch bitmaps are made once, large enough for the widest ring of any castle type,
    // and cleared for every castle that uses them.
    for (int t = 0; t < g_shiroTypeCount && t < SHIRO_TYPE_MAX; ++t) {
        maxSiege = std::max<int>(maxSiege, g_shiroTypes[t].offset[SHIRO_TYPE::SIEGE_RADIUS]);
        maxBlockade = std::max<int>(maxBlockade, g_shiroTypes[t].offset[SHIRO_TYPE::BLOCKADE_RADIUS]);
    }
    const int Rs = 2 * maxSiege, Rb = 2 * maxBlockade;
    // Half the bitmap's side, the rings' centre. A largest siege radius of 20 gives Rs = 40, a
    // side of 85 and centre 42, which leaves room for the 5-pixel line. The blockade side has 8
    // more for its outer ring at R + 4.
    const int hs = (2 * Rs + 5) / 2, hb = (2 * Rb + 13) / 2;
    CControlBmp siege, blockade;
    const bool haveSiege = siege.CreateBitmap(2 * Rs + 5, 2 * Rs + 5, 8, 256, RoadPalette());
    const bool haveBlockade = blockade.CreateBitmap(2 * Rb + 13, 2 * Rb + 13, 8, 256, RoadPalette());
    const double k = m_RouteFactor;
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const CShiro& s = g_shiro[i];
        const SHIRO_INIT& init = g_shiroInit[i];
        const SHIRO_TYPE& t = ShiroTypeOf(i);
        const POINT c2 = Disp2(init.x, init.y);
        if (s.houiBushouCount != 0 && haveSiege) {
            const int r = 2 * t.offset[SHIRO_TYPE::SIEGE_RADIUS];
            const int ox = 2 * t.offset[SHIRO_TYPE::SIEGE_X], oy = 2 * t.offset[SHIRO_TYPE::SIEGE_Y];
            if (MapPixels::BoxTouches(c2.x - r + ox, c2.y - r + oy, c2.x + r + ox, c2.y + r + oy, W2, H2)) {
                siege.ClearBuffer();
                // The relation class doubles as the palette entry, so ring colours follow how the
                // viewed clan stands to the besieger.
                siege.SetDrawColor(GetRelationClass(s.houiDaimyou));
                siege.ResetDashProgress();
                const RECT rc{hs - r, hs - r, hs + r, hs + r};
                const POINT left{hs - r, hs};
                // Start and end are the same point, which makes the arc run the whole way round.
                siege.DrawThickArc(rc, left, left, 5, true, false);
                // The bitmap position is halved to screen pixels first; the type's offsets are
                // already in screen pixels and are added afterwards.
                ImposeGuarded(&m_Bmp, &siege, static_cast<int>((c2.x - hs) * 0.5) + t.offset[SHIRO_TYPE::SIEGE_X],
                              static_cast<int>((c2.y - hs) * 0.5) + t.offset[SHIRO_TYPE::SIEGE_Y], "包囲円描画");
            }
        }
        if (s.fuusaDaimyou != -1 && haveBlockade) {
            const int R = 2 * t.offset[SHIRO_TYPE::BLOCKADE_RADIUS];
            if (MapPixels::BoxTouches(c2.x - R, c2.y - R, c2.x + R, c2.y + R, W2, H2)) {
                blockade.ClearBuffer();
                blockade.SetDrawColor(GetRelationClass(s.fuusaDaimyou));
                for (int j = 0; j < SHIRO_ROUTE_MAX && init.route[j] != -1; ++j) {
                    if (init.routeKind[j] != ROUTE_SEA || !ValidShiro(init.route[j]))
                        continue;
                    const double a = ExitAngle(i, j, c2, R);
                    // About 15 degrees in radians, so an arc spans about 30 degrees around the
                    // place where the sea route leaves the circle.
                    const double d = 0.26166666666666666;
                    // Two parallel arcs, 4 double-size pixels inside and outside R, so they stand
                    // 4 screen pixels apart.
                    for (int rr : {R - 4, R + 4}) {
                        const RECT rc{hb - rr, hb - rr, hb + rr, hb + rr};
                        // The end points lie far outside the ring and serve as directions. The
                        // distance keeps their rounding to whole pixels from turning the angle
                        // noticeably: for rr = 36 they are 184 away.
                        const double reach = 4.0 * (rr + 10);
                        const POINT from{hb + static_cast<LONG>(std::lround(ZoMath::Cos(a - d) * reach)),
                                         hb + static_cast<LONG>(std::lround(ZoMath::Sin(a - d) * reach))};
                        const POINT to{hb + static_cast<LONG>(std::lround(ZoMath::Cos(a + d) * reach)),
                                       hb + static_cast<LONG>(std::lround(ZoMath::Sin(a + d) * reach))};
                        blockade.ResetDashProgress();
                        blockade.DrawThickArc(rc, from, to, 5, true, false);
                    }
                }
                ImposeGuarded(&m_Bmp, &blockade, static_cast<int>((c2.x - hb) * 0.5),
                              static_cast<int>((c2.y - hb) * 0.5), "水路封鎖円弧描画");
            }
        }
    }
    // The besiegers' numbers get a loop of their own, so a ring drawn for a later castle cannot
    // cover the number of an earlier one.
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const CShiro& s = g_shiro[i];
        if (s.houiBushouCount == 0)
            continue;
        const SHIRO_INIT& init = g_shiroInit[i];
        const SHIRO_TYPE& t = ShiroTypeOf(i);
        // The box sits 17 pixels right of and 6 above the castle point, then moves by the type's
        // own offsets. The constants are added before the cast, so truncation applies to the sum.
        const int x = static_cast<int>((init.x - m_RouteOrigin.x) * k + 17) + t.offset[SHIRO_TYPE::HOUI_X];
        const int y = static_cast<int>((init.y - m_RouteOrigin.y) * k - 6) + t.offset[SHIRO_TYPE::HOUI_Y];
        const RECT box{x, y, x + 16, y + 16};
        if (!Touches(box.left, box.top, box.right, box.bottom, m_Bmp.GetWidth(), m_Bmp.GetHeight()))
            continue;
        const std::string text = IntText(s.houiBushouCount);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        m_pTextPainter->DrawText(m_Bmp, text.c_str(), box, kBlack, m_Font14, fmt);
        m_pTextPainter->DrawText(m_Bmp, text.c_str(), Moved(box, -1, -1), InShownKuni(i) ? kWhite : kGrey,
                                 m_Font14, fmt);
    }
}
