// The castle-type dialog's values and the arithmetic of its preview: the
// conversion between a castle-type record and the dialog's choices, the
// marker each adjustment mode drags and its clamp, and the rectangles,
// colours and arcs the preview draws, relative to the castle's point at the
// board's centre.
#pragma once

#include "Afx.h"
#include "ScenwrightDoc.h"

#include <array>

namespace Scenwright {

constexpr int CASTLE_COLOUR_COUNT = 7;     // the clan colours of the icons
constexpr int CASTLE_BACKGROUND_COUNT = 5; // four field-battle seasons, then naval
constexpr int CASTLE_OFFSET_COUNT = 18;    // marker offsets before the two radii

// Indices into the marker offsets.
enum CastleOffset {
    OFFSET_ICON = 0,
    OFFSET_CASTLE_NAME = 2,
    OFFSET_CLAN_NAME = 4,
    OFFSET_GARRISON = 6,
    OFFSET_SHIPS = 8,
    OFFSET_SIEGE_TROOPS = 10,
    OFFSET_CLICK_AREA = 12,   // left, top, right, bottom
    OFFSET_SIEGE_CIRCLE = 16,
};

// The dialog's view of a castle type.
struct CastleTypeChoices {
    int info = 0;                              // 0-3 standard pictures, 4 + n named image n
    int icon[CASTLE_COLOUR_COUNT] = {};        // 0 standard icon, n named image n - 1
    int background[CASTLE_BACKGROUND_COUNT] = {};  // 0 standard picture, n named image n - 1
    short offsets[CASTLE_OFFSET_COUNT] = {};
    int siegeRadius = 0;
    int blockadeRadius = 0;
};

CastleTypeChoices CastleTypeChoicesOf(const SHIRO_TYPE_DATA& type);
// Writes every value into type when any differs from it; true when it did.
bool StoreCastleTypeChoices(const CastleTypeChoices& choices, SHIRO_TYPE_DATA& type);

// The x index of the offset pair an adjustment mode drags (0 icon, 1 castle
// name, 2 clan name, 3 garrison, 4 siege troops, 5 war ships, 7 siege
// circle); -1 for the click area (6) and for no mode.
int MarkerOffsetIndex(int mode);
// A dragged offset: kept + moved, within -80..80.
constexpr int MARKER_OFFSET_LIMIT = 80;
int DraggedMarkerOffset(int kept, int moved);

// --- The preview board ----------------------------------------------------
constexpr int PREVIEW_WIDTH = 214;
constexpr int PREVIEW_HEIGHT = 170;
constexpr int PREVIEW_CENTRE_X = 107;
constexpr int PREVIEW_CENTRE_Y = 85;
constexpr COLORREF PREVIEW_GROUND = RGB(93, 164, 39);
constexpr COLORREF PREVIEW_GUIDE = RGB(233, 221, 165);

struct PreviewFill {
    RECT rect;   // right and bottom exclusive
    COLORREF color;
};

// The ground and the guide cross through the centre.
std::array<PreviewFill, 3> PreviewGroundFills();
// The base colour of a clan colour's standard icon (0 blue .. 6 grey).
COLORREF CastleIconColour(int colour);
// The standard icon moved by (dx, dy): its square, then the bevel.
std::array<PreviewFill, 10> CastleIconFills(COLORREF base, int dx, int dy);
// The war-ship glyph with its origin at (x, y): white fills, then black.
std::array<PreviewFill, 14> ShipGlyphFills(int x, int y);

// The ring work image (213 x 213, centre (106, 106)) is imposed at half size.
constexpr int RING_IMAGE_SIZE = 213;
constexpr int RING_CENTRE = 106;
// The radius drawn on the ring image for a radius in board pixels: twice the
// radius, which counts at most 50; 0 for none.
int RingImageRadius(int radius);
struct RingArc {
    RECT rect;   // the circle's bounding square
    POINT start, end;
};
// The full siege circle: start and end both its leftmost point.
RingArc SiegeCircleArc(int radius);
// The water-blockade ring: for each quarter, an inner and an outer arc 4
// pixels inside and outside the radius, running 0.26 radians either side of
// the quarter's angle (drawn from the larger angle to the smaller one).
std::array<RingArc, 8> BlockadeRingArcs(int radius);

}  // namespace Scenwright
