// The pixels of the field battle screen's scene: one marker of dots per line
// with active units, in the side's colour, sized by the line's soldiers.
// Captions, weather, line names and labels are text drawn by the screen
// (Windows only).
#pragma once

#include "ControlBmp.h"

#include <vector>

class CFieldTurnDriver;

struct FieldMarker {
    int side;
    int line;
    int place;  // the place 0-9 it stands on
    int x;      // centre
    int y;
    int size;
};

// The markers in drawing order: each side from its position backwards, its
// lines vanguard first (headquarters first for the surprised side).
std::vector<FieldMarker> FieldMarkers(const CFieldTurnDriver& driver);

// One marker of size s centred at (x, y) in the base colour, drawn from the
// noise sequence restarted for it (so it looks the same every time).
void DrawFieldMarker(ZoBmp::CControlBmp& scene, int x, int y, int s, int red, int green, int blue);

// scene := background, then every marker (blue for side 0, red for side 1).
void DrawFieldMarkers(ZoBmp::CControlBmp& scene, const ZoBmp::CControlBmp& background,
                      const CFieldTurnDriver& driver);
