/*
 * Wraps Win32 GDI handles in classes over CGdiObject, whose m_hObject is the one handle an object
 * owns. The creating and loading methods pass the new handle to Attach, and the destructor frees
 * it through DeleteObject. FromHandle goes another way: TempGdi looks up a wrapper for a handle
 * that already exists. Fonts take narrow LOGFONTA data from callers while GDI is called in its
 * wide form, so the two AfxLogFont functions convert in each direction.
 */
#include "AfxWin.h"
#include "TempMap.h"
#include "WinText.h"

#include <cstring>

namespace {

// GetObjectType returns 0 for a value that names no GDI object, so this tells the temporary map
// whether a handle is still valid.
bool IsGdiAlive(void* h)
{
    return ::GetObjectType(static_cast<HGDIOBJ>(h)) != 0;
}

// Writes the member directly instead of calling Attach, which would refuse an object that already
// holds a handle.
template <class T>
void SetGdiHandle(T* object, void* h)
{
    object->m_hObject = static_cast<HGDIOBJ>(h);
}

template <class T>
T* TempGdi(HGDIOBJ h)
{
    // A null handle gets no wrapper, so every FromHandle here returns nullptr for it.
    if (h == nullptr)
        return nullptr;
    return AfxTempMap<T>::Lookup(h, &SetGdiHandle<T>, &IsGdiAlive);
}

}  // namespace

LOGFONTW AfxLogFontToWide(const LOGFONTA& lf)
{
    LOGFONTW w;
    // The fields before lfFaceName have the same types and order in both structures, so one block
    // copy carries them all. Only the name differs, in character width.
    std::memcpy(&w, &lf, offsetof(LOGFONTA, lfFaceName));
    // The extra zero byte ends the name even when the caller filled all 32 bytes of lfFaceName
    // without a terminator.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    std::wstring wideFace = AfxWide(face);
    // Leaves room for the terminator: 32 plain letters become 32 wide characters and are cut to
    // 31.
    if (wideFace.size() >= LF_FACESIZE)
        wideFace.resize(LF_FACESIZE - 1);
    // The structure starts uninitialised, so the name is cleared first; whatever the copy doesn't
    // reach stays zero and ends the string.
    std::memset(w.lfFaceName, 0, sizeof(w.lfFaceName));
    std::memcpy(w.lfFaceName, wideFace.c_str(), wideFace.size() * sizeof(wchar_t));
    return w;
}

LOGFONTA AfxLogFontFromWide(const LOGFONTW& lf)
{
    LOGFONTA a;
    std::memcpy(&a, &lf, offsetof(LOGFONTW, lfFaceName));
    wchar_t face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, sizeof(lf.lfFaceName));
    CString narrow = AfxNarrow(face);
    // The limit is in bytes, not characters. A name of 20 characters that take two bytes each
    // needs 40 bytes, more than the 31 that fit before the terminator.
    size_t n = Cp932CutLength(narrow, static_cast<size_t>(narrow.GetLength()), LF_FACESIZE - 1);
    std::memset(a.lfFaceName, 0, sizeof(a.lfFaceName));
    std::memcpy(a.lfFaceName, static_cast<LPCTSTR>(narrow), n);
    return a;
}

// ---------------------------------------------------------------- CGdiObject

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return TempGdi<CGdiObject>(hObject); }

// Takes ownership of the handle. It refuses null, which is how a failed GDI call becomes FALSE in
// the creating methods, and it refuses to replace a handle already held. Empty the object with
// DeleteObject or Detach before creating into it again.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

// Gives up ownership: the caller must now free the handle, and the destructor will find nothing to
// delete.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach clears the member before the system call, so a second call, or the destructor after
    // an explicit delete, returns FALSE without touching the old handle.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    // The size selects the conversion: a font asked for with 60 bytes, sizeof(LOGFONTA), gets the
    // narrow structure. Any other size, such as the 92 bytes of LOGFONTW, goes straight to GDI and
    // gets wide data.
    if (::GetObjectType(m_hObject) == OBJ_FONT && nCount == sizeof(LOGFONTA)) {
        LOGFONTW w;
        if (!::GetObjectW(m_hObject, sizeof(w), &w))
            return 0;
        *static_cast<LOGFONTA*>(lpObject) = AfxLogFontFromWide(w);
        return sizeof(LOGFONTA);
    }
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

// ---------------------------------------------------------------- CPen

CPen* CPen::FromHandle(HPEN hPen) { return TempGdi<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

// ---------------------------------------------------------------- CBrush

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return TempGdi<CBrush>(hBrush); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }

// ---------------------------------------------------------------- CFont

CFont* CFont::FromHandle(HFONT hFont) { return TempGdi<CFont>(hFont); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    // The converted name is kept in a local so that the pointer from c_str() stays valid during
    // the call.
    std::wstring face = AfxWide(lpszFacename);
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                face.c_str()));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    LOGFONTW w = AfxLogFontToWide(*lpLogFont);
    return Attach(::CreateFontIndirectW(&w));
}

// nPointSize is in tenths of a point, and an inch has 72 points, hence the 720. At 96 dots per
// inch, 120 (12 points) gives 96 * 120 / 720 = 16 pixels.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::GetDC(nullptr);
    // Tenths of a point to logical units, as the font mapper expects.
    POINT pt = { 0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720) };
    ::DPtoLP(hDC, &pt, 1);
    // Converting the origin too removes any shift of the device context's origin. With a viewport
    // origin of 10 in MM_TEXT, 16 becomes 6 and 0 becomes -10, and the difference is again 16.
    POINT origin = { 0, 0 };
    ::DPtoLP(hDC, &origin, 1);
    // Only the screen context obtained here is released, and only after both conversions have used
    // it.
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    LOGFONTA lf = {};
    // A negative height asks the font mapper for character height rather than cell height. The
    // absolute value comes first because the y axis points up in some mapping modes.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    lf.lfCharSet = DEFAULT_CHARSET;
    size_t n = lpszFaceName != nullptr ? Cp932CutLength(lpszFaceName, std::strlen(lpszFaceName), LF_FACESIZE - 1) : 0;
    if (n > 0)
        std::memcpy(lf.lfFaceName, lpszFaceName, n);
    return CreateFontIndirect(&lf);
}

// Passing sizeof(LOGFONTA) makes GetObject take its converting branch; the result is that size, or
// 0 on failure.
int CFont::GetLogFont(LOGFONTA* pLogFont) { return GetObject(sizeof(LOGFONTA), pLogFont); }

// ---------------------------------------------------------------- CBitmap

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return TempGdi<CBitmap>(hBitmap); }

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    AfxResName name(lpszResourceName);
    HBITMAP bitmap = ::LoadBitmapW(AfxGetResourceHandle(), name.Get());
    // The resource module has priority; the program's own module is tried only when the bitmap
    // isn't found there.
    if (bitmap == nullptr)
        bitmap = ::LoadBitmapW(AfxGetInstanceHandle(), name.Get());
    return Attach(bitmap);
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null module handle makes LoadBitmapW look among the system's predefined bitmaps.
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The format follows the bitmap selected in m_hDC. A new memory context holds a monochrome
    // one, so pass the window or screen context to get a colour bitmap.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits));
}

CSize CBitmap::GetBitmapDimension() const
{
    // This is the size stored with SetBitmapDimensionEx, in tenths of a millimetre, not the size
    // in pixels. It stays 0 by 0 if none was set.
    SIZE size = {};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size);
}

// ---------------------------------------------------------------- CRgn

CRgn* CRgn::FromHandle(HRGN hRgn) { return TempGdi<CRgn>(hRgn); }
// The right and bottom edges lie outside the region: after CreateRectRgn(0, 0, 10, 10), PtInRegion
// finds (9, 9) but not (10, 10).
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode)
{
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

// The result replaces the contents of this object's region, which must already exist because GDI
// creates none here. The return value is the kind of region, or ERROR.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(*this, static_cast<HRGN>(pRgn1->GetSafeHandle()),
                        static_cast<HRGN>(pRgn2->GetSafeHandle()), nCombineMode);
}

// Like CombineRgn, this needs an existing destination region; RGN_COPY uses only the first source,
// so the second is null.
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return ::CombineRgn(*this, static_cast<HRGN>(pRgnSrc->GetSafeHandle()), nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return ::EqualRgn(*this, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
// Reshapes the region already held and keeps its handle, whereas CreateRectRgn needs an empty
// object.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

// ---------------------------------------------------------------- CPalette

CPalette* CPalette::FromHandle(HPALETTE hPalette) { return TempGdi<CPalette>(hPalette); }
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
BOOL CPalette::CreateHalftonePalette(CDC* pDC) { return Attach(::CreateHalftonePalette(pDC->m_hDC)); }

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }

int CPalette::GetEntryCount()
{
    // For a palette, GetObjectW writes just a 16-bit entry count. The initial 0 is what the caller
    // gets if the call fails.
    WORD count = 0;
    ::GetObjectW(m_hObject, sizeof(count), &count);
    return count;
}
