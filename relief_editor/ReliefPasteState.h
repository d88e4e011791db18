// The paste being placed in a relief view, apart from its window: the block
// of heights, where it lies on the grid, its drag and its blink. The view
// draws and routes mouse messages; this decides.
#pragma once

#include "Afx.h"

#include <vector>

class CReliefwrightDoc;

class CReliefPasteState {
public:
    bool active = false;
    bool blink = false;              // true: the picture is hidden
    std::vector<short> samples;      // w x h
    int width = 0;
    int height = 0;
    CPoint pos{0, 0};                // grid cell under the block's top-left sample
    bool drag = false;
    CPoint dragOffset{0, 0};

    void Start(std::vector<short> block, int w, int h, CPoint at);
    // Whether a cell lies over the block (right and bottom edges excluded).
    bool IsOver(CPoint cell) const;
    // Left button down at an unclamped cell: starts a drag when over the block.
    bool BeginDrag(CPoint cell);
    // Mouse move with the button: the block follows the (clamped) cell.
    bool DragTo(CPoint clampedCell);
    void EndDrag() { drag = false; }
    // Timer tick: flips the blink phase while active.
    bool Tick();
    // The block's cells, corners inclusive.
    CRect Cells() const { return CRect(pos.x, pos.y, pos.x + width - 1, pos.y + height - 1); }

    // 32900-32902: applies the block (mode 0 overwrite, 1 add, 2 subtract),
    // frees it and ends the paste. Returns whether an undo step was recorded.
    bool Confirm(CReliefwrightDoc& doc, int mode);
    // 32903 or a zoom change: ends the paste, the grid unchanged.
    void Cancel();
};
