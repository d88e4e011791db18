#include "BuiltinPicture.h"

#include "BuiltinTexture.h"

namespace ZoDulMap {
namespace {

struct Look {
    int source;      // relief texture it starts from
    int mul[3];      // red, green, blue gain in 1/256
    int add[3];      // then added
    int shiftX;      // pixels the pattern is moved, so that no two look alike
    int shiftY;
};

// Indexed by id - 3000.
const Look kLooks[8] = {
    {Zo3dMap::IDB_TEXTURE_LOWLAND, {256, 256, 256}, {0, 0, 0}, 0, 0},          // plain
    {Zo3dMap::IDB_TEXTURE_SEA, {256, 256, 256}, {0, 0, 0}, 0, 0},              // sea
    {Zo3dMap::IDB_TEXTURE_LOWLAND, {170, 210, 160}, {0, 6, 0}, 17, 29},        // forest
    {Zo3dMap::IDB_TEXTURE_HIGHLAND, {256, 256, 256}, {0, 0, 0}, 7, 41},        // hills
    {Zo3dMap::IDB_TEXTURE_LOWLAND, {300, 280, 150}, {40, 30, 0}, 33, 11},      // fields
    {Zo3dMap::IDB_TEXTURE_HIGHLAND, {300, 220, 190}, {20, 0, 0}, 23, 5},       // red earth
    {Zo3dMap::IDB_TEXTURE_HIGHLAND, {200, 200, 200}, {40, 44, 50}, 47, 19},    // rock
    {Zo3dMap::IDB_TEXTURE_HIGHLAND, {120, 120, 120}, {150, 152, 160}, 13, 53}, // snow
};

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

int OldFormLandPictureId(int i)
{
    static const int kIds[6] = {3000, 3002, 3003, 3005, 3006, 3007};
    return i >= 0 && i < 6 ? kIds[i] : -1;
}

bool LoadBuiltinPicture(int id, ZoBmp::CControlBmp& bmp)
{
    if (id < IDB_DULMAP_FIRST || id > IDB_DULMAP_LAST)
        return false;
    const Look& look = kLooks[id - IDB_DULMAP_FIRST];
    ZoBmp::CControlBmp src;
    if (!Zo3dMap::LoadBuiltinTexture(look.source, src) || src.GetBitCount() != 24)
        return false;
    const int w = src.GetWidth(), h = src.GetHeight();
    ZoBmp::CControlBmp out;
    if (!out.CreateBitmap(w, h, 24, 0, nullptr))
        return false;
    const int stride = src.GetWidthBytes();
    for (int y = 0; y < h; ++y) {
        const BYTE* from = src.GetBufferPtr() + static_cast<long>((y + look.shiftY) % h) * stride;
        BYTE* to = out.GetBufferPtr() + static_cast<long>(y) * out.GetWidthBytes();
        for (int x = 0; x < w; ++x) {
            const BYTE* s = from + ((x + look.shiftX) % w) * 3;
            // bytes are blue, green, red; the looks are red, green, blue
            for (int c = 0; c < 3; ++c)
                to[x * 3 + c] = static_cast<BYTE>(
                    Clamp255(s[c] * look.mul[2 - c] / 256 + look.add[2 - c]));
        }
    }
    return bmp.Duplicate(&out);
}

}  // namespace ZoDulMap
