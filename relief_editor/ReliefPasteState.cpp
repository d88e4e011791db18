/*
 * Holds a block of heights while the user positions it, then hands it to the document or drops it.
 * Begin may enlarge the canvas, takes over the samples and renders the preview; BeginDrag and
 * DragTo move pos, Tick flips the blink phase, and Confirm or Cancel ends the paste. The active
 * flag gates hit tests, drags, ticks and the write to the grid, so outside a paste these return
 * false.
 */
#include "ReliefPasteState.h"

#include "ReliefwrightDoc.h"

#include <algorithm>

#include <utility>

void CReliefPasteState::Start(std::vector<short> block, int w, int h, CPoint at)
{
    samples = std::move(block);
    width = w;
    height = h;
    pos = at;
    active = true;
    blink = false;
    drag = false;
}

bool CReliefPasteState::Begin(CReliefwrightDoc& doc, std::vector<short> block, int w, int h,
                              CPoint topLeft, Zo3dMap::CCtrlElvMap& preview, int div,
                              bool& enlarged)
{
    enlarged = false;
    if (doc.m_ElvMap.m_Width < w || doc.m_ElvMap.m_Height < h) {
        const int answer = AfxMessageBox(
            "キャンバスより大きなマップを貼り付けようとしています。\n"
            "キャンバスのサイズを大きく変更しますか？",
            MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDYES)
            enlarged = doc.EnlargeForPaste(w, h);
    }
    Start(std::move(block), w, h, topLeft);
    // The block was moved into samples just above, so the preview has to read it from there.
    preview.SetElevationData(w, h, samples.data());
    const int d = std::max(div, 1);
    preview.StretchElevationData(0, 0, w, h, w / d, h / d);
    preview.DrawAllMapOnBitmapBuffer(true, true, RGB(192, 192, 192), false);
    return true;
}

bool CReliefPasteState::IsOver(CPoint cell) const
{
    return active && cell.x >= pos.x && cell.x < pos.x + width - 1 && cell.y >= pos.y &&
           cell.y < pos.y + height - 1;
}

bool CReliefPasteState::BeginDrag(CPoint cell)
{
    if (!IsOver(cell))
        return false;
    drag = true;
    // Keeps the grabbed cell under the pointer: grabbed at 12 with pos 10 the offset is 2, and a
    // move to 20 puts pos at 18.
    dragOffset = CPoint(cell.x - pos.x, cell.y - pos.y);
    return true;
}

bool CReliefPasteState::DragTo(CPoint clampedCell)
{
    if (!active || !drag)
        return false;
    pos = CPoint(clampedCell.x - dragOffset.x, clampedCell.y - dragOffset.y);
    return true;
}

bool CReliefPasteState::Tick()
{
    if (!active)
        return false;
    blink = !blink;
    return true;
}

bool CReliefPasteState::Confirm(CReliefwrightDoc& doc, int mode)
{
    bool recorded = false;
    if (active)
        recorded = doc.ConfirmPaste(samples.data(), width, height, pos.x, pos.y, mode);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<short>().swap(samples);
    active = false;
    drag = false;
    return recorded;
}

void CReliefPasteState::Cancel()
{
    active = false;
    drag = false;
}
