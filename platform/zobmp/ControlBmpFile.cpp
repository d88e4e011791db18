// CControlBmp: image files, JPEG coding and the stored block.
#include "ControlBmp.h"

#include "Afx.h"
#include "ByteOrder.h"
#include "ControlBmpPriv.h"
#include "FileUtil.h"
#include "StbConfig.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace ZoBmp {

namespace {

// Shared by file reading and archive loading. It is small enough for the casts to UINT and int to
// keep the full length.
constexpr ULONGLONG kMaxFileBytes = 512ull * 1024 * 1024;

// An empty file counts as a failure, as does a short read. The resize may throw std::bad_alloc,
// which LoadFileOfKind catches.
bool ReadWholeFile(LPCTSTR path, std::vector<BYTE>& out)
{
    if (!path)
        return false;
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    ULONGLONG len = f.GetLength();
    if (len == 0 || len > kMaxFileBytes)
        return false;
    out.resize(static_cast<size_t>(len));
    return f.Read(out.data(), static_cast<UINT>(len)) == len;
}

// Colour type 3 PNG: its PLTE entries. False for any other PNG.
bool PngPalette(const BYTE* data, size_t size, RGBQUAD* pal, int* count)
{
    // 33 bytes are the signature (8) plus a whole IHDR chunk: length, type, 13 data bytes and
    // checksum. The colour type is data byte 9 of it, at offset 25.
    if (size < 33 || Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    if (data[25] != 3)
        return false;
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data. Comparing len with what remains, rather than adding
    // it to pos, avoids overflow.
    while (pos + 12 <= size) {
        DWORD len = Be32(data + pos);
        if (len > size - pos - 12)
            return false;
        const BYTE* type = data + pos + 4;
        if (std::memcmp(type, "PLTE", 4) == 0) {
            // Three bytes per entry and at most 256 entries, which is the size of the caller's
            // table.
            if (len == 0 || len % 3 != 0 || len / 3 > 256)
                return false;
            const BYTE* e = data + pos + 8;
            *count = static_cast<int>(len / 3);
            for (int i = 0; i < *count; ++i) {
                pal[i].rgbRed = e[3 * i];
                pal[i].rgbGreen = e[3 * i + 1];
                pal[i].rgbBlue = e[3 * i + 2];
                pal[i].rgbReserved = 0;
            }
            return true;
        }
        // The palette has to come before the image data, so there is no point in looking further.
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return false;
        pos += 12 + len;
    }
    return false;
}

// The PNG decoder grows its buffer to the length an IDAT chunk declares
// before it finds out the bytes are not there: a few bytes claiming a
// gigabyte cost seconds of allocating. Such a file cannot decode anyway
// (the chunk's data would run past the end): refuse it first.
bool PngDataChunksFit(const BYTE* data, size_t size)
{
    size_t pos = 8;
    while (pos + 8 <= size) {
        const DWORD len = Be32(data + pos);
        const BYTE* type = data + pos + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        // The loop condition keeps this subtraction from going below zero. With 100 bytes and a
        // chunk at 33, a length above 59 does not fit. Only IDAT is refused for it; other chunks
        // are left to the decoder.
        if (len > size - pos - 8)
            return std::memcmp(type, "IDAT", 4) != 0;
        pos += 12 + static_cast<size_t>(len);
    }
    return true;
}

// The decoder of the installed stb (2.27) trusts the symbol counts of a
// Huffman table and writes past its 256-entry arrays when they add up to
// more. Such a stream is damaged anyway: refuse it before decoding.
bool JpegTablesSafe(const BYTE* data, size_t size)
{
    size_t pos = 2;   // after SOI
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            ++pos;   // entropy-coded bytes after a scan header
            continue;
        }
        const BYTE m = data[pos + 1];
        if (m == 0xFF) {
            ++pos;   // fill byte
            continue;
        }
        if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            pos += 2;   // stuffed byte, TEM, restart markers, SOI: no length
            continue;
        }
        if (m == 0xD9)
            return true;   // EOI
        if (pos + 4 > size)
            return true;   // cut short: the decoder stops there
        // The length counts its own two bytes, so a value below 2 is impossible and would spoil
        // the walk.
        const size_t len = (static_cast<size_t>(data[pos + 2]) << 8) | data[pos + 3];
        if (len < 2)
            return false;
        if (m == 0xC4) {
            // As the decoder walks it: tables while bytes of the segment
            // remain, reading past its end (zeros past the data) if told to.
            long long left = static_cast<long long>(len) - 2;
            size_t t = pos + 4;
            // One segment may hold several tables. Each has an identifying byte, 16 counts and
            // then as many symbols as the counts add up to. A segment length of 31 leaves 29
            // bytes: exactly one table with 12 symbols, since 17 + 12 = 29.
            while (left > 0) {
                size_t n = 0;
                for (size_t i = 1; i <= 16; ++i)
                    n += t + i < size ? data[t + i] : 0;
                if (n > 256)
                    return false;
                left -= 17 + static_cast<long long>(n);
                t += 17 + n;
            }
        }
        pos += 2 + len;
    }
    return true;
}

void GreyPallet(RGBQUAD* pal)
{
    for (int i = 0; i < 256; ++i) {
        pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = static_cast<BYTE>(i);
        pal[i].rgbReserved = 0;
    }
}

// Deleter for std::unique_ptr, so that pixels from stb go back through its own free function on
// every return path.
struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

// Reads exactly n bytes from the archive into out, growing it as the bytes
// arrive, so that a damaged count cannot make a huge allocation.
void ReadBytes(CArchive& ar, std::vector<BYTE>& out, DWORD n)
{
    out.clear();
    // At most this much is allocated ahead of the data. For n = 2500000 the steps are 1048576,
    // 1048576 and 402848 bytes.
    const DWORD chunk = 1u << 20;
    while (out.size() < n) {
        DWORD want = static_cast<DWORD>(std::min<size_t>(chunk, n - out.size()));
        size_t at = out.size();
        out.resize(at + want);
        if (ar.Read(out.data() + at, want) != want)
            throw CArchiveException(CArchiveException::endOfFile);
    }
}

}  // namespace

// Tells whether a picture of this size could come from that many bytes, so that a tiny file
// claiming huge dimensions is refused before its pixels are allocated. The width and height are
// multiplied in 64 bits and capped first, which keeps the later products from overflowing.
bool PictureSizeFits(int kind, int width, int height, size_t bytes)
{
    if (width < 1 || height < 1)
        return false;
    const unsigned long long w = static_cast<unsigned long long>(width);
    const unsigned long long h = static_cast<unsigned long long>(height);
    if (w * h > static_cast<unsigned long long>(kMaxPicturePixels))
        return false;
    const unsigned long long b = bytes;
    switch (kind) {
    case 1:
        // Allows up to one 8 by 8 block per bit of input: 800 by 600 has 7500 blocks and needs at
        // least 938 bytes.
        return ((w + 7) / 8) * ((h + 7) / 8) <= 8 * b;
    case 2:
        // Deflate expands by at most about 1032 to 1. A row counts as its filter byte plus one bit
        // per pixel, the smallest PNG depth, so 1000 by 1000 needs 126000 unpacked bytes and at
        // least 123 in the file.
        return h * (1 + (w + 7) / 8) <= 1032 * b;
    case 3:
        // Counts one bit per pixel, the lowest depth DecodeBmp accepts.
        return (w * h + 7) / 8 <= b;
    default:
        return false;
    }
}

// These numbers must agree with the cases in PictureSizeFits, the wanted table in LoadFromMemory
// and the type stored with compressed data. 0 matches no case, so PictureSizeFits refuses it.
int PictureKindNumber(ImageKind kind)
{
    return kind == ImageKind::jpeg ? 1 : kind == ImageKind::png ? 2 : kind == ImageKind::bmp ? 3 : 0;
}

// Goes by the leading bytes alone, so a file's name or extension plays no part. Data too short for
// a signature is unknown.
ImageKind SniffImage(const BYTE* data, size_t size)
{
    if (!data)
        return ImageKind::unknown;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return ImageKind::bmp;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return ImageKind::png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return ImageKind::jpeg;
    return ImageKind::unknown;
}

// Decodes through stb into out, with all checks on size and structure done before the pixels are
// decoded. Unless to24 is set, a palette PNG or a one-channel picture becomes 8-bit, and one with
// alpha becomes 32-bit.
bool DecodeStb(const BYTE* data, size_t size, ImageKind kind, bool to24, CControlBmp& out)
{
    if (size > INT_MAX || SniffImage(data, size) != kind || kind == ImageKind::unknown)
        return false;
    if (kind == ImageKind::jpeg && !JpegTablesSafe(data, size))
        return false;
    if (kind == ImageKind::png && !PngDataChunksFit(data, size))
        return false;
    int w = 0, h = 0, comp = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &comp))
        return false;
    int widthBytes = 0;
    // The layout is tested at 32 bits, the largest depth that can result, since the final depth is
    // not settled yet.
    if (!BmpLayout(w, h, 32, &widthBytes) || !PictureSizeFits(PictureKindNumber(kind), w, h, size))
        return false;

    RGBQUAD pal[256] = {};
    int palCount = 0;
    bool indexed = !to24 && kind == ImageKind::png && PngPalette(data, size, pal, &palCount);
    bool grey = !to24 && !indexed && comp == 1;
    int bits = to24 ? 24 : indexed || grey ? 8 : (comp == 2 || comp == 4) ? 32 : 24;
    // stb hands out palette pictures as colours, not indexes, so everything but grey is fetched as
    // RGBA and indexes are found again below.
    const int req = grey ? 1 : 4;
    int dw = 0, dh = 0, dc = 0;
    std::unique_ptr<unsigned char, StbFree> px(stbi_load_from_memory(data, len, &dw, &dh, &dc, req));
    // The size limits were checked against the header values, so the decoded picture must have the
    // same size.
    if (!px || dw != w || dh != h)
        return false;

    std::map<DWORD, BYTE> index;
    if (indexed) {
        // Runs downwards so that the lowest index wins when colours repeat: if entries 2 and 7 are
        // equal, their pixels get index 2.
        for (int i = palCount - 1; i >= 0; --i)
            index[CControlBmp::RGBQUADtoCOLORREF(pal[i])] = static_cast<BYTE>(i);
        // A colour outside the table (should not happen) gives a 24-bit picture.
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n && indexed; ++i) {
            const unsigned char* s = px.get() + 4 * i;
            if (index.find(RGB(s[0], s[1], s[2])) == index.end()) {
                indexed = false;
                bits = 24;
            }
        }
    }
    if (grey)
        GreyPallet(pal);
    // The palette is passed only for 8 bits. A picture that fell back to 24 bits above gets none.
    if (!CControlBmpAccess::Allocate(out, w, h, bits, bits == 8 ? (grey ? 256 : palCount) : 0, pal))
        return false;
    const int pb = bits / 8;
    for (int y = 0; y < h; ++y) {
        // stb delivers rows top down, the bitmap stores them bottom up, hence the mirrored row
        // index on the next line.
        const unsigned char* s = px.get() + static_cast<size_t>(y) * w * req;
        BYTE* d = out.GetBufferPtr() + static_cast<size_t>(h - 1 - y) * out.GetWidthBytes();
        for (int x = 0; x < w; ++x, s += req) {
            if (grey) {
                d[x] = s[0];
            } else if (bits == 8) {
                // Every colour was looked up beforehand, so this operator[] finds an entry and
                // does not insert one.
                d[x] = index[RGB(s[0], s[1], s[2])];
            } else {
                BYTE* q = d + static_cast<size_t>(x) * pb;
                // Turns the RGBA order of stb into the blue, green, red order of the bitmap; alpha
                // is kept at 32 bits only.
                q[0] = s[2];
                q[1] = s[1];
                q[2] = s[0];
                if (pb == 4)
                    q[3] = s[3];
            }
        }
    }
    return true;
}

// Reads uncompressed BMP data directly, which keeps the palette and its indexes; other header
// forms go to DecodeStb. The test for 54 bytes covers all the header fields read below.
bool DecodeBmp(const BYTE* data, size_t size, bool to24, CControlBmp& out)
{
    if (SniffImage(data, size) != ImageKind::bmp || size < 14 + 40)
        return false;
    const DWORD offBits = Le32(data + 10);
    const DWORD infoSize = Le32(data + 14);
    const WORD bitc = Le16(data + 28);
    const DWORD compression = Le32(data + 30);
    if (infoSize < 40 || compression != 0 ||
        !(bitc == 1 || bitc == 4 || bitc == 8 || bitc == 24 || bitc == 32))
        return DecodeStb(data, size, ImageKind::bmp, to24, out);   // other forms
    // Both sizes are signed, and a negative height means rows run top down. In 64 bits the sign
    // can be turned even for the smallest 32-bit value.
    const long long w = static_cast<int32_t>(Le32(data + 18));
    long long h = static_cast<int32_t>(Le32(data + 22));
    const bool topDown = h < 0;
    if (topDown)
        h = -h;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPicturePixels)
        return false;
    // Rows are padded to whole 4 bytes: 10 pixels of 24 bits are 30 bytes and take (240 + 31) / 32
    // * 4 = 32.
    const long long stride = (w * bitc + 31) / 32 * 4;
    if (offBits > size || stride * h > static_cast<long long>(size - offBits))
        return false;

    RGBQUAD pal[256] = {};
    int palCount = 0;
    if (bitc <= 8) {
        DWORD used = Le32(data + 46);
        // A count of 0 stands for the full table. A larger count than the depth can address is
        // cut: 20 entries at 4 bits become 16.
        palCount = used ? static_cast<int>(std::min<DWORD>(used, 1u << bitc)) : (1 << bitc);
        if (used > 256)
            return false;
        const size_t palAt = 14 + static_cast<size_t>(infoSize);
        if (palAt > size || static_cast<size_t>(palCount) * 4 > size - palAt)
            return false;
        // BMP stores entries as blue, green, red, reserved, the same order as RGBQUAD, so they can
        // be copied whole.
        std::memcpy(pal, data + palAt, static_cast<size_t>(palCount) * 4);
        for (int i = 0; i < palCount; ++i)
            pal[i].rgbReserved = 0;
    }
    const int bits = bitc <= 8 ? (to24 ? 24 : 8) : (bitc == 32 && !to24 ? 32 : 24);
    if (!CControlBmpAccess::Allocate(out, static_cast<int>(w), static_cast<int>(h), bits,
                                     bits == 8 ? palCount : 0, pal))
        return false;
    const int pb = bits / 8;
    const int W = static_cast<int>(w);
    for (long long r = 0; r < h; ++r) {
        const BYTE* s = data + offBits + r * stride;
        // The target is bottom up like an ordinary BMP, so only top-down files need their rows
        // reversed.
        BYTE* d = out.GetBufferPtr() + (topDown ? h - 1 - r : r) * out.GetWidthBytes();
        for (int x = 0; x < W; ++x) {
            if (bitc <= 8) {
                int idx;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 is the low half of
                // byte 2; at 1 bit, x = 10 is byte 1 shifted right by 5.
                if (bitc == 8)
                    idx = s[x];
                else if (bitc == 4)
                    idx = (s[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
                else
                    idx = (s[x / 8] >> (7 - (x & 7))) & 1;
                if (bits == 8) {
                    d[x] = static_cast<BYTE>(idx);
                } else {
                    BYTE* q = d + static_cast<size_t>(x) * 3;
                    // pal starts out zeroed, so an index beyond the stored entries comes out
                    // black.
                    q[0] = pal[idx].rgbBlue;
                    q[1] = pal[idx].rgbGreen;
                    q[2] = pal[idx].rgbRed;
                }
            } else {
                const BYTE* p = s + static_cast<size_t>(x) * (bitc / 8);
                BYTE* q = d + static_cast<size_t>(x) * pb;
                // File and bitmap share the byte order. Going from 32 to 24 bits copies three
                // bytes and drops the fourth.
                std::memcpy(q, p, static_cast<size_t>(pb));
            }
        }
    }
    return true;
}

// Decodes into a temporary and swaps it in at the end, so a failure leaves this object as it was.
// kind is 0 for any format, or 1 to 3 to demand a certain one; it indexes a table, so no other
// value may be passed.
bool CControlBmp::LoadFromMemory(const BYTE* data, size_t size, int kind, bool to24)
{
    const ImageKind found = SniffImage(data, size);
    static const ImageKind wanted[] = {ImageKind::unknown, ImageKind::jpeg, ImageKind::png,
                                       ImageKind::bmp};
    if (found == ImageKind::unknown || (kind != 0 && wanted[kind] != found))
        return false;
    CControlBmp tmp;
    try {
        if (found == ImageKind::bmp) {
            if (!DecodeBmp(data, size, to24, tmp))
                return false;
        } else {
            if (!DecodeStb(data, size, found, to24, tmp))
                return false;
            // JPEG and PNG bytes are kept beside the pixels, so that saving and archiving can
            // write them again without recoding. If they could not be stored, the load fails as a
            // whole.
            tmp.SetCompressedData(found == ImageKind::jpeg ? 1 : 2, data, static_cast<int>(size));
            if (tmp.m_CompressedDataType == 0)
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    SwapWith(tmp);
    return true;
}

bool CControlBmp::LoadFileOfKind(LPCTSTR path, int kind, bool to24)
{
    std::vector<BYTE> bytes;
    try {
        if (!ReadWholeFile(path, bytes))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return LoadFromMemory(bytes.data(), bytes.size(), kind, to24);
}

bool CControlBmp::LoadJpegFile(LPCTSTR path, bool to24) { return LoadFileOfKind(path, 1, to24); }
bool CControlBmp::LoadPngFile(LPCTSTR path, bool to24) { return LoadFileOfKind(path, 2, to24); }
bool CControlBmp::LoadBmpFile(LPCTSTR path, bool to24) { return LoadFileOfKind(path, 3, to24); }
// Kind 0 accepts whichever known format the bytes turn out to be.
bool CControlBmp::LoadImageFile(LPCTSTR path, bool to24) { return LoadFileOfKind(path, 0, to24); }

// Works in two ways. With to24 the picture is replaced by a new 24-bit one of any size; without it
// the pixels are written into the existing bitmap, whose size must match and whose depth and
// palette stay.
bool CControlBmp::LoadJpegData(const BYTE* data, int size, bool to24)
{
    if (!data || size <= 0 || SniffImage(data, static_cast<size_t>(size)) != ImageKind::jpeg ||
        !JpegTablesSafe(data, static_cast<size_t>(size)))
        return false;
    if (to24) {
        CControlBmp tmp;
        if (!DecodeStb(data, static_cast<size_t>(size), ImageKind::jpeg, true, tmp))
            return false;
        // New pixels, but this object's compressed data stays.
        std::swap(tmp.m_CompressedDataType, m_CompressedDataType);
        // The compressed data is parked in tmp first, so that SwapWith brings it back together
        // with the new pixels.
        std::swap(tmp.m_pCompressedData, m_pCompressedData);
        std::swap(tmp.m_CompressedDataSize, m_CompressedDataSize);
        SwapWith(tmp);
        return true;
    }
    if (!m_pBuffer)
        return false;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &comp) || w != m_Width || h != m_Height ||
        !PictureSizeFits(1, w, h, static_cast<size_t>(size)))
        return false;
    // An 8-bit bitmap receives the grey level itself as index, without a look at its palette.
    // Other depths get three channels, and a fourth byte keeps its value.
    const int req = m_BitCount == 8 ? 1 : 3;
    int dw = 0, dh = 0, dc = 0;
    std::unique_ptr<unsigned char, StbFree> px(stbi_load_from_memory(data, size, &dw, &dh, &dc, req));
    if (!px || dw != w || dh != h)
        return false;
    const int pb = m_BitCount / 8;
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = px.get() + static_cast<size_t>(y) * w * req;
        BYTE* d = m_pBuffer + static_cast<size_t>(h - 1 - y) * m_WidthBytes;
        for (int x = 0; x < w; ++x, s += req) {
            if (req == 1) {
                d[x] = s[0];
            } else {
                BYTE* q = d + static_cast<size_t>(x) * pb;
                q[0] = s[2];
                q[1] = s[1];
                q[2] = s[0];
            }
        }
    }
    return true;
}

// Codes the picture as JPEG into the caller's buffer. *size is set to 0 first, so it stays 0 on
// failure, and out is written only once the coded data is known to fit.
bool CControlBmp::CompressSaveJpeg(BYTE* out, int capacity, int* size, int quality)
{
    if (size)
        *size = 0;
    if (!m_pBuffer || !out || capacity <= 0 || !size)
        return false;
    bool grey = m_BitCount == 8;
    // An 8-bit picture is coded with one channel only if its whole palette is grey; a single
    // coloured entry makes it three.
    for (int i = 0; grey && i < m_PalletNum; ++i)
        grey = m_Pallet[i].rgbRed == m_Pallet[i].rgbGreen && m_Pallet[i].rgbRed == m_Pallet[i].rgbBlue;
    const int comp = grey ? 1 : 3;
    // stb wants tightly packed rows from the top, so the pixels are gathered through PixelColor
    // instead of passing the padded, bottom-up buffer.
    std::vector<BYTE> top(static_cast<size_t>(m_Width) * m_Height * comp);
    for (int y = 0; y < m_Height; ++y) {
        BYTE* d = top.data() + static_cast<size_t>(y) * m_Width * comp;
        for (int x = 0; x < m_Width; ++x) {
            COLORREF c = PixelColor(x, y);
            if (grey) {
                d[x] = GetRValue(c);
            } else {
                d[3 * x] = GetRValue(c);
                d[3 * x + 1] = GetGValue(c);
                d[3 * x + 2] = GetBValue(c);
            }
        }
    }
    std::vector<BYTE> coded;
    // stb calls this repeatedly with pieces of the output, which are appended to coded.
    auto sink = [](void* ctx, void* bytes, int n) {
        auto* v = static_cast<std::vector<BYTE>*>(ctx);
        v->insert(v->end(), static_cast<BYTE*>(bytes), static_cast<BYTE*>(bytes) + n);
    };
    if (quality < 1)
        quality = 1;
    if (quality > 100)
        quality = 100;
    if (!stbi_write_jpg_to_func(sink, &coded, m_Width, m_Height, comp, top.data(), quality) ||
        coded.empty() || coded.size() > static_cast<size_t>(capacity))
        return false;
    std::memcpy(out, coded.data(), coded.size());
    *size = static_cast<int>(coded.size());
    return true;
}

bool CControlBmp::SaveBmpFile(LPCTSTR path) const
{
    if (!m_pBuffer)
        return false;
    const size_t pixels = static_cast<size_t>(m_WidthBytes) * m_Height;
    // File header, info header and 4 bytes per palette entry: with 256 entries the pixels start at
    // 54 + 1024 = 1078.
    const size_t offBits = 14 + 40 + static_cast<size_t>(m_PalletNum) * 4;
    // The size and offset fields of a BMP have 32 bits.
    if (offBits + pixels > 0xFFFFFFFFu)
        return false;
    std::vector<BYTE> file(offBits + pixels);
    BYTE* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    // The vector starts zeroed, so fields not set here, compression among them, are 0.
    PutLe32(p + 2, static_cast<DWORD>(file.size()));
    PutLe32(p + 10, static_cast<DWORD>(offBits));
    PutLe32(p + 14, 40);
    PutLe32(p + 18, static_cast<DWORD>(m_Width));
    PutLe32(p + 22, static_cast<DWORD>(m_Height));
    PutLe16(p + 26, 1);
    PutLe16(p + 28, static_cast<WORD>(m_BitCount));
    PutLe32(p + 34, static_cast<DWORD>(pixels));
    PutLe32(p + 46, static_cast<DWORD>(m_PalletNum));
    for (int i = 0; i < m_PalletNum; ++i) {
        BYTE* e = p + 54 + 4 * i;
        e[0] = m_Pallet[i].rgbBlue;
        e[1] = m_Pallet[i].rgbGreen;
        e[2] = m_Pallet[i].rgbRed;
        e[3] = 0;
    }
    // A positive height means bottom-up rows, which is how the buffer already lies, padding
    // included.
    std::memcpy(p + offBits, m_pBuffer, pixels);
    return WriteFileSafely(path, file.data(), file.size());
}

bool CControlBmp::SaveCompressedFile(LPCTSTR path) const
{
    if (m_CompressedDataType == 0 || !m_pCompressedData || m_CompressedDataSize <= 0)
        return false;
    return WriteFileSafely(path, m_pCompressedData, static_cast<size_t>(m_CompressedDataSize));
}

// Writes a leading number that selects the form: 0 for no picture, 1 for raw pixels with palette,
// 2 for the kept JPEG or PNG bytes. LoadSerialized reads the same fields in the same order and
// widths, so both must change together.
void CControlBmp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_pBuffer) {
            ar << static_cast<DWORD>(0);
        } else if (m_CompressedDataType != 0 && m_pCompressedData && m_CompressedDataSize > 0) {
            // The bit depth is stored too, because decoding the bytes again may give a different
            // one from what this object had.
            ar << static_cast<DWORD>(2) << static_cast<DWORD>(m_CompressedDataType)
               << static_cast<WORD>(m_BitCount) << static_cast<DWORD>(m_CompressedDataSize);
            ar.Write(m_pCompressedData, static_cast<UINT>(m_CompressedDataSize));
        } else {
            ar << static_cast<DWORD>(1) << static_cast<LONG>(m_Width) << static_cast<LONG>(m_Height)
               << static_cast<WORD>(m_BitCount) << static_cast<WORD>(m_PalletNum);
            for (int i = 0; i < m_PalletNum; ++i)
                ar << m_Pallet[i].rgbBlue << m_Pallet[i].rgbGreen << m_Pallet[i].rgbRed
                   << static_cast<BYTE>(0);
            const DWORD n = static_cast<DWORD>(m_WidthBytes) * static_cast<DWORD>(m_Height);
            ar << n;
            ar.Write(m_pBuffer, n);
        }
        return;
    }

    try {
        LoadSerialized(ar);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as a damaged archive, so callers see archive
        // exceptions only for this case.
        throw CArchiveException(CArchiveException::badSchema);
    }
}

// Builds the picture in a temporary and swaps it in last. If an exception is thrown this object
// keeps its picture, though the archive has already moved on.
void CControlBmp::LoadSerialized(CArchive& ar)
{
    const CArchiveException bad(CArchiveException::badSchema);
    DWORD kind = 0;
    ar >> kind;
    CControlBmp tmp;
    if (kind == 0) {
        SwapWith(tmp);
        return;
    }
    std::vector<BYTE> bytes;
    if (kind == 1) {
        LONG w = 0, h = 0;
        WORD bits = 0, palCount = 0;
        ar >> w >> h >> bits >> palCount;
        int widthBytes = 0;
        // A palette must be there at 8 bits and must be absent at other depths.
        if (!BmpLayout(w, h, bits, &widthBytes) || palCount > 256 ||
            (bits == 8) != (palCount > 0))
            throw bad;
        RGBQUAD pal[256] = {};
        for (int i = 0; i < palCount; ++i) {
            BYTE unused = 0;
            ar >> pal[i].rgbBlue >> pal[i].rgbGreen >> pal[i].rgbRed >> unused;
        }
        DWORD n = 0;
        ar >> n;
        // The stored byte count has to match the one that follows from the dimensions, since it
        // decides how much is copied into the new buffer.
        if (n != static_cast<DWORD>(widthBytes) * static_cast<DWORD>(h))
            throw bad;
        // Reading comes before allocating, so false dimensions fail at the end of the data instead
        // of claiming a full bitmap.
        ReadBytes(ar, bytes, n);
        if (!tmp.Allocate(w, h, bits, palCount, pal))
            throw bad;
        std::memcpy(tmp.m_pBuffer, bytes.data(), n);
    } else if (kind == 2) {
        DWORD type = 0, n = 0;
        WORD bits = 0;
        ar >> type >> bits >> n;
        if ((type != 1 && type != 2) || (bits != 8 && bits != 24 && bits != 32) || n == 0 ||
            n > kMaxFileBytes)
            throw bad;
        ReadBytes(ar, bytes, n);
        // The stored type serves as the demanded kind, so bytes of another format are refused.
        if (!tmp.LoadFromMemory(bytes.data(), n, static_cast<int>(type), false))
            throw bad;
        // A grey JPEG loaded with to24 was stored as 24 bits but decodes to 8 here, so it is
        // converted back to 24. A conversion down to 8 is not attempted.
        if (tmp.m_BitCount != bits) {
            CControlBmp conv;
            if (bits == 8 || !conv.ConvertFrom(tmp, bits, 0, nullptr))
                throw bad;
            // The converted picture takes over the compressed bytes from tmp, so a later save can
            // still write them unchanged.
            std::swap(conv.m_CompressedDataType, tmp.m_CompressedDataType);
            std::swap(conv.m_pCompressedData, tmp.m_pCompressedData);
            std::swap(conv.m_CompressedDataSize, tmp.m_CompressedDataSize);
            tmp.SwapWith(conv);
        }
    } else {
        throw bad;
    }
    SwapWith(tmp);
}

}  // namespace ZoBmp
