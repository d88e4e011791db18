// The pixels of the naval battle screen's scene: the fleets drawn on the
// sea in their formations, turned by 13 degrees, each ship shifted by the
// bits of the jitter stream. Captions, weather and labels are text drawn by
// the screen (Windows only).
#pragma once

#include "ControlBmp.h"

#include <vector>

class CNavalBattle;

// The jitter stream: a fixed table of 100 bytes read bit by bit; its place
// lasts the run of the program (advanced before each read, so the first read
// gives bit 1 of byte 0). The reset is for tests.
int NextJitterBit();
void ResetJitterStream();

struct ShipCorner {
    int x;
    int y;
};

// The top-left corners of a fleet's ship pictures in drawing order (before
// sorting): `ships` ships around base x, direction -1 for side 0 and +1 for
// side 1; two jitter bits a ship.
std::vector<ShipCorner> NavalFormation(int ships, int baseX, int direction);

// The action label's point: x turned like the ships (only the x axis).
void NavalLabelPoint(int x, int* outX, int* outY);

// scene := background, then both fleets at their positions, the ships of a
// fleet imposed by ascending y with their picture's top-left palette colour
// left out. Missing pictures draw nothing.
void DrawNavalFleets(ZoBmp::CControlBmp& scene, const ZoBmp::CControlBmp& background,
                     const ZoBmp::CControlBmp& unitLeft, const ZoBmp::CControlBmp& unitRight,
                     const CNavalBattle& battle);
