// The Windows build's map text: GDI fonts made on first use and kept, text
// drawn with DrawTextW onto the bitmap's DIB section.
#include "MapTextPainter.h"

#include "Cp932.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Converts CP932 text in two calls, the first only to get the length. Because the source length is
// -1, n counts the terminator too: "AB" gives 3, empty text gives 1 and a failed conversion gives
// 0, so n <= 1 covers both cases with nothing to draw.
std::wstring Wide(const char* text)
{
    const int n = ::MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(932, 0, text, -1, &w[0], n);
    // The second call wrote the terminator into the string; it is cut off because callers pass
    // size() to GDI as the character count.
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

class CGdiMapTextPainter : public IMapTextPainter {
public:
    CGdiMapTextPainter() : m_dc(::CreateCompatibleDC(nullptr)) {}
    ~CGdiMapTextPainter() override
    {
        // DrawText and Measure put the old font back before they return, so none of these fonts is
        // still selected into m_dc when it is deleted.
        for (auto& f : m_fonts)
            ::DeleteObject(f.second);
        if (m_dc)
            ::DeleteDC(m_dc);
    }

    void DrawText(ZoBmp::CControlBmp& bmp, const char* text, const RECT& rect, COLORREF color,
                  const MapFont& font, UINT format) override
    {
        if (!m_dc || !bmp.GetHbmp() || !text)
            return;
        // GDI lets a bitmap be selected into only one DC at a time, so the old one goes back at
        // the end. The closing GdiFlush completes batched drawing before anyone reads the DIB's
        // pixels directly.
        HGDIOBJ oldBmp = ::SelectObject(m_dc, bmp.GetHbmp());
        HGDIOBJ oldFont = ::SelectObject(m_dc, Font(font));
        ::SetBkMode(m_dc, TRANSPARENT);
        ::SetTextColor(m_dc, color);
        const std::wstring w = Wide(text);
        // DrawTextW may write to its rectangle (DT_CALCRECT does), so it gets a copy.
        RECT r = rect;
        ::DrawTextW(m_dc, w.c_str(), static_cast<int>(w.size()), &r, format);
        ::SelectObject(m_dc, oldFont);
        ::SelectObject(m_dc, oldBmp);
        ::GdiFlush();
    }

    SIZE Measure(const char* text, const MapFont& font) override
    {
        SIZE size{0, 0};
        if (!m_dc || !text)
            return size;
        // The extent depends on the selected font, not on a bitmap, so none is selected here. Line
        // breaks in the text are not honoured: the size is that of one line.
        HGDIOBJ oldFont = ::SelectObject(m_dc, Font(font));
        const std::wstring w = Wide(text);
        ::GetTextExtentPoint32W(m_dc, w.c_str(), static_cast<int>(w.size()), &size);
        ::SelectObject(m_dc, oldFont);
        return size;
    }

private:
    // Searches the kept fonts in order and creates one on a miss. The painter keeps ownership, so
    // callers must not delete the handle.
    HFONT Font(const MapFont& f)
    {
        for (auto& entry : m_fonts)
            if (entry.first == f)
                return entry.second;
        const std::wstring face = Wide(f.face.c_str());
        HFONT h = ::CreateFontW(f.height, 0, 0, 0, f.weight, f.italic, FALSE, FALSE, f.charset,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        // The stock font stands in for a failed creation but is not kept: the next request tries
        // CreateFontW again, and the destructor deletes only fonts made here.
        if (!h)
            h = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        else
            m_fonts.emplace_back(f, h);
        return h;
    }

    HDC m_dc;
    std::vector<std::pair<MapFont, HFONT>> m_fonts;
};

}  // namespace

IMapTextPainter& DefaultMapTextPainter()
{
    static CGdiMapTextPainter s_painter;
    return s_painter;
}
