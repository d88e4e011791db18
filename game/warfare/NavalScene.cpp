/*
 * Builds the sea picture by working out where each ship of a fleet stands, turning that point by
 * the scene's angle and copying the ship pictures over the background. Each ship takes two bits
 * from a jitter stream shared by both fleets and by all redraws, so ships shift by a pixel from
 * one drawing to the next.
 */
#include "NavalScene.h"

#include "NavalBattle.h"
#include "PortableMath.h"

#include <algorithm>

using ZoBmp::CControlBmp;

namespace {

const unsigned char kJitter[100] = {
    0x31, 0x0f, 0x11, 0x45, 0x38, 0x4c, 0x24, 0x43, 0x10, 0x42, 0x24, 0x1d, 0x28, 0x05, 0x43, 0x17, 0x0a,
    0x2b, 0x01, 0x30, 0x3f, 0x0b, 0x57, 0x13, 0x2e, 0x50, 0x23, 0x49, 0x52, 0x3b, 0x54, 0x05, 0x04, 0x19,
    0x09, 0x01, 0x45, 0x4c, 0x27, 0x36, 0x43, 0x3b, 0x0b, 0x4f, 0x3f, 0x3d, 0x20, 0x22, 0x21, 0x25, 0x0a,
    0x20, 0x3c, 0x4d, 0x0e, 0x28, 0x26, 0x23, 0x49, 0x03, 0x50, 0x1a, 0x18, 0x03, 0x44, 0x44, 0x41, 0x3b,
    0x4e, 0x13, 0x42, 0x34, 0x02, 0x2a, 0x35, 0x08, 0x28, 0x54, 0x01, 0x3c, 0x14, 0x18, 0x21, 0x4b, 0x02,
    0x1d, 0x3b, 0x1c, 0x3a, 0x28, 0x05, 0x24, 0x4c, 0x36, 0x31, 0x03, 0x39, 0x0c, 0x43, 0x54};

// The stream's place: 800 bits pass before it repeats, which is 400 ships.
int g_jitterBit = 0;
int g_jitterByte = 0;

constexpr double kAngle = 0.2268926;  // 13 degrees

double CosA()
{
    static const double c = ZoMath::Cos(kAngle);
    return c;
}

double SinA()
{
    static const double s = ZoMath::Sin(kAngle);
    return s;
}

void ImposeFleet(CControlBmp& scene, const CControlBmp& unit, std::vector<ShipCorner> corners)
{
    if (unit.GetBitCount() != 8 || unit.GetWidth() <= 0 || unit.GetHeight() <= 0)
        return;
    // Ships lower on the screen are drawn later and so overlap those above; the stable sort keeps
    // formation order for equal y.
    std::stable_sort(corners.begin(), corners.end(),
                     [](const ShipCorner& a, const ShipCorner& b) { return a.y < b.y; });
    RGBQUAD pal[256] = {};
    const int entries = unit.GetPallet(pal);
    const int index = unit.GetBufferTopLeftPtr()[0];
    // The cast lets the transparent colour be set on the caller's own picture, which keeps it
    // afterwards.
    CControlBmp& picture = const_cast<CControlBmp&>(unit);
    if (index < entries)
        picture.SetTransparentColor(RGB(pal[index].rgbRed, pal[index].rgbGreen, pal[index].rgbBlue));
    for (const ShipCorner& c : corners)
        scene.Impose8BitBmpWithCompress(&unit, c.x, c.y);
}

}  // namespace

int NextJitterBit()
{
    if (++g_jitterBit == 8) {
        g_jitterBit = 0;
        g_jitterByte = (g_jitterByte + 1) % 100;
    }
    return (kJitter[g_jitterByte] >> g_jitterBit) & 1;
}

void ResetJitterStream()
{
    g_jitterBit = 0;
    g_jitterByte = 0;
}

std::vector<ShipCorner> NavalFormation(int ships, int baseX, int direction)
{
    std::vector<ShipCorner> corners;
    // A negative count cast to size_t would be huge and make reserve throw.
    corners.reserve(ships > 0 ? static_cast<size_t>(ships) : 0);
    int r, x, f;
    if (ships >= 7) {
        // Rank r holds r + 1 ships, so 7 ships stand as 3 and 4, and 6 as 2, 3 and 1. The shift of
        // x cancels the first rank's offset, which leaves that rank at baseX.
        r = 2;
        x = baseX - 50 * direction;
        f = 0;
    } else if (ships >= 5) {
        r = 1;
        x = baseX - 25 * direction;
        f = -1;
    } else {
        r = 0;
        x = baseX;
        f = 0;
    }
    int k = 0;
    const double c = CosA(), s = SinA();
    for (int n = 0; n < ships; ++n) {
        const double px = x + 25 * r * direction - 3 * f - 245;
        const double py = 17 * f;
        const int b1 = NextJitterBit();
        const int b2 = NextJitterBit();
        const int X = static_cast<int>(px * c - py * s) + 245 + b1;
        const int Y = 110 - static_cast<int>(px * s + py * c) + b2;
        corners.push_back({X - 38, Y - 25});
        // Places alternate around the middle: 0, -2, 2 in a rank of three, -1, 1 in a rank of two.
        f = f >= 0 ? -f - 2 : -f;
        if (++k > r) {
            ++r;
            k = 0;
            f = (r % 2) ? -1 : 0;
        }
    }
    return corners;
}

// Neither the ships' 110 nor jitter is added, so the caller moves Y down itself: x = 245 gives
// (245, 0).
void NavalLabelPoint(int x, int* outX, int* outY)
{
    *outX = static_cast<int>((x - 245) * CosA()) + 245;
    *outY = -static_cast<int>((x - 245) * SinA());
}

void DrawNavalFleets(CControlBmp& scene, const CControlBmp& background, const CControlBmp& unitLeft,
                     const CControlBmp& unitRight, const CNavalBattle& battle)
{
    if (background.GetWidth() <= 0 || background.GetHeight() <= 0) {
        scene.FreeBitmap();
        return;
    }
    if (&scene != &background)
        scene.Duplicate(&background);
    ImposeFleet(scene, unitLeft, NavalFormation(battle.m_ships[0], battle.m_position[0] * 49 + 45, -1));
    ImposeFleet(scene, unitRight, NavalFormation(battle.m_ships[1], battle.m_position[1] * 49 + 35, 1));
}
