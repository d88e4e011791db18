// Drawing the scenario over the province map with GDI: routes (straight,
// through waypoints, arcs, across wrapped edges), castle marks, the name
// images of castles and clans, the route being built and the map labels.
#include "ScenwrightDoc.h"

#include "Cp932.h"
#include "CtrlDulMap.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace Scenwright;

namespace {

// A COLORREF is laid out as 0xBBGGRR, so this is red 255, green 50, blue 50; the hex pen colours
// below read the same way.
constexpr COLORREF SHIRO_RED = 0x3232FF;

// A memory DC that draws into an existing bitmap, which it does not own. GDI lets a bitmap be
// selected into only one DC at a time, so two of these must not be alive on the same bitmap. Pens
// selected later have to be gone before the destructor runs; locals declared after this object
// ensure that.
class CDrawDc {
public:
    explicit CDrawDc(HBITMAP bitmap)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        m_oldBitmap = ::SelectObject(m_dc, bitmap);
        m_oldPen = ::SelectObject(m_dc, ::GetStockObject(BLACK_PEN));
        ::SetBkMode(m_dc, TRANSPARENT);
    }
    ~CDrawDc()
    {
        ::SelectObject(m_dc, m_oldPen);
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteDC(m_dc);
    }
    CDrawDc(const CDrawDc&) = delete;
    CDrawDc& operator=(const CDrawDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_oldBitmap, m_oldPen;
};

// A pen selected into the DC for its lifetime.
class CPenIn {
public:
    // Takes ownership of the pen. The destructor selects the old pen back before deleting, because
    // GDI does not delete a pen that is still selected. Nested instances on one DC must end in
    // reverse order, which block scope gives; copying is disabled since two owners would delete
    // the pen twice.
    CPenIn(HDC dc, HPEN pen) : m_dc(dc), m_pen(pen) { m_old = ::SelectObject(dc, pen); }
    ~CPenIn()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_pen);
    }
    CPenIn(const CPenIn&) = delete;
    CPenIn& operator=(const CPenIn&) = delete;

private:
    HDC m_dc;
    HPEN m_pen;
    HGDIOBJ m_old;
};

// CreatePen dashes only pens one pixel wide, so a dashed line of width 2 needs a geometric pen
// with its own pattern: 5 units drawn, 5 left out.
HPEN DashedPen(COLORREF color)
{
    LOGBRUSH brush = {BS_SOLID, color, 0};
    const DWORD style[2] = {5, 5};
    return ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_JOIN_BEVEL, 2, &brush, 2, style);
}

// The caller owns the pen. A selected route gets a solid pen in the blink colour whatever its
// kind; an unselected route of an unknown kind gets nullptr, which the caller must test before
// building a CPenIn.
HPEN RoutePen(int kind, bool selected, COLORREF blink, bool dashed)
{
    if (selected)
        return ::CreatePen(PS_SOLID, kind == 0 ? 4 : 2, blink);
    switch (kind) {
    case 0: return ::CreatePen(PS_SOLID, 4, 0x96D7E6);
    case 1: return ::CreatePen(PS_SOLID, 2, 0x5199CE);
    case 2: return dashed ? DashedPen(0x6EBED7) : ::CreatePen(PS_SOLID, 1, 0x4572B4);
    case 3: return dashed ? DashedPen(0xFFFF00) : ::CreatePen(PS_SOLID, 1, 0xFFFF00);
    default: return nullptr;
    }
}

// An opaque ExtTextOut without text fills the rectangle with the background colour, so no brush
// has to be created and deleted for each strip. The right and bottom edges are exclusive, and an
// empty or inverted rectangle draws nothing.
void FillRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    if (right <= left || bottom <= top)
        return;
    const RECT r = {left, top, right, bottom};
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Line(HDC dc, POINT a, POINT b)
{
    ::MoveToEx(dc, a.x, a.y, nullptr);
    ::LineTo(dc, b.x, b.y);
}

// The circle's box is rounded outward to whole pixels. The two end points then select the part of
// the circle to draw, and they are swapped when GDI's counter-clockwise run would otherwise take
// the part that misses m. Collinear points have no circle and become one straight line from a to
// b.
void DrawArcThrough(HDC dc, POINT a, POINT m, POINT b)
{
    double cx, cy, r;
    if (!CircleThrough(a, m, b, cx, cy, r)) {
        Line(dc, a, b);
        return;
    }
    const int left = static_cast<int>(std::floor(cx - r)), top = static_cast<int>(std::floor(cy - r));
    const int right = static_cast<int>(std::ceil(cx + r)), bottom = static_cast<int>(std::ceil(cy + r));
    if (ArcRunsFromEnd(a, m, b, cx, cy))
        ::Arc(dc, left, top, right, bottom, b.x, b.y, a.x, a.y);
    else
        ::Arc(dc, left, top, right, bottom, a.x, a.y, b.x, b.y);
}

// An Arc whose start and end coincide draws the full ellipse, here in a 5 by 5 pixel box centred
// on p, without filling it.
void WaypointCircle(HDC dc, POINT p)
{
    ::Arc(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3, p.x + 3, p.y, p.x + 3, p.y);
}

}  // namespace

// Paints over the already rendered map bitmap in the order routes, castle marks, names, route
// being built; each layer covers the ones before it, so the order decides what stays visible. The
// window parameter is the top left corner of the rendered part in unzoomed map points.
void CScenwrightDoc::DrawMapOverlay(POINT window)
{
    if (!m_pDulMap)
        return;
    CDrawDc draw(m_pDulMap->GetHbmp());
    HDC dc = draw.Get();
    const double zoom = GetZoom().Value();
    // Display points of the whole map become points of the rendered window.
    const POINT origin = {static_cast<LONG>(window.x * zoom), static_cast<LONG>(window.y * zoom)};
    // Stored coordinates count 128 units to a map point. With x = 12800, window.x = 40 and zoom 2
    // the result is (100 - 40) * 2 = 120.
    auto toBitmap = [&](int x, int y) {
        return POINT{static_cast<LONG>((x / 128.0 - window.x) * zoom), static_cast<LONG>((y / 128.0 - window.y) * zoom)};
    };
    // For points that already include the zoom, as the route pieces do, so only the window's
    // origin is taken off.
    auto shifted = [&](POINT p) { return POINT{p.x - origin.x, p.y - origin.y}; };
    const COLORREF blink = m_blink ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const bool dashed = ScenwrightApp().OsCheckResult() >= 1;

    // Routes.
    for (int s = 0; s < m_shiroCount; ++s)
        for (int k = 0; k < SHIRO_ROUTE_SLOTS - 1; ++k) {
            const SHIRO_CONNECT& c = m_shiro[s].connect[k];
            // Such a slot draws nothing, neither its line nor its waypoints.
            if (c.shiro < 0 || c.routePoint == ROUTE_MIRROR)
                continue;
            // A selected route is packed into one number, castle index above the low 16 bits and
            // slot within them: castle 3, slot 2 is 196610. Code that sets the selection has to
            // pack it the same way.
            const bool selected = m_selectKind == 3 && m_selectItem == (s << 16 | k);
            HPEN routePen = RoutePen(c.kind, selected, blink, dashed);
            if (!routePen)
                continue;
            {
                CPenIn pen(dc, routePen);
                ForEachRoutePiece(s, k, [&](const RoutePiece& p) {
                    const POINT a = shifted(p.a), m = shifted(p.m), b = shifted(p.b);
                    // Arc pieces return before the visibility test, so the invisible flags have no
                    // effect on them.
                    if (p.arc) {
                        DrawArcThrough(dc, a, m, b);
                        return;
                    }
                    // A route without waypoints is a single piece, hidden by any nonzero flag.
                    // With waypoints, bit 0 hides the first piece and bit 1 the last: for the
                    // value 2 only the piece into the final castle is hidden, and middle pieces
                    // always show.
                    const bool hidden = ((p.first && p.last && p.waypoint == ROUTE_NO_POINTS && c.invisible != 0) ||
                                                           (p.waypoint != ROUTE_NO_POINTS && p.first && (c.invisible & 1)) ||
                                                           (p.waypoint != ROUTE_NO_POINTS && p.last && (c.invisible & 2)));
                    if (!hidden) {
                        Line(dc, a, b);
                        return;
                    }
                    // A hidden piece still appears in the editor, as a thin blue line, or in the
                    // blink colour when selected. The pen lives only for this call, so the next
                    // piece is drawn with the route's pen again.
                    CPenIn thin(dc, ::CreatePen(PS_SOLID, 1, selected ? blink : RGB(0, 0, 255)));
                    Line(dc, a, b);
                });
            }
            if (c.routePoint == ROUTE_NO_POINTS || (c.drawing != 0 && c.drawing != 1))
                continue;
            // All routes share one waypoint array. A route's run starts at its routePoint and ends
            // before the first entry with a negative x, or at the end of the array.
            for (int i = c.routePoint; i < m_routePointCount && m_routePoint[i].x >= 0; ++i) {
                const bool sel = m_selectKind == 2 && m_selectItem == i;
                CPenIn pen(dc, ::CreatePen(PS_SOLID, 1, sel ? blink : RGB(255, 255, 0)));
                WaypointCircle(dc, toBitmap(m_routePoint[i].x, m_routePoint[i].y));
            }
        }

    // Castle marks.
    const int size = ShiroMarkSize(GetZoom());
    for (int i = 0; i < m_shiroCount; ++i) {
        COLORREF color = SHIRO_RED;
        if (m_selectKind == 1 && m_selectItem == i)
            color = m_blink ? RGB(255, 255, 255) : SHIRO_RED;
        const MarkShades sh = ShiroMarkShades(color, size);
        const POINT p = toBitmap(m_shiro[i].x, m_shiro[i].y);
        // The square covers l to r - 1 and t to b - 1. For size 5 it reaches from 2 pixels before
        // the castle's point to 2 pixels after it.
        const int l = p.x - size / 2, t = p.y - size / 2, r = l + size, b = t + size;
        // The base fill comes first, then strips one pixel wide form an outer and an inner bevel
        // ring. Strips overlap at the corners and the later one wins, so reordering them changes
        // the corner pixels: the dark right and bottom edges take the top right and bottom left
        // corners.
        FillRectColor(dc, l, t, r, b, sh.base);
        FillRectColor(dc, l, t, r, t + 1, sh.edgeLight);
        FillRectColor(dc, l + 1, t + 1, r - 1, t + 2, sh.innerLight);
        FillRectColor(dc, l, t, l + 1, b, sh.edgeLight);
        FillRectColor(dc, l + 1, t + 1, l + 2, b - 1, sh.innerLight);
        FillRectColor(dc, l + 1, b - 2, r - 1, b - 1, sh.innerShadow);
        FillRectColor(dc, l, b - 1, r, b, sh.outerShadow);
        FillRectColor(dc, r - 2, t + 1, r - 1, b - 1, sh.innerShadow);
        FillRectColor(dc, r - 1, t, r, b, sh.outerShadow);
        FillRectColor(dc, l, t, l + 1, t + 1, sh.innerLight);
    }

    // Names, imposed on the bitmap's pixels.
    if (zoom >= ScenwrightApp().NameDisplayRate()) {
        ::GdiFlush();
        ZoBmp::CControlBmp& bmp = m_pDulMap->m_ElvMap.m_InternalBmp;
        auto impose = [&](const CPixelBuffer& image, int x, int y) {
            if (!image.IsEmpty())
                bmp.Impose(image.Bits(), image.Width(), image.Height(), 24, image.Stride(), x, y);
        };
        // Rounds down, where toBitmap cuts toward zero: -0.5 becomes -1 here and 0 there. Names
        // that start left of or above the window therefore do not jump by a pixel at the edge.
        auto floorPoint = [&](int x, int y) {
            return POINT{static_cast<LONG>(std::floor((x / 128.0 - window.x) * zoom)),
                         static_cast<LONG>(std::floor((y / 128.0 - window.y) * zoom))};
        };
        for (int i = 0; i < m_shiroCount; ++i) {
            // Two lookups, castle to clan and clan to image slot, and both indices are checked
            // because either may be negative or out of range. Such a castle simply gets no clan
            // name.
            const int d = m_shiro[i].daimyou;
            if (d < 0 || d >= m_daimyouCount)
                continue;
            const int slot = m_daimyou[d].nameImageIndex;
            if (slot < 0 || slot >= static_cast<int>(m_daimyouNameImage.size()))
                continue;
            const CPixelBuffer& image = m_daimyouNameImage[slot];
            const POINT p = floorPoint(m_shiro[i].x, m_shiro[i].y);
            impose(image, p.x - image.Width() / 2, p.y + 2);
        }
        for (int i = 0; i < m_shiroCount; ++i) {
            const int slot = m_shiro[i].nameImageIndex;
            if (slot < 0 || slot >= static_cast<int>(m_shiroNameImage.size()))
                continue;
            const CPixelBuffer& image = m_shiroNameImage[slot];
            const POINT p = floorPoint(m_shiro[i].x, m_shiro[i].y);
            // Centred on the castle like the clan name, but placed 16 pixels above its point
            // instead of 2 below, so the two names lie on either side of the mark.
            impose(image, p.x - image.Width() / 2, p.y - 16);
        }
    }

    // The route being built.
    if (m_editMode == 5 && m_routeState == 1 && m_routeStartShiro >= 0 && m_routeStartShiro < m_shiroCount) {
        CPenIn pen(dc, ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
        // Joins the start castle to each waypoint set so far. Before the first waypoint nothing is
        // drawn.
        POINT prev = toBitmap(m_shiro[m_routeStartShiro].x, m_shiro[m_routeStartShiro].y);
        for (const ROUTE_POINT& w : m_newRoutePoints) {
            const POINT p = toBitmap(w.x, w.y);
            Line(dc, prev, p);
            WaypointCircle(dc, p);
            prev = p;
        }
    }
}

// A separate pass with its own DC on the same bitmap, so it must not run while the DC of
// DrawMapOverlay is alive. Called after that method, it puts the labels above routes, marks and
// names.
void CScenwrightDoc::DrawLabels(POINT window)
{
    if (!m_pDulMap || !m_labelDisplay)
        return;
    CDrawDc draw(m_pDulMap->GetHbmp());
    HDC dc = draw.Get();
    const double zoom = GetZoom().Value();
    const double average = AverageKuniZoom();
    for (int i = 0; i < m_labelCount; ++i) {
        const LABEL_DATA& l = m_label[i];
        const int h = LabelFontHeight(l, average);
        // A positive height asks for the height of the character cell, not of the glyphs alone.
        // The font settings must stay equal to those in ScenwrightLabelTextExtentGdi, or the
        // measured text no longer matches the drawn text.
        HFONT font = ::CreateFontW(h, 0, 0, 0, (l.flags & 4) ? 700 : 500, (l.flags & 8) ? TRUE : FALSE, FALSE,
                                   FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
        HGDIOBJ oldFont = ::SelectObject(dc, font);
        const std::wstring text = Cp932ToWide(l.text, std::strlen(l.text));
        SIZE ext = {0, 0};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ext);
        // The measured extent leaves out the overhang of slanted glyphs, so half the text height
        // is added: 10 pixels for a height of 20.
        if (l.flags & 8)
            ext.cx += ext.cy / 2;
        const POINT c = {static_cast<LONG>((l.x / 128.0 - window.x) * zoom),
                         static_cast<LONG>((l.y / 128.0 - window.y) * zoom)};
        // The box is centred on the label's point with one pixel of margin on each side. For c.x =
        // 100 and a text 40 wide it runs from 79 to 121.
        RECT box = {c.x - ext.cx / 2 - 1, c.y - ext.cy / 2 - 1, 0, 0};
        box.right = box.left + ext.cx + 2;
        box.bottom = box.top + ext.cy + 2;
        // The black copy is drawn first, so the coloured text lies over it. A palette index past
        // the table falls back to entry 0.
        RECT shadow = {box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
        ::SetTextColor(dc, m_palette[l.palette < PALETTE_SIZE ? l.palette : 0].color);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
        ::SelectObject(dc, oldFont);
        ::DeleteObject(font);
        const bool selected = m_selectKind == 4 && m_selectItem == i;
        HBRUSH frame = ::CreateSolidBrush(selected ? (m_blink ? RGB(255, 255, 255) : RGB(0, 0, 0)) : RGB(0, 0, 255));
        ::FrameRect(dc, &box, frame);
        ::DeleteObject(frame);
    }
}

// The text extent of a label (the hit test's measure in the Windows build).
SIZE ScenwrightLabelTextExtentGdi(const char* text, int height, bool bold, bool italic)
{
    // Measuring needs a DC that holds the font but no drawing surface of its own, so no bitmap is
    // selected here.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HFONT font = ::CreateFontW(height, 0, 0, 0, bold ? 700 : 500, italic ? TRUE : FALSE, FALSE, FALSE,
                               SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
    HGDIOBJ old = ::SelectObject(dc, font);
    const std::wstring wide = Cp932ToWide(text, std::strlen(text));
    SIZE ext = {0, 0};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &ext);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return ext;
}
