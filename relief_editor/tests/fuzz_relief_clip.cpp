// Fuzz target: the "3D MAP" clipboard block read by ParseBlock and pasted
// into a small relief document. The clipboard may hold more bytes than the
// block; the four after it (when present) are the answer to the "enlarge the
// canvas" question, the cell the block is dragged to, and the paste mode.
// An overwriting paste must leave exactly the block's heights in the cells it
// covers, and a block copied from there must read back the same.
#include "MsgBoxRecorder.h"
#include "ReliefClipBlock.h"
#include "ReliefPasteState.h"
#include "ReliefwrightDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "relief clipboard: %s\n", what);
    std::abort();
}

short Height(const CReliefwrightDoc& doc, int x, int y)
{
    const Zo3dMap::CCtrlElvMap& m = doc.m_ElvMap;
    return m.m_Elevation[static_cast<size_t>(y) * m.m_Stride + x];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    int w = 0, h = 0;
    std::vector<short> block;
    if (!ReliefClip::ParseBlock(data, size, w, h, block))
        return 0;
    if (block.size() != static_cast<size_t>(w) * h)
        Fail("block size and sides disagree");
    const size_t used = 4 + 2 * block.size();
    auto extra = [&](size_t i) { return used + i < size ? data[used + i] : 0; };
    static const int answers[3] = {IDYES, IDNO, IDCANCEL};
    ZoMsgBoxRecorder::Reset();
    ZoMsgBoxRecorder::PushAnswer(answers[extra(0) % 3]);

    CReliefwrightDoc doc;
    std::vector<short> grid(16 * 12);
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<short>(i * 7);
    doc.m_ElvMap.SetElevationData(16, 12, grid.data());
    doc.m_ElvMap.ElevationDataModified();
    Zo3dMap::CCtrlElvMap preview;
    CReliefPasteState paste;
    bool enlarged = false;
    if (!paste.Begin(doc, block, w, h, CPoint(0, 0), preview, 8, enlarged))
        return 0;
    const int gw = doc.m_ElvMap.m_Width, gh = doc.m_ElvMap.m_Height;
    paste.DragTo(CPoint(extra(1) % gw, extra(2) % gh));
    const CPoint at = paste.pos;
    const int mode = extra(3) % 3;
    paste.Confirm(doc, mode);
    if (paste.active)
        Fail("the paste stays active after it was applied");
    if (mode != 0)
        return 0;
    const int right = std::min(gw, at.x + w), bottom = std::min(gh, at.y + h);
    for (int y = at.y; y < bottom; ++y)
        for (int x = at.x; x < right; ++x)
            if (Height(doc, x, y) != block[static_cast<size_t>(y - at.y) * w + (x - at.x)])
                Fail("an overwriting paste left another height");
    if (right > at.x + 1 && bottom > at.y + 1) {
        const CRect cells(at.x, at.y, right - 1, bottom - 1);
        const std::vector<BYTE> copy = ReliefClip::BuildBlock(doc.m_ElvMap, cells);
        int cw = 0, ch = 0;
        std::vector<short> back;
        if (!ReliefClip::ParseBlock(copy.data(), copy.size(), cw, ch, back) || cw != right - at.x ||
            ch != bottom - at.y)
            Fail("a copied block does not read back");
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                if (back[static_cast<size_t>(y) * cw + x] != Height(doc, at.x + x, at.y + y))
                    Fail("a copied block reads back other heights");
    }
    ZoMsgBoxRecorder::Reset();
    return 0;
}
