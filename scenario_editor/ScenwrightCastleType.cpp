/*
 * Converts castle-type records to dialog choices and back, and computes the shapes of the dialog's
 * preview. The record marks standard pictures with bit 15 or -1, while the choices count from 0 so
 * that they can serve as list positions; the two conversions must stay exact inverses for the
 * values the dialog offers. The preview functions draw nothing and keep no state: they return
 * fills and arcs in the order in which they are to be painted.
 */
#include "ScenwrightCastleType.h"

#include "ScenwrightMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace Scenwright {

namespace {

constexpr int kBit15 = 0x8000;

// A background stored as bit 15 (the standard picture) or a named image.
int BackgroundChoice(short stored) { return (stored & kBit15) ? 0 : (stored & 0x7FFF) + 1; }
// Undoes BackgroundChoice: choice 0 gives bit 15 alone, and choice 3 gives image 2, which reads
// back as 3.
short StoredBackground(int choice) { return static_cast<short>(choice == 0 ? kBit15 : choice - 1); }

PreviewFill Fill(int left, int top, int right, int bottom, COLORREF color)
{
    return PreviewFill{{left, top, right, bottom}, color};
}

// Angles are in radians and, with y growing downwards, run clockwise on the screen from the
// rightmost point. The end points are truncated to whole pixels.
RingArc Arc(int radius, double from, double to)
{
    RingArc arc;
    arc.rect = {RING_CENTRE - radius, RING_CENTRE - radius, RING_CENTRE + radius, RING_CENTRE + radius};
    arc.start = {static_cast<LONG>(RING_CENTRE + radius * std::cos(from)),
                 static_cast<LONG>(RING_CENTRE + radius * std::sin(from))};
    arc.end = {static_cast<LONG>(RING_CENTRE + radius * std::cos(to)),
               static_cast<LONG>(RING_CENTRE + radius * std::sin(to))};
    return arc;
}

}  // namespace

CastleTypeChoices CastleTypeChoicesOf(const SHIRO_TYPE_DATA& type)
{
    CastleTypeChoices c;
    // Standard pictures keep their number and named images follow them: 0x8002 gives 2, and image
    // 0 gives 4.
    c.info = (type.castlePicture & kBit15) ? (type.castlePicture & 0x7FFF) : type.castlePicture + 4;
    for (int i = 0; i < CASTLE_COLOUR_COUNT; ++i)
        c.icon[i] = type.mapPicture[i] + 1;
    for (int s = 0; s < 4; ++s)
        c.background[s] = BackgroundChoice(type.fieldPicture[s]);
    c.background[4] = BackgroundChoice(type.seaPicture);
    std::copy(type.offsets, type.offsets + CASTLE_OFFSET_COUNT, c.offsets);
    // The radii sit in the record's offset array just after the 18 marker offsets, so the copy
    // above leaves them out.
    c.siegeRadius = type.offsets[18];
    c.blockadeRadius = type.offsets[19];
    return c;
}

bool StoreCastleTypeChoices(const CastleTypeChoices& c, SHIRO_TYPE_DATA& type)
{
    // Edits a copy, so fields without a choice, such as the ID, are carried over and type stays
    // untouched when nothing differs.
    SHIRO_TYPE_DATA t = type;
    // The inverse of the reading above: 5 gives image 1, and 2 gives 0x8002, which is negative as
    // a short but has the same bits.
    t.castlePicture = static_cast<short>(c.info > 3 ? c.info - 4 : c.info + kBit15);
    for (int i = 0; i < CASTLE_COLOUR_COUNT; ++i)
        t.mapPicture[i] = static_cast<short>(c.icon[i] - 1);
    for (int s = 0; s < 4; ++s)
        t.fieldPicture[s] = StoredBackground(c.background[s]);
    t.seaPicture = StoredBackground(c.background[4]);
    std::copy(c.offsets, c.offsets + CASTLE_OFFSET_COUNT, t.offsets);
    t.offsets[18] = static_cast<short>(c.siegeRadius);
    t.offsets[19] = static_cast<short>(c.blockadeRadius);
    const bool changed = t.castlePicture != type.castlePicture || t.seaPicture != type.seaPicture ||
                         !std::equal(t.mapPicture, t.mapPicture + 7, type.mapPicture) ||
                         !std::equal(t.fieldPicture, t.fieldPicture + 4, type.fieldPicture) ||
                         !std::equal(t.offsets, t.offsets + 20, type.offsets);
    if (changed)
        type = t;
    return changed;
}

int MarkerOffsetIndex(int mode)
{
    // Indexed by mode, whose order differs from that of the record: siege troops are mode 4 at
    // offset 10, ships mode 5 at offset 8. The matching y lies at the returned index plus 1.
    static const int kIndex[8] = {OFFSET_ICON,     OFFSET_CASTLE_NAME,  OFFSET_CLAN_NAME, OFFSET_GARRISON,
                                  OFFSET_SIEGE_TROOPS, OFFSET_SHIPS, -1,   OFFSET_SIEGE_CIRCLE};
    return mode >= 0 && mode < 8 ? kIndex[mode] : -1;
}

int DraggedMarkerOffset(int kept, int moved)
{
    // Added in 64 bits so that the sum cannot overflow before the clamp: 70 + 25 gives 80.
    const long long v = static_cast<long long>(kept) + moved;
    return static_cast<int>(std::clamp<long long>(v, -MARKER_OFFSET_LIMIT, MARKER_OFFSET_LIMIT));
}

std::array<PreviewFill, 3> PreviewGroundFills()
{
    // The ground comes first because it would cover the guides, which are 4 pixels wide.
    return {Fill(0, 0, PREVIEW_WIDTH, PREVIEW_HEIGHT, PREVIEW_GROUND),
            Fill(PREVIEW_CENTRE_X - 2, 0, PREVIEW_CENTRE_X + 2, PREVIEW_HEIGHT, PREVIEW_GUIDE),
            Fill(0, PREVIEW_CENTRE_Y - 2, PREVIEW_WIDTH, PREVIEW_CENTRE_Y + 2, PREVIEW_GUIDE)};
}

COLORREF CastleIconColour(int colour)
{
    static const COLORREF kColours[CASTLE_COLOUR_COUNT] = {
        RGB(60, 70, 255), RGB(255, 50, 50),   RGB(150, 0, 0),     RGB(50, 200, 50),
        RGB(200, 200, 30), RGB(20, 20, 160), RGB(160, 160, 160)};
    return colour >= 0 && colour < CASTLE_COLOUR_COUNT ? kColours[colour] : kColours[0];
}

std::array<PreviewFill, 10> CastleIconFills(COLORREF c, int dx, int dy)
{
    // The bevel of the map's castle marks (any size above 4).
    const MarkShades shades = ShiroMarkShades(c, 20);
    const COLORREF light1 = shades.edgeLight, light2 = shades.innerLight;
    const COLORREF dark = shades.innerShadow, darker = shades.outerShadow;
    const int L = 97 + dx, T = 75 + dy, R = 117 + dx, B = 95 + dy;
    // Later fills cover earlier ones where they meet: the dark bottom row takes the light left
    // column's last pixel, and the final fill recolours the top left corner.
    return {Fill(L, T, R, B, c),
            Fill(L, T, R, T + 1, light1),
            Fill(L + 1, T + 1, R - 1, T + 2, light2),
            Fill(L, T, L + 1, B, light1),
            Fill(L + 1, T + 1, L + 2, B - 1, light2),
            Fill(L + 1, B - 2, R - 1, B - 1, dark),
            Fill(L, B - 1, R, B, darker),
            Fill(R - 2, T + 1, R - 1, B - 1, dark),
            Fill(R - 1, T, R, B, darker),
            Fill(L, T, L + 1, T + 1, light2)};
}

std::array<PreviewFill, 14> ShipGlyphFills(int x, int y)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // Each row is x, y, width and height from the origin: {4, 1, 3, 2} at (10, 20) fills 14..17 by
    // 21..23, ends exclusive. The glyph is 10 by 7 pixels.
    static const int kWhite[4][4] = {{4, 1, 3, 2}, {1, 3, 8, 1}, {2, 4, 7, 1}, {3, 5, 6, 1}};
    static const int kBlack[10][4] = {{3, 0, 5, 1}, {8, 2, 2, 1}, {3, 1, 1, 1}, {0, 2, 4, 1}, {0, 3, 1, 1},
                                      {7, 1, 1, 2}, {9, 3, 1, 3}, {1, 4, 1, 1}, {2, 5, 1, 1}, {3, 6, 7, 1}};
    std::array<PreviewFill, 14> fills;
    for (int i = 0; i < 14; ++i) {
        const int* f = i < 4 ? kWhite[i] : kBlack[i - 4];
        fills[i] = Fill(x + f[0], y + f[1], x + f[0] + f[2], y + f[1] + f[3], i < 4 ? white : black);
    }
    return fills;
}

// The cap keeps the rings inside the image: 50 gives 100, and the outer blockade arc at 104 still
// fits around the centre at 106.
int RingImageRadius(int radius) { return 2 * std::clamp(radius, 0, 50); }

RingArc SiegeCircleArc(int radius)
{
    const int r = RingImageRadius(radius);
    // Only the bounding square is kept from this call. Equal start and end points make the GDI arc
    // a full circle.
    RingArc arc = Arc(r, 0.0, 0.0);
    arc.start = arc.end = {RING_CENTRE - r, RING_CENTRE};
    return arc;
}

std::array<RingArc, 8> BlockadeRingArcs(int radius)
{
    const int r = RingImageRadius(radius);
    const double half = 0.26166666666666666;
    std::array<RingArc, 8> arcs;
    for (int k = 0; k < 4; ++k) {
        // About a quarter turn per step. Each arc spans some 30 degrees, and its start has the
        // larger angle because GDI draws counter-clockwise by default; swapped ends would draw the
        // long way round. A radius of 30 gives arcs at 56 and 64.
        const double a = k * 1.570795;
        arcs[2 * k] = Arc(r - 4, a + half, a - half);
        arcs[2 * k + 1] = Arc(r + 4, a + half, a - half);
    }
    return arcs;
}

}  // namespace Scenwright
