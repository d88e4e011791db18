// The three vertical colour sliders (255 at the top) with their number
// edits, as the palette and paint-colour dialogs use them.
#pragma once

#include "AfxWin.h"

struct ColorSliderIds {
    int slider[3];   // red, green, blue
    int edit[3];
};

int ColorComponent(COLORREF color, int component);
// The colour with one component replaced by value clamped to 0..255.
COLORREF WithColorComponent(COLORREF color, int component, int value);
// Ranges, slider positions and edit texts from the colour.
void ShowColorInSliders(CWnd& dlg, const ColorSliderIds& ids, COLORREF color);
// The slider of a WM_VSCROLL: its component (-1 when not one of ours) and
// the value its position stands for.
int SliderComponent(CWnd& dlg, const ColorSliderIds& ids, HWND slider, int& value);
void SetSliderComponent(CWnd& dlg, const ColorSliderIds& ids, int component, int value);
