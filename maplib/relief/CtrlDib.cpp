/*
 * Moves pictures between bitmap files, packed DIB blocks and, on Windows, GDI bitmaps and
 * palettes. Reading goes in two stages: ReadDibBitmapInfo checks the headers, builds a block with
 * just header and colour table and leaves the file at the pixels, then OpenDIB grows that block
 * and reads the rows behind the table. Because the block has no gaps, the pixels start at header
 * size plus PaletteSize, a sum that the writer and the drawing calls compute again. Code that
 * touches a block locks it first and unlocks it before resizing or freeing it. The methods keep no
 * state between calls.
 */
#include "CtrlDib.h"

#include "ByteOrder.h"
#include "FileUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef ZO_WINDOWS
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Zo3dMap {

namespace {

constexpr WORD kBmType = 0x4D42;   // "BM"
// Largest single read in lread: 100000 bytes are fetched as three pieces of 32768 and one of 1696.
constexpr DWORD kPiece = 32768;

#ifdef ZO_WINDOWS
int ReadFd(int fd, void* buf, unsigned n) { return _read(fd, buf, n); }
long long SeekFd(int fd, long long off, int from) { return _lseeki64(fd, off, from); }
#else
int ReadFd(int fd, void* buf, unsigned n) { return static_cast<int>(read(fd, buf, n)); }
long long SeekFd(int fd, long long off, int from) { return lseek(fd, off, from); }
#endif

// Bytes of the pixel rows of a header: rows of (width x bits + 31) / 32 x 4
// bytes; 0 when that does not fit in a DWORD.
DWORD ImageBytes(const BITMAPINFOHEADER& bi)
{
    // A negative height marks rows stored top row first and counts by its size. Widening comes
    // before the negation because the lowest 32-bit value has no positive counterpart in 32 bits.
    const long long height = bi.biHeight < 0 ? -static_cast<long long>(bi.biHeight) : bi.biHeight;
    // Rows are padded to whole DWORDs: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 gives 4
    // DWORDs, so 16 bytes rather than 15.
    const long long row = (static_cast<long long>(bi.biWidth) * bi.biBitCount + 31) / 32 * 4;
    const long long total = row * height;
    return total > 0 && total <= 0xFFFFFFFFLL ? static_cast<DWORD>(total) : 0;
}

// Finds the end by seeking there, then returns to the starting offset, since the caller goes on
// reading from it. False when a seek fails, as on a descriptor that cannot seek.
bool FileRemaining(int fd, long long& remaining)
{
    const long long here = SeekFd(fd, 0, SEEK_CUR);
    const long long end = SeekFd(fd, 0, SEEK_END);
    if (here < 0 || end < 0 || SeekFd(fd, here, SEEK_SET) != here)
        return false;
    remaining = end - here;
    return true;
}

#ifndef ZO_WINDOWS
// The handle is a pointer to this struct and DibLock gives the address of data. The size is kept
// in front because realloc and free offer no way to ask for it, and DibSize and DibReAlloc need
// it.
struct NativeBlock {
    size_t size;
    alignas(16) BYTE data[1];
};
NativeBlock* Block(HANDLE h) { return static_cast<NativeBlock*>(h); }
#endif

}  // namespace

// --- Movable memory. -------------------------------------------------------

#ifdef ZO_WINDOWS
HANDLE DibAlloc(size_t size) { return GlobalAlloc(GHND, size); }
HANDLE DibReAlloc(HANDLE block, size_t size)
{
    // The block may move, so the returned handle replaces the old one and a pointer from an
    // earlier lock is no longer usable. On failure the old block still exists and stays with the
    // caller.
    return GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
}
void* DibLock(HANDLE block) { return block ? GlobalLock(block) : nullptr; }
void DibUnlock(HANDLE block)
{
    if (block)
        GlobalUnlock(block);
}
size_t DibSize(HANDLE block) { return block ? GlobalSize(block) : 0; }
void DibFree(HANDLE block)
{
    if (block)
        GlobalFree(block);
}
#else
HANDLE DibAlloc(size_t size)
{
    // A size of 0 still gets one data byte, while the recorded size remains 0.
    void* p = std::calloc(1, offsetof(NativeBlock, data) + std::max<size_t>(size, 1));
    if (p)
        static_cast<NativeBlock*>(p)->size = size;
    return p;
}
HANDLE DibReAlloc(HANDLE block, size_t size)
{
    if (!block)
        return nullptr;
    // The old size must be read before realloc, which may release the block. It tells where the
    // added bytes begin: growing from 40 to 100 clears bytes 40 to 99, as realloc leaves them
    // undefined.
    const size_t old = Block(block)->size;
    void* p = std::realloc(block, offsetof(NativeBlock, data) + std::max<size_t>(size, 1));
    if (!p)
        return nullptr;
    NativeBlock* b = static_cast<NativeBlock*>(p);
    if (size > old)
        std::memset(b->data + old, 0, size - old);
    b->size = size;
    return p;
}
// Native blocks move only in DibReAlloc, so locking is plain address arithmetic and unlocking has
// nothing to do.
void* DibLock(HANDLE block) { return block ? Block(block)->data : nullptr; }
void DibUnlock(HANDLE) {}
size_t DibSize(HANDLE block) { return block ? Block(block)->size : 0; }
void DibFree(HANDLE block) { std::free(block); }
#endif

// --- Colour tables. --------------------------------------------------------

WORD CCtrlDib::DibNumColors(void* header)
{
    const BYTE* p = static_cast<const BYTE*>(header);
    WORD bits;
    // A header that starts with size 12 is the core kind, with 16-bit fields at other offsets. The
    // fields are therefore fetched by byte offset and not through a struct.
    if (Le32(p) == 12) {
        bits = Le16(p + 10);   // BITMAPCOREHEADER bcBitCount
    } else {
        const DWORD used = Le32(p + 32);   // biClrUsed
        // A count given in the header wins over the one implied by the depth: 8 bits with 16
        // colours used gives 16, not 256.
        if (used != 0)
            return static_cast<WORD>(used);
        bits = Le16(p + 14);   // biBitCount
    }
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

WORD CCtrlDib::PaletteSize(void* header)
{
    // Core tables hold 3 bytes a colour, the others 4, so 256 colours take 768 or 1024 bytes.
    const WORD n = DibNumColors(header);
    return static_cast<WORD>(Le32(static_cast<const BYTE*>(header)) == 12 ? n * 3 : n * 4);
}

int CCtrlDib::DibInfo(HANDLE dib, BITMAPINFOHEADER* out)
{
    if (!dib || !out || DibSize(dib) < sizeof(BITMAPINFOHEADER))
        return 0;
    void* p = DibLock(dib);
    std::memcpy(out, p, sizeof(BITMAPINFOHEADER));
    // Only the caller's copy is completed; the block keeps its zero fields. Headers of another
    // size are copied as they are, with nothing derived.
    if (out->biSize == sizeof(BITMAPINFOHEADER)) {
        if (out->biSizeImage == 0)
            out->biSizeImage = ImageBytes(*out);
        if (out->biClrUsed == 0)
            out->biClrUsed = DibNumColors(out);
    }
    DibUnlock(dib);
    return 1;
}

// --- Files. ----------------------------------------------------------------

DWORD CCtrlDib::lread(int file, void* buffer, DWORD size)
{
    BYTE* p = static_cast<BYTE*>(buffer);
    for (DWORD left = size; left > 0;) {
        const DWORD piece = std::min(left, kPiece);
        // All or nothing: a short piece makes the whole read return 0, though the buffer may be
        // partly filled and the file position has moved. A size of 0 also returns 0, so callers
        // compare the result with the size they asked for, which lets an empty colour table pass.
        if (ReadFd(file, p, piece) != static_cast<int>(piece))
            return 0;
        p += piece;
        left -= piece;
    }
    return size;
}

DWORD CCtrlDib::lwrite(int file, void* buffer, DWORD size)
{
    return WriteToFile(file, buffer, size) ? size : 0;
}

void CCtrlDib::ReadBitMapFileHeaderandConvertToDwordAlign(int file, BITMAPFILEHEADER* header,
                                                           DWORD* position)
{
    *position = static_cast<DWORD>(SeekFd(file, 0, SEEK_CUR));
    // The 14 bytes are read as 2 + 12 and decoded one by one, so padding inside BITMAPFILEHEADER
    // does not matter. Zeroing first gives bytes that a short read does not deliver a defined
    // value.
    BYTE type[2] = {}, rest[12] = {};
    lread(file, type, 2);
    lread(file, rest, 12);
    header->bfType = Le16(type);
    header->bfSize = Le32(rest);
    header->bfReserved1 = Le16(rest + 4);
    header->bfReserved2 = Le16(rest + 6);
    header->bfOffBits = Le32(rest + 8);
}

void CCtrlDib::WriteMapFileHeaderandConvertFromDwordAlignToPacked(int file,
                                                                  BITMAPFILEHEADER* header)
{
    // The mirror of the reader: the fields are packed into 2 + 12 bytes, because writing the
    // struct itself could put padding after bfType into the file.
    BYTE type[2], rest[12];
    PutLe16(type, header->bfType);
    PutLe32(rest, header->bfSize);
    PutLe16(rest + 4, header->bfReserved1);
    PutLe16(rest + 6, header->bfReserved2);
    PutLe32(rest + 8, header->bfOffBits);
    lwrite(file, type, 2);
    lwrite(file, rest, 12);
}

HANDLE CCtrlDib::ReadDibBitmapInfo(int file)
{
    if (file < 0)
        return nullptr;
    BITMAPFILEHEADER bf;
    DWORD start;
    ReadBitMapFileHeaderandConvertToDwordAlign(file, &bf, &start);
    if (bf.bfType != kBmType) {
        SeekFd(file, start, SEEK_SET);   // no file header: the info header comes first
        // With 0 the final seek is skipped, and the pixels are taken to follow the colour table
        // directly.
        bf.bfOffBits = 0;
    }
    // 40 bytes are read whichever header it is. A core header uses only 12 of them, and the other
    // 28 are given back by the seek below.
    BYTE raw[40];
    if (lread(file, raw, 40) != 40)
        return nullptr;
    BITMAPINFOHEADER bi = {};
    const DWORD size = Le32(raw);
    const bool core = size == 12;
    if (core) {
        // A core header is widened to the 40-byte form, so the code after this deals with one kind
        // only. Its image size and colour count stay 0 and are worked out below.
        bi.biSize = sizeof(BITMAPINFOHEADER);
        bi.biWidth = Le16(raw + 4);
        bi.biHeight = Le16(raw + 6);
        bi.biPlanes = Le16(raw + 8);
        bi.biBitCount = Le16(raw + 10);
        SeekFd(file, -28, SEEK_CUR);   // back to the core colour table
    } else if (size == 40) {
        std::memcpy(&bi, raw, sizeof bi);   // both builds are little-endian
    } else {
        return nullptr;
    }
    // Values from the file are checked before they size anything.
    switch (bi.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
    }
    // A negative height is let through, as it means top-down rows. The limit of 256 colours keeps
    // the table allocated below to at most 1024 bytes.
    if (bi.biWidth <= 0 || bi.biHeight == 0 || bi.biClrUsed > 256)
        return nullptr;
    if (bi.biSizeImage == 0) {
        bi.biSizeImage = ImageBytes(bi);
        if (bi.biSizeImage == 0)
            return nullptr;
    }
    // Uncompressed rows must all fit in the image size the header gives.
    if (bi.biCompression == BI_RGB && bi.biSizeImage < ImageBytes(bi))
        return nullptr;
    if (bi.biClrUsed == 0)
        bi.biClrUsed = DibNumColors(&bi);
    const DWORD colours = bi.biClrUsed;
    // Room for header and table only; OpenDIB adds the pixel bytes later.
    HANDLE dib = DibAlloc(sizeof bi + colours * 4);
    if (!dib)
        return nullptr;
    BYTE* p = static_cast<BYTE*>(DibLock(dib));
    std::memcpy(p, &bi, sizeof bi);
    BYTE* table = p + sizeof bi;
    bool ok;
    if (core) {
        ok = lread(file, table, colours * 3) == colours * 3;
        // Going downwards keeps unread entries intact: entry 2 moves from bytes 6-8 to 8-11 while
        // entries 0 and 1 still lie in bytes 0-5. Inside an entry the high bytes also go first,
        // since for entry 1 writing byte 4 early would destroy the source of byte 5.
        for (DWORD i = colours; ok && i-- > 0;) {   // widen in place, last entry first
            table[i * 4 + 3] = 0;
            table[i * 4 + 2] = table[i * 3 + 2];
            table[i * 4 + 1] = table[i * 3 + 1];
            table[i * 4 + 0] = table[i * 3 + 0];
        }
    } else {
        ok = lread(file, table, colours * 4) == colours * 4;
    }
    DibUnlock(dib);
    if (!ok) {
        DibFree(dib);
        return nullptr;
    }
    // The offset counts from the file header, so start is added for a bitmap that does not begin
    // at offset 0 of the file. The descriptor is left at the first pixel byte.
    if (bf.bfOffBits != 0)
        SeekFd(file, static_cast<long long>(start) + bf.bfOffBits, SEEK_SET);
    return dib;
}

HANDLE CCtrlDib::OpenDIB(char* path)
{
    if (!path)
        return nullptr;
    const int fd = OpenFileForRead(path);
    if (fd < 0)
        return nullptr;
    HANDLE dib = ReadDibBitmapInfo(fd);
    BITMAPINFOHEADER bi;
    long long remaining = 0;
    // The pixel rows must all be in the file: a cut file gives no DIB.
    if (!dib || !DibInfo(dib, &bi) || !FileRemaining(fd, remaining) ||
        remaining < static_cast<long long>(bi.biSizeImage)) {
        DibFree(dib);
        CloseFile(fd);
        return nullptr;
    }
    // biSize is 40 for a block made by ReadDibBitmapInfo, even from a core file, so an 8-bit
    // picture with 256 colours has its pixels at 40 + 1024 = 1064.
    const size_t headerBytes = bi.biSize + PaletteSize(&bi);
    HANDLE grown = DibReAlloc(dib, headerBytes + bi.biSizeImage);
    // A failed resize leaves the old block alive, so it has to be freed here.
    if (!grown) {
        DibFree(dib);
        CloseFile(fd);
        return nullptr;
    }
    dib = grown;
    BYTE* p = static_cast<BYTE*>(DibLock(dib));
    const bool ok = lread(fd, p + headerBytes, bi.biSizeImage) == bi.biSizeImage;
    DibUnlock(dib);
    CloseFile(fd);
    if (!ok) {
        DibFree(dib);
        return nullptr;
    }
    return dib;
}

int CCtrlDib::WriteDIB(char* path, HANDLE dib)
{
    if (!dib || !path)
        return 0;
    const size_t size = DibSize(dib);
    // The upper limit leaves room for the 14 bytes of the file header, so bfSize cannot wrap
    // around.
    if (size < sizeof(BITMAPINFOHEADER) || size > 0xFFFFFFFFu - 14)
        return 0;
    // Written to a temporary file beside the target and put in its place only
    // once complete, so that a failed write leaves the old file as it was.
    BYTE* p = static_cast<BYTE*>(DibLock(dib));
    const bool ok = WriteFileSafely(path, [&](int fd) {
        BITMAPFILEHEADER bf;
        bf.bfType = kBmType;
        bf.bfSize = static_cast<DWORD>(size + 14);
        bf.bfReserved1 = 0;
        bf.bfReserved2 = 0;
        // Distance from the file start to the pixels: 54 for a 24-bit picture without a table,
        // from 40 + 0 + 14.
        bf.bfOffBits = Le32(p) + PaletteSize(p) + 14;
        WriteMapFileHeaderandConvertFromDwordAlignToPacked(fd, &bf);
        return lwrite(fd, p, static_cast<DWORD>(size)) == size;
    });
    DibUnlock(dib);
    return ok ? 1 : 0;
}

// --- GDI. ------------------------------------------------------------------

#ifdef ZO_WINDOWS

HPALETTE CCtrlDib::CreateBIPalette(BITMAPINFOHEADER* header)
{
    if (!header || header->biSize != sizeof(BITMAPINFOHEADER))
        return nullptr;
    const WORD colours = DibNumColors(header);
    // A 24-bit picture has no table, so it gets a general palette of 256 evenly spread colours.
    // Depths of 16 and 32 bits without a table give no palette.
    const bool cube = colours == 0 && header->biBitCount == 24;
    const int n = cube ? 256 : colours;
    if (n == 0)
        return nullptr;
    std::vector<BYTE> mem(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY));
    LOGPALETTE* pal = reinterpret_cast<LOGPALETTE*>(mem.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(n);
    if (cube) {
        int red = 0, green = 0, blue = 0;
        for (int i = 0; i < n; ++i) {
            pal->palPalEntry[i] = {static_cast<BYTE>(red), static_cast<BYTE>(green),
                                   static_cast<BYTE>(blue), 0};
            // Red runs fastest, then green, then blue: 8 x 8 x 4 levels make exactly 256 entries.
            // Entry 9 is red 32, green 32, blue 0.
            if ((red += 32) >= 256) {
                red = 0;
                if ((green += 32) >= 256) {
                    green = 0;
                    blue += 64;
                }
            }
        }
    } else {
        // The table is read from the memory right behind the header, so the header must lie in its
        // packed DIB; a bare copy from DibInfo will not do.
        const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(
            reinterpret_cast<const BYTE*>(header) + header->biSize);
        for (int i = 0; i < n; ++i)
            pal->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    }
    return CreatePalette(pal);
}

HPALETTE CCtrlDib::CreateDibPalette(HANDLE dib)
{
    if (!dib)
        return nullptr;
    // The palette holds its own copy of the colours, so it outlives the lock and the DIB.
    HPALETTE pal = CreateBIPalette(static_cast<BITMAPINFOHEADER*>(DibLock(dib)));
    DibUnlock(dib);
    return pal;
}

HANDLE CCtrlDib::DibFromBitmap(HBITMAP bitmap, DWORD compression, WORD bits, HPALETTE palette)
{
    if (!bitmap)
        return nullptr;
    if (!palette)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    BITMAP bm;
    if (!GetObjectW(bitmap, sizeof bm, &bm))
        return nullptr;
    // A depth of 0 asks for the bitmap's own depth.
    if (bits == 0)
        bits = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = bits;
    bi.biCompression = compression;

    HDC dc = GetDC(nullptr);
    HPALETTE oldPal = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    HANDLE dib = nullptr;
    const size_t headerBytes = bi.biSize + PaletteSize(&bi);
    HANDLE block = DibAlloc(headerBytes);
    if (block) {
        BITMAPINFOHEADER* p = static_cast<BITMAPINFOHEADER*>(DibLock(block));
        *p = bi;
        // This first call has no pixel buffer and only completes the header, including biSizeImage
        // where the driver supplies it. The second call below fetches the rows.
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(bi.biHeight), nullptr,
                  reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
        bi = *p;
        DibUnlock(block);
        if (bi.biSizeImage == 0) {
            bi.biSizeImage = ImageBytes(bi);
            // Run-length coding can make a picture longer than its raw rows, so half as much again
            // is reserved: 10000 bytes become 15000.
            if (compression != BI_RGB)
                bi.biSizeImage = bi.biSizeImage * 3 / 2;
        }
        HANDLE grown = bi.biSizeImage ? DibReAlloc(block, headerBytes + bi.biSizeImage) : nullptr;
        if (grown) {
            block = grown;
            BYTE* q = static_cast<BYTE*>(DibLock(block));
            std::memcpy(q, &bi, sizeof bi);
            const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bi.biHeight),
                                        q + headerBytes, reinterpret_cast<BITMAPINFO*>(q),
                                        DIB_RGB_COLORS);
            DibUnlock(block);
            if (lines != 0) {
                // Ownership passes to the result and block is cleared, so the DibFree below
                // releases memory only on the paths that failed.
                dib = block;
                block = nullptr;
            }
        }
        DibFree(block);
    }
    SelectPalette(dc, oldPal, FALSE);
    ReleaseDC(nullptr, dc);
    return dib;
}

HBITMAP CCtrlDib::BitmapFromDib(HANDLE dib, HPALETTE palette)
{
    if (!dib)
        return nullptr;
    BITMAPINFOHEADER* bi = static_cast<BITMAPINFOHEADER*>(DibLock(dib));
    HDC dc = GetDC(nullptr);
    HPALETTE oldPal = nullptr;
    if (palette) {
        oldPal = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    const BYTE* bits = reinterpret_cast<const BYTE*>(bi) + bi->biSize + PaletteSize(bi);
    // The new bitmap has its own pixels, so the DIB stays with the caller and may be freed
    // independently.
    HBITMAP bmp = CreateDIBitmap(dc, bi, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(bi),
                                 DIB_RGB_COLORS);
    if (oldPal)
        SelectPalette(dc, oldPal, FALSE);
    ReleaseDC(nullptr, dc);
    DibUnlock(dib);
    return bmp;
}

BOOL CCtrlDib::DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, DWORD rop)
{
    if (!dc || !bitmap)
        return FALSE;
    BITMAP bm;
    if (!GetObjectW(bitmap, sizeof bm, &bm))
        return FALSE;
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return FALSE;
    HGDIOBJ old = SelectObject(mem, bitmap);
    const BOOL ok = BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, rop);
    // The bitmap is deselected before the memory DC goes, which leaves it free for the caller to
    // select elsewhere or delete.
    SelectObject(mem, old);
    DeleteDC(mem);
    return ok;
}

BOOL CCtrlDib::DibBlt(HDC dc, int x, int y, int w, int h, HANDLE dib, int xSrc, int ySrc, DWORD rop)
{
    // Without a DIB the rectangle is painted with the brush selected in dc.
    if (!dib)
        return PatBlt(dc, x, y, w, h, rop);
    BITMAPINFOHEADER* bi = static_cast<BITMAPINFOHEADER*>(DibLock(dib));
    const BYTE* bits = reinterpret_cast<const BYTE*>(bi) + bi->biSize + PaletteSize(bi);
    // All scan lines are handed over; xSrc and ySrc pick the rectangle in them.
    const UINT lines = static_cast<UINT>(bi->biHeight < 0 ? -bi->biHeight : bi->biHeight);
    const int done = SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), xSrc,
                                       ySrc, 0, lines, bits, reinterpret_cast<BITMAPINFO*>(bi),
                                       DIB_RGB_COLORS);
    DibUnlock(dib);
    return done != 0;
}

BOOL CCtrlDib::StretchDibBlt(HDC dc, int x, int y, int w, int h, HANDLE dib, int xSrc, int ySrc,
                             int wSrc, int hSrc, DWORD rop)
{
    if (!dib)
        return PatBlt(dc, x, y, w, h, rop);
    BITMAPINFOHEADER* bi = static_cast<BITMAPINFOHEADER*>(DibLock(dib));
    const BYTE* bits = reinterpret_cast<const BYTE*>(bi) + bi->biSize + PaletteSize(bi);
    const int done = StretchDIBits(dc, x, y, w, h, xSrc, ySrc, wSrc, hSrc, bits,
                                   reinterpret_cast<BITMAPINFO*>(bi), DIB_RGB_COLORS, rop);
    DibUnlock(dib);
    // Both 0 lines and GDI_ERROR count as failure.
    return done != 0 && done != static_cast<int>(GDI_ERROR);
}

#endif  // ZO_WINDOWS

}  // namespace Zo3dMap
