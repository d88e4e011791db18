// The main window's animation and status board arithmetic, without any
// window: the next frame's interval, the blink and cloud steps, the colour
// tables, the castle colours of the ranking view and the status board's
// texts.
#pragma once

#include "ZoBase.h"

#include <string>

// The main dialog's one animation timer.
constexpr int MAIN_ANIMATION_TIMER = 1;

// The next frame's interval after a frame that took `elapsedMs`: 70 ms on the
// province map, else 100 ms, less the frame, at least 10 ms.
int NextFrameInterval(bool provinceShown, int elapsedMs);
// The blink level of a step 0-5: 0, 1, 2, 3, 2, 1.
int BlinkLevel(int step);
// A step 0-5 advanced by one, back to 0 after 5.
int NextBlinkStep(int step);
// The cloud offset after a frame that drifts `pixels` (1 national, 2
// province): (offset + width - pixels) mod width; unchanged without a layer.
int NextCloudOffset(int offset, int cloudWidth, int pixels);

// Colours: the blink of the clan in view (level 0-3), the frame of its
// besieged castles (frame 0-2), the twelve ranking colours (0-9 the first ten
// places, 10 the later places, 11 vassals).
COLORREF BlinkColour(int level);
COLORREF MarkerColour(int frame);
COLORREF RankingColour(int index);
constexpr int RANKING_COLOUR_COUNT = 12;
// The 16 x 16 ranking swatch `index` at (x, y): white, a black square from
// (2, 2) 12 wide (places and later places only), and a 10-wide square from
// (3, 3) in the ranking colour.
COLORREF RankingSwatchPixel(int index, int x, int y);

// The status board's texts: "%s%4d年%2d月" with the scenario's word for
// "B.C." before years below 0; the clan's own koku "%d万%04d石" and castles
// "城 %d", in the scenario's words.
std::string StatusDateText(int year, int month);
std::string StatusKokuText(int koku);
std::string StatusShiroText(int count);
