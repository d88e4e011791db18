/*
 * Turns a field battle's current state into coloured dot clusters painted over a background
 * picture. FieldMarkers reads positions and soldiers from the driver's engine and yields a place
 * and size per active line; DrawFieldMarkers copies the background into the scene, then paints
 * each marker through DrawFieldMarker and the bounds-checked PutPixel. The driver's Setup has to
 * run first, as sizes are relative to its m_largestLine.
 */
#include "FieldScene.h"

#include "FieldTurnDriver.h"
#include "WorldUtil.h"

using ZoBmp::CControlBmp;

namespace {

int Clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

void PutPixel(CControlBmp& bmp, int x, int y, int red, int green, int blue)
{
    BYTE* bits = bmp.GetBufferPtr();
    if (!bits || x < 0 || y < 0 || x >= bmp.GetWidth() || y >= bmp.GetHeight())
        return;
    const int bytes = bmp.GetPixelBytes();
    if (bytes < 3)
        return;
    // Rows are stored bottom up and bytes as blue, green, red; a fourth byte, if present, stays
    // untouched.
    BYTE* p = bits + static_cast<size_t>(bmp.GetHeight() - 1 - y) * bmp.GetWidthBytes() + static_cast<size_t>(x) * bytes;
    p[0] = static_cast<BYTE>(blue);
    p[1] = static_cast<BYTE>(green);
    p[2] = static_cast<BYTE>(red);
}

}  // namespace

std::vector<FieldMarker> FieldMarkers(const CFieldTurnDriver& driver)
{
    std::vector<FieldMarker> markers;
    const CFieldBattle& b = driver.m_engine;
    for (int side = 0; side < 2; ++side) {
        int p = b.m_position[side];
        const bool surprised = side == b.SurprisedSide();
        for (int n = 0; n < FIELD_LINE_COUNT; ++n) {
            const int line = surprised ? FIELD_LINE_COUNT - 1 - n : n;
            if (b.CountActiveUnits(side, line) > 0) {
                const int size = CFieldTurnDriver::MarkerSize(b.GetLineSoldiers(side, line), driver.m_largestLine);
                // Place 4 gives x = 222, y = 140: higher places lie further right and up.
                markers.push_back({side, line, p, p * 49 + 26, 180 - p * 10, size});
                // Only a line with active units takes a place, so those behind close up over an
                // empty one.
                p += side == 0 ? -1 : 1;
            }
        }
    }
    return markers;
}

void DrawFieldMarker(CControlBmp& scene, int x, int y, int s, int red, int green, int blue)
{
    bool first = true;
    auto noise = [&first] {
        const int v = GetNoiseValue(first);
        first = false;
        return v;
    };
    // Squared radii: s = 10 gives 120, 80 and 50. Beyond edge about half the points drop out,
    // within core each gets three dots.
    const int outer = static_cast<int>(1.2 * s * s);
    const int edge = static_cast<int>(0.8 * s * s);
    const int core = static_cast<int>(0.5 * s * s);
    for (int i = -s; i <= s; i += 2) {
        for (int j = -s; j <= s; j += 2) {
            const int r = i * i + j * j;
            if (r > outer)
                continue;
            if (r > edge && (noise() & 1))
                continue;
            const int dots = r <= core ? 3 : 1;
            for (int d = 0; d < dots; ++d) {
                // Separate declarators fix the order of the draws; as call arguments their order
                // would be unspecified and the picture could vary.
                const int a = noise(), bn = noise(), c = noise(), dn = noise(), e = noise();
                const int px = x + j + (a % 4) + i / 5;
                const int py = y + i + (bn % 4);
                PutPixel(scene, px, py, Clamp255(red + (c % 128) - 64), Clamp255(green + (dn % 128) - 64),
                         Clamp255(blue + (e % 128) - 64));
                PutPixel(scene, px, py + 1, 0, 0, 0);
            }
        }
    }
}

void DrawFieldMarkers(CControlBmp& scene, const CControlBmp& background, const CFieldTurnDriver& driver)
{
    if (background.GetWidth() <= 0 || background.GetHeight() <= 0) {
        scene.FreeBitmap();
        return;
    }
    // Without a fresh copy, markers of the previous turn would remain.
    if (&scene != &background)
        scene.Duplicate(&background);
    for (const FieldMarker& m : FieldMarkers(driver)) {
        if (m.side == 0)
            DrawFieldMarker(scene, m.x, m.y, m.size, 130, 160, 240);
        else
            DrawFieldMarker(scene, m.x, m.y, m.size, 230, 130, 130);
    }
}
