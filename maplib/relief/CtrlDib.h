// Zo3dMap::CCtrlDib: conversions between bitmap files, packed DIBs in
// movable memory, palettes and device-dependent bitmaps.
//
// A packed DIB is one movable memory block: a BITMAPINFOHEADER, its colour
// table and the pixel rows. It is passed around as its handle and freed by the
// caller (GlobalFree on Windows; DibFree in both builds).
//
// Files are C runtime descriptors (_open / open) read and written in binary.
// The GDI operations exist in the Windows build only.
#pragma once

#include "ZoBase.h"

#include <cstddef>

namespace Zo3dMap {

// The movable memory of a packed DIB: GlobalAlloc and friends on Windows, a
// block with the same behaviour (zero-filled, resizable, locked to a pointer)
// natively.
HANDLE DibAlloc(size_t size);                    // zero-filled; null on failure
HANDLE DibReAlloc(HANDLE block, size_t size);    // grows zero-filled; null on failure
void* DibLock(HANDLE block);
void DibUnlock(HANDLE block);
size_t DibSize(HANDLE block);
void DibFree(HANDLE block);

class CCtrlDib {
public:
    CCtrlDib() = default;
    virtual ~CCtrlDib() = default;

    HANDLE OpenDIB(char* path);
    int WriteDIB(char* path, HANDLE dib);
    int DibInfo(HANDLE dib, BITMAPINFOHEADER* out);
    HANDLE ReadDibBitmapInfo(int file);
    WORD PaletteSize(void* header);
    WORD DibNumColors(void* header);
    DWORD lread(int file, void* buffer, DWORD size);
    DWORD lwrite(int file, void* buffer, DWORD size);
    void ReadBitMapFileHeaderandConvertToDwordAlign(int file, BITMAPFILEHEADER* header,
                                                    DWORD* position);
    void WriteMapFileHeaderandConvertFromDwordAlignToPacked(int file,
                                                            BITMAPFILEHEADER* header);

#ifdef ZO_WINDOWS
    HPALETTE CreateBIPalette(BITMAPINFOHEADER* header);
    HPALETTE CreateDibPalette(HANDLE dib);
    HANDLE DibFromBitmap(HBITMAP bitmap, DWORD compression, WORD bits, HPALETTE palette);
    HBITMAP BitmapFromDib(HANDLE dib, HPALETTE palette);
    BOOL DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, DWORD rop);
    BOOL DibBlt(HDC dc, int x, int y, int w, int h, HANDLE dib, int xSrc, int ySrc, DWORD rop);
    BOOL StretchDibBlt(HDC dc, int x, int y, int w, int h, HANDLE dib, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop);
#endif
};

}  // namespace Zo3dMap
