// CControlBmp: lines, arcs and pixel operations.
#include "ControlBmp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZoBmp {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Tolerance that absorbs floating point rounding where a value lands exactly on a limit, such as a
// pixel on the rim of a capsule.
constexpr double kEps = 1e-9;

// Cuts a rectangle to a w by h bitmap, in 64 bits so that x + cx cannot overflow. With w = 100, x
// = -5 and cx = 20 it gives x = 0 and cx = 15. When nothing is left it returns false and leaves
// the arguments unchanged.
inline bool Clip(int w, int h, int& x, int& y, int& cx, int& cy)
{
    long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    long long x1 = std::min<long long>(static_cast<long long>(x) + cx, w);
    long long y1 = std::min<long long>(static_cast<long long>(y) + cy, h);
    if (cx <= 0 || cy <= 0 || x0 >= x1 || y0 >= y1)
        return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    cx = static_cast<int>(x1 - x0);
    cy = static_cast<int>(y1 - y0);
    return true;
}

}  // namespace

void CControlBmp::PutPixel(int x, int y)
{
    // The line and capsule code relies on this test and may pass points outside the bitmap.
    if (!m_pBuffer || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    // Rows are stored bottom up: in a bitmap 10 rows high, y = 0 is buffer row 9.
    BYTE* p = m_pBuffer + static_cast<size_t>(m_Height - 1 - y) * m_WidthBytes;
    if (m_BitCount == 8) {
        // In an 8-bit bitmap the low byte of m_DrawColor is written as the palette index; no
        // nearest colour is looked up.
        p[x] = static_cast<BYTE>(m_DrawColor);
        return;
    }
    // The other depths store blue, green, red; with 4 bytes per pixel the last one keeps its
    // value.
    p += static_cast<size_t>(x) * (m_BitCount / 8);
    p[0] = GetBValue(m_DrawColor);
    p[1] = GetGValue(m_DrawColor);
    p[2] = GetRValue(m_DrawColor);
}

void CControlBmp::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!m_pBuffer)
        return;
    // Drops a segment that lies wholly beyond one side. One that passes may still miss the bitmap
    // at a corner, which PutPixel handles.
    if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= m_Width ||
        std::min(y1, y2) >= m_Height)
        return;
    // Below this limit the loop takes at most about two million steps, so only longer reaches pay
    // for clipping, whose rounding can shift the line slightly.
    const long long lim = 1 << 20;
    if (std::llabs(x1) > lim || std::llabs(x2) > lim || std::llabs(y1) > lim ||
        std::llabs(y2) > lim) {
        // Far outside: clip the segment to the bitmap first.
        double t0 = 0, t1 = 1;
        const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
        // One entry each for the left, right, top and bottom edge: p is the rate of movement
        // towards the edge, q the distance to it. The box is one pixel larger at each side. From x
        // = -2000000 to 2000000 on a width of 100, the kept part runs from x = -1 to x = 100.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x1 + 1.0, m_Width - x1 + 0.0, y1 + 1.0, m_Height - y1 + 0.0};
        for (int i = 0; i < 4; ++i) {
            // Parallel to this edge: the segment is either wholly outside it or not limited by it.
            if (p[i] == 0) {
                if (q[i] < 0)
                    return;
                continue;
            }
            double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return;
        // All four results are computed before x1 and y1 change, because each formula starts from
        // the old first point.
        const int nx1 = static_cast<int>(std::lround(x1 + t0 * dx));
        const int ny1 = static_cast<int>(std::lround(y1 + t0 * dy));
        const int nx2 = static_cast<int>(std::lround(x1 + t1 * dx));
        const int ny2 = static_cast<int>(std::lround(y1 + t1 * dy));
        x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    }
    // Bresenham.
    long long x = x1, y = y1;
    // dx is kept positive and dy negative, so that one error term serves all eight directions.
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        PutPixel(static_cast<int>(x), static_cast<int>(y));
        if (x == x2 && y == y2)
            break;
        // Both tests use the value from before either step, so a diagonal move is possible. From
        // (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Every pixel whose point lies within width / 2 of the segment.
void CControlBmp::DrawCapsule(double x1, double y1, double x2, double y2, double width)
{
    if (!m_pBuffer)
        return;
    // Widths below 1 count as 1, so a thin line does not fall between pixels.
    const double r = std::max(width, 1.0) / 2;
    const double lx = std::min(x1, x2) - r, hx = std::max(x1, x2) + r;
    const double ly = std::min(y1, y2) - r, hy = std::max(y1, y2) + r;
    // Written as a negated condition so that a bound that is NaN returns as well.
    if (!(hx >= 0 && hy >= 0 && lx < m_Width && ly < m_Height))
        return;
    // Only the bounding box of the capsule, cut to the bitmap, is scanned.
    const int px0 = std::max(0, static_cast<int>(std::ceil(lx - kEps)));
    const int px1 = std::min(m_Width - 1, static_cast<int>(std::floor(hx + kEps)));
    const int py0 = std::max(0, static_cast<int>(std::ceil(ly - kEps)));
    const int py1 = std::min(m_Height - 1, static_cast<int>(std::floor(hy + kEps)));
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    const double r2 = r * r + kEps;
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            // Position of the pixel's projection along the segment. The clamp makes the ends
            // round, and a segment of zero length becomes a disc.
            double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = x1 + t * dx - x, ey = y1 + t * dy - y;
            if (ex * ex + ey * ey <= r2)
                PutPixel(x, y);
        }
    }
}

// Even widths are centred between pixel rows and columns, so that a line of
// width w covers w pixels across.
static double EvenShift(int width) { return width > 1 && width % 2 == 0 ? 0.5 : 0.0; }

void CControlBmp::DrawThickLine(int x1, int y1, int x2, int y2, int width)
{
    // With width 2 and y = 5 the centre is 5.5 and the radius 1, which covers rows 5 and 6. With
    // width 3 there is no shift and rows 4 to 6 are covered.
    const double s = EvenShift(width);
    DrawCapsule(x1 + s, y1 + s, x2 + s, y2 + s, width);
}

// Walks the piece phase by phase, drawing only while m_DashState is nonzero. m_DashState and
// m_DashProgress, the fraction of the current phase still to go, outlive the call, so the pattern
// runs on across joined pieces.
void CControlBmp::DrawDashedPiece(double x1, double y1, double x2, double y2, int width)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double phase = DashLength(width);
    if (!(len > 0) || !std::isfinite(len))
        return;
    // A fraction outside (0, 1], or NaN, restarts the current phase at full length; a zero step
    // would never end the loop.
    if (!(m_DashProgress > 0) || m_DashProgress > 1)
        m_DashProgress = 1.0;
    double pos = 0;
    while (pos < len - kEps) {
        // With a phase of 10 and a fresh start, a piece of length 25 takes steps of 10, 10 and 5.
        // It leaves m_DashProgress at 0.5, so the next piece begins with the other 5.
        const double step = std::min(m_DashProgress * phase, len - pos);
        if (m_DashState) {
            const double a = pos / len, b = (pos + step) / len;
            DrawCapsule(x1 + a * dx, y1 + a * dy, x1 + b * dx, y1 + b * dy, width);
        }
        pos += step;
        m_DashProgress -= step / phase;
        // Compared with kEps rather than 0, so that a rounding remainder does not become a tiny
        // extra phase.
        if (m_DashProgress <= kEps) {
            m_DashState = m_DashState ? 0 : 1;
            m_DashProgress = 1.0;
        }
    }
}

void CControlBmp::DrawThickLineDash(int x1, int y1, int x2, int y2, int width)
{
    const double s = EvenShift(width);
    DrawDashedPiece(x1 + s, y1 + s, x2 + s, y2 + s, width);
}

void CControlBmp::DrawThickArc(const RECT* rect, POINT start, POINT end, int width, bool clockwise,
                               bool dash)
{
    if (!rect || !m_pBuffer)
        return;
    const double cx = (static_cast<double>(rect->left) + rect->right) / 2;
    const double cy = (static_cast<double>(rect->top) + rect->bottom) / 2;
    const double a = std::fabs(static_cast<double>(rect->right) - rect->left) / 2;
    const double b = std::fabs(static_cast<double>(rect->bottom) - rect->top) / 2;
    if (!(a > 0) || !(b > 0))
        return;
    // start and end only give directions from the centre and need not lie on the ellipse. As y
    // grows downwards, a growing angle runs clockwise on screen.
    const double as = std::atan2(start.y - cy, start.x - cx);
    const double ae = std::atan2(end.y - cy, end.x - cx);
    // Sweep in (0, 2 pi]: equal directions give the whole ellipse.
    double sweep = clockwise ? ae - as : as - ae;
    // Clockwise from 3/4 pi to -3/4 pi the difference is -3/2 pi, which becomes a sweep of pi/2.
    while (sweep <= kEps)
        sweep += 2 * kPi;
    while (sweep > 2 * kPi + kEps)
        sweep -= 2 * kPi;
    if (!clockwise)
        sweep = -sweep;
    auto point = [&](double t, double& px, double& py) {
        const double c = std::cos(t), s = std::sin(t);
        // Distance from the centre to the ellipse in direction t, so the arc ends on the rays
        // towards start and end. With a = 20 and b = 10 it is 20 at t = 0 and 10 at t = pi/2.
        const double rho = a * b / std::sqrt(b * c * b * c + a * s * a * s);
        px = cx + rho * c;
        py = cy + rho * s;
    };
    // Chords of about 2 pixels on a circle: a full one of radius 100 gets 315. Small arcs still
    // get 8.
    const int n = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) * std::max(a, b) / 2)));
    double px, py;
    point(as, px, py);
    for (int i = 1; i <= n; ++i) {
        double qx, qy;
        point(as + sweep * i / n, qx, qy);
        // The dash state carries over from chord to chord, so a dash can span several of them.
        if (dash)
            DrawDashedPiece(px, py, qx, qy, width);
        else
            DrawCapsule(px, py, qx, qy, width);
        px = qx;
        py = qy;
    }
}

void CControlBmp::ColorHatching(int x, int y, int w, int h, COLORREF color)
{
    if (!m_pBuffer || !Clip(m_Width, m_Height, x, y, w, h))
        return;
    // PutPixel takes its colour from m_DrawColor, so the member is borrowed here and put back at
    // the end.
    const DWORD saved = m_DrawColor;
    m_DrawColor = color;
    // Paints the pixels where i + j is even. The pattern hangs on bitmap coordinates, not on the
    // rectangle, so adjoining hatched areas fit together.
    for (int j = y; j < y + h; ++j)
        for (int i = x + ((x + j) & 1); i < x + w; i += 2)
            PutPixel(i, j);
    m_DrawColor = saved;
}

// Scales each colour byte by factor through a table. Bitmaps of 8 bits are left alone, as their
// bytes are indexes, not brightness.
void CControlBmp::BrightChange(int x, int y, int w, int h, double factor)
{
    if (!m_pBuffer || m_BitCount == 8 || !Clip(m_Width, m_Height, x, y, w, h))
        return;
    BYTE table[256];
    for (int c = 0; c < 256; ++c) {
        const double v = c * factor;
        // The first test also catches NaN and negative factors. With factor 1.5, 100 becomes 150
        // and 200 is capped at 255.
        table[c] = !(v > 0) ? 0 : v >= 255 ? 255 : static_cast<BYTE>(v);
    }
    const int pb = m_BitCount / 8;
    for (int j = y; j < y + h; ++j) {
        BYTE* p = m_pBuffer + static_cast<size_t>(m_Height - 1 - j) * m_WidthBytes +
                  static_cast<size_t>(x) * pb;
        for (int i = 0; i < w; ++i, p += pb) {
            p[0] = table[p[0]];
            p[1] = table[p[1]];
            p[2] = table[p[2]];
        }
    }
}

// Copies a bottom-up pixel block onto the bitmap with its top left corner at (x, y). Zero pixels
// are holes that let the bitmap show through.
void CControlBmp::Impose(const BYTE* bits, int width, int height, int bitCount, int rowBytes, int x,
                         int y)
{
    if (!m_pBuffer || !bits || width <= 0 || height <= 0)
        return;
    // Between two 8-bit pictures the raw indexes are copied, with no regard to either palette.
    const bool pal = bitCount == 8 && m_BitCount == 8;
    const bool rgb = (bitCount == 24 || bitCount == 32) && m_BitCount != 8;
    // A row must hold all its pixels, which also rules out a negative rowBytes.
    if (!(pal || rgb) || static_cast<long long>(rowBytes) * 8 < static_cast<long long>(width) * bitCount)
        return;
    int cx = x, cy = y, cw = width, ch = height;
    if (!Clip(m_Width, m_Height, cx, cy, cw, ch))
        return;
    const int sb = bitCount / 8, db = m_BitCount / 8;
    for (int j = cy; j < cy + ch; ++j) {
        // Clipping moves the start inside the source as well: with x = -5, cx is 0 and reading
        // begins at source column 5.
        const BYTE* s = bits + static_cast<size_t>(height - 1 - (j - y)) * rowBytes +
                        static_cast<size_t>(cx - x) * sb;
        BYTE* d = m_pBuffer + static_cast<size_t>(m_Height - 1 - j) * m_WidthBytes +
                  static_cast<size_t>(cx) * db;
        for (int i = 0; i < cw; ++i, s += sb, d += db) {
            if (pal) {
                if (s[0])
                    d[0] = s[0];
            } else if (s[0] | s[1] | s[2]) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
}

void CControlBmp::Impose8BitBmpWithCompress(const CControlBmp* src, int x, int y)
{
    int step = 0;
    Impose8BitBmpWithCompressDebug(src, x, y, &step);
}

// Draws src at half size, each target pixel averaging a block of 2 by 2 source pixels. step tells
// how far the call got: 0 means refused or nothing visible, 4 means finished.
void CControlBmp::Impose8BitBmpWithCompressDebug(const CControlBmp* src, int x, int y, int* step)
{
    int dummy = 0;
    int& st = step ? *step : dummy;
    st = 0;
    if (!src || !src->m_pBuffer || src->m_BitCount != 8 || !m_pBuffer || m_BitCount == 8)
        return;
    // Halves are rounded up: a source 5 pixels wide covers 3, the last from a single column.
    const int hw = (src->m_Width + 1) / 2, hh = (src->m_Height + 1) / 2;
    int cx = x, cy = y, cw = hw, ch = hh;
    if (!Clip(m_Width, m_Height, cx, cy, cw, ch))
        return;
    st = 1;
    // Colours of the source's entries and which of them are holes.
    BYTE red[256], green[256], blue[256];
    bool opaque[256];
    for (int i = 0; i < 256; ++i) {
        // Indexes beyond the palette read as black, so pixel bytes need no check in the loop.
        const RGBQUAD q = i < src->m_PalletNum ? src->m_Pallet[i] : RGBQUAD{0, 0, 0, 0};
        red[i] = q.rgbRed;
        green[i] = q.rgbGreen;
        blue[i] = q.rgbBlue;
        opaque[i] = RGBQUADtoCOLORREF(q) != src->m_TransparentColor;
    }
    st = 2;
    const int db = m_BitCount / 8;
    const int sw = src->m_Width, sh = src->m_Height;
    st = 3;
    for (int j = cy; j < cy + ch; ++j) {
        const int sy = 2 * (j - y);
        // The second row of the block is the one before in the buffer, as rows run bottom up. It
        // is null below the last row of an odd height.
        const BYTE* rows[2] = {
            src->m_pBuffer + static_cast<size_t>(sh - 1 - sy) * src->m_WidthBytes,
            sy + 1 < sh ? src->m_pBuffer + static_cast<size_t>(sh - 2 - sy) * src->m_WidthBytes
                        : nullptr};
        BYTE* d = m_pBuffer + static_cast<size_t>(m_Height - 1 - j) * m_WidthBytes +
                  static_cast<size_t>(cx) * db;
        for (int i = cx; i < cx + cw; ++i, d += db) {
            const int sx = 2 * (i - x);
            int k = 0, sr = 0, sg = 0, sbl = 0;
            for (const BYTE* row : rows) {
                if (!row)
                    continue;
                for (int dx = 0; dx < 2 && sx + dx < sw; ++dx) {
                    const BYTE idx = row[sx + dx];
                    if (!opaque[idx])
                        continue;
                    ++k;
                    sr += red[idx];
                    sg += green[idx];
                    sbl += blue[idx];
                }
            }
            if (k == 0)
                continue;
            // Holes and samples beyond the edge are filled with the target's own colour, which
            // softens outlines. One opaque sample of 200 over 100 gives (200 + 3 * 100 + 2) / 4 =
            // 125.
            const int keep = 4 - k;
            d[0] = static_cast<BYTE>((sbl + keep * d[0] + 2) / 4);
            d[1] = static_cast<BYTE>((sg + keep * d[1] + 2) / 4);
            d[2] = static_cast<BYTE>((sr + keep * d[2] + 2) / 4);
        }
    }
    st = 4;
}

}  // namespace ZoBmp
