// The paste being placed in a relief view, apart from its window: the block
// of heights, where it lies on the grid, its drag and its blink. The view
// draws and routes mouse messages; this decides.
#pragma once

#include "Afx.h"

#include <vector>

class CReliefwrightDoc;
namespace Zo3dMap {
class CCtrlElvMap;
}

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

    // The paste command once a block was read: a block larger than the grid
    // asks whether to enlarge the canvas (Yes: enlarged, one undo step; No:
    // the block will be cut; Cancel: no paste). Then the paste starts at the
    // top-left visible cell and the preview map gets the block's picture at
    // display divisor div. Returns whether a paste started; enlarged tells
    // whether the canvas grew (the view then scrolls back to the left).
    bool Begin(CReliefwrightDoc& doc, std::vector<short> block, int w, int h, CPoint topLeft,
               Zo3dMap::CCtrlElvMap& preview, int div, bool& enlarged);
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
