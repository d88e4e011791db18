/*
 * Codes bitmaps as JPEG, BMP or PNG and puts the result on disk. JPEG and PNG are built in memory
 * and handed to WriteOutputFile, while BMP is saved to a temporary path and then moved into place.
 * PNG pixels are gathered through PixelAt, which relies on 3-byte pixels.
 */
#include "ContentImage.h"

#include "ContentError.h"
#include "FileUtil.h"

#include <stb_image_write.h>

#include <vector>

BYTE* PixelAt(ZoBmp::CControlBmp& bmp, int x, int y)
{
    // Rows lie bottom-up in memory, so going down the picture subtracts: with 12-byte rows and
    // 3-byte pixels, (2, 1) is at -12 + 6 = -6 from the top left pixel.
    return bmp.GetBufferTopLeftPtr() - static_cast<long>(y) * bmp.GetWidthBytes() +
           x * bmp.GetPixelBytes();
}

void SaveJpeg(ZoBmp::CControlBmp& bmp, const std::string& path, int quality)
{
    std::vector<BYTE> out(static_cast<size_t>(bmp.GetWidth()) * bmp.GetHeight() * 3 + 65536);
    int size = 0;
    if (!bmp.CompressSaveJpeg(out.data(), static_cast<int>(out.size()), &size, quality))
        throw ContentError("cannot code " + path + " as JPEG");
    WriteOutputFile(path, out.data(), static_cast<size_t>(size));
}

void SaveBmp(const ZoBmp::CControlBmp& bmp, const std::string& path)
{
    const std::string temp = SafeWriteTempPath(path.c_str());
    // The replacement runs only after a complete save; if either step fails, the temporary file is
    // removed before throwing.
    if (!bmp.SaveBmpFile(temp.c_str()) || !ReplaceFileWith(path.c_str(), temp.c_str())) {
        RemoveFile(temp.c_str());
        throw ContentError("cannot write " + path);
    }
}

void SavePng(const ZoBmp::CControlBmp& src, const std::string& path)
{
    ZoBmp::CControlBmp bmp;
    if (!bmp.Duplicate(&src))
        throw ContentError("cannot copy the picture for " + path);
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    ZoBmp::CControlBmp full;
    const ZoBmp::CControlBmp* from = &bmp;
    // The copy loop below reads three bytes per pixel, so other depths are converted first.
    if (bmp.GetBitCount() != 24) {
        if (!full.CreateDuplicate(bmp.GetHbmp(), 24, 0, nullptr))
            throw ContentError("cannot convert the picture for " + path);
        from = &full;
    }
    ZoBmp::CControlBmp& px = const_cast<ZoBmp::CControlBmp&>(*from);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BYTE* p = PixelAt(px, x, y);
            unsigned char* q = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // The bitmap stores blue, green, red; the PNG writer expects red first.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    std::vector<unsigned char> png;
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &png, w, h, 3, rgb.data(), w * 3))
        throw ContentError("cannot code " + path + " as PNG");
    WriteOutputFile(path, png);
}
