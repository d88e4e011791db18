/*
 * Checks the handling of device-independent bitmaps by building small 8-bit files byte by byte,
 * with or without a file header and with a 40- or 12-byte info header, then comparing the
 * resulting memory blocks and written files with expected bytes. Open carries such bytes through a
 * temporary file and hands back a block that the calling test must release with DibFree. The GDI
 * tests, compiled only on Windows, draw onto an in-memory surface and read its pixels back.
 */
#include "CtrlDib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#ifdef ZO_WINDOWS
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Zo3dMap;

namespace {

void Put32(std::vector<BYTE>& v, DWORD x)
{
    // Lowest byte first, the order bitmap files use: 1078 becomes 36 04 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, WORD x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

const BYTE kPixels[8] = {1, 2, 0, 0, 3, 4, 0, 0};   // 2 x 2 at 8 bits, rows padded to 4

std::vector<BYTE> InfoHeader(int width, int height, int bits, DWORD used)
{
    std::vector<BYTE> v;
    Put32(v, 40);
    Put32(v, static_cast<DWORD>(width));
    Put32(v, static_cast<DWORD>(height));
    Put16(v, 1);
    Put16(v, static_cast<WORD>(bits));
    Put32(v, 0);      // compression
    Put32(v, 0);      // image size: computed
    Put32(v, 0);
    Put32(v, 0);
    // With 0 here the palette has the full size for the bit depth, 256 entries at 8 bits; any
    // other value is the number of entries.
    Put32(v, used);
    Put32(v, 0);
    return v;
}

// An 8-bit 2 x 2 bitmap file; core: with a 12-byte header and 3-byte colours.
std::vector<BYTE> BitmapFile(bool fileHeader, bool core)
{
    std::vector<BYTE> info;
    if (core) {
        // The short header holds width and height as 16-bit numbers and has no field for a colour
        // count, so its palette is always the full 256 entries at 8 bits.
        Put32(info, 12);
        Put16(info, 2);
        Put16(info, 2);
        Put16(info, 1);
        Put16(info, 8);
    } else {
        info = InfoHeader(2, 2, 8, 0);
    }
    // Blue, green and red run differently, so swapped channels would show up in a comparison. Both
    // header forms get the same colours, which lets a converted core file be compared byte for
    // byte with a normal one.
    for (int i = 0; i < 256; ++i) {
        info.push_back(static_cast<BYTE>(i));
        info.push_back(static_cast<BYTE>(255 - i));
        info.push_back(static_cast<BYTE>(i / 2));
        if (!core)
            info.push_back(0);
    }
    std::vector<BYTE> file;
    if (fileHeader) {
        Put16(file, 0x4D42);
        Put32(file, static_cast<DWORD>(14 + info.size() + 8));
        Put32(file, 0);
        // Offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 with the long
        // header, 14 + 12 + 768 = 794 with the short one.
        Put32(file, static_cast<DWORD>(14 + info.size()));
    }
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), kPixels, kPixels + 8);
    return file;
}

// A file name of the running test: the test runner starts the tests of this
// program as parallel processes, which must not share files.
std::string TempPath(const char* name)
{
    return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this helper, which must return void for it to compile; the
    // calling test carries on.
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A file that cannot be opened gives an empty vector, the same as an empty file. WriteDibRoundTrip
// uses this to check for a leftover file.
std::vector<BYTE> ReadFile(const std::string& path)
{
    std::vector<BYTE> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // An int, not a BYTE, so that a 0xFF byte stays distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<BYTE>(c));
    std::fclose(f);
    return bytes;
}

std::vector<BYTE> BlockBytes(HANDLE dib)
{
    const BYTE* p = static_cast<const BYTE*>(DibLock(dib));
    std::vector<BYTE> v(p, p + DibSize(dib));
    DibUnlock(dib);
    return v;
}

HANDLE Open(const std::vector<BYTE>& bytes)
{
    const std::string path = TempPath("relief_dib_open.bmp");
    WriteFile(path, bytes);
    CCtrlDib dib;
    HANDLE h = dib.OpenDIB(const_cast<char*>(path.c_str()));
    // Removed before the caller looks at the block, and also when opening was refused, so no test
    // leaves its input behind.
    std::remove(path.c_str());
    return h;
}

}  // namespace

TEST(CtrlDib, ColourCounts)
{
    CCtrlDib dib;
    const struct { std::vector<BYTE> header; WORD colours, bytes; } cases[] = {
        {InfoHeader(2, 2, 8, 0), 256, 1024},
        {InfoHeader(2, 2, 8, 5), 5, 20},
        {InfoHeader(2, 2, 4, 0), 16, 64},
        {InfoHeader(2, 2, 1, 0), 2, 8},
        {InfoHeader(2, 2, 24, 0), 0, 0},
        {{12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 8, 0}, 256, 768},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> h = c.header;
        // The core header is only 12 bytes long; zero padding gives each case a buffer of full
        // header size.
        h.resize(40);
        EXPECT_EQ(dib.DibNumColors(h.data()), c.colours);
        EXPECT_EQ(dib.PaletteSize(h.data()), c.bytes);
    }
}

TEST(CtrlDib, OpensFilesWithAndWithoutFileHeader)
{
    HANDLE normal = Open(BitmapFile(true, false));
    ASSERT_NE(normal, nullptr);
    const std::vector<BYTE> block = BlockBytes(normal);
    // The block starts at the info header: the 14-byte file header is not part of it.
    ASSERT_EQ(block.size(), 40u + 1024 + 8);
    EXPECT_EQ(std::memcmp(block.data() + 40 + 1024, kPixels, 8), 0);
    CCtrlDib dib;
    BITMAPINFOHEADER bi;
    ASSERT_EQ(dib.DibInfo(normal, &bi), 1);
    EXPECT_EQ(bi.biWidth, 2);
    // The file had 0 for both the image size and the colour count. The opened block holds the real
    // values: two rows of 4 bytes, and 256 colours.
    EXPECT_EQ(bi.biSizeImage, 8u);
    EXPECT_EQ(bi.biClrUsed, 256u);
    EXPECT_EQ(dib.DibInfo(nullptr, &bi), 0);

    HANDLE bare = Open(BitmapFile(false, false));
    ASSERT_NE(bare, nullptr);
    // Without a file header nothing states where the pixels begin, so their place has to follow
    // from the header and palette sizes.
    EXPECT_EQ(BlockBytes(bare), block);

    // A core header becomes a 40-byte header with 256 four-byte entries.
    HANDLE core = Open(BitmapFile(true, true));
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(BlockBytes(core), block);
    DibFree(normal);
    DibFree(bare);
    DibFree(core);
}

TEST(CtrlDib, RefusesDamagedFiles)
{
    const std::vector<BYTE> good = BitmapFile(true, false);
    std::vector<std::vector<BYTE>> bad;
    // The whole file is 1086 bytes. The cuts lose the last pixel byte, all the pixels, most of the
    // palette, part of the info header, and everything.
    for (size_t cut : {good.size() - 1, good.size() - 8, size_t(14 + 40 + 100), size_t(30), size_t(0)})
        bad.emplace_back(good.begin(), good.begin() + cut);
    // Overwrites bytes in a fresh copy of the good file, so each case has a single fault and the
    // file length stays right. Offsets are 14 for the file header plus the field's place in the
    // info header.
    auto patched = [&](size_t at, std::vector<BYTE> bytes) {
        std::vector<BYTE> v = good;
        std::copy(bytes.begin(), bytes.end(), v.begin() + at);
        bad.push_back(v);
    };
    patched(14, {20, 0, 0, 0});                // header size neither 12 nor 40
    patched(14 + 32, {0xA0, 0x86, 1, 0});       // 100000 colours
    patched(14 + 14, {7, 0});                   // 7 bits a pixel
    patched(14 + 4, {0, 0, 0, 0});              // width 0
    patched(14 + 8, {0xFF, 0xFF, 0xFF, 0x7F});  // absurd height
    // Two rows of 4 bytes need 8, but the field claims 4.
    patched(14 + 20, {4, 0, 0, 0});             // image size smaller than the rows
    for (const auto& bytes : bad) {
        HANDLE h = Open(bytes);
        EXPECT_EQ(h, nullptr) << bytes.size();
        DibFree(h);
    }
    CCtrlDib dib;
    char missing[] = "no-such-dir/none.bmp";
    EXPECT_EQ(dib.OpenDIB(missing), nullptr);
}

TEST(CtrlDib, WriteDibRoundTrip)
{
    HANDLE h = Open(BitmapFile(false, false));
    ASSERT_NE(h, nullptr);
    CCtrlDib dib;
    const std::string path = TempPath("relief_dib_write.bmp");
    ASSERT_EQ(dib.WriteDIB(const_cast<char*>(path.c_str()), h), 1);
    const std::vector<BYTE> written = ReadFile(path);
    const size_t blockSize = DibSize(h);
    std::vector<BYTE> expect;
    Put16(expect, 0x4D42);
    // 1072 bytes of block plus 14 of file header make 1086. The expected file is built from the
    // opened block, not from BitmapFile, because opening filled in header fields that BitmapFile
    // leaves at 0.
    Put32(expect, static_cast<DWORD>(blockSize + 14));
    Put32(expect, 0);
    Put32(expect, 14 + 40 + 1024);
    const std::vector<BYTE> block = BlockBytes(h);
    expect.insert(expect.end(), block.begin(), block.end());
    EXPECT_EQ(written, expect);
    // No file with the .tmp suffix may hold data after a successful write.
    EXPECT_TRUE(ReadFile(path + ".tmp").empty());
    std::remove(path.c_str());

    EXPECT_EQ(dib.WriteDIB(const_cast<char*>(path.c_str()), nullptr), 0);
    char unwritable[] = "no-such-dir/out.bmp";
    EXPECT_EQ(dib.WriteDIB(unwritable, h), 0);
    DibFree(h);
}

TEST(CtrlDib, ReadsInPieces)
{
    // 65636 bytes is more than 16 bits can count: a length cut to a WORD would come out as 100.
    std::vector<BYTE> bytes(2 * 32768 + 100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    const std::string path = TempPath("relief_dib_lread.bin");
    WriteFile(path, bytes);
#ifdef ZO_WINDOWS
    // In text mode the runtime would turn CR LF into LF and stop at a 0x1A byte, which this
    // pattern contains.
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
    const int fd = open(path.c_str(), O_RDONLY);
#endif
    ASSERT_GE(fd, 0);
    CCtrlDib dib;
    std::vector<BYTE> got(bytes.size());
    EXPECT_EQ(dib.lread(fd, got.data(), static_cast<DWORD>(got.size())), got.size());
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(dib.lread(fd, got.data(), 1), 0u);   // nothing left
#ifdef ZO_WINDOWS
    _close(fd);
#else
    close(fd);
#endif
    std::remove(path.c_str());
}

#ifdef ZO_WINDOWS

TEST(CtrlDibGdi, PaletteOfA24BitHeader)
{
    CCtrlDib dib;
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = bi.biHeight = 1;
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    HPALETTE pal = dib.CreateBIPalette(&bi);
    ASSERT_NE(pal, nullptr);
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(pal, 0, 256, e), 256u);
    EXPECT_EQ(e[0].peRed + e[0].peGreen + e[0].peBlue, 0);
    // The index packs the colour: the low three bits are red in steps of 32, the next three green
    // in steps of 32, the top two blue in steps of 64. Hence entry 8 is pure green 32 and entry 64
    // has blue 64.
    EXPECT_EQ(e[1].peRed, 32);
    EXPECT_EQ(e[8].peGreen, 32);
    EXPECT_EQ(e[8].peRed, 0);
    EXPECT_EQ(e[64].peBlue, 64);
    DeleteObject(pal);
    bi.biBitCount = 16;
    EXPECT_EQ(dib.CreateBIPalette(&bi), nullptr);
}

namespace {

// A 24-bit DIB section of w x h on a memory DC, for reading back pixels.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
    int w, h;
    Surface(int width, int height) : w(width), h(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run from the top down, so At can count y from the start
        // of the buffer.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        // At four bytes a pixel the rows need no padding, which the index arithmetic in At depends
        // on.
        bi.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<BYTE*>(p);
        old = SelectObject(dc, bmp);
    }
    ~Surface()
    {
        // A bitmap must not be deleted while selected into a DC, so the original one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const
    {
        // GDI may hold drawing calls in a batch; they must be finished before the bits are read
        // directly.
        GdiFlush();
        const BYTE* p = bits + (y * w + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
};

// A packed 24-bit DIB, w x h, pixel (x, y) from the top = RGB(x * 40, y * 40, 7).
HANDLE MakeDib(int w, int h)
{
    // Rows are padded to a multiple of 4 bytes: a width of 3 takes 9 bytes and is rounded up to
    // 12, while a width of 4 is exactly 12.
    const int row = (w * 3 + 3) / 4 * 4;
    HANDLE dib = DibAlloc(40 + row * h);
    BYTE* p = static_cast<BYTE*>(DibLock(dib));
    BITMAPINFOHEADER* bi = reinterpret_cast<BITMAPINFOHEADER*>(p);
    bi->biSize = 40;
    bi->biWidth = w;
    bi->biHeight = h;
    bi->biPlanes = 1;
    bi->biBitCount = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A positive height means the bottom row is stored first. With h = 4, the top row y =
            // 0 lies three rows into the pixels.
            BYTE* px = p + 40 + (h - 1 - y) * row + x * 3;
            px[0] = 7;
            px[1] = static_cast<BYTE>(y * 40);
            px[2] = static_cast<BYTE>(x * 40);
        }
    DibUnlock(dib);
    return dib;
}

}  // namespace

TEST(CtrlDibGdi, DibBltTakesTheSourceRectangle)
{
    Surface s(8, 8);
    HANDLE dib = MakeDib(4, 4);
    CCtrlDib d;
    // The source starts at column 1, so target column x shows source column x + 1: the reds are
    // 40, 80 and 120.
    ASSERT_TRUE(d.DibBlt(s.dc, 0, 0, 3, 4, dib, 1, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.At(x, y), RGB((x + 1) * 40, y * 40, 7)) << x << "," << y;
    // Without a DIB the rectangle is filled by the raster operation.
    ASSERT_TRUE(d.DibBlt(s.dc, 4, 4, 2, 2, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(s.At(5, 5), RGB(255, 255, 255));
    ASSERT_TRUE(d.StretchDibBlt(s.dc, 0, 4, 4, 4, dib, 0, 0, 2, 2, SRCCOPY));
    DibFree(dib);
}

TEST(CtrlDibGdi, BitmapRoundTripAndDrawBitmap)
{
    HANDLE dib = MakeDib(3, 2);
    CCtrlDib d;
    HBITMAP bmp = d.BitmapFromDib(dib, nullptr);
    ASSERT_NE(bmp, nullptr);
    Surface s(40, 40);
    ASSERT_TRUE(d.DrawBitmap(s.dc, 10, 20, bmp, SRCCOPY));
    EXPECT_EQ(s.At(10, 20), RGB(0, 0, 7));
    // Two right and one down from the drawing position is the bitmap's last pixel, (2, 1), which
    // shows that both the offset and the row order are right.
    EXPECT_EQ(s.At(12, 21), RGB(80, 40, 7));
    EXPECT_FALSE(d.DrawBitmap(s.dc, 0, 0, nullptr, SRCCOPY));

    HANDLE back = d.DibFromBitmap(bmp, BI_RGB, 32, nullptr);
    ASSERT_NE(back, nullptr);
    BITMAPINFOHEADER bi;
    ASSERT_EQ(d.DibInfo(back, &bi), 1);
    EXPECT_EQ(bi.biWidth, 3);
    EXPECT_EQ(bi.biBitCount, 32);
    // Rows of three 4-byte pixels are already a multiple of 4, so the size is 24 with no padding.
    EXPECT_EQ(bi.biSizeImage, 3u * 4 * 2);
    DibFree(back);
    DeleteObject(bmp);
    DibFree(dib);
}

#endif  // ZO_WINDOWS
