// Windows build: DrawNumber paints the rendered cells in the two colours and
// leaves the background cells alone.
#include "AfxGeom.h"
#include "Dc.h"
#include "DrawSmallNumber.h"

#include <gtest/gtest.h>

#include <vector>

// Draws into an in-memory bitmap and compares every pixel with the cell codes that Render gives
// for the same number, so painting is checked against the rendering rather than a stored picture.
TEST(DrawSmallNumberGdi, PaintsCellsInTheTwoColours)
{
    // The number is 10 cells wide, so it covers columns 3 to 12 and leaves background on both
    // sides that must stay untouched.
    const int W = 24, H = 10, X0 = 3, Y0 = 2;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;   // top-down: row y at bits + y * W
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pv = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_TRUE(bmp && pv);
    DWORD* px = static_cast<DWORD*>(pv);
    // Grey differs from both drawing colours, so a pixel that was wrongly painted or wrongly
    // skipped shows up.
    for (int i = 0; i < W * H; ++i)
        px[i] = 0x808080;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    ASSERT_TRUE(hdc);
    HGDIOBJ old = ::SelectObject(hdc, bmp);
    {
        CDC dc;
        dc.Attach(hdc);
        CDrawSmallNumber n;
        n.m_FirstColor = RGB(255, 0, 0);   // set directly, as callers do
        n.m_SecondColor = RGB(0, 0, 255);
        n.DrawNumber(dc, CPoint(X0, Y0), 71);
        // Takes the handle back from the wrapper, since hdc is still used below and deleted there.
        dc.Detach();
    }
    ::GdiFlush();

    std::vector<BYTE> cells;
    const int w = CDrawSmallNumber::Render(71, cells);
    ASSERT_EQ(w, 1 + 5 + 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int cx = x - X0, cy = y - Y0;
            BYTE c = 0;
            if (cx >= 0 && cy >= 0 && cx < w && cy < CDrawSmallNumber::kHeight)
                c = cells[static_cast<size_t>(cy) * w + cx];
            // RGB() keeps red in the low byte while a 32-bit DIB pixel keeps it in bits 16 to 23,
            // hence 0xFF0000 for RGB(255, 0, 0).
            const DWORD want = c == 1 ? 0xFF0000u : c == 2 ? 0x0000FFu : 0x808080u;
            EXPECT_EQ(px[y * W + x] & 0xFFFFFFu, want) << "at " << x << "," << y;
        }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(bmp);
}
