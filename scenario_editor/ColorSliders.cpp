/*
 * Translates between a COLORREF and three sliders with number edits. A vertical trackbar has its
 * minimum at the top, so positions are stored as 255 minus the value, and both setting and reading
 * apply this: a value of 200 sits at position 55.
 */
#include "ColorSliders.h"

#include <algorithm>
#include <commctrl.h>

int ColorComponent(COLORREF c, int component)
{
    return component == 0 ? GetRValue(c) : (component == 1 ? GetGValue(c) : GetBValue(c));
}

COLORREF WithColorComponent(COLORREF c, int component, int value)
{
    int rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    // The component must be 0, 1 or 2, as it indexes the array unchecked.
    rgb[component] = std::clamp(value, 0, 255);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void SetSliderComponent(CWnd& dlg, const ColorSliderIds& ids, int component, int value)
{
    HWND slider = dlg.GetDlgItem(ids.slider[component])->m_hWnd;
    ::SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 255 - std::clamp(value, 0, 255));
}

void ShowColorInSliders(CWnd& dlg, const ColorSliderIds& ids, COLORREF color)
{
    for (int i = 0; i < 3; ++i) {
        SetSliderComponent(dlg, ids, i, ColorComponent(color, i));
        CString text;
        text.Format("%d", ColorComponent(color, i));
        dlg.SetDlgItemText(ids.edit[i], text);
    }
}

int SliderComponent(CWnd& dlg, const ColorSliderIds& ids, HWND slider, int& value)
{
    // A null handle matches no slider, so the result is -1 and value stays unchanged.
    for (int i = 0; i < 3; ++i)
        if (slider && slider == dlg.GetDlgItem(ids.slider[i])->m_hWnd) {
            value = 255 - static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0));
            return i;
        }
    return -1;
}
