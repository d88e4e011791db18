#include "BorderTracer.h"

#include "ContentError.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// Directions of cell edges between corners: right, down, left, up.
const int kDx[4] = {1, 0, -1, 0};
const int kDy[4] = {0, 1, 0, -1};

class Tracer {
public:
    Tracer(const std::vector<int>& labels, int w, int h) : m_L(labels), m_W(w), m_H(h) {}

    int Label(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_W || y >= m_H)
            return -1;
        const int v = m_L[static_cast<size_t>(y) * m_W + x];
        return v < 0 ? -1 : v;
    }
    int CornerIndex(int cx, int cy) const { return cy * (m_W + 1) + cx; }

    // The cells to the right and left of the edge from corner (cx, cy) in
    // direction d (screen coordinates, y down).
    void Sides(int cx, int cy, int d, int& right, int& left) const
    {
        switch (d) {
        case 0: right = Label(cx, cy); left = Label(cx, cy - 1); break;
        case 1: right = Label(cx - 1, cy); left = Label(cx, cy); break;
        case 2: right = Label(cx - 1, cy - 1); left = Label(cx - 1, cy); break;
        default: right = Label(cx, cy - 1); left = Label(cx - 1, cy - 1); break;
        }
    }
    bool IsBorder(int cx, int cy, int d) const
    {
        const int ex = cx + kDx[d], ey = cy + kDy[d];
        if (ex < 0 || ey < 0 || ex > m_W || ey > m_H)
            return false;
        int r, l;
        Sides(cx, cy, d, r, l);
        return r != l;
    }
    int Degree(int cx, int cy) const
    {
        int n = 0;
        for (int d = 0; d < 4; ++d)
            n += IsBorder(cx, cy, d);
        return n;
    }

    const std::vector<int>& m_L;
    int m_W, m_H;
};

// Distance of p from the line through a and b.
double LineDistance(const POINT& p, const POINT& a, const POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / len;
}

void Thin(const std::vector<POINT>& pts, size_t from, size_t to, double tol, std::vector<bool>& keep)
{
    if (to <= from + 1)
        return;
    double worst = -1;
    size_t at = from;
    for (size_t i = from + 1; i < to; ++i) {
        const double d = LineDistance(pts[i], pts[from], pts[to]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tol) {
        keep[at] = true;
        Thin(pts, from, at, tol, keep);
        Thin(pts, at, to, tol, keep);
    }
}

}  // namespace

TracedBorders TraceBorders(const std::vector<int>& labels, int width, int height, int unit,
                           short borderAttr, short coastAttr, double tolerance)
{
    Tracer t(labels, width, height);
    const int corners = (width + 1) * (height + 1);
    auto toMap = [&](int ci) {
        const int cx = ci % (width + 1), cy = ci / (width + 1);
        return POINT{std::max(0, cx * unit - unit / 2), std::max(0, cy * unit - unit / 2)};
    };

    // End points: corners where three or four border edges meet.
    std::vector<int> endOf(corners, -1);
    TracedBorders out;
    for (int cy = 0; cy <= height; ++cy)
        for (int cx = 0; cx <= width; ++cx)
            if (t.Degree(cx, cy) >= 3) {
                endOf[t.CornerIndex(cx, cy)] = static_cast<int>(out.endPoints.size());
                out.endPoints.push_back(toMap(t.CornerIndex(cx, cy)));
            }

    // Segments: walk every border edge not yet used from an end point to the
    // next. Directed edge key: corner x 4 + direction.
    std::vector<int> edgeSegment(static_cast<size_t>(corners) * 4, -1);
    std::vector<bool> edgeForward(static_cast<size_t>(corners) * 4, false);
    auto opposite = [&](int ci, int d) {
        const int cx = ci % (width + 1) + kDx[d], cy = ci / (width + 1) + kDy[d];
        return t.CornerIndex(cx, cy) * 4 + ((d + 2) & 3);
    };
    auto walk = [&](int startCorner, int startDir) {
        const int seg = static_cast<int>(out.segments.size());
        std::vector<POINT> pts{toMap(startCorner)};
        int ci = startCorner, d = startDir;
        int right0, left0;
        t.Sides(ci % (width + 1), ci / (width + 1), d, right0, left0);
        for (;;) {
            edgeSegment[static_cast<size_t>(ci) * 4 + d] = seg;
            edgeForward[static_cast<size_t>(ci) * 4 + d] = true;
            const int back = opposite(ci, d);
            edgeSegment[back] = seg;
            edgeForward[back] = false;
            ci = back / 4;
            pts.push_back(toMap(ci));
            if (endOf[ci] >= 0)
                break;
            // A corner of degree 2: the one other border edge.
            const int cx = ci % (width + 1), cy = ci / (width + 1);
            int next = -1;
            for (int nd = 0; nd < 4; ++nd)
                if (nd != ((d + 2) & 3) && t.IsBorder(cx, cy, nd))
                    next = nd;
            if (next < 0)
                throw ContentError("border tracing: a border ends in the open");
            d = next;
        }
        ZoDulMap::tagSEGMENT s;
        s.From = static_cast<short>(endOf[startCorner]);
        s.To = static_cast<short>(endOf[ci]);
        s.FirstVia = static_cast<int>(out.viaPoints.size());
        s.Attr = (right0 < 0 || left0 < 0) ? coastAttr : borderAttr;
        std::vector<bool> keep(pts.size(), false);
        keep.front() = keep.back() = true;
        Thin(pts, 0, pts.size() - 1, tolerance, keep);
        // A closed segment keeps at least two via points, so that it stays a ring.
        if (s.From == s.To) {
            size_t kept = 0;
            for (size_t i = 1; i + 1 < pts.size(); ++i)
                kept += keep[i];
            if (kept < 2) {
                keep[pts.size() / 3] = true;
                keep[2 * pts.size() / 3] = true;
            }
        }
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            if (keep[i])
                out.viaPoints.push_back(pts[i]);
        out.viaPoints.push_back(POINT{-1, -1});
        out.segments.push_back(s);
    };

    for (int pass = 0; pass < 2; ++pass) {
        for (int ci = 0; ci < corners; ++ci) {
            const int cx = ci % (width + 1), cy = ci / (width + 1);
            for (int d = 0; d < 4; ++d) {
                if (!t.IsBorder(cx, cy, d) || edgeSegment[static_cast<size_t>(ci) * 4 + d] >= 0)
                    continue;
                if (endOf[ci] < 0) {
                    // Second pass only: a closed border without an end point
                    // gets this corner (the first of it in scan order) as one.
                    if (pass == 0)
                        continue;
                    endOf[ci] = static_cast<int>(out.endPoints.size());
                    out.endPoints.push_back(toMap(ci));
                }
                walk(ci, d);
            }
        }
    }
    if (out.endPoints.size() > ZoDulMap::DULMAP_MAX_END_POINTS ||
        out.segments.size() > ZoDulMap::DULMAP_MAX_SEGMENTS ||
        out.viaPoints.size() > ZoDulMap::DULMAP_MAX_VIA_POINTS)
        throw ContentError("border tracing: more end points, segments or via points than a map holds");

    // Polygons: walk each piece's outline with the piece on the right,
    // turning right first at a corner where two pieces of one province touch.
    std::vector<bool> used(static_cast<size_t>(corners) * 4, false);
    std::vector<int> piece(labels.size(), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int label = t.Label(x, y);
            if (label < 0 || piece[static_cast<size_t>(y) * width + x] >= 0)
                continue;
            // The piece's cells (4-connected), and its outline from the top
            // edge of its first cell in scan order, which lies on the outer
            // outline.
            const int id = static_cast<int>(out.polygons.size());
            std::vector<int> stack{y * width + x};
            piece[stack[0]] = id;
            int cells = 0;
            while (!stack.empty()) {
                const int c = stack.back();
                stack.pop_back();
                ++cells;
                const int px = c % width, py = c / width;
                for (int d = 0; d < 4; ++d) {
                    const int nx = px + kDx[d], ny = py + kDy[d];
                    if (t.Label(nx, ny) == label && piece[static_cast<size_t>(ny) * width + nx] < 0) {
                        piece[static_cast<size_t>(ny) * width + nx] = id;
                        stack.push_back(ny * width + nx);
                    }
                }
            }
            // Walk edges: start at corner (x, y) going right (cell below is ours).
            std::vector<int> segs;
            int ci = t.CornerIndex(x, y), d = 0;
            const int startEdge = ci * 4 + d;
            // Rotate the start to an end point: walk until the first edge
            // that begins a segment at an end point.
            std::vector<std::pair<int, int>> edges;
            do {
                edges.push_back({ci, d});
                const int nci = opposite(ci, d) / 4;
                const int cx = nci % (width + 1), cy = nci / (width + 1);
                // Right turn first, then straight, then left.
                int nd = -1;
                for (int turn : {1, 0, 3}) {
                    const int cand = (d + turn) & 3;
                    int r, l;
                    if (!t.IsBorder(cx, cy, cand))
                        continue;
                    t.Sides(cx, cy, cand, r, l);
                    if (r == label) {
                        nd = cand;
                        break;
                    }
                }
                if (nd < 0)
                    throw ContentError("border tracing: an outline does not close");
                ci = nci;
                d = nd;
                if (edges.size() > static_cast<size_t>(corners) * 4)
                    throw ContentError("border tracing: an outline does not close");
            } while (ci * 4 + d != startEdge);

            size_t first = 0;
            while (first < edges.size() && endOf[edges[first].first] < 0)
                ++first;
            if (first == edges.size())
                throw ContentError("border tracing: an outline without an end point");
            int last = -1;
            for (size_t k = 0; k < edges.size(); ++k) {
                const auto& e = edges[(first + k) % edges.size()];
                const size_t key = static_cast<size_t>(e.first) * 4 + e.second;
                used[key] = true;
                const int s = edgeSegment[key];
                if (endOf[e.first] >= 0 || s != last) {
                    if (endOf[e.first] >= 0) {
                        segs.push_back(s);
                        last = s;
                    }
                }
            }
            ZoDulMap::tagPOLYGON poly;
            poly.FirstEntry = static_cast<short>(out.polygonBuffer.size());
            poly.Kind = ZoDulMap::POLY_TEXTURE;
            poly.SubKind = 0;
            poly.Kuni = static_cast<short>(label);
            out.polygonBuffer.insert(out.polygonBuffer.end(), segs.begin(), segs.end());
            out.polygonBuffer.push_back(-1);
            out.polygons.push_back(poly);
            out.polygonCells.push_back(cells);
            if (out.polygonBuffer.size() > ZoDulMap::DULMAP_MAX_POLYGON_BUFFER ||
                out.polygons.size() > ZoDulMap::DULMAP_MAX_POLYGONS)
                throw ContentError("border tracing: more polygons than a map holds");
        }
    (void)edgeForward;
    return out;
}
