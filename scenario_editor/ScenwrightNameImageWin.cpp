// The GDI renderer of name images (Windows build): the text in the 12-pixel
// "ＭＳ ゴシック" font with a near-black shadow one pixel down and right, on a
// black 24-bit image one pixel larger each way.
#include "ScenwrightSeams.h"

#include "Cp932.h"

#include <cstring>
#include <string>

void RenderNameImageGdi(CPixelBuffer& slot, const char* text, COLORREF color)
{
    const std::wstring wide = Cp932ToWide(text, std::strlen(text));
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc) {
        SizeNameImage(slot, text);
        return;
    }
    HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    const int width = size.cx + 1;
    const int height = (size.cy > 0 ? size.cy : 12) + 1;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up, as CPixelBuffer
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        ::SelectObject(dc, oldFont);
        ::DeleteObject(font);
        ::DeleteDC(dc);
        SizeNameImage(slot, text);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    // The shadow is nearly black: pure black is the image's hole colour.
    ::SetTextColor(dc, RGB(1, 1, 1));
    ::TextOutW(dc, 1, 1, wide.c_str(), static_cast<int>(wide.size()));
    ::SetTextColor(dc, color);
    ::TextOutW(dc, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    ::GdiFlush();
    slot.Resize(width, height);
    std::memcpy(slot.Bits(), bits, static_cast<size_t>(slot.Stride()) * static_cast<size_t>(height));
    ::SelectObject(dc, oldBitmap);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(bitmap);
    ::DeleteObject(font);
    ::DeleteDC(dc);
}
