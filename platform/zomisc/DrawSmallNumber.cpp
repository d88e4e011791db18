/*
 * Turns a whole number into a grid of small cells that a caller can paint. Render picks a glyph
 * for the sign and each digit, sizes the grid from the glyph widths, stamps the filled cells as 1
 * and then marks the free cells around them as 2. The outline has to come last, because it is
 * derived from the finished digits.
 */
#include "DrawSmallNumber.h"

#include <string>

namespace {

struct Glyph {
    int width;
    const char* rows[5];
};

// '#' is a filled pixel.
const Glyph kDigits[10] = {
    {4, {"####", "#..#", "#..#", "#..#", "####"}},
    {3, {"##.", ".#.", ".#.", ".#.", "###"}},
    {4, {"####", "...#", "####", "#...", "####"}},
    {4, {"####", "...#", ".###", "...#", "####"}},
    {4, {"#..#", "#..#", "####", "...#", "...#"}},
    {4, {"####", "#...", "####", "...#", "####"}},
    {4, {"####", "#...", "####", "#..#", "####"}},
    {4, {"####", "...#", "...#", "..#.", "..#."}},
    {4, {"####", "#..#", "####", "#..#", "####"}},
    {4, {"####", "#..#", "####", "...#", "####"}},
};
const Glyph kMinus = {3, {"...", "...", "###", "...", "..."}};

}  // namespace

CDrawSmallNumber::CDrawSmallNumber() = default;
CDrawSmallNumber::~CDrawSmallNumber() = default;

int CDrawSmallNumber::Render(int value, std::vector<BYTE>& cells)
{
    std::vector<const Glyph*> glyphs;
    // Widened before the sign is dropped, because -INT_MIN does not fit in an int.
    long long v = value;
    if (v < 0) {
        glyphs.push_back(&kMinus);
        v = -v;
    }
    for (char c : std::to_string(v))
        glyphs.push_back(&kDigits[c - '0']);
    // One leading outline column, then each glyph plus the column behind it: -12 gives 1 + 4 + 4 +
    // 5 = 14.
    int width = 1;
    for (const Glyph* g : glyphs)
        width += g->width + 1;
    cells.assign(static_cast<size_t>(width) * kHeight, 0);
    auto at = [&](int x, int y) -> BYTE& { return cells[static_cast<size_t>(y) * width + x]; };
    int x0 = 1;
    for (const Glyph* g : glyphs) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < g->width; ++c)
                if (g->rows[r][c] == '#')
                    at(x0 + c, r + 1) = 1;
        x0 += g->width + 1;
    }
    // Outline: every free cell next to (or diagonal to) a filled one.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == 1)
                continue;
            for (int dy = -1; dy <= 1 && at(x, y) == 0; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Only cells equal to 1 count as neighbours, so outline cells set earlier in
                    // the scan do not spread.
                    if (nx >= 0 && ny >= 0 && nx < width && ny < kHeight && at(nx, ny) == 1) {
                        at(x, y) = 2;
                        break;
                    }
                }
        }
    return width;
}
