// ZoBmp::CControlBmp: the off-screen picture of every program. A
// device-independent bitmap with its own pixel memory: 8 bits a pixel with a
// palette of up to 256 entries, 24 bits (blue, green, red) or 32 bits (blue,
// green, red, unused). Rows are bottom-up (the first row in memory is the
// lowest on screen) and each row is padded to a multiple of 4 bytes:
// GetWidthBytes() = (width * bits + 31) / 32 * 4.
//
// Coordinates given to the drawing calls are screen-like: (0, 0) is the top
// left pixel, y grows downwards. A pixel (x, y) lies at the point (x, y); a
// shape covers the pixels whose point lies inside it.
//
// Windows build: the pixels are a DIB section, so GetHbmp() can be selected
// into a device context and GDI draws on the same memory. Native build: the
// same pixel memory without GDI; GetHbmp() is then an opaque token, non-null
// while the object holds a bitmap (callers test it for "has a picture"), which
// CreateDuplicate and Duplicate(HBITMAP) accept. The native build has no text
// drawing (DrawTextA).
//
// Loading: a missing, truncated or damaged file, a picture larger than 32768
// pixels a side or than kMaxPicturePixels pixels, or one whose declared size
// its bytes cannot hold (PictureSizeFits, checked before decoding), makes a
// loader return false and leaves the object as it was; so does a picture too
// large to allocate. The bool of the loaders selects the depth of the result:
//   true   the picture is converted to 24 bits a pixel;
//   false  the file's own form is kept where it can be: an 8-bit (or 1- and
//          4-bit) palette BMP or palette PNG becomes an 8-bit picture with
//          that palette, a grey JPEG an 8-bit picture with the grey palette
//          (entry i = i, i, i), a PNG with alpha 32 bits, anything else 24.
// A loaded JPEG or PNG file is also kept byte for byte as the compressed data
// (type 1 JPEG, 2 PNG); loading a BMP drops it (type 0).
//
// Serialize block (little-endian), self-contained so that files can hold one
// picture after another:
//   DWORD kind       0 empty (nothing follows)
//                    1 pixels: LONG width, LONG height, WORD bits (8, 24, 32),
//                      WORD palette entry count n (0-256), n x 4 bytes palette
//                      (blue, green, red, 0), DWORD byte count
//                      (= GetWidthBytes() x height), the bottom-up rows
//                    2 compressed: DWORD compressed type (1 JPEG, 2 PNG),
//                      WORD bits of the picture, DWORD byte count, the bytes;
//                      loading decodes them as the file loaders do and
//                      converts to the stored bits
// A picture that holds compressed data is stored in kind 2, any other in
// kind 1. A damaged block throws CArchiveException (endOfFile when it is cut
// short, badSchema when a value is out of range) and leaves the object as it
// was.
#pragma once

#include "ZoBase.h"

#include <cstring>

class CArchive;
#ifdef ZO_WINDOWS
class CFont;
#endif

namespace ZoBmp {

// The most pixels a picture reader decodes: 64 million (8000 x 8000, far
// above any picture the programs use; 256 MB at 32 bits a pixel).
constexpr long long kMaxPicturePixels = 64000000;

// Whether a coded picture of `bytes` bytes (kind 1 JPEG, 2 PNG, 3 BMP) may
// declare width x height pixels: at most kMaxPicturePixels, and no more than
// its bytes can code. A JPEG spends at least one bit on every 8 x 8 block of
// its full-size component, so it holds at most 8 blocks a byte; a PNG has at
// least one bit a pixel plus a filter byte a row, which deflate expands at
// most 1032 times; a BMP has at least one bit a pixel.
bool PictureSizeFits(int kind, int width, int height, size_t bytes);

class CControlBmp {
public:
    CControlBmp();
    virtual ~CControlBmp();
    CControlBmp(const CControlBmp&) = delete;             // use Duplicate
    CControlBmp& operator=(const CControlBmp&) = delete;

    // --- The members, in this order. ---------------------------------------
    DWORD m_Reserved0 = 0;          // not used
    HBITMAP m_hBmp = nullptr;       // null while empty
    BYTE* m_pBuffer = nullptr;      // bottom-up rows, null while empty
    int m_Width = 0;
    int m_Height = 0;
    int m_WidthBytes = 0;           // bytes per row
    int m_BitCount = 0;             // 8, 24 or 32; 0 while empty
    int m_PalletNum = 0;            // palette entries (8 bits only)
    DWORD m_DrawColor = 0;          // 8 bits: palette index; 24/32 bits: COLORREF
    DWORD m_Reserved1 = 0;
    int m_DashState = 1;            // 1 drawing a dash, 0 in a gap
    double m_DashProgress = 1.0;    // part of the current dash or gap still to go
    bool m_GhostBitmap = false;     // ghost-bitmap type; kept for the callers
    DWORD m_Reserved2 = 0;
    DWORD m_Reserved3 = 0;
    int m_CompressedDataType = 0;   // 1 JPEG, 2 PNG, 0 none
    BYTE* m_pCompressedData = nullptr;
    int m_CompressedDataSize = 0;

    // --- Header-inline getters and setters. --------------------------------
    HBITMAP GetHbmp() const { return m_hBmp; }
    BYTE* GetBufferPtr() const { return m_pBuffer; }
    BYTE* GetBufferTopLeftPtr() const { return m_pBuffer + m_WidthBytes * (m_Height - 1); }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetWidthBytes() const { return m_WidthBytes; }
    int GetBitCount() const { return m_BitCount; }
    int GetPalletNum() const { return m_PalletNum; }
    int GetPixelBytes() const { return m_BitCount / 8; }
    int GetCompressedDataType() const { return m_CompressedDataType; }
    BYTE* GetCompressedDataBuffer() const { return m_pCompressedData; }
    int GetCompressedDataSize() const { return m_CompressedDataSize; }
    void ClearBuffer();             // all pixel bytes 0 (inline below)
    void SetDrawColor(DWORD color) { m_DrawColor = color; }
    void SetGhostBitmapType(bool ghost) { m_GhostBitmap = ghost; }
    void ResetDashProgress() { m_DashProgress = 1.0; m_DashState = 1; }
    static COLORREF RGBQUADtoCOLORREF(RGBQUAD q)
    {
        return static_cast<COLORREF>(q.rgbRed) | (static_cast<COLORREF>(q.rgbGreen) << 8) |
               (static_cast<COLORREF>(q.rgbBlue) << 16);
    }

    // --- Making and copying. ------------------------------------------------
    // A new bitmap, all pixel bytes 0, replacing what the object held (the
    // compressed data is dropped). bits 8 takes palCount (1-256) entries from
    // pal (missing entries, or all when pal is null, are black); 24 and 32
    // take no palette. False, object unchanged, for a size below 1 or above
    // 32768 a side, another depth, or when the memory cannot be had.
    bool CreateBitmap(int width, int height, int bits, int palCount, const RGBQUAD* pal);
    // A copy of the bitmap behind hbmp at the depth bits (8 with the palette
    // given, pixels mapped to its nearest entry; 24 or 32). The handle may be
    // another CControlBmp's (both builds) or, on Windows, any GDI bitmap.
    bool CreateDuplicate(HBITMAP hbmp, int bits, int palCount, const RGBQUAD* pal);
    // This object becomes its own copy of src: size, depth, palette, pixels,
    // compressed data and type, transparent colour. An empty src empties it.
    // Drawing colour, dash state and ghost type stay this object's own.
    bool Duplicate(const CControlBmp* src);
    bool Duplicate(HBITMAP hbmp);   // copy at the source's depth
    void FreeBitmap();              // empty; compressed data dropped too

    // --- Files and coding. --------------------------------------------------
    bool LoadJpegFile(LPCTSTR path, bool to24 = true);
    bool LoadBmpFile(LPCTSTR path, bool to24 = true);
    bool LoadPngFile(LPCTSTR path, bool to24 = true);
    bool LoadImageFile(LPCTSTR path, bool to24 = true);   // BMP, PNG or JPEG by content
    // Decodes a JPEG stream. to24 false: into the existing bitmap, which must
    // have the stream's width and height (8 bits receive grey levels, the
    // palette is left as it is); to24 true: into a new 24-bit bitmap of the
    // stream's size. The compressed data is not changed. False on any error,
    // pixels unchanged.
    bool LoadJpegData(const BYTE* data, int size, bool to24);
    // JPEG-codes the bitmap (quality 1-100) into out; false, *size 0, when it
    // does not fit in capacity or the object is empty. An 8-bit bitmap is
    // coded through its palette (a grey palette gives grey levels).
    bool CompressSaveJpeg(BYTE* out, int capacity, int* size, int quality);
    bool SaveBmpFile(LPCTSTR path) const;          // uncompressed BMP
    bool SaveCompressedFile(LPCTSTR path) const;   // the compressed data as it is
    void Serialize(CArchive& ar);

    // --- Drawing in the drawing colour (clipped to the bitmap). -------------
    // One-pixel line, both end points included.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Thick line: every pixel within width / 2 of the segment (round ends).
    // For an even width the segment runs half a pixel right of and below the
    // given points, so that the line is width pixels across.
    void DrawThickLine(int x1, int y1, int x2, int y2, int width);
    // The same, dashed: dashes and gaps of DashLength(width) pixels along the
    // line. The pattern goes on from the dash state and progress where the
    // previous dashed call left it; ResetDashProgress starts a new pattern.
    void DrawThickLineDash(int x1, int y1, int x2, int y2, int width);
    // Thick arc of the ellipse inscribed in *rect (centre ((left + right) / 2,
    // (top + bottom) / 2), radii (right - left) / 2 and (bottom - top) / 2),
    // from where the ray from the centre through start meets it to where the
    // ray through end does; start = end gives the whole ellipse. clockwise
    // true: the arc runs the way of growing angle atan2(y - cy, x - cx) in
    // bitmap coordinates (clockwise on screen); false: the other way, as GDI's
    // Arc. dash: dashed as DrawThickLineDash, continuing its pattern.
    void DrawThickArc(const RECT* rect, POINT start, POINT end, int width, bool clockwise,
                      bool dash);
    void DrawThickArc(const RECT& rect, POINT start, POINT end, int width, bool clockwise,
                      bool dash)
    {
        DrawThickArc(&rect, start, end, width, clockwise, dash);
    }
    static int DashLength(int width) { return width < 1 ? 4 : 4 * width; }
#ifdef ZO_WINDOWS
    // GDI text on the bitmap: text is CP932, format is DrawText's; the font
    // may be null (the default GUI font). Returns DrawText's height.
    int DrawTextA(LPCTSTR text, RECT* rect, COLORREF color, CFont* font, UINT format);
#endif

    // --- Pixel operations. --------------------------------------------------
    // 24/32 bits: pixels (x + y even, in bitmap coordinates) of the rectangle
    // take color: a half-tone mesh. 8 bits: color is a palette index.
    void ColorHatching(int x, int y, int w, int h, COLORREF color);
    // 24/32 bits: each channel c of the rectangle becomes min(255, trunc(c x
    // factor)). 8 bits: unchanged. An empty rectangle changes nothing.
    void BrightChange(int x, int y, int w, int h, double factor);
    // This object becomes a copy of src mixed with white: each channel c
    // becomes trunc(c + (255 - c) x factor), factor 0-1. 8 bits: the palette
    // is mixed and entries of the transparent colour keep it, so the copy is
    // imposed with the same holes. src may be this object.
    bool MixWhite(const CControlBmp* src, double factor);
    // Lays a bottom-up image (bitCount 8 onto 8 bits, 24 or 32 onto 24 or 32
    // bits; rowBytes per row) with its top left at (x, y); pixels of value 0
    // (index 0, or blue, green and red all 0) are left out.
    void Impose(const BYTE* bits, int width, int height, int bitCount, int rowBytes, int x,
                int y);
    // Lays an 8-bit src at half size onto this 24- or 32-bit bitmap with its
    // top left at (x, y): each 2 x 2 block of src gives one pixel. Pixels of
    // src's transparent colour (black unless SetTransparentColor said
    // otherwise) are holes; with k of the 4 pixels opaque the target pixel
    // becomes (sum of the k colours + (4 - k) x target + 2) / 4 per channel,
    // which smooths edges; k = 0 leaves it. Other depths: nothing is drawn.
    void Impose8BitBmpWithCompress(const CControlBmp* src, int x, int y);
    // The same; *step tells how far it got: 1 arguments checked, 2 palette
    // read, 3 blending, 4 done (0 when nothing was to be drawn).
    void Impose8BitBmpWithCompressDebug(const CControlBmp* src, int x, int y, int* step);
    void SetTransparentColor(COLORREF color) { m_TransparentColor = color; }
    COLORREF GetTransparentColor() const { return m_TransparentColor; }
    int GetPallet(RGBQUAD* pal) const;              // copies the entries, returns their count

private:
    COLORREF m_TransparentColor = 0;
    RGBQUAD m_Pallet[256] = {};

    bool Allocate(int width, int height, int bits, int palCount, const RGBQUAD* pal);
    void ReleasePixels();
    void SetCompressedData(int type, const BYTE* data, int size);
    void SwapWith(CControlBmp& other);
    void PalletChanged();
    COLORREF PixelColor(int x, int y) const;
    void PutPixel(int x, int y);
    void DrawCapsule(double x1, double y1, double x2, double y2, double width);
    void DrawDashedPiece(double x1, double y1, double x2, double y2, int width);
    // kind: 0 any, 1 JPEG, 2 PNG, 3 BMP.
    bool LoadFromMemory(const BYTE* data, size_t size, int kind, bool to24);
    bool LoadFileOfKind(LPCTSTR path, int kind, bool to24);
    void LoadSerialized(CArchive& ar);   // the loading half of Serialize
    bool ConvertFrom(const CControlBmp& src, int bits, int palCount, const RGBQUAD* pal);

    friend class CControlBmpAccess;
};

inline void CControlBmp::ClearBuffer()
{
    if (m_pBuffer)
        std::memset(m_pBuffer, 0, static_cast<size_t>(m_WidthBytes) * static_cast<size_t>(m_Height));
}

}  // namespace ZoBmp
