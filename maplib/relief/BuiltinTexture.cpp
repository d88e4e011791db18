/*
 * Paints three terrain textures, lowland, highland and sea, in code as 60 by 60 pictures of 24
 * bits. LoadBuiltinTexture picks a palette by id and creates the bitmap, then Paint turns three
 * layers of hashed lattice noise into a colour for each pixel. The id is the seed and nothing is
 * kept between calls, so an id gives the same picture each time.
 */
#include "BuiltinTexture.h"

#include <cstdint>

namespace Zo3dMap {
namespace {

constexpr int kSize = 60;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Value noise 0..255 on a lattice of `cell` pixels that repeats every kSize
// pixels, smoothed with an integer smoothstep.
int LatticeNoise(int x, int y, int cell, std::uint32_t seed)
{
    // cell must divide 60 for the pattern to repeat. With cell 5, n is 12, and pixel 59 blends
    // corner 11 with 12 % 12 = 0, where pixel 0 starts.
    const int n = kSize / cell;
    const int ix = x / cell, iy = y / cell;
    const int fx = x % cell, fy = y % cell;
    auto v = [&](int i, int j) { return static_cast<int>(Hash(i % n, j % n, seed) & 255); };
    // smoothstep weight in 1/4096: t^2 (3 - 2t)
    auto weight = [cell](int f) {
        const long long c3 = static_cast<long long>(cell) * cell * cell;
        // Halfway, with cell 20 and f 10: (6000 - 2000) * 4096 / 8000 = 2048.
        return static_cast<int>((3LL * f * f * cell - 2LL * f * f * f) * 4096 / c3);
    };
    const int wx = weight(fx), wy = weight(fy);
    const int top = v(ix, iy) * (4096 - wx) + v(ix + 1, iy) * wx;
    const int bottom = v(ix, iy + 1) * (4096 - wx) + v(ix + 1, iy + 1) * wx;
    // The two blends scale by 4096 each, so 255 grows to 255 * 2^24, too large for int; the shift
    // by 24 removes both.
    return static_cast<int>((static_cast<long long>(top) * (4096 - wy) +
                             static_cast<long long>(bottom) * wy) >> 24);
}

int Fractal(int x, int y, std::uint32_t seed)
{
    return (4 * LatticeNoise(x, y, 20, seed) + 2 * LatticeNoise(x, y, 10, seed + 1) +
            LatticeNoise(x, y, 5, seed + 2)) / 7;
}

struct Palette {
    int base[3];   // red, green, blue at noise 0
    int span[3];   // added at noise 255
    int grain;     // per-pixel speckle amplitude
};

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void Paint(ZoBmp::CControlBmp& bmp, const Palette& pal, std::uint32_t seed, bool waves)
{
    BYTE* top = bmp.GetBufferTopLeftPtr();
    const int stride = bmp.GetWidthBytes();
    for (int y = 0; y < kSize; ++y) {
        // Rows are stored bottom-up, so going down the picture lowers the address.
        BYTE* row = top - static_cast<long>(y) * stride;
        for (int x = 0; x < kSize; ++x) {
            int n = Fractal(x, y, seed);
            if (waves) {
                // Soft horizontal swell: a band that wanders with the noise.
                const int phase = (y * 6 + n / 8) % 30;
                // A triangle from 0 to 15; times 17 it reaches 255, so n stays in range. Phase 20
                // and n 100 give (300 + 170) / 4 = 117.
                const int crest = phase < 15 ? phase : 30 - phase;
                n = (n * 3 + crest * 17) / 4;
            }
            // One grain for all three channels varies the brightness. The cast comes before the
            // subtraction so that the result can be negative.
            const int grain =
                static_cast<int>(Hash(x, y, seed + 7) % (2 * pal.grain + 1)) - pal.grain;
            int rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = Clamp255(pal.base[c] + pal.span[c] * n / 255 + grain);
            row[x * 3 + 0] = static_cast<BYTE>(rgb[2]);
            row[x * 3 + 1] = static_cast<BYTE>(rgb[1]);
            row[x * 3 + 2] = static_cast<BYTE>(rgb[0]);
        }
    }
}

}  // namespace

bool LoadBuiltinTexture(int id, ZoBmp::CControlBmp& bmp)
{
    static const Palette kLowland = {{62, 100, 38}, {46, 62, 28}, 6};
    static const Palette kHighland = {{112, 92, 66}, {62, 52, 40}, 8};
    static const Palette kSea = {{18, 58, 110}, {24, 46, 64}, 3};
    const Palette* pal;
    bool waves = false;
    switch (id) {
    case IDB_TEXTURE_LOWLAND: pal = &kLowland; break;
    case IDB_TEXTURE_HIGHLAND: pal = &kHighland; break;
    case IDB_TEXTURE_SEA: pal = &kSea; waves = true; break;
    // An unknown id is refused before bmp is touched.
    default: return false;
    }
    if (!bmp.CreateBitmap(kSize, kSize, 24, 0, nullptr))
        return false;
    Paint(bmp, *pal, static_cast<std::uint32_t>(id), waves);
    return true;
}

}  // namespace Zo3dMap
