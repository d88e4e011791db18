/*
 * Converts between a rectangle of map heights and the clipboard block. CopyCells normalises the
 * selection for BuildBlock; ParseBlock reads the result back and changes its outputs only once the
 * block has passed every check.
 */
#include "ReliefClipBlock.h"

#include "ByteOrder.h"

namespace ReliefClip {

bool CopyCells(const CRect& selection, CRect& cells)
{
    cells = selection;
    cells.NormalizeRect();
    return cells.left != cells.right && cells.top != cells.bottom;
}

std::vector<BYTE> BuildBlock(const Zo3dMap::CCtrlElvMap& map, const CRect& cells)
{
    const int w = cells.right - cells.left + 1, h = cells.bottom - cells.top + 1;
    // Corners are inclusive: columns 2 to 4 and rows 0 to 1 give 3 x 2 cells, 4 + 12 = 16 bytes.
    // The cast makes the product 64-bit in a 64-bit build.
    std::vector<BYTE> block(4 + static_cast<size_t>(w) * h * 2);
    PutLe16(block.data(), static_cast<WORD>(w));
    PutLe16(block.data() + 2, static_cast<WORD>(h));
    BYTE* p = block.data() + 4;
    for (int y = cells.top; y <= cells.bottom; ++y) {
        const short* row = map.m_Elevation + static_cast<size_t>(y) * map.m_Stride;
        for (int x = cells.left; x <= cells.right; ++x, p += 2)
            PutLe16(p, static_cast<WORD>(row[x]));
    }
    return block;
}

bool ParseBlock(const BYTE* data, size_t size, int& w, int& h, std::vector<short>& samples)
{
    if (!data || size < 4)
        return false;
    const int bw = Le16(data), bh = Le16(data + 2);
    if (bw < 1 || bh < 1 || bw > 32766 || bh > 32766)
        return false;
    const size_t n = static_cast<size_t>(bw) * bh;
    // Extra bytes are accepted, since a global memory block can be larger than was requested.
    if (size < 4 + 2 * n)
        return false;
    samples.resize(n);
    // The cast to short restores negative heights: -100 travels as 65436.
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<short>(Le16(data + 4 + 2 * i));
    w = bw;
    h = bh;
    return true;
}

}  // namespace ReliefClip
