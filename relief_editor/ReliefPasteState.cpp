#include "ReliefPasteState.h"

#include "ReliefwrightDoc.h"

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
