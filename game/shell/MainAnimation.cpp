/*
 * Turns small counters and game figures into frame intervals, blink and cloud steps, colours and
 * board texts. No state is kept between calls: the caller holds each step or offset and passes it
 * back in. A blink runs from NextBlinkStep through BlinkLevel to BlinkColour.
 */
#include "MainAnimation.h"

#include "WordAssign.h"
#include "World.h"

#include <cstdlib>

namespace {

const COLORREF kBlink[4] = {RGB(50, 50, 255), RGB(120, 120, 255), RGB(190, 190, 255), RGB(255, 255, 255)};
const COLORREF kMarker[3] = {RGB(255, 0, 0), RGB(208, 0, 0), RGB(160, 0, 0)};
const COLORREF kRanking[RANKING_COLOUR_COUNT] = {
    RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),   RGB(255, 128, 64), RGB(255, 0, 255),
    RGB(162, 148, 255), RGB(0, 128, 255), RGB(64, 128, 64), RGB(128, 64, 0), RGB(255, 0, 0),    RGB(255, 255, 255)};

}  // namespace

int NextFrameInterval(bool provinceShown, int elapsedMs)
{
    // A province frame of 45 ms leaves 25; one of 95 ms gives -25, which is raised to 10.
    const int next = (provinceShown ? 70 : 100) - elapsedMs;
    return next < 10 ? 10 : next;
}

int BlinkLevel(int step) { return step <= 3 ? step : 6 - step; }

int NextBlinkStep(int step) { return step >= 5 ? 0 : step + 1; }

int NextCloudOffset(int offset, int cloudWidth, int pixels)
{
    if (cloudWidth <= 0)
        return offset;
    // Adding the width first keeps the dividend from going negative at the left edge: offset 0,
    // width 640 and 1 pixel give 639.
    return (offset + cloudWidth - pixels) % cloudWidth;
}

COLORREF BlinkColour(int level) { return kBlink[level < 0 ? 0 : level > 3 ? 3 : level]; }

COLORREF MarkerColour(int frame) { return kMarker[frame < 0 ? 0 : frame > 2 ? 2 : frame]; }

COLORREF RankingColour(int index)
{
    return kRanking[index < 0 ? 0 : index >= RANKING_COLOUR_COUNT ? RANKING_COLOUR_COUNT - 1 : index];
}

COLORREF RankingSwatchPixel(int index, int x, int y)
{
    // Tested before the black square, which encloses it.
    if (x >= 3 && x < 13 && y >= 3 && y < 13)
        return RankingColour(index);
    if (index <= 10 && x >= 2 && x < 14 && y >= 2 && y < 14)
        return RGB(0, 0, 0);
    return RGB(255, 255, 255);
}

std::string StatusDateText(int year, int month)
{
    CString text;
    const CString prefix = year < 0 ? ReplaceWordBC("B.C.") : CString();
    text.Format("%s%4d年%2d月", static_cast<LPCSTR>(prefix), std::abs(year), month);
    return static_cast<LPCSTR>(text);
}

std::string StatusKokuText(int koku)
{
    CString text;
    text.Format(ReplaceWordKoku("%d万%04d石"), koku / 10000, koku % 10000);
    // 50023 gives 5 and 0023; the padding keeps the lower four digits readable.
    return static_cast<LPCSTR>(text);
}

std::string StatusShiroText(int count)
{
    CString text;
    text.Format(ReplaceWordShiro("城 %d"), count);
    return static_cast<LPCSTR>(text);
}
