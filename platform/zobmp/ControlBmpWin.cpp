// CControlBmp, Windows build only: GDI bitmaps of other origins and text.
#include "ControlBmp.h"

#include "ControlBmpPriv.h"
#include "Cp932.h"
#include "GdiObject.h"

namespace ZoBmp {

// Only the picture leaves the handle: GDI converts whatever depth h has into out's 32-bit buffer,
// so callers never meet a foreign palette or row layout.
bool CControlBmpAccess::ReadForeignBitmap(HBITMAP h, CControlBmp& out)
{
    BITMAP bm = {};
    // GetObjectW returns the number of bytes it wrote, so another count means that h is no bitmap.
    if (!h || ::GetObjectW(h, sizeof(bm), &bm) != sizeof(bm))
        return false;
    const int width = bm.bmWidth, height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (!Allocate(out, width, height, 32, 0, nullptr))
        return false;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A positive height asks for bottom-up rows, the order in which out's own buffer is laid out.
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    const int lines = ::GetDIBits(dc, h, 0, static_cast<UINT>(height), out.GetBufferPtr(), &bi,
                                  DIB_RGB_COLORS);
    ::DeleteDC(dc);
    return lines == height;
}

int CControlBmp::DrawTextA(LPCTSTR text, RECT* rect, COLORREF color, CFont* font, UINT format)
{
    if (!m_hBmp || !text || !rect)
        return 0;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    // The previous bitmap and font are selected back before DeleteDC, because a bitmap can be
    // selected into only one DC at a time.
    HGDIOBJ oldBmp = ::SelectObject(dc, m_hBmp);
    HGDIOBJ hf = font && font->m_hObject ? font->m_hObject : ::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ oldFont = ::SelectObject(dc, hf);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, color);
    // The text is CP932 and goes through UTF-16, so the result does not depend on the system code
    // page.
    const std::wstring w = Cp932ToWide(std::string(text));
    const int h = ::DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), rect, format);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBmp);
    ::DeleteDC(dc);
    ::GdiFlush();
    return h;
}

}  // namespace ZoBmp
