// Fuzz target: what reaches Scenwright's table from the clipboard. The first
// byte chooses the way in, the next three the page (or grid), row and column:
//   even: the rest is a "SCENWRIGHT" cell block (short ones padded with
//         zeros to the block's size), read by UnpackClipCell and pasted
//         into the chosen cell of the block's own page when CanPaste allows;
//   odd:  the rest is pasted text (through the wide form, as an edit box
//         gives it), typed into the chosen cell and stored
//         with the cell's checks.
// Either way the document is then written, and the game must read it.
#include "Cp932.h"
#include "ScenarioFixture.h"
#include "TableFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Scenwright;

namespace {

// Names the input (its first bytes in hex) and stops.
void Fail(const char* what, const char* detail, const unsigned char* data, size_t size)
{
    std::fprintf(stderr, "scenwright clipboard: %s %s\ninput (%zu bytes):", what, detail, size);
    for (size_t i = 0; i < size && i < 256; ++i)
        std::fprintf(stderr, " %02x", data[i]);
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    if (size < 4 || size > 4 + 2 * static_cast<size_t>(CLIP_BLOCK_SIZE))
        return 0;
    TableEnv t;
    const std::vector<BYTE> rest(data + 4, data + size);
    if ((data[0] & 1) == 0) {
        std::vector<BYTE> block = rest;
        if (block.size() < static_cast<size_t>(CLIP_BLOCK_SIZE))
            block.resize(CLIP_BLOCK_SIZE, 0);
        ClipCell cell;
        if (!UnpackClipCell(block.data(), block.size(), cell))
            return 0;
        t.core->m_page = cell.page;
        t.core->m_subGrid = cell.subGrid;
        const int grid = t.core->ActiveGrid();
        if (grid < 0)
            return 0;
        TestGrid& g = t.grids[grid];
        if (g.GetLineSize() == 0)
            return 0;
        g.SelectCell(data[2] % g.GetLineSize(), cell.column);
        if (t.core->CanPaste(cell))
            t.core->Paste(cell);
    } else {
        const int grid = data[1] % GRID_COUNT;
        TestGrid& g = t.grids[grid];
        if (g.GetLineSize() == 0 || g.GetColumnCount() == 0)
            return 0;
        // Pasted text reaches the cell through its edit box: as wide text
        // turned into CP932, as the program reads every window's text.
        const std::string text = WideToCp932(Cp932ToWide(std::string(rest.begin(), rest.end())));
        t.Type(grid, data[2] % g.GetLineSize(), data[3] % g.GetColumnCount(), text.c_str());
    }
    int code = -1;
    GameLoadImage(SaveBytes(t.doc()), code, "clip.snr");
    if (code != 0)
        Fail("the game refuses the pasted document:", static_cast<const char*>(LastMessage()), data, size);
    return 0;
}
