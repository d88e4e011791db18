// CDrawSmallNumber::DrawNumber, Windows build only.
#include "DrawSmallNumber.h"

#include "AfxGeom.h"
#include "Dc.h"

void CDrawSmallNumber::DrawNumber(CDC& dc, CPoint topLeft, int value)
{
    HDC h = dc.GetSafeHdc();
    // Without a device handle nothing is drawn.
    if (!h)
        return;
    std::vector<BYTE> cells;
    const int width = Render(value, cells);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const BYTE c = cells[static_cast<size_t>(y) * width + x];
            // Cells holding 0 are skipped, so what was already on the device context stays visible
            // around the digits.
            if (c)
                ::SetPixelV(h, topLeft.x + x, topLeft.y + y, c == 1 ? m_FirstColor : m_SecondColor);
        }
}
