// CDrawSmallNumber: paints a whole number in small digit glyphs, each digit
// filled in the first colour and framed by a one-pixel outline in the second.
// Digits are 4 x 5 pixels ("1" is 3 wide) with one outline pixel around and
// between them, so a number is 7 pixels high and 1 + 5 per digit wide (4 for
// each "1"); a negative number starts with a 3-wide minus sign (one more 4).
#pragma once

#include "ZoBase.h"

#include <vector>

class CPoint;
#ifdef ZO_WINDOWS
class CDC;
#endif

class CDrawSmallNumber {
public:
    CDrawSmallNumber();
    virtual ~CDrawSmallNumber();

    // Public: callers may set them directly instead of through SetColor.
    COLORREF m_FirstColor = RGB(255, 255, 255);   // the digits
    COLORREF m_SecondColor = RGB(0, 0, 0);        // their outline

    void SetColor(COLORREF first, COLORREF second)
    {
        m_FirstColor = first;
        m_SecondColor = second;
    }
#ifdef ZO_WINDOWS
    // Paints value with its top-left corner at topLeft.
    void DrawNumber(CDC& dc, CPoint topLeft, int value);
#endif

    // The picture of value: width x 7 cells, row by row from the top, each 0
    // (left as it is), 1 (first colour) or 2 (second colour). Returns the width.
    static int Render(int value, std::vector<BYTE>& cells);
    static constexpr int kHeight = 7;
};
