// Internals shared by the CControlBmp sources; not part of the interface.
#pragma once

#include "ControlBmp.h"

#include <cstddef>
#include <vector>

namespace ZoBmp {

constexpr int kMaxSide = 32768;

// Bytes per row for a picture of that form; false when the form is refused
// (side outside 1-32768, another depth, or more than INT_MAX bytes).
bool BmpLayout(int width, int height, int bits, int* widthBytes);

class CControlBmpAccess {
public:
    // The live object whose handle this is, or null.
    static CControlBmp* FromHandle(HBITMAP h);
    // Windows: copies any GDI bitmap into the empty out (32 bits); native:
    // always false (only our own handles exist there).
    static bool ReadForeignBitmap(HBITMAP h, CControlBmp& out);
    static bool Allocate(CControlBmp& b, int w, int h, int bits, int palCount, const RGBQUAD* pal)
    {
        return b.Allocate(w, h, bits, palCount, pal);
    }
    static const RGBQUAD* Pallet(const CControlBmp& b) { return b.m_Pallet; }
};

// Decoders (ControlBmpFile.cpp). Each fills the empty out; false on any error.
enum class ImageKind { unknown, bmp, png, jpeg };
ImageKind SniffImage(const BYTE* data, size_t size);
// 1 JPEG, 2 PNG, 3 BMP, 0 unknown: the numbering of PictureSizeFits.
int PictureKindNumber(ImageKind kind);
bool DecodeBmp(const BYTE* data, size_t size, bool to24, CControlBmp& out);
bool DecodeStb(const BYTE* data, size_t size, ImageKind kind, bool to24, CControlBmp& out);

}  // namespace ZoBmp
