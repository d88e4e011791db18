// CCtrlElvMap: the elevation data block and the relief-map files.
//
// Block (little-endian): WORD type 0-3, short width, short height; when both
// sizes are non-zero a payload follows:
//   0  height rows of width shorts, top row first
//   1  DWORD n, n bytes of the old delta-run code (read only)
//   2  DWORD n, n bytes of the delta-run code
//   3  WORD maximum height M, DWORD n, n bytes of a JPEG stream of a grey
//      width x height image; height = grey x M / 255
#include "CtrlElvMap.h"

#include "ByteOrder.h"
#include "ReliefMessage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Zo3dMap {

struct CCtrlElvMap::ElevationBlock {
    int width = 0;
    int height = 0;
    short* grid = nullptr;          // new short[(width + 1) x (height + 1)]
    BYTE* jpeg = nullptr;
    int jpegSize = 0;
    WORD jpegMax = 0;

    ElevationBlock() = default;
    ElevationBlock(const ElevationBlock&) = delete;
    ElevationBlock& operator=(const ElevationBlock&) = delete;
    ~ElevationBlock()
    {
        delete[] grid;
        delete[] jpeg;
    }
    void AllocateGrid()
    {
        grid = new short[static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1)]();
    }
    short* Row(int r) const { return grid + static_cast<size_t>(r) * (width + 1); }
};

namespace {

const char kBadContents[] = "標高データファイル(.elv)の内容が異常です";

[[noreturn]] void RefuseBlock()
{
    ShowLibraryMessage(kBadContents);
    throw CArchiveException(CArchiveException::badSchema);
}

// Runs read(); a grid or stream too large to allocate (the sizes allow about
// 2 GB in a few bytes) refuses the block like any other bad block.
template <class F>
void ReadRefusingHugeBlock(F read)
{
    try {
        read();
    } catch (const std::bad_alloc&) {
        RefuseBlock();
    }
}

// Reads n bytes in pieces, so that a count larger than what the file holds
// fails at the end of the file rather than by allocating the whole count.
std::vector<BYTE> ReadBytes(CArchive& ar, DWORD n)
{
    std::vector<BYTE> bytes;
    size_t done = 0;
    while (done < n) {
        const size_t piece = std::min<size_t>(n - done, 1u << 20);
        bytes.resize(done + piece);
        if (ar.Read(bytes.data() + done, static_cast<UINT>(piece)) != piece)
            throw CArchiveException(CArchiveException::endOfFile);
        done += piece;
    }
    return bytes;
}

void GreyPalette(RGBQUAD* pal)
{
    for (int i = 0; i < 256; ++i) {
        pal[i].rgbBlue = pal[i].rgbGreen = pal[i].rgbRed = static_cast<BYTE>(i);
        pal[i].rgbReserved = 0;
    }
}

// Walks the delta-run code, handing each sample value and its count to
// put(value, count) until total samples are given or the code ends; returns
// the samples given. A code cut inside a code word ends the stream there.
template <class Put>
size_t WalkDeltaRun(const std::vector<BYTE>& code, bool oldType, size_t total, Put put)
{
    size_t at = 0;      // samples given
    size_t i = 0;       // code bytes read
    short p = 0;
    auto give = [&](short v, size_t count) {
        count = std::min(count, total - at);
        put(v, at, count);
        at += count;
    };
    while (i < code.size() && at < total) {
        const int c = static_cast<signed char>(code[i++]);
        if (c >= -126 && c <= 126) {
            short v = static_cast<short>(p + c);
            if (oldType && v == 0)
                v = 1;
            give(v, 1);
            p = v;
        } else if (c == 127) {
            if (code.size() - i < 2)
                break;
            short v = static_cast<short>(Le16(&code[i]));
            i += 2;
            if (oldType && v == 0)
                v = 1;
            give(v, 1);
            p = v;
        } else {
            size_t k;
            if (c == -127) {
                if (code.size() - i < 2)
                    break;
                k = Le16(&code[i]);
                i += 2;
            } else {
                if (code.size() - i < 4)
                    break;
                k = Le32(&code[i]);
                i += 4;
            }
            if (oldType)
                p = 0;
            give(p, k);
        }
    }
    return at;
}

// The samples the code describes, at most total: counted without a grid, so
// that a code too short for its block's size is refused before the grid is
// made (a few bytes may claim a gigabyte of samples).
size_t DeltaRunSamples(const std::vector<BYTE>& code, bool oldType, size_t total)
{
    return WalkDeltaRun(code, oldType, total, [](short, size_t, size_t) {});
}

// Decodes the delta-run code into the w x h samples of the grid (rows of
// stride samples); samples beyond w x h are ignored.
void DecodeDeltaRun(const std::vector<BYTE>& code, bool oldType, short* grid, int w, int h,
                    int stride)
{
    const size_t total = static_cast<size_t>(w) * h;
    WalkDeltaRun(code, oldType, total, [&](short v, size_t at, size_t count) {
        while (count > 0) {
            const size_t row = at / w, col = at % w;
            const size_t n = std::min(count, static_cast<size_t>(w) - col);
            std::fill_n(grid + row * stride + col, n, v);
            at += n;
            count -= n;
        }
    });
}

void EncodeDeltaRun(const short* grid, int w, int h, int stride, std::vector<BYTE>& out)
{
    out.clear();
    out.reserve(std::min<size_t>(static_cast<size_t>(w) * h * 3 + 1024, 1u << 24));
    int p = 0;
    DWORD run = 0;
    auto flush = [&]() {
        if (run == 0)
            return;
        if (run <= 3) {
            out.insert(out.end(), run, BYTE(0));
        } else if (run <= 65535) {
            out.push_back(0x81);
            out.push_back(static_cast<BYTE>(run));
            out.push_back(static_cast<BYTE>(run >> 8));
        } else {
            out.push_back(0x80);
            for (int b = 0; b < 4; ++b)
                out.push_back(static_cast<BYTE>(run >> (8 * b)));
        }
        run = 0;
    };
    for (int r = 0; r < h; ++r) {
        const short* row = grid + static_cast<size_t>(r) * stride;
        for (int x = 0; x < w; ++x) {
            const int s = row[x];
            if (s == p) {
                ++run;
                continue;
            }
            flush();
            const int d = s - p;
            if (d >= -126 && d <= 126) {
                out.push_back(static_cast<BYTE>(d));
            } else {
                out.push_back(0x7F);
                out.push_back(static_cast<BYTE>(s));
                out.push_back(static_cast<BYTE>(static_cast<WORD>(s) >> 8));
            }
            p = s;
        }
    }
    flush();
}

}  // namespace

void CCtrlElvMap::ReadJpeg(CArchive& ar, ElevationBlock& block)
{
    WORD maxLevel;
    DWORD n;
    ar >> maxLevel >> n;
    if (n > 0x7FFFFFFF)
        RefuseBlock();
    std::vector<BYTE> bytes = ReadBytes(ar, n);
    // The grey picture is made at the block's size before the stream is
    // decoded into it: a stream too short for that size is refused first.
    if (!ZoBmp::PictureSizeFits(1, block.width, block.height, n))
        RefuseBlock();
    RGBQUAD grey[256];
    GreyPalette(grey);
    ZoBmp::CControlBmp image;
    if (!image.CreateBitmap(block.width, block.height, 8, 256, grey) ||
        !image.LoadJpegData(bytes.data(), static_cast<int>(n), false))
        RefuseBlock();
    block.AllocateGrid();
    for (int r = 0; r < block.height; ++r) {
        const BYTE* pixels = image.GetBufferTopLeftPtr() - static_cast<long>(r) * image.GetWidthBytes();
        short* row = block.Row(r);
        for (int x = 0; x < block.width; ++x)
            row[x] = static_cast<short>(pixels[x] * maxLevel / 255);
    }
    block.jpeg = new BYTE[n > 0 ? n : 1];
    if (n > 0)
        std::memcpy(block.jpeg, bytes.data(), n);
    block.jpegSize = static_cast<int>(n);
    block.jpegMax = maxLevel;
}

void CCtrlElvMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_Elevation || m_Width == 0 || m_Height == 0) {
            ar << static_cast<WORD>(2) << static_cast<short>(m_Width) << static_cast<short>(m_Height);
            return;
        }
        if (m_SaveType == 1 && m_pJpegData) {
            ar << static_cast<WORD>(3) << static_cast<short>(m_Width) << static_cast<short>(m_Height);
            ar << m_JpegMaxLevel << static_cast<DWORD>(m_JpegSize);
            ar.Write(m_pJpegData, static_cast<UINT>(m_JpegSize));
            return;
        }
        std::vector<BYTE> code;
        EncodeDeltaRun(m_Elevation, m_Width, m_Height, m_Stride, code);
        ar << static_cast<WORD>(2) << static_cast<short>(m_Width) << static_cast<short>(m_Height);
        ar << static_cast<DWORD>(code.size());
        ar.Write(code.data(), static_cast<UINT>(code.size()));
        return;
    }

    // Loading: everything is read into the staging block first, so that a
    // damaged or cut block leaves the map as it was.
    WORD type;
    short w, h;
    ar >> type >> w >> h;
    // Sizes and sizes plus one (a row with its extra sample) must be
    // non-negative 16-bit values. A block with a size of 0 ends after its
    // header whatever its type: only a block with a payload has to be of a
    // known type.
    if (w < 0 || h < 0 || w == 32767 || h == 32767 || (type > 3 && w != 0 && h != 0))
        RefuseBlock();
    ElevationBlock block;
    block.width = w;
    block.height = h;
    if (w != 0 && h != 0) {
        ReadRefusingHugeBlock([&] {
            switch (type) {
            case 0: {
                std::vector<BYTE> bytes = ReadBytes(ar, static_cast<DWORD>(w) * h * 2);
                block.AllocateGrid();
                const BYTE* in = bytes.data();
                for (int r = 0; r < h; ++r) {
                    short* row = block.Row(r);
                    for (int x = 0; x < w; ++x, in += 2)
                        row[x] = static_cast<short>(Le16(in));
                }
                break;
            }
            case 1:
            case 2: {
                DWORD n;
                ar >> n;
                std::vector<BYTE> code = ReadBytes(ar, n);
                // The writer codes every sample: a code that ends before the
                // block's last sample is a damaged block.
                const size_t total = static_cast<size_t>(w) * h;
                if (DeltaRunSamples(code, type == 1, total) != total)
                    RefuseBlock();
                block.AllocateGrid();
                DecodeDeltaRun(code, type == 1, block.grid, w, h, w + 1);
                break;
            }
            default:
                ReadJpeg(ar, block);
                break;
            }
        });
    }

    AdoptBlock(block);
    DropStretched();
}

void CCtrlElvMap::ReadJpeg(CArchive& ar)
{
    if (m_Width < 1 || m_Height < 1 || m_Width >= 32767 || m_Height >= 32767)
        RefuseBlock();
    ElevationBlock block;
    block.width = m_Width;
    block.height = m_Height;
    ReadRefusingHugeBlock([&] { ReadJpeg(ar, block); });
    AdoptBlock(block);
}

// Puts a completely read block in place of the grid and the kept stream.
void CCtrlElvMap::AdoptBlock(ElevationBlock& block)
{
    DeleteCompressedData();
    delete[] m_Elevation;
    m_Elevation = block.grid;
    block.grid = nullptr;
    m_Width = block.width;
    m_Height = block.height;
    m_Stride = block.width + 1;
    m_Rows = block.height + 1;
    m_StrideBytes = m_Stride * 2;
    m_pJpegData = block.jpeg;
    block.jpeg = nullptr;
    m_JpegSize = block.jpegSize;
    m_JpegMaxLevel = block.jpegMax;
    FillGapOfElevationData();
}

bool CCtrlElvMap::Save3djFile(CArchive& ar, int quality)
{
    ar << static_cast<WORD>(3) << static_cast<short>(m_Width) << static_cast<short>(m_Height);
    if (!m_Elevation || m_Width == 0 || m_Height == 0)
        return true;   // an empty map is the header alone
    int maxLevel = 0;
    for (int r = 0; r < m_Height; ++r) {
        const short* row = m_Elevation + static_cast<size_t>(r) * m_Stride;
        for (int x = 0; x < m_Width; ++x)
            maxLevel = std::max<int>(maxLevel, row[x]);
    }
    ar << static_cast<WORD>(maxLevel);
    RGBQUAD grey[256];
    GreyPalette(grey);
    ZoBmp::CControlBmp image;
    if (!image.CreateBitmap(m_Width, m_Height, 8, 256, grey))
        return false;
    for (int r = 0; r < m_Height; ++r) {
        BYTE* pixels = image.GetBufferTopLeftPtr() - static_cast<long>(r) * image.GetWidthBytes();
        const short* row = m_Elevation + static_cast<size_t>(r) * m_Stride;
        for (int x = 0; x < m_Width; ++x)
            pixels[x] = row[x] > 0 ? static_cast<BYTE>(row[x] * 256 / (maxLevel + 1)) : 0;
    }
    const long long capacity = static_cast<long long>(m_Width) * m_Height + 65536;
    if (capacity > 0x7FFFFFFF)
        return false;
    std::vector<BYTE> out(static_cast<size_t>(capacity));
    int size = 0;
    if (!image.CompressSaveJpeg(out.data(), static_cast<int>(capacity), &size, quality) || size < 0)
        return false;
    ar << static_cast<DWORD>(size);
    ar.Write(out.data(), static_cast<UINT>(size));
    return true;
}

bool CCtrlElvMap::LoadElevationFile(CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    file.Close();
    return true;
}

}  // namespace Zo3dMap
