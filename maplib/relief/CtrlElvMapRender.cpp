// CCtrlElvMap: resampling a window of the grid to the display and rendering
// the relief into the target bitmap.
#include "CtrlElvMap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zo3dMap {

namespace {

// Unlike plain %, the result is in 0..m-1 for negative v too, so a window left of or above the
// grid still gets a usable texture offset: PosMod(-4, 256) is 252. A period of 0 or less gives 0
// instead of a division by zero.
long long PosMod(long long v, long long m) { return m > 0 ? ((v % m) + m) % m : 0; }

inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The brightness modes of the span fill, per channel.
inline int ApplyMode(int mode, int p)
{
    // Integer shifts give a half, three quarters, one and a half and one and a quarter of p. For p
    // = 100 the results are 50, 75, 150 and 125. The two brightening modes saturate at 255, so the
    // result still fits a byte.
    switch (mode) {
    case 1: return p - (p >> 1);
    case 2: return p - (p >> 2);
    case 3: return std::min(255, p + (p >> 1));
    case 4: return std::min(255, p - (p >> 2) + (p >> 1));
    default: return p;
    }
}

// Where drawing may go: the display, cut to the target bitmap and the
// resampled grid.
struct Canvas {
    BYTE* top = nullptr;     // top row of the target
    long stride = 0;         // bytes from one row to the next one down (negative in memory)
    int pixelBytes = 0;
    int width = 0;
    int height = 0;

    // Pixel may be used only after this returned true. Only 24 and 32 bit targets pass. The
    // drawing loops write three bytes per pixel and step by pixelBytes, so the fourth byte of a 32
    // bit pixel is left as it was.
    bool Open(const ZoBmp::CControlBmp* bmp, int dispWidth, int dispHeight)
    {
        if (!bmp || !bmp->GetBufferPtr())
            return false;
        pixelBytes = bmp->GetBitCount() / 8;
        if (pixelBytes != 3 && pixelBytes != 4)
            return false;
        top = bmp->GetBufferTopLeftPtr();
        stride = bmp->GetWidthBytes();
        width = std::min(dispWidth, bmp->GetWidth());
        height = std::min(dispHeight, bmp->GetHeight());
        return width > 0 && height > 0;
    }
    // Moving one row down the picture subtracts stride from the address. x and y are not checked
    // here; callers keep them within width and height.
    BYTE* Pixel(int x, int y) const { return top - y * stride + static_cast<long>(x) * pixelBytes; }
};

// Running positions in the source: index = start + floor(i * num / den),
// remainder = (i * num) mod den, for i = 0, 1, ...
void SourceSteps(int start, int num, int den, int count, std::vector<int>& index,
                 std::vector<int>& rem)
{
    // The quotient and remainder are carried along, so no product i * num is formed. With start
    // 10, num 2, den 3 and count 4 the indices are 10, 10, 11, 12 and the remainders 0, 2, 1, 0.
    // den must be at least 1.
    index.resize(count);
    rem.resize(count);
    long long q = 0, r = 0;
    for (int i = 0; i < count; ++i) {
        index[i] = static_cast<int>(start + q);
        rem[i] = static_cast<int>(r);
        r += num;
        if (r >= den) {
            q += r / den;
            r %= den;
        }
    }
}

}  // namespace

// Prepares what the drawing methods read: the resampled heights, the resampled overlay, m_Scale
// and the target bitmap. It has to run before them, since they return without drawing when the
// buffers they need are null.
void CCtrlElvMap::StretchElevationData(int x, int y, int w, int h, int dw, int dh)
{
    // These six numbers are the whole test for rebuilding. Neither the heights nor the overlay
    // pixels are compared, so a change in them alone does not cause new buffers here.
    if (x != m_StretchX || y != m_StretchY || w != m_StretchW || h != m_StretchH ||
        dw != m_DispWidth || dh != m_DispHeight) {
        delete[] m_Stretched;
        m_Stretched = nullptr;
        delete[] m_pStretchedOverlap;
        m_pStretchedOverlap = nullptr;
        m_StretchedOverlapWidth = m_StretchedOverlapHeight = m_StretchedOverlapStrideBytes = 0;
        m_StretchX = x;
        m_StretchY = y;
        m_StretchW = w;
        m_StretchH = h;
        m_DispWidth = dw;
        m_DispHeight = dh;
        m_StretchedWidth = m_StretchedHeight = m_StretchedStrideBytes = 0;
        // Display pixels per grid sample, taken from the width only. The rendering uses it on both
        // axes for the texture origin, the summit line and the relief step.
        m_Scale = w > 0 ? static_cast<double>(dw) / w : 0.0;
        // An empty window or display has nothing to resample.
        if (w >= 1 && h >= 1 && dw >= 1 && dh >= 1) {
            // The margin of about one source sample, at least one pixel, gives the relief shading
            // a neighbour to the right and below at the display edge. For dw = 800 and w = 200 it
            // is 4 columns, which equals the relief step at scale 4.
            const int sw = dw + std::max(1, dw / w);
            const int sh = dh + std::max(1, dh / h);
            // vw and vh count the output columns and rows that still have a source in the grid.
            // With m_Width 1000, x 900, w 200 and dw 400, only 100 source columns remain, so vw is
            // 200 of the 402. A window wholly past the edge gives a negative count, raised to 0 in
            // the call below.
            long long vw = sw, vh = sh;
            if (static_cast<long long>(sw) * w > static_cast<long long>(m_Width - x) * dw)
                vw = static_cast<long long>(m_Width - x) * dw / w;
            if (static_cast<long long>(sh) * h > static_cast<long long>(m_Height - y) * dh)
                vh = static_cast<long long>(m_Height - y) * dh / h;
            m_Stretched = StretchElevationData(x, y, w, h, dw, dh, sw, sh,
                                               static_cast<int>(std::max(0LL, vw)),
                                               static_cast<int>(std::max(0LL, vh)));
            m_StretchedWidth = sw;
            m_StretchedHeight = sh;
            m_StretchedStrideBytes = sw * 2;

            if (m_pOverlap) {
                // The overlay shares the grid's coordinates but may be smaller, so source and
                // display sizes are cut in the same proportion. With m_OverlapWidth 300, x 200, w
                // 200 and dw 400, ww becomes 100 and ow 200.
                int ww = w, ow = dw, hh = h, oh = dh;
                if (m_OverlapWidth < x + w) {
                    ww = m_OverlapWidth - x;
                    ow = static_cast<int>(static_cast<long long>(ww) * dw / w);
                }
                if (m_OverlapHeight < y + h) {
                    hh = m_OverlapHeight - y;
                    oh = static_cast<int>(static_cast<long long>(hh) * dh / h);
                }
                // These sizes can be 0 or negative when the window misses the overlay. The buffer
                // pointer then stays null, and that is what the overlay drawing tests.
                m_StretchedOverlapWidth = ow;
                m_StretchedOverlapHeight = oh;
                m_StretchedOverlapStrideBytes = ow * 4;
                // A window starting left of or above the picture has no overlay.
                if (ow >= 1 && oh >= 1 && x >= 0 && y >= 0) {
                    m_pStretchedOverlap = new DWORD[static_cast<size_t>(ow) * oh];
                    for (int r = 0; r < oh; ++r) {
                        // Picks the nearest source row at or above the exact position, without
                        // mixing colours; the columns below follow the same scheme.
                        const DWORD* src = m_pOverlap +
                            static_cast<size_t>(y + (ow == ww && oh == hh
                                                         ? r
                                                         : static_cast<long long>(r) * hh / oh)) *
                                m_OverlapWidth;
                        DWORD* dst = m_pStretchedOverlap + static_cast<size_t>(r) * ow;
                        if (ow == ww && oh == hh) {
                            std::memcpy(dst, src + x, static_cast<size_t>(ow) * 4);
                        } else {
                            for (int c = 0; c < ow; ++c)
                                dst[c] = src[x + static_cast<long long>(c) * ww / ow];
                        }
                    }
                }
            }
        }
    }
    // This stands outside the change test, so the target is created anew on each call, even when
    // the resampled buffers are kept.
    if (m_pTargetBmp) {
        if (dw >= 1 && dh >= 1)
            m_pTargetBmp->CreateBitmap(dw, dh, 24, 0, nullptr);
        else
            m_pTargetBmp->FreeBitmap();
    }
}

// Returns a new[] array of sw x sh samples that the caller owns, or null when that size is empty.
// Enlarging on both axes interpolates; every other case takes single source samples.
short* CCtrlElvMap::StretchElevationData(int x, int y, int w, int h, int dw, int dh, int sw,
                                         int sh, int vw, int vh)
{
    if (sw < 1 || sh < 1)
        return nullptr;
    // The parentheses zero the array. Samples that nothing below writes therefore stay 0, the
    // height drawn as sea.
    short* out = new short[static_cast<size_t>(sw) * sh]();
    if (!m_Elevation || w < 1 || h < 1 || dw < 1 || dh < 1)
        return out;   // nothing to sample: all sea
    vw = std::clamp(vw, 0, sw);
    vh = std::clamp(vh, 0, sh);

    std::vector<int> colSx, colFx, rowSy, rowFy;
    SourceSteps(x, w, dw, vw, colSx, colFx);
    SourceSteps(y, h, dh, vh, rowSy, rowFy);
    // The computed part ends where the source leaves the grid; samples whose
    // source lies before the grid's first column or row stay 0.
    auto validRange = [](const std::vector<int>& idx, int limit, int& first, int& end) {
        // The indices never decrease, so the usable ones form a single block [first, end). When
        // none is usable the block is empty.
        first = 0;
        while (first < static_cast<int>(idx.size()) && idx[first] < 0)
            ++first;
        end = first;
        while (end < static_cast<int>(idx.size()) && idx[end] < limit)
            ++end;
    };
    int c0, c1, r0, r1;
    validRange(colSx, m_Width, c0, c1);
    validRange(rowSy, m_Height, r0, r1);

    const bool copy = dw == w && dh == h;
    // Interpolation needs both axes to grow. If one axis shrinks or keeps its size, each output
    // takes the sample at its floored source position.
    const bool bilinear = dw > w && dh > h;
    // The reciprocal of dw * dh in 32-bit fixed point replaces a division per sample. It is
    // rounded down, and the half added before the shift makes up for that: for 100 x 100 and a
    // constant height of 1000, the product alone is just under 1000 and the rounded result is
    // 1000.
    const long long R = (1LL << 32) / (static_cast<long long>(dw) * dh);
    for (int r = r0; r < r1; ++r) {
        short* dst = out + static_cast<size_t>(r) * sw;
        const short* a = m_Elevation + static_cast<size_t>(rowSy[r]) * m_Stride;
        if (copy || !bilinear) {
            for (int c = c0; c < c1; ++c)
                dst[c] = a[colSx[c]];
        } else {
            // At the last grid row and column, b and sx + 1 reach into the extra row and column,
            // so those must be filled before resampling.
            const short* b = a + m_Stride;   // the row below (the extra row at the bottom)
            const long long fy = rowFy[r], gy = dh - fy;
            for (int c = c0; c < c1; ++c) {
                const int sx = colSx[c];
                const long long fx = colFx[c];
                // The row weights gy and fy add up to dh and the column weights to dw, so n is the
                // height times dw * dh. gy and fy are 64-bit, which keeps the products from
                // overflowing int.
                const long long n = (a[sx] * gy + b[sx] * fy) * (dw - fx) +
                                    (a[sx + 1] * gy + b[sx + 1] * fy) * fx;
                dst[c] = static_cast<short>((n * R + (1LL << 31)) >> 32);
            }
        }
    }
    // The rest of each row repeats its last computed sample, the rest of the
    // rows the last computed row.
    if (c1 >= 1) {
        // Zeros left here would look like a steep drop to the relief shading at the grid edge;
        // repeated samples look flat.
        for (int r = 0; r < r1; ++r) {
            short* dst = out + static_cast<size_t>(r) * sw;
            std::fill(dst + c1, dst + sw, dst[c1 - 1]);
        }
    }
    // This has to follow the column fill, because it copies the whole last row including its
    // repeated end.
    if (r1 >= 1) {
        for (int r = r1; r < sh; ++r)
            std::memcpy(out + static_cast<size_t>(r) * sw, out + static_cast<size_t>(r1 - 1) * sw,
                        sizeof(short) * sw);
    }
    return out;
}

// Paints the sea picture of tile 0 over the whole canvas without looking at the heights. It relies
// on the window position and m_Scale set by StretchElevationData.
void CCtrlElvMap::FillSeaColorOnBitmapBuffer()
{
    Canvas canvas;
    const tagTEXTURE_TILE* tile = CurrentTile(0);
    if (!tile || !canvas.Open(m_pTargetBmp, m_DispWidth, m_DispHeight))
        return;
    // The origin comes from the window's place in the grid, so the pattern moves with the map when
    // the window scrolls. At m_StretchX 10 and scale 2.5 it starts 25 pixels, or 100 bytes, into
    // the texture row, before wrapping.
    const long long colOrigin =
        PosMod(static_cast<long long>(m_StretchX * m_Scale) * 4, tile->StrideBytes);
    const long long rowOrigin =
        PosMod(static_cast<long long>(m_StretchY * m_Scale) * tile->StrideBytes, tile->ImageBytes);
    for (int y = 0; y < canvas.height; ++y) {
        const BYTE* seaRow =
            tile->pSea + PosMod(rowOrigin + static_cast<long long>(y) * tile->StrideBytes, tile->ImageBytes);
        int col = static_cast<int>(colOrigin);
        BYTE* p = canvas.Pixel(0, y);
        for (int x = 0; x < canvas.width; ++x, p += canvas.pixelBytes) {
            p[0] = seaRow[col];
            p[1] = seaRow[col + 1];
            p[2] = seaRow[col + 2];
            col += 4;
            if (col >= tile->StrideBytes)
                col = 0;
        }
    }
}

void CCtrlElvMap::DrawAllMapOnBitmapBuffer(bool relief, bool texture, COLORREF colour, bool dim)
{
    if (!m_Stretched || m_DispHeight < 1 || m_DispWidth < 1)
        return;
    // Builds one full-width span per display row, so the whole map goes through the same span
    // painter as a polygon.
    std::vector<tagHorzLine> spans(m_DispHeight);
    for (int r = 0; r < m_DispHeight; ++r)
        spans[r] = {static_cast<short>(r), 0, static_cast<short>(m_DispWidth - 1)};
    DrawPolygonOnBitmapBuffer(spans.data(), m_DispHeight, dim ? 2 : 0, relief, texture, colour,
                              false);
}

// Colours each pixel from the resampled heights in a fixed order: land blend by height, summit
// tint, relief shading, then brightness mode. With fillSea false, pixels of height 0 take the sea
// picture instead, and mode does not affect them.
void CCtrlElvMap::DrawPolygonOnBitmapBuffer(tagHorzLine* spans, int count, int mode, bool relief,
                                            bool texture, COLORREF colour, bool fillSea)
{
    Canvas canvas;
    if (!m_Stretched || !spans || count < 1 || !canvas.Open(m_pTargetBmp, m_DispWidth, m_DispHeight))
        return;
    // Spans are cut to the display and to the resampled grid.
    const int width = std::min(canvas.width, m_StretchedWidth);
    const int height = std::min(canvas.height, m_StretchedHeight);
    // The callback runs once per span, not per pixel, and gets inclusive ends already cut to the
    // drawable area.
    auto forEachPixel = [&](auto&& pixel) {
        for (int i = 0; i < count; ++i) {
            const int y = spans[i].Y;
            if (y < 0 || y >= height)
                continue;
            const int from = std::max<int>(spans[i].XFrom, 0);
            // A span whose XTo lies before its XFrom is drawn as the single pixel XFrom.
            const int to = std::min<int>(std::max(spans[i].XTo, spans[i].XFrom), width - 1);
            if (from > to)
                continue;
            pixel(y, from, to);
        }
    };

    const BYTE red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    // Handled before the tile lookup, so a flat fill works even when no texture is prepared.
    if (fillSea && !relief && !texture) {
        // Flat colour: every pixel, sea or land.
        const BYTE b = static_cast<BYTE>(ApplyMode(mode, blue));
        const BYTE g = static_cast<BYTE>(ApplyMode(mode, green));
        const BYTE r = static_cast<BYTE>(ApplyMode(mode, red));
        forEachPixel([&](int y, int from, int to) {
            BYTE* p = canvas.Pixel(from, y);
            for (int x = from; x <= to; ++x, p += canvas.pixelBytes) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
        });
        return;
    }

    const tagTEXTURE_TILE* tile = CurrentTile(m_SelectedTexture);
    if (!tile)
        return;   // the selected set has no prepared picture: nothing to draw with
    const int level = m_ReliefLevel >= 1 ? m_ReliefLevel : 1;
    // A step of 0 means no relief and is tested in the pixel loop.
    int step = 0, gain = 0;
    if (relief) {
        // The gain offsets the distance between the compared samples, so slopes look alike at
        // different zooms. At level 1, scale 0.5 gives step 1 and gain 384, while scale 2.5 gives
        // step 2 and gain 960. A higher level divides the gain and flattens the relief.
        if (m_Scale <= 1) {
            step = 1;
            gain = static_cast<int>(768 * m_Scale / level);
        } else {
            step = static_cast<int>(m_Scale);
            gain = static_cast<int>(m_Scale / step * 768 / level);
        }
    }
    // Mimics one land texture pixel: a low-ground and a high-ground byte for each of blue, green
    // and red, then two unused. Both are equal here, so height does not change the colour, and the
    // periods of 4 keep the land offsets at 0.
    const BYTE flatLand[8] = {blue, blue, green, green, red, red, 0, 0};
    const BYTE* land = texture ? tile->pLand : flatLand;
    const int rowPeriod = texture ? tile->StrideBytes : 4;
    const int imagePeriod = texture ? tile->ImageBytes : 4;
    const BYTE* sea = tile->pSea;
    const long long colOrigin = PosMod(static_cast<long long>(m_StretchX * m_Scale) * 4, rowPeriod);
    const long long rowBase = static_cast<long long>(m_StretchY * m_Scale);

    // Summit line in 12-bit fixed point: (A + inc x Y) >> 12.
    const long long rise = static_cast<long long>(tile->SummitBottom) - tile->SummitTop;
    // The summit height runs linearly from SummitTop at the grid's first row to SummitBottom at
    // its end. With 2000 and 4000, a grid 1000 high, m_StretchY 250 and scale 2, it starts at 2500
    // and rises by 1 per display row.
    const long long summitA =
        ((m_Height > 0 ? rise * m_StretchY / m_Height : 0) + tile->SummitTop) * 4096;
    const long long summitInc = (m_Height > 0 && m_Scale > 0)
                                    ? static_cast<long long>(static_cast<double>(rise) / m_Height /
                                                             m_Scale * 4096)
                                    : 0;
    // Scaled so that the blend weight in the loop is about 256 * h / BlendHeight. For BlendHeight
    // 1024 this is 8192, and a height of 512 gives weight 128. BlendHeight is a divisor and must
    // not be 0.
    const long long blend = std::min(32767, 8388608 / tile->BlendHeight);

    const int sw = m_StretchedWidth, sh = m_StretchedHeight;
    forEachPixel([&](int y, int from, int to) {
        const short* hRow = m_Stretched + static_cast<size_t>(y) * sw;
        const short* nRow = m_Stretched + static_cast<size_t>(std::min(y + step, sh - 1)) * sw;
        const long long textureRow = PosMod((rowBase + y) * rowPeriod, imagePeriod);
        // Land pixels take 8 bytes and sea pixels 4, so offsets counted in sea bytes are doubled
        // for land, here and for the column.
        const BYTE* landRow = land + 2 * textureRow;
        const BYTE* seaRow = sea + textureRow;
        int col = static_cast<int>(PosMod(colOrigin + static_cast<long long>(from) * 4, rowPeriod));
        const long long summit = (summitA + summitInc * y) >> 12;
        BYTE* p = canvas.Pixel(from, y);
        for (int x = from; x <= to; ++x, p += canvas.pixelBytes) {
            const int h = hRow[x];
            // Only a height of exactly 0 is sea. A negative height goes on as land, with its blend
            // weight clamped to 0.
            if (!fillSea && h == 0) {
                const BYTE* s = seaRow + col;
                p[0] = s[0];
                p[1] = s[1];
                p[2] = s[2];
            } else {
                const BYTE* l = landRow + 2 * col;
                const long long t = std::clamp<long long>((2LL * h * blend) >> 16, 0, 255);
                const int T = static_cast<int>(t);
                int c[3] = {(l[0] * (255 - T) + l[1] * T) >> 8, (l[2] * (255 - T) + l[3] * T) >> 8,
                            (l[4] * (255 - T) + l[5] * T) >> 8};
                if (h >= summit) {
                    // The tint towards grey 160 grows by one step per two height units and is full
                    // from 510 above the line. At 100 above, S is 50 and a channel of 80 becomes
                    // 95.
                    const int S = static_cast<int>(std::min<long long>((h - summit) >> 1, 255));
                    for (int& v : c)
                        v = (v * (255 - S) + 160 * S) >> 8;
                }
                if (step > 0) {
                    // Compares with the sample to the lower right: ground rising that way is
                    // brightened, falling ground darkened, flat ground unchanged. With gain 768 a
                    // rise of 64 gives f = 24, so a channel of 100 becomes 118. The clamp limits
                    // the factor to between 0 and just under 2.
                    const int d = nRow[std::min(x + step, sw - 1)] - h;
                    const int f = std::clamp((d * gain) >> 11, -128, 127);
                    for (int& v : c)
                        v = std::min(255, v * (f + 128) / 128);
                }
                p[0] = static_cast<BYTE>(ApplyMode(mode, c[0]));
                p[1] = static_cast<BYTE>(ApplyMode(mode, c[1]));
                p[2] = static_cast<BYTE>(ApplyMode(mode, c[2]));
            }
            // Advances for sea and land pixels alike, so both pictures stay aligned across a
            // coastline.
            col += 4;
            if (col >= rowPeriod)
                col = 0;
        }
    });
}

// Mixes the overlay half and half with what the target already holds, so the map must be drawn
// first. A second call on the same pixels would raise the overlay's share to about three quarters.
void CCtrlElvMap::OverlapPictureOnBitmapBuffer()
{
    Canvas canvas;
    if (!m_pStretchedOverlap || !canvas.Open(m_pTargetBmp, m_DispWidth, m_DispHeight))
        return;
    const int w = std::min(m_StretchedOverlapWidth, canvas.width);
    const int h = std::min(m_StretchedOverlapHeight, canvas.height);
    for (int r = 0; r < h; ++r) {
        const BYTE* o = reinterpret_cast<const BYTE*>(m_pStretchedOverlap +
                                                       static_cast<size_t>(r) * m_StretchedOverlapWidth);
        BYTE* p = canvas.Pixel(0, r);
        for (int c = 0; c < w; ++c, o += 4, p += canvas.pixelBytes)
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<BYTE>((o[k] + p[k]) >> 1);
    }
}

void CCtrlElvMap::OverlapPictureOnBitmapBuffer(int x, int y, int w, int h)
{
    Canvas canvas;
    if (!m_pStretchedOverlap || !canvas.Open(m_pTargetBmp, m_DispWidth, m_DispHeight))
        return;
    // The size is cut while x and y may still be negative, which keeps the right and bottom edges
    // in place: x = -10 with w = 50 covers columns 0 to 39.
    w = std::min(w, m_StretchedOverlapWidth - x);
    h = std::min(h, m_StretchedOverlapHeight - y);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, canvas.width), y1 = std::min(y + h, canvas.height);
    for (int r = y0; r < y1; ++r) {
        const BYTE* o = reinterpret_cast<const BYTE*>(m_pStretchedOverlap +
                                                       static_cast<size_t>(r) * m_StretchedOverlapWidth + x0);
        BYTE* p = canvas.Pixel(x0, r);
        // Each value is halved before the addition, so two odd values come out one lower than in
        // the whole-picture overload: 255 with 255 gives 254 here and 255 there.
        for (int c = x0; c < x1; ++c, o += 4, p += canvas.pixelBytes)
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<BYTE>((p[k] >> 1) + (o[k] >> 1));
    }
}

}  // namespace Zo3dMap
