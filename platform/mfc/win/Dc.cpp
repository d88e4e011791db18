/*
 * Wraps GDI device contexts. Drawing and setters go to m_hDC, while attribute queries such as
 * GetTextColor go to m_hAttribDC; Attach and Detach keep the two equal. Narrow text passes through
 * WideOf and is drawn by the UTF-16 functions. A CDC deletes the handle it still holds when
 * destroyed, so the paint, client and window DC classes give theirs back to the system and detach
 * it before the base destructor runs.
 */
#include "AfxWin.h"
#include "TempMap.h"
#include "WinText.h"

#include <cstring>
#include <vector>

namespace {

// GetObjectType returns 0 for a handle that is no longer valid.
bool IsDcAlive(void* h)
{
    return ::GetObjectType(static_cast<HDC>(h)) != 0;
}

// Fills a wrapper for FromHandle. It writes the fields directly, because Attach refuses an object
// that already holds a handle.
void SetDcHandle(CDC* dc, void* h)
{
    dc->m_hDC = static_cast<HDC>(h);
    dc->m_hAttribDC = static_cast<HDC>(h);
}

// nCount is in bytes; a negative count means up to the terminator, and null text gives an empty
// string. Callers must pass on the size of the result, not nCount: one ASCII and one double-byte
// character are 3 bytes but 2 UTF-16 units.
std::wstring WideOf(LPCTSTR text, int nCount)
{
    if (text == nullptr)
        return std::wstring();
    size_t length = nCount < 0 ? std::strlen(text) : static_cast<size_t>(nCount);
    return Cp932ToWide(text, length);
}

}  // namespace

// Detach empties the object and hands over the handle. A DC from GetDC or BeginPaint must not
// reach this call, as it has to be released in its own way.
CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

// Gives a wrapper for a handle that came from elsewhere, or null for a null handle.
CDC* CDC::FromHandle(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    return AfxTempMap<CDC>::Lookup(hDC, &SetDcHandle, &IsDcAlive);
}

// From here on the object is responsible for the handle. A null handle is refused, so a failed
// create call comes out as FALSE in the methods that end in Attach.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    return TRUE;
}

// The caller takes over the handle; the destructor then has nothing to delete.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return hDC;
}

// A new memory DC holds a one-by-one monochrome bitmap, so a bitmap must be selected before
// drawing to it.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    std::wstring driver = AfxWide(lpszDriverName);
    std::wstring device = AfxWide(lpszDeviceName);
    std::wstring output = AfxWide(lpszOutput);
    // Null arguments are passed on as null, because GDI treats a missing name differently from an
    // empty one. lpInitData is handed over unconverted and must be the wide DEVMODEW.
    return Attach(::CreateDCW(lpszDriverName ? driver.c_str() : nullptr, lpszDeviceName ? device.c_str() : nullptr,
                              lpszOutput ? output.c_str() : nullptr, static_cast<const DEVMODEW*>(lpInitData)));
}

// Leaves the object empty, so another DC can be attached to it.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive number is a level returned by SaveDC; a negative one counts back, with -1 for the
// latest saved state.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// ---------------------------------------------------------------- selection

CPen* CDC::SelectObject(CPen* pPen)
{
    // Returns the pen that was selected before. Select it again before destroying the new pen,
    // since GDI does not delete an object that is still selected; the same holds for brushes,
    // fonts and bitmaps.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->GetSafeHandle())));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->GetSafeHandle())));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->GetSafeHandle())));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // GDI accepts a bitmap only in a memory DC, and in one DC at a time.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->GetSafeHandle())));
}

// For a region GDI answers with its kind (such as SIMPLEREGION), not with the previous object,
// hence the int. The DC uses a copy, so the region may be destroyed afterwards.
int CDC::SelectObject(CRgn* pRgn)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->GetSafeHandle())));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}

// Stock objects belong to the system and need not be deleted.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // Palettes can't go through ::SelectObject. The colours take effect only after RealizePalette.
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->GetSafeHandle()), bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

// The GetCurrent methods look up the selected object without changing the selection.
CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---------------------------------------------------------------- attributes

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
// OPAQUE fills the background behind text with the background colour; TRANSPARENT leaves it alone.
// Like the other setters here, it returns the previous setting.
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
int CDC::SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
int CDC::SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Stays (0, 0) if the call fails.
    POINT old = {};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

// Moves the origin relative to its present place and returns the old one.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old = {};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const
{
    POINT p = {};
    ::GetViewportOrgEx(m_hAttribDC, &p);
    return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetWindowOrg() const
{
    POINT p = {};
    ::GetWindowOrgEx(m_hAttribDC, &p);
    return CPoint(p);
}

// A new origin applies to brushes selected after this call.
CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT old = {};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

// Converts nCount points in place, using the mapping mode and origins now set in the DC.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }

// ---------------------------------------------------------------- clipping

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // GDI copies the region, so the caller keeps its own. A null handle removes the clipping.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // nMode says how the region is combined with the present clipping, for example RGN_AND or
    // RGN_DIFF.
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), nMode);
}

// Can only shrink the clipping area; to widen it again, restore a saved DC or select another
// region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::IntersectClipRect(LPCRECT r)
{
    return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::ExcludeClipRect(LPCRECT r)
{
    return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}

// The box is in logical coordinates; the return value tells the kind of region, such as NULLREGION
// when nothing is visible.
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// ---------------------------------------------------------------- lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

// The end point itself is not drawn, but it becomes the current position for the next LineTo.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const
{
    POINT p = {};
    ::GetCurrentPositionEx(m_hAttribDC, &p);
    return CPoint(p);
}

// The first four values bound the full ellipse. The last four are two points whose rays from the
// centre fix the start and the end, so they need not lie on the curve.
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT r, POINT s, POINT e)
{
    return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT r, POINT s, POINT e)
{
    return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
// The right and bottom edges are outside the figure: with the default mapping and a thin pen, (0,
// 0, 10, 10) covers pixels 0 to 9.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

// Closes the figure from the last point to the first and fills it according to SetPolyFillMode;
// Polyline does neither.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }

// lpPoints holds the points of all the polygons one after another; lpPolyCounts gives the number
// in each of the nCount polygons.
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
// Unlike SetPixel it does not report the colour actually drawn, only success.
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
// Gives CLR_INVALID for a point outside the clipping area.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

// ---------------------------------------------------------------- areas

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

// Inverting the same rectangle a second time restores the picture.
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // The background colour is left as the fill colour, as callers expect.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // cx and cy may be negative, in which case the area runs back from x or y; Draw3dRect relies
    // on this.
    RECT r = { x, y, x + cx, y + cy };
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

// The background colour is clrBottomRight afterwards, from the last fill.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left lines stop one short, leaving the top-right and bottom-left corners to the
    // other colour. With x = 10 and cx = 20 the top line covers 10 to 28.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 runs back from the far edge: with x = 10 and cx = 20 the area lies between 30
    // and 29, which is column 29, the last one inside.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// Drawn by XOR, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
// With BF_ADJUST in nFlags, *lpRect is shrunk to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()),
                      nWidth, nHeight);
}

// Fills with the brush selected in the DC, where FillRgn takes one as an argument.
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle())); }

// ---------------------------------------------------------------- bit blocks

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    // How pixels are dropped or merged when shrinking depends on the mode set by SetStretchBltMode
    // on this DC, the target.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // Combines the selected brush with the target; only raster operations that need no source are
    // valid, such as PATCOPY or BLACKNESS.
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// ---------------------------------------------------------------- text

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    std::wstring text = WideOf(lpszString, nCount);
    return ::TextOutW(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // GetLength gives the byte count that WideOf expects.
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    std::wstring text = WideOf(lpszString, static_cast<int>(nCount));
    // Per-character widths are given per byte; they are summed per character.
    std::vector<INT> widths;
    if (lpDxWidths != nullptr) {
        for (UINT i = 0; i < nCount; ++i) {
            int w = lpDxWidths[i];
            // A double-byte character takes the sum of its two widths: for one ASCII and one
            // double-byte character, widths 8, 8, 8 become 8, 16. The bound keeps a lead byte at
            // the very end from reading past the array.
            if (IsCp932LeadByte(static_cast<unsigned char>(lpszString[i])) && i + 1 < nCount)
                w += lpDxWidths[++i];
            widths.push_back(w);
        }
        // GDI reads one width for each UTF-16 unit, so the list is brought to exactly that length,
        // with 0 for units that have none.
        widths.resize(text.size(), 0);
    }
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, text.c_str(), static_cast<UINT>(text.size()),
                         lpDxWidths != nullptr ? widths.data() : nullptr);
}

// With DT_CALCRECT nothing is drawn and *lpRect receives the size needed. Ellipsis flags still
// shorten the text on screen, as only the write-back to the string is switched off.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    std::wstring text = WideOf(lpszString, nCount);
    if ((nFormat & DT_MODIFYSTRING) != 0)
        nFormat &= ~static_cast<UINT>(DT_MODIFYSTRING);  // the caller's bytes are never rewritten
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

// Measures with the font now selected, as a single line: line breaks do not add height. The size
// stays 0 by 0 if the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    std::wstring text = WideOf(lpszString, nCount);
    SIZE size = {};
    ::GetTextExtentPoint32W(m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

// The structure type picks the overload; the wide form gives characters such as tmLastChar in
// UTF-16, the other in the font's narrow character set.
BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }

int CDC::GetTextFace(CString& rString) const
{
    wchar_t face[LF_FACESIZE] = {};
    // The count is in UTF-16 units and can differ from the length of rString, which holds narrow
    // text.
    int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
    rString = AfxNarrow(face);
    return n;
}

// ---------------------------------------------------------------- window DCs

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // BeginPaint also validates the update region, so this class belongs in the handling of
    // WM_PAINT; elsewhere use CClientDC. m_ps must be kept for EndPaint.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back through m_ps; this only keeps the base destructor
    // from deleting it.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Covers the client area, with the origin at its top left corner. A null window handle gives
    // the DC of the whole screen.
    Attach(::GetDC(m_hWnd));
}

// Detach supplies the handle and empties the object in one step, so the base destructor does not
// delete a DC that was only borrowed.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Covers the whole window with its frame and caption; the origin is the window's top left
    // corner, not that of the client area.
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
