// The arithmetic of the transform and settings dialogs, apart from their
// windows: the barrel's edge curve and preview, the preview zoom that fits,
// the sector preview's geometry, the scale dialog's rounding and the canvas
// size range.
#pragma once

#include "Afx.h"

#include <vector>

namespace ReliefDialogMath {

// --- Barrel. --------------------------------------------------------------------
// Zoom factors of the barrel preview's combo, by index.
constexpr int kBarrelZoom[7] = {1, 2, 5, 10, 20, 50, 100};

struct BarrelCurve {
    double A = 0, B = 0, C = 0;   // left edge x = A y^2 + B y + C
    double D = 0, E = 0, F = 0;   // right edge, its mirror image
};
// Amount a (cells the far end moves in), centre c (row, from the horizontal
// centre line) of a W x H grid.
BarrelCurve ComputeBarrelCurve(int W, int H, int amount, int centre);

// The preview's green rows, relative to the preview's centre.
struct PreviewRow {
    int q;        // row offset
    int left;     // first pixel offset
    int right;    // last pixel offset (inclusive)
};
std::vector<PreviewRow> BarrelPreviewRows(const BarrelCurve& curve, int H, int zoom);
// Row offset of the centre mark.
int BarrelCentreMark(int centre, int zoom);

// The index of the zoom combo the barrel preview starts at: from 1/100
// downwards the last factor at which the map is strictly smaller than the
// preview in both directions (6 when it never fits, 0 when it always does).
int FitZoomIndex(int W, int H, int previewW, int previewH);

// --- Sector. --------------------------------------------------------------------
struct SectorPreview {
    double R = 0, r = 0;          // outer and inner radius, in preview pixels
    int cx = 0, cy = 0;           // centre of the circles
    POINT from{0, 0};             // the pie runs counter-clockwise from here
    POINT to{0, 0};               // to here, opening downwards
};
SectorPreview ComputeSectorPreview(int W, int H, int degrees, int innerPercent, int previewW,
                                   int previewH);

// --- Scale. ----------------------------------------------------------------------
// W x percent / 100 + 0.5, truncated; results outside int count as too large.
long long ScaledSide(int side, double percent);
enum class ScaleCheck { ok, tooSmall, tooLarge };
ScaleCheck CheckScaleResult(long long width, long long height);

// --- Canvas. ---------------------------------------------------------------------
constexpr int kCanvasMin = 1;
constexpr int kCanvasMax = 10000;
inline bool CanvasSideValid(long long v) { return v >= kCanvasMin && v <= kCanvasMax; }

}  // namespace ReliefDialogMath
