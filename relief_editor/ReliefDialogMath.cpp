/*
 * Computes curves, previews and size checks for the dialogs from plain numbers, with no window or
 * shared state. BarrelPreviewRows takes the curve of ComputeBarrelCurve, and CheckScaleResult
 * judges sides such as ScaledSide returns; the other functions stand alone.
 */
#include "ReliefDialogMath.h"

#include <algorithm>
#include <cmath>

namespace ReliefDialogMath {

// The left edge is a parabola with its vertex at row c. It passes -W/2 at nearEnd, the row of the
// grid closest to c, and lies amount further in at farEnd. With W 80, H 100, amount 10 and centre
// 0: nearEnd 0, farEnd -50, o 2500, A 0.004, C -40, so x is -30 at rows -50 and 50.
BarrelCurve ComputeBarrelCurve(int W, int H, int amount, int centre)
{
    const double half = H / 2.0;
    const double c = centre;
    const double farEnd = c < 0 ? half : -half;
    double nearEnd;
    if (-half <= c && c <= half)
        nearEnd = c;
    else
        nearEnd = c < 0 ? -half : half;
    // Equals (farEnd - c)^2 - (nearEnd - c)^2; it is 0 for a grid without height, where A becomes
    // 0.
    const double o = farEnd * farEnd - nearEnd * nearEnd - 2 * c * (farEnd - nearEnd);
    BarrelCurve k;
    k.A = o != 0 ? amount / o : 0;
    k.B = -2 * c * k.A;
    k.C = -W / 2.0 - k.A * nearEnd * nearEnd - k.B * nearEnd;
    k.D = -k.A;
    k.E = -k.B;
    k.F = -k.C;
    return k;
}

std::vector<PreviewRow> BarrelPreviewRows(const BarrelCurve& k, int H, int zoom)
{
    std::vector<PreviewRow> rows;
    const double z = zoom;
    const int first = static_cast<int>(-H / 2.0 / z - 0.5);
    const int last = static_cast<int>(H / 2.0 / z + 0.5);
    for (int q = first; q <= last; ++q) {
        const double y = z * q;
        // Casts truncate towards zero, so -0.5 rounds the negative left offsets and +0.5 the
        // positive right ones.
        const int left = static_cast<int>((k.A * y * y + k.B * y + k.C) / z - 0.5);
        const int right = static_cast<int>((k.D * y * y + k.E * y + k.F) / z + 0.5);
        rows.push_back(PreviewRow{q, left, right});
    }
    return rows;
}

int BarrelCentreMark(int centre, int zoom)
{
    return static_cast<int>(centre / static_cast<double>(zoom) + 0.5);
}

int FitZoomIndex(int W, int H, int previewW, int previewH)
{
    auto fits = [&](int i) { return W / kBarrelZoom[i] < previewW && H / kBarrelZoom[i] < previewH; };
    int i = 6;
    if (!fits(i))
        return i;
    // Larger factors never give larger quotients, so the search can stop at the first misfit. A
    // 1000 x 800 map in a 200 x 200 preview fits at factor 10 (100 x 80) but not at 5 (200 is not
    // below 200): index 3.
    while (i > 0 && fits(i - 1))
        --i;
    return i;
}

SectorPreview ComputeSectorPreview(int W, int H, int degrees, int innerPercent, int previewW,
                                   int previewH)
{
    SectorPreview p;
    const double theta = std::max(1, degrees);
    // The outer arc is W long, so the full circumference is W x 360 / theta.
    double R = W * 360.0 / theta / 6.28318;
    double r = R * innerPercent / 100;
    // A ring thicker than H shrinks to H with its proportions kept: W 100, 90 degrees and 50
    // percent give radii 63.7 and 31.8; with H 20 they become 40 and 20.
    if (H < R - r && R - r > 0) {
        const double f = H / (R - r);
        R *= f;
        r *= f;
    }
    const double alpha = theta * 0.008726638888888888;
    const double sn = std::sin(alpha), cs = std::cos(alpha);
    // From 180 degrees on, the full diameter is the widest extent; below that it is the chord.
    const double reachX = theta < 180 ? 2 * R * sn : 2 * R;
    const double lower = std::min(R * cs, r * cs);
    const double reachY = R - lower;
    double scale = 0;
    if (reachX > 0 && reachY > 0)
        scale = std::min((previewW - 4) / reachX, (previewH - 4) / reachY);
    R *= scale;
    r *= scale;
    const double lowerScaled = lower * scale;
    p.R = R;
    p.r = r;
    p.cx = previewW / 2;
    // The pie hangs below the centre, from cy + lowerScaled to cy + R; this puts the middle of
    // that span at half the preview's height.
    p.cy = static_cast<int>(previewH / 2.0 - (R + lowerScaled) / 2);
    p.from = POINT{static_cast<LONG>(p.cx - R * sn), static_cast<LONG>(p.cy + R * cs)};
    p.to = POINT{static_cast<LONG>(p.cx + R * sn), static_cast<LONG>(p.cy + R * cs)};
    return p;
}

long long ScaledSide(int side, double percent)
{
    const double v = side * percent / 100 + 0.5;
    // Limits are applied before the cast, which is undefined for values out of range; the negated
    // test also catches NaN.
    if (!(v < 4e18))
        return static_cast<long long>(4e18);
    if (!(v > -4e18))
        return static_cast<long long>(-4e18);
    return static_cast<long long>(v);
}

ScaleCheck CheckScaleResult(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return ScaleCheck::tooSmall;
    if (width > 32766 || height > 32766)
        return ScaleCheck::tooLarge;
    return ScaleCheck::ok;
}

}  // namespace ReliefDialogMath
