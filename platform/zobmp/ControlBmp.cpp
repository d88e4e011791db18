// CControlBmp: making, copying and freeing the bitmap; palettes and depth
// conversions. Files and coding are in ControlBmpFile.cpp, drawing in
// ControlBmpDraw.cpp.
#include "ControlBmp.h"

#include "ControlBmpPriv.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_set>

namespace ZoBmp {

namespace {

// Every live object, so that a handle given to CreateDuplicate/Duplicate can
// be traced back to its pixels. The programs are single-threaded.
std::unordered_set<CControlBmp*>& LiveObjects()
{
    // Made on first use, so an object with static lifetime can register whatever the order of
    // initialization, and the set is destroyed after it.
    static std::unordered_set<CControlBmp*> s;
    return s;
}

}  // namespace

bool BmpLayout(int width, int height, int bits, int* widthBytes)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    if (bits != 8 && bits != 24 && bits != 32)
        return false;
    // Rounds the bits of a row up to whole 32-bit units: 5 pixels of 24 bits give (120 + 31) / 32
    // = 4 units, 16 bytes. The sum is done in 64 bits because the side limits alone do not keep
    // the total within an int: 32768 x 32768 at 32 bits would be 4 GB.
    long long wb = (static_cast<long long>(width) * bits + 31) / 32 * 4;
    if (wb * height > INT_MAX)
        return false;
    *widthBytes = static_cast<int>(wb);
    return true;
}

CControlBmp::CControlBmp()
{
    LiveObjects().insert(this);
}

CControlBmp::~CControlBmp()
{
    FreeBitmap();
    LiveObjects().erase(this);
}

// Searches the live objects one by one. Null means that no live object holds the handle, and the
// callers then try it as a foreign bitmap.
CControlBmp* CControlBmpAccess::FromHandle(HBITMAP h)
{
    if (!h)
        return nullptr;
    for (CControlBmp* p : LiveObjects())
        if (p->m_hBmp == h && p->m_pBuffer)
            return p;
    return nullptr;
}

// On Windows the DIB section owns the pixel memory, so deleting the handle frees the buffer too;
// natively the buffer is the only resource and the handle a mere token. The compressed data is
// left alone.
void CControlBmp::ReleasePixels()
{
#ifdef ZO_WINDOWS
    if (m_hBmp)
        ::DeleteObject(m_hBmp);
#else
    std::free(m_pBuffer);
#endif
    m_hBmp = nullptr;
    m_pBuffer = nullptr;
    m_Width = m_Height = m_WidthBytes = m_BitCount = m_PalletNum = 0;
    std::memset(m_Pallet, 0, sizeof(m_Pallet));
}

void CControlBmp::FreeBitmap()
{
    ReleasePixels();
    SetCompressedData(0, nullptr, 0);
}

// The old copy is freed first, so data must not point into it. A failed malloc leaves type 0, the
// same state as having no data, and that is how Duplicate notices the failure.
void CControlBmp::SetCompressedData(int type, const BYTE* data, int size)
{
    std::free(m_pCompressedData);
    m_pCompressedData = nullptr;
    m_CompressedDataSize = 0;
    m_CompressedDataType = 0;
    if (type == 0 || !data || size <= 0)
        return;
    m_pCompressedData = static_cast<BYTE*>(std::malloc(static_cast<size_t>(size)));
    if (!m_pCompressedData)
        return;
    std::memcpy(m_pCompressedData, data, static_cast<size_t>(size));
    m_CompressedDataSize = size;
    m_CompressedDataType = type;
}

// Makes the pixel memory of a fresh (empty) object.
bool CControlBmp::Allocate(int width, int height, int bits, int palCount, const RGBQUAD* pal)
{
    // The picture's fields are filled in only after the memory has been obtained, so a false
    // return leaves the object empty. Earlier pixels are not released here, which is why the
    // callers use a fresh object.
    int widthBytes = 0;
    if (!BmpLayout(width, height, bits, &widthBytes))
        return false;
    if (bits == 8) {
        if (palCount < 1 || palCount > 256)
            return false;
    } else {
        palCount = 0;
    }
    // Starts all black, so a null pal gives a black palette. A non-null pal must hold at least
    // palCount entries.
    RGBQUAD table[256] = {};
    if (pal)
        std::memcpy(table, pal, sizeof(RGBQUAD) * static_cast<size_t>(palCount));
    for (RGBQUAD& q : table)
        q.rgbReserved = 0;
    size_t bytes = static_cast<size_t>(widthBytes) * static_cast<size_t>(height);
#ifdef ZO_WINDOWS
    // BITMAPINFO declares a single colour entry; this struct has the room for a full palette
    // behind the header.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[256];
    } bi = {};
    bi.h.biSize = sizeof(BITMAPINFOHEADER);
    bi.h.biWidth = width;
    // A positive height makes the rows bottom-up, the order PixelColor and ConvertFrom rely on.
    bi.h.biHeight = height;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = static_cast<WORD>(bits);
    bi.h.biCompression = BI_RGB;
    bi.h.biClrUsed = static_cast<DWORD>(palCount);
    std::memcpy(bi.c, table, sizeof(table));
    void* pv = nullptr;
    HBITMAP h = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS,
                                   &pv, nullptr, 0);
    if (!h || !pv) {
        if (h)
            ::DeleteObject(h);
        return false;
    }
    m_hBmp = h;
    m_pBuffer = static_cast<BYTE*>(pv);
    std::memset(m_pBuffer, 0, bytes);
#else
    m_pBuffer = static_cast<BYTE*>(std::calloc(bytes, 1));
    if (!m_pBuffer)
        return false;
    // The object's own address serves as a unique non-null token, so it has to be set anew when
    // the pixels move to another object, as SwapWith does.
    m_hBmp = reinterpret_cast<HBITMAP>(this);
#endif
    m_Width = width;
    m_Height = height;
    m_WidthBytes = widthBytes;
    m_BitCount = bits;
    m_PalletNum = palCount;
    std::memcpy(m_Pallet, table, sizeof(table));
    return true;
}

// Exchanges the pictures (pixels, palette, compressed data) of two objects;
// each keeps its drawing state, transparent colour and ghost type.
void CControlBmp::SwapWith(CControlBmp& o)
{
    // Only values and pointers change places, so nothing is allocated and this step cannot fail.
    // That makes it fit to be the last step of the methods that build their result in a temporary.
    std::swap(m_hBmp, o.m_hBmp);
    std::swap(m_pBuffer, o.m_pBuffer);
    std::swap(m_Width, o.m_Width);
    std::swap(m_Height, o.m_Height);
    std::swap(m_WidthBytes, o.m_WidthBytes);
    std::swap(m_BitCount, o.m_BitCount);
    std::swap(m_PalletNum, o.m_PalletNum);
    std::swap(m_Pallet, o.m_Pallet);
    std::swap(m_CompressedDataType, o.m_CompressedDataType);
    std::swap(m_pCompressedData, o.m_pCompressedData);
    std::swap(m_CompressedDataSize, o.m_CompressedDataSize);
#ifndef ZO_WINDOWS
    // The native handle names its object.
    m_hBmp = m_pBuffer ? reinterpret_cast<HBITMAP>(this) : nullptr;
    o.m_hBmp = o.m_pBuffer ? reinterpret_cast<HBITMAP>(&o) : nullptr;
#endif
}

// The DIB section has a colour table of its own, so changes to m_Pallet must be passed on or GDI
// would go on using the old colours. Natively m_Pallet is the only table and nothing needs doing.
void CControlBmp::PalletChanged()
{
#ifdef ZO_WINDOWS
    if (!m_hBmp || m_BitCount != 8)
        return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    // A colour table can be set only while the bitmap is selected into a device context. The old
    // bitmap is selected back before the context is deleted.
    HGDIOBJ old = ::SelectObject(dc, m_hBmp);
    ::SetDIBColorTable(dc, 0, static_cast<UINT>(m_PalletNum), m_Pallet);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
#endif
}

bool CControlBmp::CreateBitmap(int width, int height, int bits, int palCount, const RGBQUAD* pal)
{
    CControlBmp tmp;
    if (!tmp.Allocate(width, height, bits, palCount, pal))
        return false;
    // The temporary leaves with the old picture and its compressed data, and its destructor frees
    // both.
    SwapWith(tmp);
    return true;
}

// Screen row y is memory row m_Height - 1 - y: with 10 rows, y = 0 is the last row in memory.
// Nothing is checked, so the object must hold pixels and x and y must lie inside.
COLORREF CControlBmp::PixelColor(int x, int y) const
{
    const BYTE* p = m_pBuffer + static_cast<size_t>(m_Height - 1 - y) * m_WidthBytes;
    if (m_BitCount == 8)
        return RGBQUADtoCOLORREF(m_Pallet[p[x]]);
    p += static_cast<size_t>(x) * (m_BitCount / 8);
    return RGB(p[2], p[1], p[0]);
}

// This (empty) object becomes src at the depth bits.
bool CControlBmp::ConvertFrom(const CControlBmp& src, int bits, int palCount, const RGBQUAD* pal)
{
    if (!src.m_pBuffer)
        return false;
    // With the depth unchanged and no new palette the rows are copied as they are, which works
    // because equal width and depth give equal row sizes. An 8-bit source with a palette given
    // takes the long way, since its indices must be matched to the new entries.
    if (bits == src.m_BitCount && (bits != 8 || !pal)) {
        if (!Allocate(src.m_Width, src.m_Height, bits, src.m_PalletNum, src.m_Pallet))
            return false;
        std::memcpy(m_pBuffer, src.m_pBuffer,
                    static_cast<size_t>(m_WidthBytes) * static_cast<size_t>(m_Height));
        return true;
    }
    if (!Allocate(src.m_Width, src.m_Height, bits, palCount, pal))
        return false;
    // Remembers the entry chosen for each colour, so the search through the palette runs once per
    // distinct colour, not once per pixel.
    std::map<COLORREF, BYTE> nearest;
    for (int y = 0; y < m_Height; ++y) {
        BYTE* d = m_pBuffer + static_cast<size_t>(m_Height - 1 - y) * m_WidthBytes;
        for (int x = 0; x < m_Width; ++x) {
            COLORREF c = src.PixelColor(x, y);
            if (bits == 8) {
                auto it = nearest.find(c);
                if (it == nearest.end()) {
                    int best = 0;
                    long bestDist = LONG_MAX;
                    for (int i = 0; i < m_PalletNum; ++i) {
                        long dr = static_cast<long>(GetRValue(c)) - m_Pallet[i].rgbRed;
                        long dg = static_cast<long>(GetGValue(c)) - m_Pallet[i].rgbGreen;
                        long db = static_cast<long>(GetBValue(c)) - m_Pallet[i].rgbBlue;
                        long dist = dr * dr + dg * dg + db * db;
                        // The smallest squared distance wins, and a tie keeps the lower index. For
                        // red 200 with the entries black and pure red 255, the distances are 40000
                        // and 3025, so index 1 is taken.
                        if (dist < bestDist) {
                            bestDist = dist;
                            best = i;
                        }
                    }
                    it = nearest.emplace(c, static_cast<BYTE>(best)).first;
                }
                d[x] = it->second;
            } else {
                BYTE* q = d + static_cast<size_t>(x) * (bits / 8);
                // At 32 bits the fourth byte keeps the 0 that Allocate gave it.
                q[0] = GetBValue(c);
                q[1] = GetGValue(c);
                q[2] = GetRValue(c);
            }
        }
    }
    return true;
}

// The result is built in a temporary, so hbmp may be this object's own handle and a failure
// changes nothing. The swap also drops the compressed data, as the temporary has none.
bool CControlBmp::CreateDuplicate(HBITMAP hbmp, int bits, int palCount, const RGBQUAD* pal)
{
    CControlBmp tmp;
    if (const CControlBmp* src = CControlBmpAccess::FromHandle(hbmp)) {
        if (!tmp.ConvertFrom(*src, bits, palCount, pal))
            return false;
    } else {
        CControlBmp copy;
        if (!CControlBmpAccess::ReadForeignBitmap(hbmp, copy) ||
            !tmp.ConvertFrom(copy, bits, palCount, pal))
            return false;
    }
    SwapWith(tmp);
    return true;
}

bool CControlBmp::Duplicate(const CControlBmp* src)
{
    if (src == this)
        return true;
    // Both cases empty this object, but a null src returns false while an empty one counts as a
    // successful copy.
    if (!src || !src->m_pBuffer) {
        FreeBitmap();
        return src != nullptr;
    }
    CControlBmp tmp;
    if (!tmp.ConvertFrom(*src, src->m_BitCount, 0, nullptr))
        return false;
    tmp.SetCompressedData(src->m_CompressedDataType, src->m_pCompressedData,
                          src->m_CompressedDataSize);
    // SetCompressedData returns nothing, so a lost type is the sign that its memory could not be
    // had. This object is still untouched at this point.
    if (src->m_CompressedDataType != 0 && tmp.m_CompressedDataType == 0)
        return false;
    SwapWith(tmp);
    m_TransparentColor = src->m_TransparentColor;
    return true;
}

// Unlike the overload taking an object, this one does not carry over the transparent colour, nor
// the compressed data of a live object behind the handle.
bool CControlBmp::Duplicate(HBITMAP hbmp)
{
    if (const CControlBmp* src = CControlBmpAccess::FromHandle(hbmp)) {
        CControlBmp tmp;
        if (!tmp.ConvertFrom(*src, src->m_BitCount, 0, nullptr))
            return false;
        SwapWith(tmp);
        return true;
    }
    CControlBmp tmp;
    if (!CControlBmpAccess::ReadForeignBitmap(hbmp, tmp))
        return false;
    SwapWith(tmp);
    return true;
}

// A null pal just asks for the count, which is 0 at 24 and 32 bits; otherwise pal needs room for
// that many entries.
int CControlBmp::GetPallet(RGBQUAD* pal) const
{
    if (pal && m_PalletNum > 0)
        std::memcpy(pal, m_Pallet, sizeof(RGBQUAD) * static_cast<size_t>(m_PalletNum));
    return m_PalletNum;
}

bool CControlBmp::MixWhite(const CControlBmp* src, double factor)
{
    if (!src)
        return false;
    // Duplicate brings over the transparent colour as well, which the palette branch below
    // compares with.
    if (src != this && !Duplicate(src))
        return false;
    if (!m_pBuffer)
        return true;
    auto mix = [factor](BYTE c) -> BYTE {
        double v = c + (255 - c) * factor;
        // Written as a negated test so that a NaN also ends here and never reaches the cast. In
        // range the fraction is cut off: c = 100 with factor 0.5 gives 177.5, stored as 177.
        if (!(v > 0))
            return 0;
        return v >= 255 ? 255 : static_cast<BYTE>(v);
    };
    if (m_BitCount == 8) {
        for (int i = 0; i < m_PalletNum; ++i) {
            RGBQUAD& q = m_Pallet[i];
            // The whole colour has to match, before mixing: with transparent black, (0, 0, 0)
            // stays while (1, 0, 0) is mixed.
            if (RGBQUADtoCOLORREF(q) == m_TransparentColor)
                continue;
            q.rgbRed = mix(q.rgbRed);
            q.rgbGreen = mix(q.rgbGreen);
            q.rgbBlue = mix(q.rgbBlue);
        }
        PalletChanged();
        return true;
    }
    BYTE table[256];
    // The result depends on the channel value alone, so 256 results worked out once replace the
    // floating-point work for each pixel.
    for (int c = 0; c < 256; ++c)
        table[c] = mix(static_cast<BYTE>(c));
    const int pb = m_BitCount / 8;
    for (int y = 0; y < m_Height; ++y) {
        // Every pixel is treated alike, so the rows can be taken in memory order. Starting afresh
        // from each row's address steps over the padding, and the fourth byte at 32 bits is not
        // touched.
        BYTE* p = m_pBuffer + static_cast<size_t>(y) * m_WidthBytes;
        for (int x = 0; x < m_Width; ++x, p += pb) {
            p[0] = table[p[0]];
            p[1] = table[p[1]];
            p[2] = table[p[2]];
        }
    }
    return true;
}

}  // namespace ZoBmp

#ifndef ZO_WINDOWS
namespace ZoBmp {
// The callers take false as a failed copy, so an unknown handle leaves their object as it was.
bool CControlBmpAccess::ReadForeignBitmap(HBITMAP, CControlBmp&)
{
    return false;   // natively every handle is one of ours
}
}  // namespace ZoBmp
#endif
