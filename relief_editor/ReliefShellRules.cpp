/*
 * Pure decisions for the editor's shell, computed from plain values so that no window is needed. A
 * saved window rectangle is checked and shifted onto the screen, radio states and edit text become
 * pen settings, and a tool and content select the control ids to show. Nothing is kept between
 * calls.
 */
#include "ReliefShellRules.h"

#include <cctype>

namespace ReliefShell {

bool RestorePlacement(int left, int top, int right, int bottom, int screenW, int screenH,
                      CRect& out)
{
    // Widened before subtracting, because stored values of any size may come in and right - left
    // could overflow an int.
    const long long w = static_cast<long long>(right) - left;
    const long long h = static_cast<long long>(bottom) - top;
    if (w <= 0 || w > screenW || h <= 0 || h > screenH)
        return false;
    long long l = left, t = top, r = right, b = bottom;
    // Shifts keep the size: -50..750 becomes 0..800. As the width fits the screen, the later shift
    // from the right edge cannot push left below 0 again.
    if (l < 0) {
        r -= l;
        l = 0;
    }
    if (t < 0) {
        b -= t;
        t = 0;
    }
    if (r > screenW) {
        l -= r - screenW;
        r = screenW;
    }
    if (b > screenH) {
        t -= b - screenH;
        b = screenH;
    }
    out = CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
    return true;
}

int DecimalValue(const char* text, size_t maxChars)
{
    if (!text)
        return 0;
    size_t i = 0;
    while (i < maxChars && text[i] && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < maxChars && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < maxChars && text[i] >= '0' && text[i] <= '9') {
        // Further digits are skipped but still consumed once v reaches this limit, so a long
        // number cannot overflow and ends up clamped to the int range below.
        if (v < 1000000000000LL)
            v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        v = 2147483647LL;
    if (v < -2147483647LL - 1)
        v = -2147483647LL - 1;
    return static_cast<int>(v);
}

PenSettings ReadPenSettings(const bool contentChecked[8], const bool sizeChecked[4],
                            int comboSel, const char* targetText)
{
    PenSettings s;
    for (int i = 0; i < 8; ++i) {
        if (contentChecked[i]) {
            s.content = i;
            break;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (sizeChecked[i]) {
            s.size = i;
            break;
        }
    }
    // A combo without a selection reports -1, which gives amount 0 instead of indexing kAmounts.
    s.amount = comboSel >= 0 && comboSel < 5 ? kAmounts[comboSel] : 0;
    s.target = DecimalValue(targetText, 99);
    return s;
}

std::vector<UINT> PaletteGroupControls()
{
    return {1032, 1027, 1028, 1034, 1035, 1039, 1040, 1044, 1045, 1036, 1037,
            1041, 1042, 1043, 1033, 1029, 1030, 1031, 1038};
}

std::vector<UINT> VisiblePaletteControls(int tool, int content)
{
    std::vector<UINT> shown;
    if (tool == 0)
        return shown;
    shown = {1032, 1027, 1028, 1034, 1035, 1039, 1040, 1044, 1045};
    if (content >= 2 && content <= 5)
        shown.insert(shown.end(), {1036, 1037});
    if (content == 5)
        shown.insert(shown.end(), {1041, 1042, 1043});
    if (tool == 1)
        shown.insert(shown.end(), {1033, 1029, 1030, 1031, 1038});
    return shown;
}

}  // namespace ReliefShell
