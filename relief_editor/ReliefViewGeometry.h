// Coordinates of a relief view: client pixels, logical (scroll) pixels and
// grid cells at the document's zoom (divisor d or multiplier m, at most one
// of them other than 1). The map's top-left corner is drawn at the margin,
// half the client size from the scroll area's origin.
#pragma once

#include "Afx.h"

struct ReliefViewGeometry {
    int div = 1;
    int mul = 1;
    CPoint scroll{0, 0};     // scroll position
    CSize margin{0, 0};      // half the client size
    CSize client{0, 0};

    // The cell under a client point, not clamped. Magnified, a point in the
    // right or lower half of a cell lands on the next cell.
    CPoint ClientToCell(CPoint point) const;
    // Cells (normalised, corners inclusive) to display pixels (corners
    // inclusive), shifted by the margins.
    CRect GridRectToDisplay(const CRect& cells) const;
    // The grid's display rectangle, shifted by the margins.
    CRect MapDisplayRect(CSize displaySize) const;

    // The part of a W x H grid that a paint shows.
    struct Window {
        int x = 0, y = 0, w = 0, h = 0;   // grid cells
        int dw = 0, dh = 0;               // display pixels
        CPoint dest;                      // logical point of its top-left
    };
    bool VisibleWindow(int gridW, int gridH, Window& out) const;

    // The top-left visible cell, where a new paste is placed.
    CPoint TopLeftVisibleCell() const;
    // A pen's render-bitmap rectangle as client pixels to invalidate.
    CRect PenRepaintRect(const CRect& rect) const;

    // Zoom changes keep the grid point at the scroll position.
    static CPoint ScrollToGrid(CPoint scroll, int div, int mul);
    static CPoint GridToScroll(CPoint grid, int div, int mul);
};

inline CPoint ClampCell(CPoint cell, int gridW, int gridH)
{
    return CPoint(cell.x < 0 ? 0 : (cell.x > gridW - 1 ? gridW - 1 : cell.x),
                  cell.y < 0 ? 0 : (cell.y > gridH - 1 ? gridH - 1 : cell.y));
}
