// Rules of the editor's shell that need no window: restoring the saved
// window placement, reading the pen settings from the palette's control
// states, and which palette controls are visible for a tool and content.
#pragma once

#include "Afx.h"

#include <vector>

namespace ReliefShell {

// --- Window placement (profile section "Window"). ----------------------------------
// Saved values Left, Top, Right, Bottom (default -1 each). Returns whether
// the rectangle is applied and, if so, where: moved inside the screen; a
// rectangle wider or taller than the screen, an empty one, or none saved, is
// not applied.
bool RestorePlacement(int left, int top, int right, int bottom, int screenW, int screenH,
                      CRect& out);

// --- Pen settings. ---------------------------------------------------------------------
// Palette controls in the order the settings read them.
constexpr UINT kContentRadios[8] = {1027, 1028, 1034, 1035, 1039, 1040, 1044, 1045};
constexpr UINT kSizeRadios[4] = {1029, 1030, 1031, 1038};
constexpr int kAmounts[5] = {1, 2, 5, 10, 20};

struct PenSettings {
    int content = 0;   // 0..7
    int size = 0;      // 0..3
    int amount = 0;    // metres per application
    int target = 0;    // target height of content 5
};
// contentChecked[i] / sizeChecked[i]: radio i of the lists above is
// selected; comboSel: the amount combo's selection; targetText: the text of
// the target-height edit.
PenSettings ReadPenSettings(const bool contentChecked[8], const bool sizeChecked[4],
                            int comboSel, const char* targetText);
// The decimal value of the first 99 characters (0 when not a number).
int DecimalValue(const char* text, size_t maxChars);

// --- Palette visibility. ---------------------------------------------------------------
// The palette controls shown for a tool (0 area, 1 pen, 2 polygon) and the
// selected content (0..7); every other control of the two groups is hidden.
std::vector<UINT> VisiblePaletteControls(int tool, int content);
// Every control of the content and size groups.
std::vector<UINT> PaletteGroupControls();

}  // namespace ReliefShell
