/*
 * Supplies the windows with font creation, text measuring, button drawing and access to the
 * library's own resources. The pieces from SplitLines go into MeasureLines, whose result depends
 * on the font selected in the DC. CLibraryResources relies on LibraryInstance to find the module
 * that holds this code.
 */
#include "ZoWndGdi.h"

namespace ZoWnd {

namespace {

// The selected font's underscore leaves ink (or the font has no underscore
// glyph shape to speak of).
bool UnderscoreHasInk(HDC dc)
{
    // Each entry is a fixed-point number with the fraction first, so {0, 1} is 1.0.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm = {};
    // Without a buffer the call only reports the size needed. It fails for fonts that have no
    // outlines, such as raster fonts, and those are accepted as they are.
    const DWORD size = ::GetGlyphOutlineW(dc, L'_', GGO_BITMAP, &gm, 0, nullptr, &identity);
    if (size == GDI_ERROR)
        return true;
    std::vector<BYTE> bits(size);
    if (size == 0 || ::GetGlyphOutlineW(dc, L'_', GGO_BITMAP, &gm, size, bits.data(), &identity) == GDI_ERROR)
        return false;
    for (BYTE b : bits)
        if (b != 0)
            return true;
    return false;
}

}  // namespace

int CreateGridFont(CFont& font, LOGFONTA lf)
{
    const LONG asked = lf.lfHeight;
    HDC dc = ::CreateCompatibleDC(nullptr);
    int cell = 0;
    // Makes the font at a height: whether its underscore shows, and its cell.
    auto make = [&](LONG height) {
        lf.lfHeight = height;
        font.DeleteObject();
        // Reset on each attempt, so that a font that cannot be created leads to a returned height
        // of 0.
        cell = 0;
        if (!font.CreateFontIndirect(&lf))
            return false;
        HGDIOBJ old = ::SelectObject(dc, static_cast<HFONT>(font));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc, &tm);
        const bool shows = UnderscoreHasInk(dc);
        ::SelectObject(dc, old);
        cell = static_cast<int>(tm.tmHeight);
        return shows;
    };
    bool shows = false;
    // The height moves away from zero in either sign: -12 tries -12, -13, -14 and -15, and 12
    // tries 12 to 15.
    for (int more = 0; more <= 3 && !shows; ++more)
        shows = make(asked + (asked < 0 ? -more : more));
    if (!shows)
        make(asked);   // none shows it: the size asked for after all
    ::DeleteDC(dc);
    return cell;
}

void DrawButtonFace(const DRAWITEMSTRUCT& item, CBitmap& normal, CBitmap& pressed)
{
    if (!normal.m_hObject)
        return;
    CBitmap& face = (item.itemState & ODS_SELECTED) && pressed.m_hObject ? pressed : normal;
    CDC* dc = CDC::FromHandle(item.hDC);
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(&face);
    const CRect area = item.rcItem;
    dc->BitBlt(0, 0, area.Width(), area.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    const char* s = text;
    const int n = text.GetLength();
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] == '\n') {
            lines.emplace_back(s + start, i - start);
            start = i + 1;
        }
    }
    // An empty text still yields one empty piece, and "a\n\nb" yields "a", "" and "b". After "a\n"
    // start equals n, so nothing is added.
    if (start < n || n == 0)
        lines.emplace_back(s + start, n - start);
    return lines;
}

CSize MeasureLines(CDC& dc, const std::vector<CString>& lines)
{
    int width = 0;
    int height = 0;
    for (const CString& line : lines) {
        const CSize e = dc.GetTextExtent(line);
        width = std::max(width, static_cast<int>(e.cx));
        height = e.cy;
    }
    // Stands in when the last line gave no height or there was no line. An empty list still gives
    // a total height of 0, because the count is a factor.
    if (height == 0) {
        TEXTMETRICW tm = {};
        dc.GetTextMetrics(&tm);
        height = tm.tmHeight;
    }
    return CSize(width, height * static_cast<int>(lines.size()));
}

HINSTANCE LibraryInstance()
{
    // The address of this very function identifies the module, whether the code sits in a DLL or
    // in the program. The reference count is left alone, so the caller has nothing to release.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&LibraryInstance), &module);
    return module;
}

// The initialiser saves the current handle before the body replaces it. Nested objects must end in
// reverse order, or a stale handle is restored.
CLibraryResources::CLibraryResources() : m_previous(AfxGetResourceHandle())
{
    AfxSetResourceHandle(LibraryInstance());
}

CLibraryResources::~CLibraryResources()
{
    AfxSetResourceHandle(m_previous);
}

}  // namespace ZoWnd
