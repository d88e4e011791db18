// Fuzz target for the image readers: the bytes are tried as an image file
// (BMP, PNG, JPEG, both depth choices), as a JPEG stream into an existing
// picture, and as a stored picture block.
#include "Afx.h"
#include "ControlBmp.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

using ZoBmp::CControlBmp;

static const std::string& TempFile()
{
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/zobmp_fuzz_" + std::to_string(getpid());
    }();
    return path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    {
        CControlBmp b;
        try {
            CMemFile mf(data, static_cast<UINT>(size));
            CArchive ar(&mf, CArchive::load);
            b.Serialize(ar);
        } catch (const CArchiveException&) {
        }
    }
    {
        RGBQUAD grey[256] = {};
        CControlBmp b;
        if (b.CreateBitmap(16, 16, 8, 256, grey))
            b.LoadJpegData(data, static_cast<int>(size), false);
        b.LoadJpegData(data, static_cast<int>(size), true);
    }
    if (std::FILE* f = std::fopen(TempFile().c_str(), "wb")) {
        const bool ok = size > 0 && std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        if (ok) {
            CControlBmp b;
            if (b.LoadImageFile(TempFile().c_str(), false))
                b.Impose8BitBmpWithCompress(&b, 0, 0);
            b.LoadImageFile(TempFile().c_str(), true);
        }
        std::remove(TempFile().c_str());
    }
    return 0;
}
