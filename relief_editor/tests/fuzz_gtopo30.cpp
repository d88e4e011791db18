// Fuzz target of the GTOPO30 reader: the input is a header text, a NUL byte,
// then the bytes of a tile used for both tiles of a 2 x 1 mosaic.
#include "Gtopo30Import.h"
#include "MsgBoxRecorder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const unsigned char* nul =
        size ? static_cast<const unsigned char*>(std::memchr(data, 0, size)) : nullptr;
    const size_t headerSize = nul ? static_cast<size_t>(nul - data) : size;
    Gtopo30::CMemoryTileSource source;
    for (int tile : {0, 10}) {
        source.tiles[tile].hasHeader = true;
        source.tiles[tile].header.assign(reinterpret_cast<const char*>(data), headerSize);
        if (nul)
            source.tiles[tile].bytes.assign(nul + 1, data + size);
    }
    Gtopo30::Layout layout;
    layout.columns = 2;
    if (Gtopo30::ExamineTiles(source, layout)) {
        Gtopo30::Preview preview;
        if (Gtopo30::BuildPreview(source, layout, 60, 50, preview)) {
            const Gtopo30::Area area = Gtopo30::AreaFromPreview(
                CRect(preview.pw - 1, preview.ph - 1, preview.pw / 3, 0), preview.k, layout);
            std::vector<short> out;
            int ow = 0, oh = 0;
            for (int q : {1, 3})
                Gtopo30::ReadArea(source, layout, area, q, out, ow, oh);
        }
    }
    ZoMsgBoxRecorder::Reset();
    return 0;
}
