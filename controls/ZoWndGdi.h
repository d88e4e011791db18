// Small helpers shared by the library's windows.
#pragma once

#include "AfxWin.h"

#include <vector>

namespace ZoWnd {

// Fills the rectangle (l, t, r, b) with a solid colour; nothing when empty.
inline void Fill(CDC& dc, int l, int t, int r, int b, COLORREF color)
{
    if (r > l && b > t)
        dc.FillSolidRect(CRect(l, t, r, b), color);
}

// The pieces of a text split at each "\n"; a final "\n" adds no empty piece.
std::vector<CString> SplitLines(const CString& text);
// Size of a block of lines in the selected font: the widest line, and the
// height of the last line measured times the number of lines.
CSize MeasureLines(CDC& dc, const std::vector<CString>& lines);
// Per-channel helpers on COLORREF values (red in the low byte).
inline COLORREF MapChannels(COLORREF c, int (*f)(int))
{
    return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

// Draws an owner-drawn button from its prepared faces: the pressed face while
// the button is held down (when there is one), else the normal face; nothing
// before the faces exist.
void DrawButtonFace(const DRAWITEMSTRUCT& item, CBitmap& normal, CBitmap& pressed);

// Runs a window's paint routine on the device context of a WM_PRINTCLIENT
// (wParam), leaving the context's state as it was.
template <class Paint>
LRESULT PrintClient(WPARAM wParam, Paint paint)
{
    CDC dc;
    if (wParam == 0 || !dc.Attach(reinterpret_cast<HDC>(wParam)))
        return 0;
    const int saved = dc.SaveDC();
    paint(dc);
    dc.RestoreDC(saved);
    dc.Detach();
    return 0;
}

// Text fonts of the grids: creates the font of lf, or the nearest one up to
// three pixels taller at which the underscore has ink (a font's hairline
// underscore can fall between two pixel rows at some heights and vanish).
// Returns the glyph cell height (ascent plus descent) of the font made, which
// rows and text rectangles need whole; 0 when no font could be made.
int CreateGridFont(CFont& font, LOGFONTA lf);

// The module handle of this library.
HINSTANCE LibraryInstance();

// Makes the library's module the source of resources for the life of the
// object, restoring the previous one afterwards.
class CLibraryResources {
public:
    CLibraryResources();
    ~CLibraryResources();
    CLibraryResources(const CLibraryResources&) = delete;
    CLibraryResources& operator=(const CLibraryResources&) = delete;

private:
    HINSTANCE m_previous;
};

}  // namespace ZoWnd
