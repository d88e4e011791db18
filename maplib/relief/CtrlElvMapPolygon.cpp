// CCtrlElvMap: polygons turned into display spans, the point-in-polygon test
// and clipped one-pixel lines.
#include "CtrlElvMap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zo3dMap {

namespace {

typedef __int128 Wide;   // products of two 32-bit coordinate differences

long long FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<long long>(q);
}

// One non-horizontal polygon edge, upper end first.
struct Edge {
    long long x1, y1, x2, y2;
    bool down;          // runs from the smaller y to the larger in polygon order
    bool turnUpper;     // the upper end is a turning point
    bool turnLower;

    bool PassThrough(long long y) const
    {
        return (y == y1 && !turnUpper) || (y == y2 && !turnLower);
    }
    int Sign() const { return x2 > x1 ? 1 : (x2 < x1 ? -1 : 0); }
};

// The polygon's edges (the last point joins the first) that are not
// horizontal and that keep() accepts, with their turning flags set from their
// neighbours among the kept edges.
template <class Keep>
std::vector<Edge> KeptEdges(const POINT* points, int count, Keep keep)
{
    std::vector<Edge> edges;
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        if (a.y == b.y)
            continue;
        Edge e;
        e.down = a.y < b.y;
        const POINT& u = e.down ? a : b;
        const POINT& l = e.down ? b : a;
        e.x1 = u.x;
        e.y1 = u.y;
        e.x2 = l.x;
        e.y2 = l.y;
        e.turnUpper = e.turnLower = false;
        if (keep(e))
            edges.push_back(e);
    }
    const size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        Edge& e = edges[i];
        const Edge& prev = edges[(i + n - 1) % n];
        const Edge& next = edges[(i + 1) % n];
        const Edge& atUpper = e.down ? prev : next;
        const Edge& atLower = e.down ? next : prev;
        e.turnUpper = atUpper.down != e.down;
        e.turnLower = atLower.down != e.down;
    }
    return edges;
}

// True when every edge lies wholly on one side of the column range
// [left, right] and not on both.
bool AllOnOneSide(const std::vector<Edge>& edges, long long left, long long right)
{
    bool anyLeft = false, anyRight = false;
    for (const Edge& e : edges) {
        if (e.x1 < left && e.x2 < left)
            anyLeft = true;
        else if (e.x1 > right && e.x2 > right)
            anyRight = true;
        else
            return false;
    }
    return !(anyLeft && anyRight);
}

struct Crossing {
    long long key;      // centre x: the sort key
    long long lo, hi;   // columns covered
    bool pass;
};

}  // namespace

int CCtrlElvMap::CalcPolygon(POINT* points, int count, tagHorzLine* spans, int max)
{
    if (!points || count < 2 || !spans || max < 1 || m_DispWidth < 1 || m_DispHeight < 1)
        return 0;
    const long long dispW = m_DispWidth, dispH = m_DispHeight;
    std::vector<Edge> edges = KeptEdges(points, count, [dispH](const Edge& e) {
        return !(e.y2 < 0) && !(e.y1 >= dispH);
    });
    if (edges.empty() || AllOnOneSide(edges, 0, dispW - 1))
        return 0;
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.y1 < b.y1; });

    std::vector<size_t> active;
    std::vector<Crossing> entries;
    size_t next = 0;
    int written = 0;
    for (long long y = std::max<long long>(0, edges[0].y1); y < dispH; ++y) {
        while (next < edges.size() && edges[next].y1 <= y)
            active.push_back(next++);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](size_t i) { return edges[i].y2 < y; }),
                     active.end());
        if (active.empty())
            break;
        entries.clear();
        for (size_t i : active) {
            const Edge& e = edges[i];
            const long long dy = e.y2 - e.y1, k = y - e.y1;
            const int sigma = e.Sign();
            const long long adx = e.x2 > e.x1 ? e.x2 - e.x1 : e.x1 - e.x2;
            auto boundary = [&](long long kk) {
                return e.x1 + sigma * FloorDiv(static_cast<Wide>(adx) * (2 * kk + 1), 2 * static_cast<Wide>(dy));
            };
            Crossing c;
            c.key = e.x1 + sigma * FloorDiv(2 * static_cast<Wide>(adx) * k + dy, 2 * static_cast<Wide>(dy));
            if (adx <= dy) {
                c.lo = c.hi = c.key;
            } else {
                const long long from = k == 0 ? e.x1 : boundary(k - 1) + sigma;
                const long long to = k == dy ? e.x2 : boundary(k);
                c.lo = std::min(from, to);
                c.hi = std::max(from, to);
            }
            c.pass = e.PassThrough(y);
            entries.push_back(c);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Crossing& a, const Crossing& b) { return a.key < b.key; });
        bool inside = true;
        bool pending = entries[0].pass;
        for (size_t i = 1; i < entries.size(); ++i) {
            if (inside) {
                const long long lo = std::min(entries[i - 1].lo, entries[i].lo);
                const long long hi = std::max(entries[i - 1].hi, entries[i].hi);
                if (hi >= 0 && lo <= dispW - 1) {
                    spans[written].Y = static_cast<short>(y);
                    spans[written].XFrom = static_cast<short>(std::max<long long>(lo, 0));
                    spans[written].XTo = static_cast<short>(std::min(hi, dispW - 1));
                    if (++written >= max)
                        return written;
                }
            }
            const bool f = entries[i].pass;
            if (!(pending && f))
                inside = !inside;
            pending = pending != f;
        }
    }
    return written;
}

void CCtrlElvMap::DrawPolygonOnBitmapBuffer(POINT* points, int count, int mode, bool relief,
                                            bool texture, COLORREF colour, bool fillSea)
{
    const int room = 20000;
    std::unique_ptr<tagHorzLine[]> spans(new tagHorzLine[room]);   // left uninitialised
    const int n = CalcPolygon(points, count, spans.get(), room);
    if (n > 0)
        DrawPolygonOnBitmapBuffer(spans.get(), n, mode, relief, texture, colour, fillSea);
}

bool CCtrlElvMap::PtInPolygon(POINT point, POINT* points, int count)
{
    if (!points || count < 2)
        return false;
    const long long px = point.x, py = point.y;
    std::vector<Edge> edges =
        KeptEdges(points, count, [py](const Edge& e) { return e.y1 <= py && py <= e.y2; });
    if (edges.empty() || AllOnOneSide(edges, px, px))
        return false;
    std::vector<Crossing> crossings;
    for (const Edge& e : edges) {
        const long long dy = e.y2 - e.y1;
        const Wide half = dy / 2;
        const Wide num = static_cast<Wide>(py - e.y1) * (e.x2 - e.x1) + (e.x2 >= e.x1 ? half : -half);
        Crossing c;
        c.key = e.x1 + static_cast<long long>(num / dy);   // truncating toward zero
        c.lo = c.hi = c.key;
        c.pass = e.PassThrough(py);
        crossings.push_back(c);
    }
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.key < b.key; });
    bool inside = true;
    bool pending = crossings[0].pass;
    for (size_t i = 1; i < crossings.size(); ++i) {
        if (inside && crossings[i - 1].key <= px && px <= crossings[i].key)
            return true;
        const bool f = crossings[i].pass;
        if (!(pending && f))
            inside = !inside;
        pending = pending != f;
    }
    return false;
}

void CCtrlElvMap::DrawLineOnBitmapBuffer(POINT p1, POINT p2, COLORREF colour)
{
    ZoBmp::CControlBmp* bmp = m_pTargetBmp;
    if (!bmp || !bmp->GetBufferPtr())
        return;
    const int pixelBytes = bmp->GetBitCount() / 8;
    if (pixelBytes != 3 && pixelBytes != 4)
        return;
    const long long W = std::min(m_DispWidth, bmp->GetWidth());
    const long long H = std::min(m_DispHeight, bmp->GetHeight());
    if (W < 1 || H < 1)
        return;
    if ((p1.x < 0 && p2.x < 0) || (p1.x > W - 1 && p2.x > W - 1) || (p1.y < 0 && p2.y < 0) ||
        (p1.y > H - 1 && p2.y > H - 1))
        return;
    if (p1.y > p2.y)
        std::swap(p1, p2);
    const BYTE b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
    BYTE* top = bmp->GetBufferTopLeftPtr();
    const long stride = bmp->GetWidthBytes();
    auto plot = [&](long long x, long long y) {
        BYTE* p = top - static_cast<long>(y) * stride + static_cast<long>(x) * pixelBytes;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    };

    const long long x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const long long dx = x2 - x1, dy = y2 - y1;
    const long long adx = dx < 0 ? -dx : dx;
    const int sigma = dx < 0 ? -1 : 1;
    // Pixel n (0 .. length) lies at major = start + n x major step and
    // minor = start + floor((e0 + 2 a n) / (2 b)) x minor step: the error
    // arithmetic of the line in closed form, so that the first pixel inside
    // the display is reached without walking the part outside.
    const bool yMajor = dy >= adx;
    const long long length = yMajor ? dy : adx;   // pixels 0 .. length
    const long long a = yMajor ? adx : dy;        // minor growth
    const long long bb = yMajor ? dy : adx;       // major length
    const long long e0 = yMajor ? dy : adx - 1;
    // Major coordinate: y (down) or x (direction sigma); minor: x (sigma) or y (down).
    const long long majorStart = yMajor ? y1 : x1;
    const int majorDir = yMajor ? 1 : sigma;
    const long long majorLimit = yMajor ? H : W;
    const long long minorStart = yMajor ? x1 : y1;
    const int minorDir = yMajor ? sigma : 1;
    const long long minorLimit = yMajor ? W : H;

    if (length == 0) {
        if (x1 >= 0 && x1 < W && y1 >= 0 && y1 < H)
            plot(x1, y1);
        return;
    }
    // n range from the major axis.
    long long nFrom, nTo;
    if (majorDir > 0) {
        nFrom = -majorStart;
        nTo = majorLimit - 1 - majorStart;
    } else {
        nFrom = majorStart - (majorLimit - 1);
        nTo = majorStart;
    }
    nFrom = std::max<long long>(nFrom, 0);
    nTo = std::min(nTo, length);
    // n range from the minor axis: the minor offset m(n) must lie in [mLo, mHi].
    long long mLo, mHi;
    if (minorDir > 0) {
        mLo = -minorStart;
        mHi = minorLimit - 1 - minorStart;
    } else {
        mLo = minorStart - (minorLimit - 1);
        mHi = minorStart;
    }
    if (a == 0) {
        if (mLo > 0 || mHi < 0)
            return;
    } else {
        // m(n) >= mLo  <=>  e0 + 2 a n >= 2 b mLo
        const Wide twoB = 2 * static_cast<Wide>(bb), twoA = 2 * static_cast<Wide>(a);
        const long long first = -FloorDiv(-(twoB * mLo - e0), twoA);   // ceil
        const long long last = FloorDiv(twoB * (mHi + 1) - e0 - 1, twoA);
        nFrom = std::max(nFrom, first);
        nTo = std::min(nTo, last);
    }
    if (nFrom > nTo)
        return;
    // Error and minor offset at pixel nFrom, then step.
    const Wide start = static_cast<Wide>(e0) + 2 * static_cast<Wide>(a) * nFrom;
    long long m = FloorDiv(start, 2 * static_cast<Wide>(bb));
    long long e = static_cast<long long>(start - static_cast<Wide>(m) * 2 * bb);
    for (long long n = nFrom; n <= nTo; ++n) {
        const long long major = majorStart + majorDir * n;
        const long long minor = minorStart + minorDir * m;
        if (yMajor)
            plot(minor, major);
        else
            plot(major, minor);
        e += 2 * a;
        if (e >= 2 * bb) {
            e -= 2 * bb;
            ++m;
        }
    }
}

}  // namespace Zo3dMap
