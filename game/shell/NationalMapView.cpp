/*
 * Turns the map control's province map into a bitmap fitted to a client area, and turns points on
 * that bitmap back into provinces. FitMap comes first: it fixes m_Scale, renders or reuses the
 * base picture and draws the labels into m_Bmp. The castle, province, line and cloud operations
 * then paint over m_Bmp, so a later FitMap wipes their work and they have to be repeated.
 * ShiroCenter and KuniAt apply m_Scale in opposite directions, so a change to one needs the
 * matching change in the other.
 */
#include "NationalMapView.h"

#include "CtrlDulMap.h"
#include "MapColors.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "PictureStore.h"
#include "ScenarioTables.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// Cap on the bitmap's height, and on a width that is raised to g_mainMapMinimumWidth.
constexpr int kMaxBitmapSide = 32768;

// A 64-bit digest of bytes, eight at a time.
class Digest {
public:
    void Add(const void* data, size_t bytes)
    {
        const BYTE* p = static_cast<const BYTE*>(data);
        while (bytes >= 8) {
            unsigned long long v;
            std::memcpy(&v, p, 8);
            Mix(v);
            p += 8;
            bytes -= 8;
        }
        // The last 0 to 7 bytes are padded with zeros and their count goes into the top byte,
        // which they cannot reach; so the single byte 1 and the two bytes 1, 0 give different
        // digests.
        unsigned long long tail = 0;
        std::memcpy(&tail, p, bytes);
        Mix(tail ^ (static_cast<unsigned long long>(bytes) << 56));
    }
    template <class T>
    void AddValue(const T& v) { Add(&v, sizeof v); }
    unsigned long long Value() const { return m_h; }

private:
    // Chains each word onto the state, so order counts. The multiplier is odd, so the product
    // loses no information; the shift then carries high bits down, which the multiplication cannot
    // do.
    void Mix(unsigned long long v)
    {
        m_h ^= v;
        m_h *= 0x9E3779B97F4A7C15ULL;
        m_h ^= m_h >> 29;
    }
    unsigned long long m_h = 0xCBF29CE484222325ULL;
};

// Everything of the map that DrawMap's picture depends on: the relief, its
// textures and season, the border geometry, palette and lake colour.
unsigned long long MapDigest(const ZoDulMap::CCtrlDulMap& m)
{
    Digest d;
    const Zo3dMap::CCtrlElvMap& e = m.m_ElvMap;
    d.AddValue(m.m_OldForm);
    d.AddValue(m.m_Unit);
    d.AddValue(e.m_Width);
    d.AddValue(e.m_Height);
    d.AddValue(e.m_Season);
    d.AddValue(e.m_ReliefLevel);
    d.AddValue(e.m_TextureCount);
    if (e.m_Elevation)
        d.Add(e.m_Elevation, static_cast<size_t>(e.m_Stride) * e.m_Rows * sizeof(short));
    for (int t = 0; t < e.m_TextureCount && t < 100; ++t)
        for (int s = 0; s < 4; ++s) {
            const Zo3dMap::tagTEXTURE_TILE& tile = e.m_Texture[t][s];
            d.AddValue(tile.Width);
            d.AddValue(tile.Height);
            if (tile.pLand)
                d.Add(tile.pLand, static_cast<size_t>(tile.ImageBytes) * 3);
        }
    d.AddValue(e.m_OverlapWidth);
    d.AddValue(e.m_OverlapHeight);
    if (e.m_pOverlap)
        d.Add(e.m_pOverlap, static_cast<size_t>(e.m_OverlapWidth) * e.m_OverlapHeight * 4);
    // The count goes in even for a null or empty array, so elements that move from one array to
    // the next still change the digest.
    auto addArray = [&d](const void* p, int count, size_t size) {
        d.AddValue(count);
        if (p && count > 0)
            d.Add(p, static_cast<size_t>(count) * size);
    };
    addArray(m.m_pEndPoint, m.m_EndPointCount, sizeof(POINT));
    addArray(m.m_pViaPoint, m.m_ViaPointCount, sizeof(POINT));
    addArray(m.m_pSegment, m.m_SegmentCount, sizeof(ZoDulMap::tagSEGMENT));
    addArray(m.m_pPolygonBuffer, m.m_PolygonBufferCount, sizeof(int));
    addArray(m.m_pPolygon, m.m_PolygonCount, sizeof(ZoDulMap::tagPOLYGON));
    d.Add(m.m_Palette, sizeof m.m_Palette);
    d.AddValue(m.m_LakeColor);
    return d.Value();
}
}  // namespace

// The text painter is borrowed: the destructor does not delete it, so a replacement has to outlive
// the view.
CNationalMapView::CNationalMapView() : m_pTextPainter(&DefaultMapTextPainter()) {}

CNationalMapView::~CNationalMapView() = default;

// Once a total has been applied, the callback sees the latest one, also at the start of the next
// fit.
SIZE CNationalMapView::ClientSize()
{
    if (m_FakeAppliedSet && m_FakeClientAfter)
        return m_FakeClientAfter(m_FakeApplied, m_FakeClient);
    return m_FakeClient;
}

void CNationalMapView::ApplyScrollSizes(SIZE total)
{
    m_FakeApplied = total;
    m_FakeAppliedSet = true;
}

// Chooses the source rectangle, settles the display size against the client, renders, then labels.
// For example, a 1240 x 460 source in a 640 x 480 client has 620 x 460 to fill: the width ratio
// 0.5 is below the height ratio 1, so the picture is 620 x 230 and the total area 640 x 250.
void CNationalMapView::FitMap(int kuni)
{
    m_HighlightKuni = kuni;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const bool old = map.m_OldForm;
    long long sl = 0, st = 0, sw = map.GetMapWidth(), sh = map.GetMapHeight();
    if (g_mainMapRect.set) {
        // In the old form the map control counts two units for each unit of g_mainMapRect.
        const int f = old ? 2 : 1;
        sl = static_cast<long long>(g_mainMapRect.left) * f;
        st = static_cast<long long>(g_mainMapRect.top) * f;
        sw = static_cast<long long>(g_mainMapRect.right) * f - sl;
        sh = static_cast<long long>(g_mainMapRect.bottom) * f - st;
    }
    int dw = 0, dh = 0;
    double scale = 1.0;
    m_FitPasses = 0;
    const bool empty = sw <= 0 || sh <= 0;
    // Applying the scroll sizes can make scroll bars come or go and so change the client, which
    // calls for a second fit. The loop stops at two passes, so bars that keep toggling cannot hold
    // it here.
    for (int pass = 0; pass < 2; ++pass) {
        ++m_FitPasses;
        const SIZE client = ClientSize();
        if (!empty) {
            // Leaves the 10 pixel margin on each side that m_TotalArea adds back; the floor of 1
            // keeps tiny clients from giving a zero or negative scale.
            const double aw = std::max(1, static_cast<int>(client.cx) - 20);
            const double ah = std::max(1, static_cast<int>(client.cy) - 20);
            if (ah / sh <= aw / sw) {
                scale = ah / sh;
                dh = static_cast<int>(ah);
                dw = static_cast<int>(sw * scale);
            } else {
                scale = aw / sw;
                dw = static_cast<int>(aw);
                dh = static_cast<int>(sh * scale);
            }
            // The minimum width wins over the client, and the window then scrolls. With a minimum
            // of 1000, the 1240 x 460 source above becomes 1000 x 370.
            if (g_mainMapMinimumWidth >= 1 && dw < g_mainMapMinimumWidth) {
                dw = std::min(g_mainMapMinimumWidth, kMaxBitmapSide);
                scale = static_cast<double>(dw) / sw;
                dh = static_cast<int>(sh * scale);
            }
            // Runs last, so the height cap can bring the width below the minimum again.
            if (dh > kMaxBitmapSide) {
                scale = static_cast<double>(kMaxBitmapSide) / sh;
                dh = kMaxBitmapSide;
                dw = static_cast<int>(sw * scale);
            }
        }
        m_TotalArea = SIZE{dw + 20, dh + 20};
        ApplyScrollSizes(m_TotalArea);
        const SIZE after = ClientSize();
        if (after.cx == client.cx && after.cy == client.cy)
            break;
    }
    // From here m_Scale means pixels per unit of g_mainMapRect in both forms, which is what
    // ShiroCenter, DrawLabels and KuniAt expect.
    if (old)
        scale *= 2;
    m_Scale = scale;
    m_DispSize = SIZE{dw, dh};

    // The bitmap has to be set before DrawMap; PaintKuni and DrawLine set it again for themselves.
    map.SetExternalBmp(&m_Bmp);
    map.SetSelectedKuni(kuni);
    map.SetBrightType(3, 0);
    if (empty || dw <= 0 || dh <= 0) {
        m_Bmp.FreeBitmap();
    } else {
        const int x = static_cast<int>(sl), y = static_cast<int>(st);
        const int w = static_cast<int>(sw), h = static_cast<int>(sh);
        // Labels are left out of the key because they are drawn afresh after either branch. The
        // bright type set just above is constant, so it needs no entry either.
        const unsigned long long key[9] = {
            static_cast<unsigned long long>(x), static_cast<unsigned long long>(y),
            static_cast<unsigned long long>(w), static_cast<unsigned long long>(h),
            static_cast<unsigned long long>(dw), static_cast<unsigned long long>(dh),
            static_cast<unsigned long long>(kuni), static_cast<unsigned long long>(map.m_OtherBrightType),
            MapDigest(map)};
        if (m_HaveBase && std::equal(key, key + 9, m_BaseKey) && m_BaseBmp.GetWidth() == dw &&
            m_BaseBmp.GetHeight() == dh) {
            // The control still has to learn the window DrawMap would have received, since
            // PaintKuni and DrawLine pass none of their own.
            map.SetDrawWindow(x, y, w, h, dw, dh);
            MapPixels::CopyBitmap(m_Bmp, m_BaseBmp);
        } else {
            map.DrawMap(x, y, w, h, dw, dh);
            // Copied before any label or castle is drawn, so the stored picture holds the bare map
            // only.
            MapPixels::CopyBitmap(m_BaseBmp, m_Bmp);
            std::copy(key, key + 9, m_BaseKey);
            m_HaveBase = m_BaseBmp.GetBufferPtr() != nullptr;
        }
    }
    // Until the frame is placed again, KuniAt counts points from the bitmap's own top left corner.
    m_FrameRect = RECT{0, 0, 0, 0};
    DrawLabels(dw);
}

// Castle positions are stored at 128 to the map unit. With x = 12800, a rectangle starting at 50
// and scale 0.5, the result is (12800 - 6400) * 0.5 / 128 = 25.
POINT CNationalMapView::ShiroCenter(int i) const
{
    double x = g_shiroInit[i].x, y = g_shiroInit[i].y;
    if (g_mainMapRect.set) {
        x -= g_mainMapRect.left * 128.0;
        y -= g_mainMapRect.top * 128.0;
    }
    return POINT{static_cast<LONG>(x * m_Scale / 128), static_cast<LONG>(y * m_Scale / 128)};
}

// Needs m_Scale from the current fit. Draws straight into m_Bmp, so a second call without a new
// picture draws over the first labels.
void CNationalMapView::DrawLabels(int displayWidth)
{
    if (!m_Bmp.GetBufferPtr())
        return;
    for (int i = 0; i < g_labelCount && i < LABEL_MAX; ++i) {
        const LABEL_INFO& label = g_labels[i];
        if (!(label.flags & 1))
            continue;
        MapFont font;
        // Text grows with the map: size 16 at display width 1500 and minimum width 1000 gives 24.
        font.height = g_mainMapMinimumWidth >= 1
                          ? static_cast<int>(static_cast<long long>(label.size) * displayWidth /
                                             g_mainMapMinimumWidth)
                          : label.size;
        font.weight = (label.flags & 4) ? 700 : 500;
        font.italic = (label.flags & 8) != 0;
        font.charset = 128;
        font.face = "ＭＳ Ｐゴシック";
        double x = label.x, y = label.y;
        if (g_mainMapRect.set) {
            x -= g_mainMapRect.left * 128.0;
            y -= g_mainMapRect.top * 128.0;
        }
        const int px = static_cast<int>(x * m_Scale / 128), py = static_cast<int>(y * m_Scale / 128);
        // The extra zero byte ends the text even when label.text is filled to its last byte.
        char text[sizeof label.text + 1] = {};
        std::memcpy(text, label.text, sizeof label.text);
        SIZE ext = m_pTextPainter->Measure(text, font);
        // Room for the slant of italic letters beyond the measured width.
        if (font.italic)
            ext.cx += ext.cy / 2;
        const RECT box{px - ext.cx / 2 - 1, py - ext.cy / 2 - 1, px - ext.cx / 2 + ext.cx + 1,
                       py - ext.cy / 2 + ext.cy + 1};
        COLORREF color = label.color < COLOR_PALLET_MAX ? g_colorPallet[label.color] : RGB(255, 255, 255);
        // Labels bound to another province are drawn at half brightness; with no province
        // highlighted that means every label with a province. Labels with kuni -1 keep their full
        // colour.
        if (label.kuni != -1 && label.kuni != m_HighlightKuni)
            color = RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        const RECT shadow{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        m_pTextPainter->DrawText(m_Bmp, text, shadow, RGB(0, 0, 0), font, fmt);
        m_pTextPainter->DrawText(m_Bmp, text, box, color, font, fmt);
    }
}

// The bevel adds one pixel on each side: size 5 at (10, 10) has its face on 8 to 12 and its bevel
// on 7 and 13. KuniAt repeats this geometry for clicks, so both have to change together.
void CNationalMapView::PaintShiroSquare(ZoBmp::CControlBmp& bmp, int cx, int cy, int size, COLORREF c)
{
    if (size < 1)
        return;
    const int l = cx - size / 2, t = cy - size / 2, r = l + size, b = t + size;
    auto ch = [](int v) { return std::min(255, v + v / 2); };
    const COLORREF light = RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
    const COLORREF dark = RGB(GetRValue(c) / 4, GetGValue(c) / 4, GetBValue(c) / 4);
    using MapPixels::FillRect;
    FillRect(bmp, l - 1, t - 1, l, b, light);
    FillRect(bmp, l - 1, t - 1, r, t, light);
    FillRect(bmp, r, t, r + 1, b + 1, dark);
    FillRect(bmp, l, b, r + 1, b + 1, dark);
    FillRect(bmp, l, t, r, b, c);
}

void CNationalMapView::PaintShiroByDaimyou(int daimyou, COLORREF color)
{
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const POINT c = ShiroCenter(i);
        PaintShiroSquare(m_Bmp, c.x, c.y, g_shiroDotSize,
                         NationalRelationColor(daimyou, g_shiro[i].daimyou, color));
    }
}

// The clan's own castles are blue, except those of the given gundan, which take color. The tests
// for -1 keep castles without an owner or gundan from counting as a match.
void CNationalMapView::PaintShiroByRelation(int daimyou, int gundan, COLORREF color)
{
    const COLORREF own = RGB(50, 80, 255);
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const POINT c = ShiroCenter(i);
        COLORREF col = NationalRelationColor(daimyou, g_shiro[i].daimyou, own);
        if (daimyou != -1 && g_shiro[i].daimyou == daimyou && gundan != -1 && g_shiro[i].gundan == gundan)
            col = color;
        PaintShiroSquare(m_Bmp, c.x, c.y, g_shiroDotSize, col);
    }
}

// The list is compared with what GetTopDaimyou returns for the owner, so a subordinate clan's own
// number in it matches nothing. The first match wins; ownerless castles, unlisted clans and null
// lists give red.
void CNationalMapView::PaintShiroByList(const int* daimyou, const COLORREF* colors, int count)
{
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const int owner = g_shiro[i].daimyou;
        const int top = owner >= 0 && owner < DAIMYOU_MAX ? GetTopDaimyou(owner) : -1;
        COLORREF col = RGB(255, 0, 0);
        for (int k = 0; top >= 0 && daimyou && colors && k < count; ++k)
            if (daimyou[k] == top) {
                col = colors[k];
                break;
            }
        const POINT c = ShiroCenter(i);
        PaintShiroSquare(m_Bmp, c.x, c.y, g_shiroDotSize, col);
    }
}

// Here too daimyou is compared with the owner's top clan. With grow 0 the frame lies just outside
// the bevel, and larger values push it outwards.
void CNationalMapView::FrameBesiegedShiro(int daimyou, int grow, COLORREF color)
{
    const int size = g_shiroDotSize;
    if (size < 1)
        return;
    for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
        const int owner = g_shiro[i].daimyou;
        if (g_shiro[i].houiBushouCount == 0 || owner < 0 || owner >= DAIMYOU_MAX ||
            GetTopDaimyou(owner) != daimyou)
            continue;
        const POINT c = ShiroCenter(i);
        const int l = c.x - size / 2, t = c.y - size / 2, g = grow + 2;
        MapPixels::FrameRect(m_Bmp, l - g, t - g, l + size + g, t + size + g, color);
    }
}

// Paints over whatever m_Bmp holds; labels are not redrawn here.
void CNationalMapView::PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.SetExternalBmp(&m_Bmp);
    map.PaintKuni(kuni, color, drawLines, brightType, relief);
}

void CNationalMapView::DrawLine()
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.SetExternalBmp(&m_Bmp);
    map.DrawLine();
}

void CNationalMapView::DrawCloud()
{
    if (g_cloudZenkoku)
        g_pictureStore.BlendCloud(m_Bmp, m_CloudOffsetX, m_CloudOffsetY);
}

// FitMap does not renew m_CleanBmp, so a copy taken before a refit brings back the old size and
// labels.
void CNationalMapView::RestoreCleanBmp()
{
    MapPixels::CopyBitmap(m_Bmp, m_CleanBmp);
}

// Castle squares are tried first, then the map itself by undoing ShiroCenter's scaling.
int CNationalMapView::KuniAt(int x, int y) const
{
    if (m_Scale <= 0)
        return -1;
    const int fx = x - m_FrameRect.left, fy = y - m_FrameRect.top;
    // The squares with their bevel, as PaintShiroSquare draws them.
    const int size = g_shiroDotSize;
    if (size >= 1) {
        // For size 5 the offsets run from -3 to 3, which is the face plus its bevel.
        const int lo = -(size / 2) - 1, hi = size - size / 2;
        int best = -1;
        long long bestDistance = 0;
        for (int i = 0; i < g_shiroCount && i < SHIRO_MAX; ++i) {
            const POINT c = ShiroCenter(i);
            const long long dx = fx - c.x, dy = fy - c.y;
            if (dx < lo || dx > hi || dy < lo || dy > hi)
                continue;
            const long long distance = dx * dx + dy * dy;
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // A castle whose province number is out of range falls through to the map lookup.
        if (best >= 0 && g_shiroInit[best].kuni < g_kuniCount)
            return g_shiroInit[best].kuni;
    }
    // The reverse of the drawing transform: with scale 0.5 and a rectangle starting at 50, pixel
    // 25 gives 50 + 50 = 100, doubled to 200 in the old form.
    long long mx = static_cast<long long>(fx / m_Scale), my = static_cast<long long>(fy / m_Scale);
    if (g_mainMapRect.set) {
        mx += g_mainMapRect.left;
        my += g_mainMapRect.top;
    }
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    if (map.m_OldForm) {
        mx *= 2;
        my *= 2;
    }
    // A very small scale can yield coordinates beyond int, so they are rejected before the
    // narrowing casts.
    if (mx < INT_MIN / 2 || mx > INT_MAX / 2 || my < INT_MIN / 2 || my > INT_MAX / 2)
        return -1;
    return map.DetectKuni(CPoint(static_cast<int>(mx), static_cast<int>(my)));
}
