// CCtrlElvMap: transforms of the whole height grid. Each builds a new grid,
// puts it in place of the old one (freed only when freeOld is true: the
// relief editor keeps the old one as its undo copy), fills the extra row and
// column and marks the resampled grid stale. A transform that cannot be done
// on the given values puts an unchanged copy in place, so that the caller's
// undo copy and the new grid are always two buffers.
#include "CtrlElvMap.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Zo3dMap {

namespace {

short* NewGrid(int width, int height)
{
    return new short[static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1)]();
}

// Largest grid a transform may make: the sizes the elevation block can store.
constexpr double kMaxSide = 32766;

// One line of samples (every `step`-th of src) resampled from n to m samples.
void ResampleLine(const short* src, size_t srcStep, int n, short* dst, size_t dstStep, int m)
{
    auto s = [&](long long k) -> long long { return src[k * srcStep]; };
    if (m == n) {
        for (int i = 0; i < m; ++i)
            dst[i * dstStep] = src[i * srcStep];
    } else if (m > n) {
        // u = i (n - 1) / (m - 1): the sample there, or the linear mix of its
        // two neighbours, truncated.
        const long long den = m - 1;
        for (int i = 0; i < m; ++i) {
            const long long num = static_cast<long long>(i) * (n - 1);
            const long long k = num / den, rem = num % den;
            dst[i * dstStep] = static_cast<short>(
                rem == 0 ? s(k) : (s(k) * (den - rem) + s(k + 1) * rem) / den);
        }
    } else {
        // Output i covers u0 = i (n - 1) / m to u1 = (i + 1) (n - 1) / m: the
        // mean of the linear interpolation over it, in exact integers scaled
        // by D = m (positions U = u D).
        const long long D = m;
        auto f = [&](long long U) {   // D x the interpolation at U / D
            const long long k = std::min<long long>(U / D, n - 1);
            const long long frac = U - k * D;
            return frac == 0 ? s(k) * D : s(k) * D + (s(k + 1) - s(k)) * frac;
        };
        for (int i = 0; i < m; ++i) {
            const long long U0 = static_cast<long long>(i) * (n - 1);
            const long long U1 = static_cast<long long>(i + 1) * (n - 1);
            const long long k0 = U0 / D;
            const long long k1 = U1 / D - (U1 % D == 0 ? 1 : 0);
            if (k0 >= k1) {
                dst[i * dstStep] = static_cast<short>(s(k0));
                continue;
            }
            // 2 D^2 x the integral from u0 to u1.
            long long sum = ((k0 + 1) * D - U0) * (f(U0) + s(k0 + 1) * D);
            for (long long k = k0 + 1; k < k1; ++k)
                sum += D * D * (s(k) + s(k + 1));
            sum += (U1 - k1 * D) * (s(k1) * D + f(U1));
            dst[i * dstStep] = static_cast<short>(sum / (2 * D * (U1 - U0)));
        }
    }
}

}  // namespace

namespace {

// The ring sector a W x H grid is bent into; valid false when the angle or
// the inner radius makes none.
struct SectorShape {
    bool valid = false;
    double R = 0, r = 0, a = 0;
    double left = 0, top = 0;
    double newW = 0, newH = 0;
};

SectorShape MakeSectorShape(int W, int H, double angle, double inner)
{
    SectorShape s;
    // An angle of 0 (or below) makes no fan.
    if (!(angle > 0) || !std::isfinite(angle) || !std::isfinite(inner))
        return s;
    double R = W * 360.0 / angle / 6.28318;
    double r = R * inner / 100;
    if (H < R - r) {
        const double f = H / (R - r);
        R *= f;
        r *= f;
    }
    const double a = angle * 0.008726638888888888;
    const double top = std::min(r * std::cos(a), R * std::cos(a));
    const double bottom = R;
    const double left = angle < 180 ? -R * std::sin(a) : -R;
    const double right = angle < 180 ? R * std::sin(a) : R;
    s.R = R;
    s.r = r;
    s.a = a;
    s.left = left;
    s.top = top;
    s.newW = std::ceil(right) - std::floor(left);
    s.newH = std::ceil(bottom) - std::floor(top);
    // An inner radius of 100 % or more makes no fan either.
    s.valid = R - r > 0 && std::isfinite(s.newW) && std::isfinite(s.newH);
    return s;
}

// The size of a W x H grid turned by a multiple-free angle (not 0, 90, 180, 270).
void RotatedSize(int W, int H, int degrees, double& newW, double& newH)
{
    const double phi = -degrees * 0.017453292522222223;
    const double cs = std::cos(phi), sn = std::sin(phi);
    newW = std::ceil(std::fabs(W * cs) + std::fabs(H * sn));
    newH = std::ceil(std::fabs(W * sn) + std::fabs(H * cs));
}

int NormalisedDegrees(int degrees)
{
    if (degrees < 0)
        degrees = degrees % 360 + (degrees % 360 != 0 ? 360 : 0);
    return degrees;
}

}  // namespace

void CCtrlElvMap::TransSectorSize(int width, int height, double angle, double inner, double& newW,
                                  double& newH)
{
    const SectorShape s = MakeSectorShape(width, height, angle, inner);
    newW = s.valid ? s.newW : width;
    newH = s.valid ? s.newH : height;
}

void CCtrlElvMap::TransRotateSize(int width, int height, int degrees, double& newW, double& newH)
{
    degrees = NormalisedDegrees(degrees);
    if (degrees == 0 || degrees == 180 || degrees == 90 || degrees == 270) {
        const bool turn = degrees == 90 || degrees == 270;
        newW = turn ? height : width;
        newH = turn ? width : height;
        return;
    }
    RotatedSize(width, height, degrees, newW, newH);
}

void CCtrlElvMap::TransSector(double angle, double inner, bool freeOld)
{
    if (!m_Elevation)
        return;
    const int W = m_Width, H = m_Height;
    const SectorShape shape = MakeSectorShape(W, H, angle, inner);
    const double R = shape.R, r = shape.r, a = shape.a;
    const double left = shape.left, top = shape.top;
    const double newW = shape.newW, newH = shape.newH;
    // No fan, or one too large to store: the grid stays as it is.
    if (!shape.valid || !(newW >= 1 && newW <= kMaxSide) || !(newH >= 1 && newH <= kMaxSide)) {
        TransSize(W, H, freeOld);
        return;
    }
    const int nw = static_cast<int>(newW), nh = static_cast<int>(newH);
    const double originX = std::floor(left), originY = std::floor(top);
    short* grid = NewGrid(nw, nh);
    const double uScale = W / (2 * a), vScale = H / (R - r);
    for (int j = 0; j < nh; ++j) {
        const double Y = originY + j;
        short* out = grid + static_cast<size_t>(j) * (nw + 1);
        for (int i = 0; i < nw; ++i) {
            const double X = originX + i;
            if (X == 0 && Y == 0)
                continue;
            const double rho = std::sqrt(X * X + Y * Y);
            const double theta = std::atan2(X, Y);
            const double delta = std::atan2(0.5, rho);
            const double u0 = std::clamp((theta - delta + a) * uScale, 0.0, double(W));
            const double u1 = std::clamp((theta + delta + a) * uScale, 0.0, double(W));
            const double v0 = std::clamp((rho - 0.5 - r) * vScale, 0.0, double(H));
            const double v1 = std::clamp((rho + 0.5 - r) * vScale, 0.0, double(H));
            if (!(u1 > u0) || !(v1 > v0))
                continue;
            // Area-weighted mean of the samples the rectangle overlaps.
            double sum = 0;
            const int x0 = static_cast<int>(u0), y0 = static_cast<int>(v0);
            const int x1 = std::min(W - 1, static_cast<int>(std::ceil(u1)) - 1);
            const int y1 = std::min(H - 1, static_cast<int>(std::ceil(v1)) - 1);
            for (int y = y0; y <= y1; ++y) {
                const double hy = std::min<double>(y + 1, v1) - std::max<double>(y, v0);
                const short* row = m_Elevation + static_cast<size_t>(y) * m_Stride;
                double rowSum = 0;
                for (int x = x0; x <= x1; ++x)
                    rowSum += (std::min<double>(x + 1, u1) - std::max<double>(x, u0)) * row[x];
                sum += rowSum * hy;
            }
            out[i] = static_cast<short>(sum / ((u1 - u0) * (v1 - v0)));
        }
    }
    ReplaceGrid(grid, nw, nh, freeOld);
    ElevationDataModified();
}

void CCtrlElvMap::TransBarrel(double a, double b, double c, bool freeOld)
{
    if (!m_Elevation)
        return;
    const int W = m_Width, H = m_Height;
    short* grid = NewGrid(W, H);
    const double halfW = W / 2.0;
    for (int y = 0; y < H; ++y) {
        const double t = y - H / 2.0;
        const double q = a * t * t + b * t + c;
        const double lo = std::max(q, -halfW);
        const double hi = std::min(-q, halfW);
        if (!(hi > lo))
            continue;   // empty or inverted image: the row is sea
        const double i0 = lo > 0 ? std::floor(lo) : std::ceil(lo);
        const double iLast = hi == std::floor(hi) ? hi - 1 : std::trunc(hi);
        const short* src = m_Elevation + static_cast<size_t>(y) * m_Stride;
        short* out = grid + static_cast<size_t>(y) * (W + 1);
        const double firstColumn = std::trunc(lo + halfW);
        const double span = hi - lo;
        for (double i = i0; i <= iLast; i += 1) {
            const double column = firstColumn + (i - i0);
            if (column < 0 || column >= W)
                continue;
            const double p0 = i == i0 ? lo : i;
            const double p1 = std::min(i + 1, hi);
            const double u0 = std::clamp(W * p0 / span + halfW, 0.0, double(W));
            const double u1 = std::clamp(W * p1 / span + halfW, 0.0, double(W));
            const int k0 = static_cast<int>(u0), k1 = static_cast<int>(u1);
            double value;
            if (k0 == k1 || !(u1 > u0)) {
                value = src[k0];
            } else {
                double sum = src[k0] * (k0 + 1 - u0);
                for (int k = k0 + 1; k < k1; ++k)
                    sum += src[k];
                sum += src[k1] * (u1 - k1);   // k1 <= W: the extra column at the edge
                value = sum / (u1 - u0);
            }
            out[static_cast<int>(column)] = static_cast<short>(value);
        }
    }
    ReplaceGrid(grid, W, H, freeOld);
    ElevationDataModified();
}

void CCtrlElvMap::TransSize(int width, int height, bool freeOld)
{
    if (!m_Elevation)
        return;
    const int W = m_Width, H = m_Height;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        width = W;   // no such size: an unchanged copy
        height = H;
    }
    // Rows to the new width, then columns of that to the new height.
    std::vector<short> rows(static_cast<size_t>(width) * H);
    for (int y = 0; y < H; ++y)
        ResampleLine(m_Elevation + static_cast<size_t>(y) * m_Stride, 1, W,
                     rows.data() + static_cast<size_t>(y) * width, 1, width);
    short* grid = NewGrid(width, height);
    for (int x = 0; x < width; ++x)
        ResampleLine(rows.data() + x, width, H, grid + x, width + 1, height);
    ReplaceGrid(grid, width, height, freeOld);
    ElevationDataModified();
}

void CCtrlElvMap::TransSink(int amount, int x, int y, int w, int h, bool keepLand, bool freeOld)
{
    if (!m_Elevation)
        return;
    const int W = m_Width, H = m_Height;
    const size_t n = static_cast<size_t>(m_Stride) * m_Rows;
    short* grid = new short[n];
    std::memcpy(grid, m_Elevation, n * sizeof(short));
    // The rectangle is cut to the grid; heights saturate instead of wrapping.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, W);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, H);
    for (long long r = y0; r < y1; ++r) {
        short* row = grid + static_cast<size_t>(r) * m_Stride;
        for (long long c = x0; c < x1; ++c) {
            long long s = row[c];
            if (s >= 1) {
                s = std::clamp<long long>(s - amount, -32768, 32767);
                if (keepLand && s < 1)
                    s = 1;
            }
            if (s < 0)
                s = 0;
            row[c] = static_cast<short>(s);
        }
    }
    ReplaceGrid(grid, W, H, freeOld);
    ElevationDataModified();
}

void CCtrlElvMap::TransRotate(int degrees, bool freeOld)
{
    if (!m_Elevation)
        return;
    const int W = m_Width, H = m_Height;
    degrees = NormalisedDegrees(degrees);
    const short* old = m_Elevation;
    auto at = [&](long long c, long long r) { return old[static_cast<size_t>(r) * m_Stride + c]; };

    if (degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270) {
        const bool turn = degrees == 90 || degrees == 270;
        const int nw = turn ? H : W, nh = turn ? W : H;
        short* grid = NewGrid(nw, nh);
        for (int r = 0; r < nh; ++r) {
            short* out = grid + static_cast<size_t>(r) * (nw + 1);
            for (int c = 0; c < nw; ++c) {
                switch (degrees) {
                case 0: out[c] = at(c, r); break;
                case 90: out[c] = at(W - 1 - r, c); break;
                case 180: out[c] = at(W - 1 - c, H - 1 - r); break;
                default: out[c] = at(r, H - 1 - c); break;
                }
            }
        }
        ReplaceGrid(grid, nw, nh, freeOld);
        ElevationDataModified();
        return;
    }

    const double phi = -degrees * 0.017453292522222223;
    const double cs = std::cos(phi), sn = std::sin(phi);
    double newW, newH;
    RotatedSize(W, H, degrees, newW, newH);
    if (!(newW >= 1 && newW <= kMaxSide && newH >= 1 && newH <= kMaxSide)) {
        TransSize(W, H, freeOld);
        return;
    }
    const int nw = static_cast<int>(newW), nh = static_cast<int>(newH);
    // Weight of a sample: the overlap area of two unit discs d apart, by d^2 / 32.
    static const std::vector<double> overlap = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; ++i) {
            const double d = std::sqrt(i / 32.0);
            t[i] = d < 2 ? 2 * std::acos(d / 2) - d * std::sqrt(1 - d * d / 4) : 0;
        }
        return t;
    }();
    const double cnx = (nw - 1) / 2.0, cny = (nh - 1) / 2.0;
    const double cox = (W - 1) / 2.0, coy = (H - 1) / 2.0;
    short* grid = NewGrid(nw, nh);
    for (int j = 0; j < nh; ++j) {
        short* out = grid + static_cast<size_t>(j) * (nw + 1);
        const double yy = (nh - 1 - j) - cny;
        for (int i = 0; i < nw; ++i) {
            const double xx = i - cnx;
            const double sx = xx * cs - yy * sn + cox;
            const double sy = coy - (xx * sn + yy * cs);
            const double fx = std::floor(sx), fy = std::floor(sy);
            double sum = 0, weights = 0;
            for (int dyi = 0; dyi <= 1; ++dyi) {
                for (int dxi = 0; dxi <= 1; ++dxi) {
                    const double px = fx + dxi, py = fy + dyi;
                    const double ex = (px - sx) * 1.8, ey = (py - sy) * 1.8;
                    const int index = static_cast<int>((ex * ex + ey * ey) * 32);
                    const double w = index < 256 ? overlap[index] : 0;
                    weights += w;
                    if (px >= 0 && px < W && py >= 0 && py < H)
                        sum += w * at(static_cast<long long>(px), static_cast<long long>(py));
                }
            }
            out[i] = weights > 0 ? static_cast<short>(RoundHalfAway(sum / weights)) : 0;
        }
    }
    ReplaceGrid(grid, nw, nh, freeOld);
    ElevationDataModified();
}

}  // namespace Zo3dMap
