// Image files, JPEG coding and the stored block: round trips and damaged input.
#include "Afx.h"
#include "ControlBmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <stb_image_write.h>

using ZoBmp::CControlBmp;

namespace {

// The arguments are given as red, green, blue and stored in RGBQUAD's order of blue, green, red,
// reserved.
RGBQUAD Q(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }

// Only builds a name and creates nothing. Each call draws a new number, so a test must keep the
// returned string to open and remove the same file later.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
#ifdef ZO_WINDOWS
    // Windows normally sets TEMP and not TMPDIR.
    if (!dir)
        dir = std::getenv("TEMP");
#endif
    std::string base = dir ? dir : "/tmp";
    return base + "/zobmp_" + std::to_string(static_cast<long>(std::rand())) + "_" + name;
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so comparing two
// results does not prove that either file exists.
std::vector<BYTE> ReadAll(const std::string& path)
{
    CFile f;
    std::vector<BYTE> v;
    if (!f.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        return v;
    v.resize(static_cast<size_t>(f.GetLength()));
    if (!v.empty())
        f.Read(v.data(), static_cast<UINT>(v.size()));
    return v;
}

// Void because of ASSERT_TRUE, which leaves this helper only; the calling test goes on after a
// failure.
void WriteAll(const std::string& path, const std::vector<BYTE>& bytes)
{
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    if (!bytes.empty()) {
        ASSERT_TRUE(f.Write(bytes.data(), static_cast<UINT>(bytes.size())));
    }
    f.Close();
}

// Copies the buffer in memory order, bottom row first and padding included, so an equal result
// means equal bytes and not just equal visible pixels. An empty bitmap gives an empty vector and
// can be compared like the others.
std::vector<BYTE> Pixels(const CControlBmp& b)
{
    if (!b.GetBufferPtr())
        return {};
    return std::vector<BYTE>(b.GetBufferPtr(),
                             b.GetBufferPtr() + static_cast<size_t>(b.GetWidthBytes()) * b.GetHeight());
}

std::vector<RGBQUAD> Palette(const CControlBmp& b)
{
    // GetPallet needs room for 256 entries; the vector is then cut to the number it reports.
    std::vector<RGBQUAD> p(256);
    p.resize(static_cast<size_t>(b.GetPallet(p.data())));
    return p;
}

bool SamePalette(const CControlBmp& a, const CControlBmp& b)
{
    auto x = Palette(a), y = Palette(b);
    // memcmp is skipped for empty palettes, whose data() may be null. Otherwise the reserved byte
    // of each entry is compared too.
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(RGBQUAD)) == 0);
}

COLORREF Color(const CControlBmp& b, int x, int y)
{
    const BYTE* row = b.GetBufferTopLeftPtr() - static_cast<long>(y) * b.GetWidthBytes();
    // 8-bit pixels go through the palette, so an indexed picture can be compared with its 24-bit
    // conversion by colour.
    if (b.GetBitCount() == 8) {
        auto pal = Palette(b);
        return CControlBmp::RGBQUADtoCOLORREF(pal[row[x]]);
    }
    const BYTE* p = row + x * b.GetPixelBytes();
    return RGB(p[2], p[1], p[0]);
}

// A 24-bit picture with a smooth pattern (good for JPEG) of odd width.
void MakeGradient(CControlBmp& b, int w, int h)
{
    ASSERT_TRUE(b.CreateBitmap(w, h, 24, 0, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The factors keep each channel within a byte for the sizes used here. At 17 x 9, blue
            // reaches 40 + 8 * 16 = 168 and red falls to 200 - 64 - 16 = 120, so there is no wrap
            // that would put a hard edge in the picture.
            BYTE* p = b.GetBufferTopLeftPtr() - static_cast<long>(y) * b.GetWidthBytes() + 3 * x;
            p[0] = static_cast<BYTE>(40 + 8 * x);
            p[1] = static_cast<BYTE>(60 + 6 * y);
            p[2] = static_cast<BYTE>(200 - 4 * x - 2 * y);
        }
}

// (x + y) % 5 uses all five palette entries, and the width of 5 leaves three padding bytes per
// row, so mistakes in palette and row length both show.
void MakeIndexed(CControlBmp& b)
{
    RGBQUAD pal[5] = {Q(0, 0, 0), Q(255, 0, 0), Q(0, 255, 0), Q(0, 0, 255), Q(9, 8, 7)};
    ASSERT_TRUE(b.CreateBitmap(5, 3, 8, 5, pal));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            b.GetBufferTopLeftPtr()[x - y * b.GetWidthBytes()] = static_cast<BYTE>((x + y) % 5);
}

// The state a failed call must leave unchanged.
struct Snapshot {
    // Pixels are copied, while the handle is kept only for comparison. An equal handle shows that
    // the failed call kept the old bitmap instead of building an equal new one.
    explicit Snapshot(const CControlBmp& b)
        : h(b.GetHbmp()), bits(b.GetBitCount()), pixels(Pixels(b)), type(b.GetCompressedDataType()),
          size(b.GetCompressedDataSize())
    {
    }
    bool Same(const CControlBmp& b) const
    {
        return h == b.GetHbmp() && bits == b.GetBitCount() && pixels == Pixels(b) &&
               type == b.GetCompressedDataType() && size == b.GetCompressedDataSize();
    }
    HBITMAP h;
    int bits;
    std::vector<BYTE> pixels;
    int type, size;
};

// The CRC-32 that PNG puts after each chunk, worked out bit by bit without a table. 0u - (c & 1)
// is all ones when the low bit is set and zero otherwise, so it switches the polynomial on or off
// without a branch.
uint32_t Crc32(const BYTE* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void PutChunk(std::vector<BYTE>& png, const char* type, const std::vector<BYTE>& data)
{
    // The length counts the data alone, while the CRC covers type and data together; that is why
    // body is built separately. Both numbers are stored high byte first.
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i)
        png.push_back(static_cast<BYTE>(n >> (8 * i)));
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    const uint32_t crc = Crc32(body.data(), body.size());
    for (int i = 3; i >= 0; --i)
        png.push_back(static_cast<BYTE>(crc >> (8 * i)));
}

// A 3 x 2 palette PNG: rows {2, 0, 1} and {1, 1, 2}, palette red, green, blue.
std::vector<BYTE> PalettePng()
{
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width 3, height 2, 8 bits per sample and colour type 3, which means palette indices.
    PutChunk(png, "IHDR", {0, 0, 0, 3, 0, 0, 0, 2, 8, 3, 0, 0, 0});
    PutChunk(png, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    std::vector<BYTE> raw = {0, 2, 0, 1, 0, 1, 1, 2};   // filter byte 0 per row
    // zlib stream with one stored deflate block.
    std::vector<BYTE> z = {0x78, 0x01, 0x01, BYTE(raw.size()), 0, BYTE(~raw.size()), 0xFF};
    // A stored block carries its length, low byte first, and then the complement. Writing 0 and
    // 0xFF as high bytes works only while raw stays under 256 bytes; here it has 8.
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 closes the zlib stream. It is taken over the uncompressed bytes and, like the PNG
    // numbers, stored high byte first.
    uint32_t a = 1, b = 0;
    for (BYTE c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = (b << 16) | a;
    for (int i = 3; i >= 0; --i)
        z.push_back(static_cast<BYTE>(adler >> (8 * i)));
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<BYTE> RgbaPng()
{
    const BYTE px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    std::vector<BYTE> out;
    // The encoder hands over its output through a callback, possibly in several pieces, so each
    // call appends to the vector behind ctx.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) {
            auto* v = static_cast<std::vector<BYTE>*>(ctx);
            v->insert(v->end(), static_cast<BYTE*>(data), static_cast<BYTE*>(data) + n);
        },
        &out, 2, 2, 4, px, 8);
    return out;
}

std::vector<BYTE> Store(CControlBmp& b)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        b.Serialize(ar);
        // The archive buffers its output, so it is closed before the bytes are taken from mf.
        ar.Close();
    }
    std::vector<BYTE> bytes(mf.GetBufferPtr(), mf.GetBufferPtr() + mf.GetLength());
    return bytes;
}

// An exception from Serialize passes through to the caller; the tests for damaged blocks depend on
// it.
void Load(CControlBmp& b, const std::vector<BYTE>& bytes)
{
    CMemFile mf(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&mf, CArchive::load);
    b.Serialize(ar);
}

}  // namespace

// One 24-bit and one palette picture go to disk and back without conversion, then through to24.
// Both have a width whose rows need padding.
TEST(ControlBmpFile, BmpRoundTripsExactly)
{
    CControlBmp grad, indexed;
    MakeGradient(grad, 5, 3);
    MakeIndexed(indexed);
    for (CControlBmp* src : {&grad, &indexed}) {
        const std::string path = TempPath("rt.bmp");
        ASSERT_TRUE(src->SaveBmpFile(path.c_str()));
        CControlBmp back;
        ASSERT_TRUE(back.LoadBmpFile(path.c_str(), false));
        EXPECT_EQ(back.GetBitCount(), src->GetBitCount());
        EXPECT_EQ(Pixels(back), Pixels(*src));
        EXPECT_TRUE(SamePalette(back, *src));
        // BMP files leave no stored compressed copy behind, unlike JPEG and PNG files, which
        // report types 1 and 2.
        EXPECT_EQ(back.GetCompressedDataType(), 0);
        // Saved again: the same bytes.
        const std::string again = TempPath("rt2.bmp");
        ASSERT_TRUE(back.SaveBmpFile(again.c_str()));
        // Equal files also prove that the headers are written the same way for a loaded picture as
        // for a made one.
        EXPECT_EQ(ReadAll(again), ReadAll(path));
        // to24 converts through the palette.
        CControlBmp wide;
        ASSERT_TRUE(wide.LoadImageFile(path.c_str(), true));
        EXPECT_EQ(wide.GetBitCount(), 24);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(Color(wide, x, y), Color(*src, x, y));
        std::remove(path.c_str());
        std::remove(again.c_str());
    }
}

TEST(ControlBmpFile, FourBitTopDownBmp)
{
    // 3 x 2, 4 bits, top-down (negative height), palette of 2 entries.
    std::vector<BYTE> f(14 + 40 + 8 + 8, 0);
    f[0] = 'B';
    f[1] = 'M';
    f[10] = 14 + 40 + 8;
    f[14] = 40;
    f[18] = 3;
    const int32_t h = -2;
    // The height is a signed 32-bit field at offset 22, and a negative value means that the first
    // stored row is the top one.
    std::memcpy(&f[22], &h, 4);
    f[26] = 1;
    f[28] = 4;
    f[46] = 2;
    // Palette entries are blue, green, red, reserved, so offset 2 of an entry is red and offset 0
    // is blue.
    f[54 + 2] = 200;                    // entry 0: red 200
    f[54 + 4] = 50;                     // entry 1: blue 50
    // The high half of a byte is the left pixel. Three pixels need two bytes, padded to four, so
    // the second row starts at 66.
    f[62] = 0x01;                       // top row: 0 1 0
    f[63] = 0x00;
    f[66] = 0x10;                       // bottom row: 1 0 1
    f[67] = 0x10;
    const std::string path = TempPath("4bit.bmp");
    WriteAll(path, f);
    CControlBmp b;
    ASSERT_TRUE(b.LoadBmpFile(path.c_str(), false));
    // There is no 4-bit form in memory; the indices are widened to one byte each and the palette
    // keeps its two entries.
    EXPECT_EQ(b.GetBitCount(), 8);
    EXPECT_EQ(b.GetPalletNum(), 2);
    EXPECT_EQ(Color(b, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(Color(b, 1, 0), RGB(0, 0, 50));
    EXPECT_EQ(Color(b, 0, 1), RGB(0, 0, 50));
    EXPECT_EQ(Color(b, 1, 1), RGB(200, 0, 0));
    EXPECT_EQ(Color(b, 2, 1), RGB(0, 0, 50));
    std::remove(path.c_str());
}

TEST(ControlBmpFile, JpegCodingWithinTolerance)
{
    CControlBmp grad;
    MakeGradient(grad, 17, 9);
    std::vector<BYTE> buf(65536);
    int size = -1;
    ASSERT_TRUE(grad.CompressSaveJpeg(buf.data(), static_cast<int>(buf.size()), &size, 95));
    ASSERT_GT(size, 0);
    int small = -1;
    // Ten bytes cannot hold the stream. The call must report failure and set the size to 0, not
    // leave the -1 or a partial count.
    EXPECT_FALSE(grad.CompressSaveJpeg(buf.data(), 10, &small, 95));   // does not fit
    EXPECT_EQ(small, 0);

    const std::string path = TempPath("q.jpg");
    WriteAll(path, std::vector<BYTE>(buf.begin(), buf.begin() + size));
    CControlBmp back;
    ASSERT_TRUE(back.LoadJpegFile(path.c_str(), true));
    ASSERT_EQ(back.GetWidth(), 17);
    EXPECT_EQ(back.GetBitCount(), 24);
    EXPECT_EQ(back.GetCompressedDataType(), 1);
    ASSERT_EQ(back.GetCompressedDataSize(), size);
    // The loaded file's own bytes are kept beside the decoded pixels, so SaveCompressedFile can
    // write them back without coding, and losing quality, a second time.
    EXPECT_EQ(std::memcmp(back.GetCompressedDataBuffer(), buf.data(), static_cast<size_t>(size)), 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x) {
            COLORREF a = Color(grad, x, y), b = Color(back, x, y);
            // JPEG is lossy, so each channel may differ by up to 12 from the source.
            EXPECT_NEAR(GetRValue(a), GetRValue(b), 12);
            EXPECT_NEAR(GetGValue(a), GetGValue(b), 12);
            EXPECT_NEAR(GetBValue(a), GetBValue(b), 12);
        }
    const std::string copy = TempPath("copy.jpg");
    ASSERT_TRUE(back.SaveCompressedFile(copy.c_str()));
    EXPECT_EQ(ReadAll(copy), ReadAll(path));
    std::remove(path.c_str());
    std::remove(copy.c_str());

    // Grey: an 8-bit grey picture codes to a stream that fills an 8-bit
    // picture of its size (the relief block's use).
    RGBQUAD grey[256];
    for (int i = 0; i < 256; ++i)
        grey[i] = Q(i, i, i);
    CControlBmp g, g2;
    ASSERT_TRUE(g.CreateBitmap(16, 8, 8, 256, grey));
    ASSERT_TRUE(g2.CreateBitmap(16, 8, 8, 256, grey));
    // A width of 16 needs no padding, so the 128 buffer bytes are exactly the pixels, with values
    // from 0 to 254.
    for (int i = 0; i < 16 * 8; ++i)
        g.GetBufferPtr()[i] = static_cast<BYTE>(i * 2);
    ASSERT_TRUE(g.CompressSaveJpeg(buf.data(), static_cast<int>(buf.size()), &size, 90));
    // With false the stream is decoded into the existing 8-bit picture; with true, as below, a new
    // 24-bit one is made.
    ASSERT_TRUE(g2.LoadJpegData(buf.data(), size, false));
    for (int i = 0; i < 16 * 8; ++i)
        EXPECT_NEAR(g2.GetBufferPtr()[i], g.GetBufferPtr()[i], 8) << i;
    CControlBmp wrongSize;
    ASSERT_TRUE(wrongSize.CreateBitmap(15, 8, 8, 256, grey));
    // Filling an existing picture demands the same size: 15 columns do not take a stream of 16.
    EXPECT_FALSE(wrongSize.LoadJpegData(buf.data(), size, false));
    CControlBmp fresh;
    ASSERT_TRUE(fresh.LoadJpegData(buf.data(), size, true));
    EXPECT_EQ(fresh.GetBitCount(), 24);
    // Loading from memory keeps no compressed copy, whereas LoadJpegFile did above.
    EXPECT_EQ(fresh.GetCompressedDataType(), 0);
}

TEST(ControlBmpFile, PngKeepsPaletteOrAlpha)
{
    const std::string pal = TempPath("p.png"), rgba = TempPath("a.png");
    const std::vector<BYTE> palBytes = PalettePng();
    WriteAll(pal, palBytes);
    WriteAll(rgba, RgbaPng());

    CControlBmp p;
    // Without to24 a palette PNG stays indexed, so the decoded indices must equal the ones written
    // into the file.
    ASSERT_TRUE(p.LoadPngFile(pal.c_str(), false));
    EXPECT_EQ(p.GetBitCount(), 8);
    EXPECT_EQ(p.GetPalletNum(), 3);
    const BYTE want[2][3] = {{2, 0, 1}, {1, 1, 2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(p.GetBufferTopLeftPtr()[x - y * p.GetWidthBytes()], want[y][x]);
    EXPECT_EQ(p.GetCompressedDataType(), 2);
    EXPECT_EQ(p.GetCompressedDataSize(), static_cast<int>(palBytes.size()));

    CControlBmp p24;
    ASSERT_TRUE(p24.LoadImageFile(pal.c_str(), true));
    EXPECT_EQ(p24.GetBitCount(), 24);
    // Index 2 is the third PLTE entry, blue.
    EXPECT_EQ(Color(p24, 0, 0), RGB(0, 0, 255));

    CControlBmp a;
    ASSERT_TRUE(a.LoadImageFile(rgba.c_str(), false));
    EXPECT_EQ(a.GetBitCount(), 32);
    EXPECT_EQ(Color(a, 1, 1), RGB(10, 20, 30));
    // A row of two 32-bit pixels is 8 bytes and the bottom row comes first, so byte 7 closes the
    // second pixel.
    EXPECT_EQ(a.GetBufferPtr()[7], 40);   // alpha of the bottom-right pixel
    std::remove(pal.c_str());
    std::remove(rgba.c_str());
}

TEST(ControlBmpFile, SerializeRoundTrips)
{
    CControlBmp empty, grad, indexed, png;
    MakeGradient(grad, 5, 3);
    MakeIndexed(indexed);
    const std::string path = TempPath("s.png");
    WriteAll(path, PalettePng());
    ASSERT_TRUE(png.LoadImageFile(path.c_str(), false));
    // The file can go already, because both the pixels and the compressed copy are in memory.
    std::remove(path.c_str());

    // Covers the stored forms: no picture, 24 bits, 8 bits with palette, and a picture kept as its
    // compressed file.
    for (CControlBmp* src : {&empty, &grad, &indexed, &png}) {
        const std::vector<BYTE> bytes = Store(*src);
        CControlBmp back;
        // Starts from a filled bitmap, so that loading the empty block has to clear it and not
        // merely leave it alone.
        MakeGradient(back, 2, 2);   // replaced by the load
        Load(back, bytes);
        EXPECT_EQ(back.GetHbmp() == nullptr, src->GetHbmp() == nullptr);
        EXPECT_EQ(back.GetBitCount(), src->GetBitCount());
        EXPECT_EQ(Pixels(back), Pixels(*src));
        EXPECT_TRUE(SamePalette(back, *src));
        EXPECT_EQ(back.GetCompressedDataType(), src->GetCompressedDataType());
        EXPECT_EQ(Store(back), bytes);
    }
    // Blocks follow each other in one archive.
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        grad.Serialize(ar);
        png.Serialize(ar);
        ar.Close();
    }
    // Storing left the position at the end; loading has to begin at the first block.
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    CControlBmp one, two;
    // Each Serialize must consume exactly its own block. One byte too many or too few, and the
    // second picture would start in the wrong place.
    one.Serialize(ar);
    two.Serialize(ar);
    EXPECT_EQ(Pixels(one), Pixels(grad));
    EXPECT_EQ(Pixels(two), Pixels(png));
}

TEST(ControlBmpFile, DamagedInputChangesNothing)
{
    CControlBmp grad, indexed, png;
    MakeGradient(grad, 5, 3);
    MakeIndexed(indexed);
    const std::string path = TempPath("d.png");
    WriteAll(path, PalettePng());
    ASSERT_TRUE(png.LoadImageFile(path.c_str(), false));

    CControlBmp target;
    MakeIndexed(target);
    // Taken once; each refusal below is compared with this same state, so damage from an earlier
    // call cannot go unnoticed.
    const Snapshot before(target);

    // Files: missing, wrong kind, cut at several lengths, absurd size.
    EXPECT_FALSE(target.LoadImageFile(TempPath("missing.bmp").c_str(), false));
    // The file is a valid PNG, but this reader takes JPEG only.
    EXPECT_FALSE(target.LoadJpegFile(path.c_str(), false));
    const std::string bmpPath = TempPath("d.bmp");
    ASSERT_TRUE(grad.SaveBmpFile(bmpPath.c_str()));
    std::vector<BYTE> jpeg(65536);
    int jsize = 0;
    ASSERT_TRUE(grad.CompressSaveJpeg(jpeg.data(), 65536, &jsize, 80));
    jpeg.resize(static_cast<size_t>(jsize));
    const std::vector<std::vector<BYTE>> files = {ReadAll(bmpPath), PalettePng(), jpeg};
    const std::string cut = TempPath("cut.img");
    for (const auto& whole : files)
        for (size_t n : {size_t(1), size_t(10), size_t(30), whole.size() / 2, whole.size() - 5}) {
            WriteAll(cut, std::vector<BYTE>(whole.begin(), whole.begin() + n));
            EXPECT_FALSE(target.LoadImageFile(cut.c_str(), false)) << n;
            EXPECT_TRUE(before.Same(target));
        }
    std::vector<BYTE> huge = ReadAll(bmpPath);
    // The width is a little-endian number at bytes 18 to 21, here 01 00 01 00 or 65537, beyond the
    // limit of 32768 per side.
    huge[18] = 0x01;   // width 65536 + 5
    huge[20] = 0x01;
    WriteAll(cut, huge);
    EXPECT_FALSE(target.LoadBmpFile(cut.c_str(), false));
    EXPECT_TRUE(before.Same(target));

    // Stored blocks: cut anywhere, or with values out of range.
    for (CControlBmp* src : {&grad, &indexed, &png}) {
        const std::vector<BYTE> whole = Store(*src);
        // Each length up to 40 is tried, so that a cut can fall on any byte of the leading fields;
        // after that steps of 7 keep the test short. The full length is never reached, as it would
        // load.
        for (size_t n = 0; n < whole.size(); n += (n < 40 ? 1 : 7)) {
            EXPECT_THROW(Load(target, std::vector<BYTE>(whole.begin(), whole.begin() + n)),
                         CArchiveException)
                << n;
            EXPECT_TRUE(before.Same(target));
        }
    }
    std::vector<BYTE> bad = Store(grad);
    bad[0] = 3;   // unknown kind
    EXPECT_THROW(Load(target, bad), CArchiveException);
    bad = Store(grad);
    // The width follows the four-byte kind, low byte first. It was 5, so clearing this one byte
    // makes it 0.
    bad[4] = 0;   // width 0
    EXPECT_THROW(Load(target, bad), CArchiveException);
    bad = Store(png);
    // A compressed block has 14 bytes before its data, so byte 16 is the third one of the PNG
    // signature. XOR with 0xFF is certain to change it.
    bad[16] ^= 0xFF;   // inside the PNG signature
    EXPECT_THROW(Load(target, bad), CArchiveException);
    EXPECT_TRUE(before.Same(target));

    // Saving without a picture or compressed data, or into a missing folder.
    CControlBmp none;
    EXPECT_FALSE(none.SaveBmpFile(TempPath("none.bmp").c_str()));
    // grad was made in memory and holds a picture but no compressed data.
    EXPECT_FALSE(grad.SaveCompressedFile(TempPath("none.jpg").c_str()));
    EXPECT_FALSE(grad.SaveBmpFile("/nonexistent-folder-zo/x.bmp"));
    std::remove(path.c_str());
    std::remove(bmpPath.c_str());
    std::remove(cut.c_str());
}

TEST(ControlBmpFile, DeclaredSizeMustFitCapAndBytes)
{
    // The sides alone are not enough: the pixel count is capped at 64,000,000, and the file must
    // have enough bytes for the picture it claims. The pairs sit on both sides of a limit, such as
    // 62500 blocks / 8 = 7812.5, which needs 7813 bytes.
    const struct {
        int kind, w, h;
        // For kind 2 the claim is compared after the best possible deflate: 256 * 4097 = 1048832
        // bytes, divided by 1032, is 1016.3, so 1017 fit and 1016 do not. Kind 3 needs one bit per
        // pixel: 10000 / 8 = 1250.
        size_t bytes;
        bool fits;
    } cases[] = {
        {1, 8000, 8000, 125000, true},     // exactly the cap; 1000 x 1000 blocks in 125000 bytes
        {1, 8001, 8000, 10000000, false},  // one column past the cap
        {1, 21870, 17087, 678, false},
        {1, 2000, 2000, 7813, true},       // 250 x 250 blocks: one bit each
        {1, 2000, 2000, 7812, false},
        {2, 32768, 256, 1017, true},       // 256 rows of 1 + 4096 bytes, deflated 1032 times
        {2, 32768, 256, 1016, false},
        {3, 100, 100, 1250, true},
        {3, 100, 100, 1249, false},
        {0, 1, 1, 100, false},
        {1, 0, 10, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoBmp::PictureSizeFits(c.kind, c.w, c.h, c.bytes), c.fits)
            << c.kind << " " << c.w << "x" << c.h << " in " << c.bytes;
}

// A small JPEG whose frame header claims 2000 x 2000 pixels: the decoder would
// make up the missing blocks. Every reader refuses it before decoding.
TEST(ControlBmpFile, JpegLargerThanItsBytesIsRefused)
{
    CControlBmp grad;
    MakeGradient(grad, 16, 16);
    std::vector<BYTE> jpeg(65536);
    int jsize = 0;
    ASSERT_TRUE(grad.CompressSaveJpeg(jpeg.data(), 65536, &jsize, 80));
    jpeg.resize(static_cast<size_t>(jsize));
    size_t sof = 0;
    // Looks for the baseline frame marker FF C0, starting after the two-byte start marker. The
    // bound i + 9 keeps the height and width fields inside the vector.
    for (size_t i = 2; i + 9 < jpeg.size() && !sof; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
            sof = i;
    ASSERT_NE(sof, 0u);
    // After the marker come two bytes of length and one of precision, so the height is at 5 and
    // the width at 7, both high byte first: 07 D0 is 2000.
    for (size_t at : {sof + 5, sof + 7}) {   // height, width: 2000
        jpeg[at] = 0x07;
        jpeg[at + 1] = 0xD0;
    }

    CControlBmp target;
    MakeIndexed(target);
    const Snapshot before(target);
    const std::string path = TempPath("forged.jpg");
    WriteAll(path, jpeg);
    // 2000 x 2000 pixels need at least 7813 bytes, and the refusal rests on this 16 x 16 picture's
    // stream being shorter than that.
    EXPECT_FALSE(target.LoadJpegFile(path.c_str(), true));
    EXPECT_FALSE(target.LoadImageFile(path.c_str(), false));
    EXPECT_FALSE(target.LoadJpegData(jpeg.data(), static_cast<int>(jpeg.size()), true));
    EXPECT_TRUE(before.Same(target));

    // A stored block built by hand: kind 2, type 1 for JPEG, 24 in two bytes, then the data length
    // and the data. Numbers are low byte first.
    std::vector<BYTE> block = {2, 0, 0, 0, 1, 0, 0, 0, 24, 0};
    const DWORD n = static_cast<DWORD>(jpeg.size());
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<BYTE>(n >> (8 * i)));
    block.insert(block.end(), jpeg.begin(), jpeg.end());
    EXPECT_THROW(Load(target, block), CArchiveException);
    EXPECT_TRUE(before.Same(target));

    RGBQUAD grey[256] = {};
    CControlBmp big;
    // The picture has exactly the claimed size, so a size mismatch cannot be the reason for the
    // refusal; the byte check has to catch it on this path too.
    ASSERT_TRUE(big.CreateBitmap(2000, 2000, 8, 256, grey));
    EXPECT_FALSE(big.LoadJpegData(jpeg.data(), static_cast<int>(jpeg.size()), false));
    std::remove(path.c_str());
}
