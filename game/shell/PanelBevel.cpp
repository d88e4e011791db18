/*
 * Builds a panel background by copying a repeated texture, or one plain colour, into a new bitmap
 * and then changing the brightness of lines along its edge and inside it.
 */
#include "PanelBevel.h"

#include <cstring>

namespace {

// The colour of a panel without its texture picture.
const BYTE kPlain[3] = {136, 160, 176};  // blue, green, red: parchment

}  // namespace

// The texture and out have to be different bitmaps, because out is recreated before the texture is
// read.
bool BuildPanelBevel(const ZoBmp::CControlBmp& texture, int w, int h, ZoBmp::CControlBmp& out)
{
    if (w < 1 || h < 1 || !out.CreateBitmap(w, h, 24, 0, nullptr)) {
        out.FreeBitmap();
        return false;
    }
    const bool tiled = texture.GetBufferPtr() && texture.GetBitCount() >= 24 && texture.GetWidth() > 0 &&
                       texture.GetHeight() > 0;
    const int tb = texture.GetPixelBytes();
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom up, so the top row y = 0 is the last one in the buffer; the
        // texture is read the same way.
        BYTE* p = out.GetBufferPtr() + static_cast<size_t>(h - 1 - y) * out.GetWidthBytes();
        const BYTE* row = nullptr;
        if (tiled) {
            const int ty = y % texture.GetHeight();
            row = texture.GetBufferPtr() + static_cast<size_t>(texture.GetHeight() - 1 - ty) * texture.GetWidthBytes();
        }
        // Steps by the texture's own pixel size but copies three bytes, so a fourth byte is
        // dropped. In a texture 64 wide, x = 70 reads column 6.
        for (int x = 0; x < w; ++x, p += 3)
            std::memcpy(p, row ? row + static_cast<size_t>(x % texture.GetWidth()) * tb : kPlain, 3);
    }
    ApplyPanelBevel(out);
    return true;
}

void ApplyPanelBevel(ZoBmp::CControlBmp& bmp)
{
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    struct Line {
        int x, y, w, h;
        double factor;
    };
    // The upright lines start below the top line and stop above the bottom one, so in panels of at
    // least 6 x 6 no corner pixel is changed twice.
    const Line lines[] = {
        // Top, left: light.
        {0, 0, w, 1, 0.5}, {1, 1, w - 2, 1, 1.5}, {2, 2, w - 4, 1, 2.0},
        {0, 1, 1, h - 2, 0.5}, {1, 2, 1, h - 4, 1.5}, {2, 3, 1, h - 6, 2.0},
        // Bottom, right: dark.
        {0, h - 1, w, 1, 0.0}, {1, h - 2, w - 2, 1, 0.5}, {2, h - 3, w - 4, 1, 0.5},
        {w - 1, 1, 1, h - 2, 0.0}, {w - 2, 2, 1, h - 4, 0.5}, {w - 3, 3, 1, h - 6, 0.5},
    };
    for (const Line& l : lines)
        if (l.w > 0 && l.h > 0)
            bmp.BrightChange(l.x, l.y, l.w, l.h, l.factor);
    // Each second row inside the bevel is dimmed: for height 20, rows 3 to 15.
    for (int y = 3; y < h - 3; y += 2)
        if (w - 6 > 0)
            bmp.BrightChange(3, y, w - 6, 1, 0.85);
}
