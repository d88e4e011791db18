// CMapwrightDoc: drawing the map into the relief map's render bitmap.
#include "MapwrightDoc.h"

#include <algorithm>
#include <climits>
#include <cstring>

using ZoDulMap::POLY_COLOR;
using ZoDulMap::POLY_FILL_SEA;
using ZoDulMap::POLY_INVISIBLE;
using ZoDulMap::POLY_LAKE;
using ZoDulMap::POLY_NO_RELIEF;
using ZoDulMap::POLY_SHADOW;
using ZoDulMap::POLY_TEXTURE;
using ZoDulMap::POLY_TYPE_MASK;
using ZoDulMap::POLY_ZOOM_ONLY;

namespace {

// COLORREF keeps red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
const COLORREF kRed = 0x0000FF;
const COLORREF kWhite = 0xFFFFFF;
const COLORREF kGrey = 0xA0A0A0;
const COLORREF kBlue = 0xFF0000;
const COLORREF kBlack = 0;
const COLORREF kReliefColour = 0xC0C0C0;
// Display pixels right and down. FillPolygon shifts the shadow by it and RenderWindow widens its
// clip by the same amount, so a larger offset must reach both or a drag leaves shadow pixels
// behind.
const int kShadowOffset = 4;

POINT Minus(POINT p, POINT origin) { return POINT{p.x - origin.x, p.y - origin.y}; }

// Copies the pixels of one bitmap into another of the same form.
void CopyPixels(const ZoBmp::CControlBmp& from, ZoBmp::CControlBmp& to)
{
    // A target of another size or depth, or one without a buffer, becomes a fresh duplicate;
    // otherwise its buffer is reused, which spares an allocation on each drawing.
    if (to.GetWidth() != from.GetWidth() || to.GetHeight() != from.GetHeight() ||
        to.GetBitCount() != from.GetBitCount() || !to.GetBufferPtr()) {
        to.Duplicate(&from);
        return;
    }
    if (from.GetBufferPtr())
        std::memcpy(to.GetBufferPtr(), from.GetBufferPtr(),
                    static_cast<size_t>(from.GetWidthBytes()) * from.GetHeight());
}

// Copies the rectangle r (top-down pixel coordinates, right and bottom
// exclusive) of one bitmap into another of the same form.
void CopyRect(const ZoBmp::CControlBmp& from, ZoBmp::CControlBmp& to, const RECT& r)
{
    // Does no clipping: r must lie inside both bitmaps. Row y is found by going back y row widths
    // from the top left pixel, because the rows are stored bottom-up.
    const int pb = from.GetPixelBytes();
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* s = from.GetBufferTopLeftPtr() - static_cast<long>(y) * from.GetWidthBytes();
        BYTE* d = to.GetBufferTopLeftPtr() - static_cast<long>(y) * to.GetWidthBytes();
        std::memcpy(d + r.left * pb, s + r.left * pb, static_cast<size_t>(r.right - r.left) * pb);
    }
}

}  // namespace

void CMapwrightDoc::RedrawRelief()
{
    if (!m_elvMap.m_Elevation)
        return;
    const int w = m_elvMap.m_Width, h = m_elvMap.m_Height;
    m_elvMap.StretchElevationData(0, 0, w, h, w, h);
    // Recorded as the whole grid at one pixel per cell, so a RenderWindow call for another window
    // or size sees the difference and resamples.
    m_renderRect = RECT{0, 0, w, h};
    m_renderSize = SIZE{w, h};
    m_elvMap.SelectTexture(m_textureNo[m_selectedTextureSet]);
    m_elvMap.DrawAllMapOnBitmapBuffer(true, true, kReliefColour, true);
    m_elvMap.OverlapPictureOnBitmapBuffer();
    // The view draws its own window again.
    ++m_reliefStamp;
    // The new stamp changes ReliefKey, so even a window equal to the whole grid gets its base
    // drawn again; this flag does the same for the polygon layer.
    m_layersValid = false;
}

// Packs all that the base depends on besides window and size: bit 0 is real display, bits 1-2 the
// season, bits 8 and up the stamp. Stamp 3, season 2 and real display on give 768 + 4 + 1 = 773.
unsigned long long CMapwrightDoc::ReliefKey() const
{
    return (static_cast<unsigned long long>(m_reliefStamp) << 8) | (m_bRealDisplay ? 1u : 0u) |
           (static_cast<unsigned long long>(m_season & 3) << 1);
}

// The base of the window: the relief with the overlay, or in real display
// the sea surface alone.
void CMapwrightDoc::RenderBase()
{
    // Draws from the elevation data as last stretched, so after a change of window
    // StretchElevationData has to run first.
    m_elvMap.SelectTexture(m_textureNo[m_selectedTextureSet]);
    if (m_bRealDisplay) {
        m_elvMap.FillSeaColorOnBitmapBuffer();
    } else {
        m_elvMap.DrawAllMapOnBitmapBuffer(true, true, kReliefColour, true);
        m_elvMap.OverlapPictureOnBitmapBuffer();
    }
    // The copy is taken before any polygon or segment is drawn, so later drawings can start from a
    // bare base. The polygon layer was built on the old base, hence the cleared flag below.
    m_reliefLayer.Duplicate(m_elvMap.m_pTargetBmp);
    m_reliefKey = ReliefKey();
    m_layersValid = false;
}

// Walks the border list and writes each segment's starting point and via points, but not its end,
// which the next segment supplies as its start. Returns the number of points, 0 for an empty list,
// and at most limit, where the outline is cut short.
int CMapwrightDoc::BuildPolygonOutline(int polygon, POINT* buffer, POINT origin, int limit) const
{
    int n = 0;
    const int first = m_polygons[polygon].FirstEntry;
    if (first < 0 || first >= m_borderListCount || m_borderList[first] < 0)
        return 0;
    // The first segment is taken in its own direction. For segments 5->7 and 9->7 the first gives
    // endpoint 5 and its via points and leaves current at 7; the second does not start at 7, so it
    // runs backward: endpoint 7, its via points from last to first, then current is 9.
    int current = m_segments[m_borderList[first]].From;
    auto add = [&](const POINT& p) {
        if (n >= limit)
            return false;
        const CPoint d = MapToDisplay(p.x, p.y);
        buffer[n++] = POINT{d.x - origin.x, d.y - origin.y};
        return true;
    };
    for (int k = first; k < m_borderListCount && m_borderList[k] != -1; ++k) {
        const tagSEGMENT& s = m_segments[m_borderList[k]];
        const int end = ViaRunEnd(s.FirstVia);
        if (s.From == current) {
            if (!add(m_endpoints[s.From]))
                return n;
            for (int v = s.FirstVia; v < end; ++v)
                if (!add(m_viaPoints[v]))
                    return n;
            current = s.To;
        } else {
            // Reached whenever From is not the current endpoint; To is not compared, so the list
            // has to be in chain order for the outline to be connected.
            if (!add(m_endpoints[s.To]))
                return n;
            for (int v = end - 1; v >= s.FirstVia; --v)
                if (!add(m_viaPoints[v]))
                    return n;
            current = s.From;
        }
    }
    return n;
}

// Returns the index of the (-1, -1) marker, so a run is [first, result). Both coordinates must be
// -1 to end it. A negative first comes straight back and makes the callers' loops empty; the
// search is bounded by the table's capacity, not by the count.
int CMapwrightDoc::ViaRunEnd(int first) const
{
    int v = first;
    while (v >= 0 && v < MAP_MAX_VIA_POINTS && !(m_viaPoints[v].x == -1 && m_viaPoints[v].y == -1))
        ++v;
    return v;
}

void CMapwrightDoc::FillPolygon(int p, POINT origin, bool relief, bool texture, COLORREF colour,
                                bool sea, bool shadow, const RECT* clip)
{
    // m_outline and m_spans are scratch buffers shared by all fills; each call overwrites them.
    // The size of m_spans is the span capacity handed to CalcPolygon.
    POINT* pts = m_outline.get();
    const int n = BuildPolygonOutline(p, pts, origin, MAP_OUTLINE_LIMIT);
    if (shadow)
        for (int i = 0; i < n; ++i) {
            pts[i].x += kShadowOffset;
            pts[i].y += kShadowOffset;
        }
    Zo3dMap::tagHorzLine* spans = m_spans.data();
    int count = m_elvMap.CalcPolygon(pts, n, spans, static_cast<int>(m_spans.size()));
    // Trims the spans in place; kept cannot overtake i, so no unread span is overwritten. XTo is
    // inclusive while clip->right is exclusive: a span 10..50 with a clip of 20 to 40 becomes
    // 20..39.
    if (clip) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const Zo3dMap::tagHorzLine s = spans[i];
            if (s.Y < clip->top || s.Y >= clip->bottom)
                continue;
            const int from = std::max<int>(s.XFrom, clip->left);
            // A span whose XTo lies left of XFrom counts as the single pixel XFrom.
            const int to = std::min<int>(std::max(s.XTo, s.XFrom), clip->right - 1);
            if (from > to)
                continue;
            spans[kept++] = Zo3dMap::tagHorzLine{s.Y, static_cast<short>(from), static_cast<short>(to)};
        }
        count = kept;
    }
    if (count > 0)
        m_elvMap.DrawPolygonOnBitmapBuffer(spans, count, 0, relief, texture, colour, sea);
}

void CMapwrightDoc::DrawPolygons(POINT origin) { DrawPolygonsClipped(origin, nullptr); }

// Paints from bottom to top: shadows, textures, colours, lakes, invisible polygons, then the
// selected one. A null clip draws everything; with a clip the same order is kept, so overlaps
// inside it come out as in a full drawing.
void CMapwrightDoc::DrawPolygonsClipped(POINT origin, const RECT* clip)
{
    // The polygon switch counts only in the editing display; real display draws polygons
    // regardless.
    if (!m_bShowPolygons && !m_bRealDisplay)
        return;
    // Polygons marked POLY_ZOOM_ONLY are left out of the fills below in real display until the
    // zoom factor reaches 2.
    const bool skipZoomOnly = m_bRealDisplay && m_zoomFactor < 2;
    auto type = [this](int i) { return m_polygons[i].Kind & POLY_TYPE_MASK; };
    auto shown = [&](int i) { return !(skipZoomOnly && (m_polygons[i].Kind & POLY_ZOOM_ONLY)); };
    m_elvMap.SelectTexture(m_textureNo[m_selectedTextureSet]);

    // Shadows go first so that the polygons themselves cover all but the part sticking out.
    if (m_bRealDisplay)
        for (int i = 0; i < m_polygonCount; ++i)
            if (m_polygons[i].Kind & POLY_SHADOW)
                FillPolygon(i, origin, false, false, kBlack, true, true, clip);

    // Texture and colour polygons in ascending order of their index, equal
    // indexes in table order.
    for (int pass = POLY_TEXTURE; pass <= POLY_COLOR; ++pass) {
        int sub = -1;
        // Each round picks the smallest SubKind above the last one, which sorts without a buffer.
        // With SubKinds 7, 2, 7 the rounds are 2, then both 7s in table order, then INT_MAX ends
        // the pass. Starting from -1 leaves negative indexes out.
        for (;;) {
            int next = INT_MAX;
            for (int i = 0; i < m_polygonCount; ++i)
                if (type(i) == pass && m_polygons[i].SubKind > sub)
                    next = std::min<int>(next, m_polygons[i].SubKind);
            if (next == INT_MAX)
                break;
            sub = next;
            // Selected once per index rather than per polygon. An index at or beyond the set count
            // leaves the previous texture selected.
            if (pass == POLY_TEXTURE && sub < m_textureSetCount)
                m_elvMap.SelectTexture(m_textureNo[sub]);
            for (int i = 0; i < m_polygonCount; ++i) {
                const tagPOLYGON& poly = m_polygons[i];
                if (type(i) != pass || poly.SubKind != sub || !shown(i))
                    continue;
                const bool relief = !(poly.Kind & POLY_NO_RELIEF);
                const bool sea = (poly.Kind & POLY_FILL_SEA) != 0;
                if (pass == POLY_TEXTURE)
                    FillPolygon(i, origin, relief, true, 0, sea, false, clip);
                else
                    FillPolygon(i, origin, relief, false,
                                sub < MAP_PALETTE_SIZE ? m_palette[sub] : kBlack, sea, false, clip);
            }
        }
    }
    for (int i = 0; i < m_polygonCount; ++i)
        if (type(i) == POLY_LAKE && shown(i))
            FillPolygon(i, origin, false, false, m_seaColor, true, false, clip);
    // Invisible polygons are shown in blue while editing, so that they can be seen and picked;
    // real display omits them.
    if (!m_bRealDisplay)
        for (int i = 0; i < m_polygonCount; ++i)
            if (type(i) == POLY_INVISIBLE)
                FillPolygon(i, origin, false, false, kBlue, true, false, clip);
    // Comes last so that no other polygon hides the selection. It ignores type and zoom, so a
    // polygon omitted above still shows when selected.
    if (m_selKind == SEL_POLYGON && m_selIndex >= 0 && m_selIndex < m_polygonCount)
        FillPolygon(m_selIndex, origin, false, false, kRed, true, false, clip);
    // The texture pass may have left another set selected; this puts the default one back for
    // whatever draws next.
    m_elvMap.SelectTexture(m_textureNo[m_selectedTextureSet]);
}

// Four short strokes two pixels from p form a small box with open corners.
void CMapwrightDoc::DrawViaMarker(POINT p, COLORREF c)
{
    m_elvMap.DrawLineOnBitmapBuffer(POINT{p.x - 2, p.y - 1}, POINT{p.x - 2, p.y + 1}, c);
    m_elvMap.DrawLineOnBitmapBuffer(POINT{p.x + 2, p.y - 1}, POINT{p.x + 2, p.y + 1}, c);
    m_elvMap.DrawLineOnBitmapBuffer(POINT{p.x - 1, p.y - 2}, POINT{p.x + 1, p.y - 2}, c);
    m_elvMap.DrawLineOnBitmapBuffer(POINT{p.x - 1, p.y + 2}, POINT{p.x + 1, p.y + 2}, c);
}

// Draws From, the via points up to viaEnd and, if endAtTo is set, the last stretch to To. The
// caller passes viaEnd because a finished run ends at its marker but a staged one at
// m_pendingViaEnd. Without via points a finished segment is one straight line and a staged one
// draws nothing.
void CMapwrightDoc::DrawSegmentRun(const tagSEGMENT& s, int viaEnd, COLORREF colour, bool markers,
                                   bool selectedViaMarks, POINT origin, bool endAtTo)
{
    auto disp = [&](const POINT& m) {
        const CPoint d = MapToDisplay(m.x, m.y);
        return POINT{d.x - origin.x, d.y - origin.y};
    };
    POINT prev = disp(m_endpoints[s.From]);
    for (int v = s.FirstVia; v < viaEnd; ++v) {
        const POINT q = disp(m_viaPoints[v]);
        m_elvMap.DrawLineOnBitmapBuffer(prev, q, colour);
        if (markers)
            DrawViaMarker(q, selectedViaMarks && m_selKind == SEL_VIA && m_selIndex == v ? kRed : colour);
        prev = q;
    }
    if (endAtTo)
        m_elvMap.DrawLineOnBitmapBuffer(prev, disp(m_endpoints[s.To]), colour);
}

void CMapwrightDoc::DrawSegments(POINT origin)
{
    const int tool = GetEditorUi()->CurrentTool();
    const bool building = tool == TOOL_POLYGON && m_bPolygonPending;
    // A staged polygon sits in the slot just past the count, its border entries running up to
    // m_pendingListEnd; its segments are shown in red.
    const int pendingFirst = building ? m_polygons[m_polygonCount].FirstEntry : 0;
    for (int i = 0; i < m_segmentCount; ++i) {
        const tagSEGMENT& s = m_segments[i];
        // The top bit is masked off, so 0x8002 is handled as code 2. Codes 20 to 51 are palette
        // entries: 25 gives m_palette[5].
        const int code = s.Attr & 0x7FFF;
        bool red = false;
        if (building)
            for (int k = pendingFirst; k < m_pendingListEnd && !red; ++k)
                red = m_borderList[k] == i;
        if (!red)
            red = m_selKind == SEL_SEGMENT && m_selIndex == i;
        COLORREF colour;
        if (red)
            colour = kRed;
        else if (code == 1)
            colour = kWhite;
        else if (code == 2)
            colour = kBlue;
        else if (code >= 20 && code < 20 + MAP_PALETTE_SIZE)
            colour = m_palette[code - 20];
        else
            colour = m_bRealDisplay ? kBlack : kGrey;
        // Tested after the colour is chosen, so in real display a code 2 segment stays hidden even
        // when selected.
        if (m_bRealDisplay && code == 2)
            continue;
        DrawSegmentRun(s, ViaRunEnd(s.FirstVia), colour, !m_bRealDisplay && m_bShowViaPoints, true,
                       origin, true);
    }
    // The staged segment also lives just past the count. Its To is not used, so the line stops at
    // the last via point placed.
    if (tool == TOOL_SEGMENT && m_bSegmentPending)
        DrawSegmentRun(m_segments[m_segmentCount], m_pendingViaEnd, kWhite, true, false, origin, false);
}

void CMapwrightDoc::DrawLabels(IMapPainter& painter, POINT origin)
{
    // Pass 0 writes every label in black, one pixel right and down; pass 1 writes the coloured
    // text. Two full passes keep one label's shadow from covering another's text.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_labelCount; ++i) {
            const CPoint d = MapToDisplay(m_labelPos[i].x, m_labelPos[i].y);
            const int cx = d.x - origin.x + (pass == 0 ? 1 : 0);
            const int cy = d.y - origin.y + (pass == 0 ? 1 : 0);
            // Allows 20 pixels per character and centres the box on the position: a length of 3
            // gives a box 60 wide and 20 high.
            const int hw = 10 * m_labelText[i].GetLength();
            const RECT box{cx - hw, cy - 10, cx + hw, cy + 10};
            const int style = m_labelStyle[i];
            // The low two bits choose the font, with 2 and 3 both giving font 2. The high byte
            // chooses the colour: 0 is white, n is palette entry n - 1, anything past the palette
            // is white. Style 0x0502 is font 2 in m_palette[4].
            const int font = (style & 3) >= 2 ? 2 : (style & 3);
            COLORREF colour = kBlack;
            if (pass == 1) {
                const int c = (style >> 8) & 0xFF;
                colour = c == 0 ? kWhite : (c - 1 < MAP_PALETTE_SIZE ? m_palette[c - 1] : kWhite);
                if (m_selKind == SEL_LABEL && m_selIndex == i)
                    colour = kRed;
            }
            painter.Text(box, m_labelText[i], font, colour);
        }
}

void CMapwrightDoc::DrawEndpoints(IMapPainter& painter, POINT origin)
{
    if (!m_bShowEndpoints || m_bRealDisplay)
        return;
    for (int i = 0; i < m_endpointCount; ++i) {
        const CPoint d = MapToDisplay(m_endpoints[i].x, m_endpoints[i].y);
        painter.Circle(POINT{d.x - origin.x, d.y - origin.y}, 5, false);
    }
    // The selected endpoint is drawn a second time after all the others, so its marking lies on
    // top.
    if (m_selKind == SEL_ENDPOINT && m_selIndex >= 0 && m_selIndex < m_endpointCount) {
        const CPoint d = MapToDisplay(m_endpoints[m_selIndex].x, m_endpoints[m_selIndex].y);
        painter.Circle(POINT{d.x - origin.x, d.y - origin.y}, 5, true);
    }
}

void CMapwrightDoc::DrawLabelsAndEndpoints(IMapPainter& painter, POINT cellOrigin)
{
    // The same conversion as in RenderWindow, so labels and circles line up with the bitmap when
    // both get the same cell origin.
    const POINT origin = CellsToDisplay(cellOrigin);
    DrawLabels(painter, origin);
    DrawEndpoints(painter, origin);
}

// --- The view's drawing with the kept layers. -----------------------------------

unsigned long long CMapwrightDoc::LayerKey() const
{
    // An FNV-style hash, xor then multiply, over the settings the polygon layer depends on. It
    // does not see moved points or edited polygon entries; those need InvalidateLayers or the
    // dirty rectangle.
    unsigned long long k = 1469598103934665603ULL;
    auto mix = [&k](long long v) { k = (k ^ static_cast<unsigned long long>(v)) * 1099511628211ULL; };
    mix(m_zoomDivisor);
    mix(m_zoomFactor);
    mix(m_bShowPolygons);
    mix(m_bRealDisplay);
    // Only a selected polygon is painted into the layer, so choosing an endpoint, segment or label
    // does not by itself force the polygons to be filled again.
    mix(m_selKind == SEL_POLYGON ? m_selIndex : -1);
    mix(m_selectedTextureSet);
    mix(m_season);
    mix(m_polygonCount);
    mix(m_borderListCount);
    mix(m_seaColor);
    return k;
}

void CMapwrightDoc::AddDirtyPoint(POINT p)
{
    // The first point starts the rectangle; merging it into the initial zeros would stretch it to
    // the map's origin. Points (100, 200) and (50, 300) give left 50, top 200, right 100, bottom
    // 300. Calls add up until RenderWindow clears the flag, so positions before and after a move
    // can both be included.
    if (!m_dirtyValid) {
        m_dirty = RECT{p.x, p.y, p.x, p.y};
        m_dirtyValid = true;
        return;
    }
    m_dirty.left = std::min<LONG>(m_dirty.left, p.x);
    m_dirty.top = std::min<LONG>(m_dirty.top, p.y);
    m_dirty.right = std::max<LONG>(m_dirty.right, p.x);
    m_dirty.bottom = std::max<LONG>(m_dirty.bottom, p.y);
}

void CMapwrightDoc::AddDirtySegment(int s)
{
    const tagSEGMENT& seg = m_segments[s];
    AddDirtyPoint(m_endpoints[seg.From]);
    AddDirtyPoint(m_endpoints[seg.To]);
    // Via points may lie well outside the box spanned by the two endpoints, so each is added.
    const int end = ViaRunEnd(seg.FirstVia);
    for (int v = seg.FirstVia; v < end; ++v)
        AddDirtyPoint(m_viaPoints[v]);
}

// Adds the segments marked in segs and every segment of a polygon that uses
// one of them.
void CMapwrightDoc::AddDirtyPolygonsOf(const std::vector<char>& segs)
{
    // Marks go into a copy while the test reads segs. Marking segs itself would let one polygon's
    // segments pull in its neighbours, and so on across the map. segs needs an entry for every
    // segment.
    std::vector<char> all(segs);
    for (int p = 0; p < m_polygonCount; ++p) {
        const int first = m_polygons[p].FirstEntry;
        bool uses = false;
        int k = first;
        // k runs on to the end of the list even after a hit, because the loop below uses it as its
        // bound.
        for (; k < m_borderListCount && m_borderList[k] != -1; ++k)
            uses = uses || segs[m_borderList[k]];
        if (uses)
            for (int j = first; j < k; ++j)
                all[m_borderList[j]] = 1;
    }
    for (int s = 0; s < m_segmentCount; ++s)
        if (all[s])
            AddDirtySegment(s);
}

// Builds the picture in three stages: the kept relief layer, a copy of it with polygons, and the
// render bitmap with segments on top. Each stage is redone only as far as its inputs changed; the
// segments are drawn on every call.
void CMapwrightDoc::RenderWindow(const RECT& cells, SIZE display)
{
    ZoBmp::CControlBmp* target = m_elvMap.m_pTargetBmp;
    // Leaves keys and dirty rectangle as they are, so the pending work is done by the next call
    // that can draw.
    if (!m_elvMap.m_Elevation || !target)
        return;
    const int w = cells.right - cells.left, h = cells.bottom - cells.top;
    if (cells.left != m_renderRect.left || cells.top != m_renderRect.top ||
        cells.right != m_renderRect.right || cells.bottom != m_renderRect.bottom ||
        display.cx != m_renderSize.cx || display.cy != m_renderSize.cy || !m_reliefLayer.GetBufferPtr()) {
        // Has to come before RenderBase, which draws the stretched data. RenderBase also clears
        // m_layersValid, so the polygons are then filled in full.
        m_elvMap.StretchElevationData(cells.left, cells.top, w, h, display.cx, display.cy);
        m_renderRect = cells;
        m_renderSize = display;
        RenderBase();
    } else if (m_reliefKey != ReliefKey()) {
        RenderBase();
    }
    const POINT origin = CellsToDisplay(POINT{cells.left, cells.top});
    const unsigned long long key = LayerKey();
    const bool keep = m_layersValid && key == m_layerKey && !m_dirtyAll &&
                      m_polygonLayer.GetWidth() == m_reliefLayer.GetWidth() &&
                      m_polygonLayer.GetHeight() == m_reliefLayer.GetHeight();
    if (!keep) {
        CopyPixels(m_reliefLayer, m_polygonLayer);
        // Polygon fills go to the relief map's current target, so the layer stands in for it
        // during the call. The render bitmap must be put back, since DrawSegments and the next
        // RenderBase draw through it.
        m_elvMap.SetExternalBmp(&m_polygonLayer);
        DrawPolygons(origin);
        m_elvMap.SetExternalBmp(target);
    } else if (m_dirtyValid) {
        // The part a drag changed, in the render bitmap's pixels, with room
        // for the shadow offset and the spans' rounding.
        const CPoint a = MapToDisplay(m_dirty.left, m_dirty.top);
        const CPoint b = MapToDisplay(m_dirty.right, m_dirty.bottom);
        // Right and bottom are exclusive and get the shadow offset, as shadows fall only that way.
        // Display columns 100 to 150 give a clip from 98 to 157, so the last column redrawn is
        // 156.
        RECT clip{a.x - origin.x - 2, a.y - origin.y - 2, b.x - origin.x + kShadowOffset + 3,
                  b.y - origin.y + kShadowOffset + 3};
        // CopyRect checks no bounds, so the clip is cut to the bitmap here. A drag wholly outside
        // the window leaves it empty and nothing is filled.
        clip.left = std::max<LONG>(clip.left, 0);
        clip.top = std::max<LONG>(clip.top, 0);
        clip.right = std::min<LONG>(clip.right, m_polygonLayer.GetWidth());
        clip.bottom = std::min<LONG>(clip.bottom, m_polygonLayer.GetHeight());
        if (clip.left < clip.right && clip.top < clip.bottom) {
            // The bare relief goes back first to erase the old shape; then all polygons are
            // refilled within the clip, since unmoved ones may overlap it.
            CopyRect(m_reliefLayer, m_polygonLayer, clip);
            m_elvMap.SetExternalBmp(&m_polygonLayer);
            DrawPolygonsClipped(origin, &clip);
            m_elvMap.SetExternalBmp(target);
        }
    }
    // Segments are drawn on the copy and do not enter the layer, so a changed segment colour or
    // via marker needs no polygon filling.
    CopyPixels(m_polygonLayer, *target);
    DrawSegments(origin);
    m_layersValid = true;
    m_layerKey = key;
    // Cleared after a full drawing too, which already covers whatever the rectangle held.
    m_dirtyValid = m_dirtyAll = false;
}
