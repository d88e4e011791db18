// Windows build: the bitmap is a DIB section GDI draws on, and other GDI
// bitmaps can be copied in.
#include "ControlBmp.h"

#include <gtest/gtest.h>

using ZoBmp::CControlBmp;

namespace {

int CountNotWhite(const CControlBmp& b, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // The top row sits highest in memory, so each row further down the picture is one
            // GetWidthBytes step back. Three bytes per pixel are assumed, so b has to be a 24-bit
            // picture and r has to lie inside it.
            const BYTE* p = b.GetBufferTopLeftPtr() - y * b.GetWidthBytes() + 3 * x;
            n += !(p[0] == 255 && p[1] == 255 && p[2] == 255);
        }
    return n;
}

}  // namespace

TEST(ControlBmpGdi, GdiAndPixelsShareMemory)
{
    CControlBmp b;
    ASSERT_TRUE(b.CreateBitmap(40, 20, 24, 0, nullptr));
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, b.GetHbmp());
    RECT r = {0, 0, 40, 20};
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Right and bottom are exclusive, so this rectangle covers the single pixel at x = 3, y = 2.
    RECT dot = {3, 2, 4, 3};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(dc, &dot, red);
    ::DeleteObject(red);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::GdiFlush();
    // The pixel dot filled: two rows back from the top, three pixels in. Bytes run blue, green,
    // red, so p[2] is the red one.
    const BYTE* p = b.GetBufferTopLeftPtr() - 2 * b.GetWidthBytes() + 3 * 3;
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(CountNotWhite(b, r), 1);

    // Text: "表" (CP932 95 5C) lands inside its rectangle only.
    RECT box = {5, 2, 35, 18};
    // DrawTextA gets a copy, so box keeps its bounds for the count below.
    RECT t = box;
    EXPECT_GT(b.DrawTextA("表", &t, RGB(0, 0, 0), nullptr, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    EXPECT_GT(CountNotWhite(b, box), 5);
    RECT left = {0, 0, 3, 20};
    EXPECT_EQ(CountNotWhite(b, left), 0);
}

TEST(ControlBmpGdi, CopiesOfForeignBitmaps)
{
    HDC screen = ::CreateCompatibleDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 3;
    bi.bmiHeader.biHeight = -2;   // top-down source
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP h = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(h, nullptr);
    static_cast<DWORD*>(bits)[0] = 0x00112233;   // top-left
    // Rows are 3 DWORDs wide, so index 5 is row 1, column 2.
    static_cast<DWORD*>(bits)[5] = 0x00445566;   // bottom-right
    ::GdiFlush();
    CControlBmp c;
    ASSERT_TRUE(c.CreateDuplicate(h, 24, 0, nullptr));
    EXPECT_EQ(c.GetWidth(), 3);
    EXPECT_EQ(c.GetHeight(), 2);
    const BYTE* tl = c.GetBufferTopLeftPtr();
    EXPECT_EQ(tl[0], 0x33);
    EXPECT_EQ(tl[2], 0x11);
    // GetBufferPtr addresses the bottom row: the copy is bottom-up although the source was
    // top-down. Pixel 2 starts at byte 6.
    const BYTE* br = c.GetBufferPtr() + 3 * 2;
    EXPECT_EQ(br[0], 0x66);
    CControlBmp d;
    ASSERT_TRUE(d.Duplicate(h));
    EXPECT_EQ(d.GetBitCount(), 32);
    ::DeleteObject(h);
    ::DeleteDC(screen);
}
