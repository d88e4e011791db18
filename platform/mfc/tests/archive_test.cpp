/*
 * Checks the archive's byte format, its buffering and its error reports against memory files. Most
 * tests store values through one archive, look at the raw bytes, then load them through a second
 * archive over the same bytes. Others feed hand-made or truncated data to a loading archive, or
 * store into a file that refuses to grow. Since a storing archive holds bytes back in its buffer,
 * the file's contents count only after Close or the destructor has run.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Contents(const CMemFile& f)
{
    return std::vector<BYTE>(f.GetBufferPtr(), f.GetBufferPtr() + f.GetLength());
}

// Writes with fn into a memory file and returns the bytes.
template <class Fn>
std::vector<BYTE> Store(Fn fn)
{
    // Close comes before Contents because the last bytes may still be in the archive's buffer.
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    fn(ar);
    EXPECT_TRUE(ar.Close());
    return Contents(f);
}

TEST(CArchiveTest, EveryTypeRoundTripsLittleEndian)
{
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        ar << true << 'c' << static_cast<BYTE>(0xFE) << static_cast<short>(-2)
           << static_cast<WORD>(0x1234) << -5 << 0x89ABCDEFu << static_cast<LONG>(-7)
           << static_cast<DWORD>(0x01020304) << -9LL << 0x0102030405060708ULL
           << 1.5f << -0.1 << CString("abc");
    });
    // Values lie end to end with no type tags or padding, low byte first: the short -2 is FE FF. A
    // bool takes one byte, and the string is a length byte and its characters without a
    // terminating zero.
    const std::vector<BYTE> expected = {
        0x01, 'c', 0xFE, 0xFE, 0xFF, 0x34, 0x12, 0xFB, 0xFF, 0xFF, 0xFF,
        0xEF, 0xCD, 0xAB, 0x89, 0xF9, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
        0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
        0x00, 0x00, 0xC0, 0x3F,                                  // 1.5f
        0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF,          // -0.1
        0x03, 'a', 'b', 'c'};
    // Stops the test on a mismatch, as loading from wrong bytes would only add follow-up failures.
    ASSERT_EQ(bytes, expected);

    CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    bool b; char c; BYTE by; short sh; WORD w; int i; unsigned int u; LONG l; DWORD dw;
    long long ll; unsigned long long ull; float fl; double d; CString s;
    // Nothing in the stream tells the types, so the loads must repeat the order and types of the
    // stores.
    ar >> b >> c >> by >> sh >> w >> i >> u >> l >> dw >> ll >> ull >> fl >> d >> s;
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(by, 0xFE);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(u, 0x89ABCDEFu);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(dw, 0x01020304u);
    EXPECT_EQ(ll, -9LL);
    EXPECT_EQ(ull, 0x0102030405060708ULL);
    EXPECT_EQ(fl, 1.5f);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(s, "abc");
}

// The cases sit on both sides of each change of form. Up to 254 the length is one byte; from 255
// to 0xFFFD it is FF and two bytes; from 0xFFFE on it is FF FF FF and four bytes. So 255 gives FF
// FF 00, and 0xFFFE already needs the long form.
TEST(CArchiveTest, StringLengthPrefixForms)
{
    const struct {
        int length;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString text('\x95', c.length);  // lead bytes only: the bytes are stored as they are
        std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << text; });
        // The size has to hold before the next line takes an iterator prefix.size() bytes into the
        // result.
        ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.length)) << c.length;
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;

        CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&f, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(CArchiveTest, ReadingPastTheEndThrowsEndOfFile)
{
    const std::vector<BYTE> threeBytes = {1, 2, 3};
    const std::vector<BYTE> shortString = {5, 'a', 'b'};
    const std::vector<BYTE> hugeLength = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'};

    // Gives the cause of the exception a read throws, or none when it finishes. Only
    // CArchiveException is caught, so another type, such as a failed allocation, would fail the
    // test.
    auto causeOf = [](const std::vector<BYTE>& data, auto read) {
        CMemFile f(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&f, CArchive::load);
        try {
            read(ar);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return static_cast<int>(CArchiveException::none);
    };
    EXPECT_EQ(causeOf(threeBytes, [](CArchive& ar) { int v; ar >> v; }), CArchiveException::endOfFile);
    // The WORD takes two of the three bytes and the first BYTE the last one, so it is the second
    // BYTE that throws; the next check leaves that one out and succeeds.
    EXPECT_EQ(causeOf(threeBytes, [](CArchive& ar) { WORD w; BYTE b; ar >> w >> b >> b; }),
              CArchiveException::endOfFile);
    EXPECT_EQ(causeOf(threeBytes, [](CArchive& ar) { WORD w; BYTE b; ar >> w >> b; }), CArchiveException::none);
    // The prefix promises five characters and two follow.
    EXPECT_EQ(causeOf(shortString, [](CArchive& ar) { CString s; ar >> s; }), CArchiveException::endOfFile);
    // The prefix decodes to the length 0x7FFFFFFF with a single byte behind it; the cause must
    // still be the end of the file.
    EXPECT_EQ(causeOf(hugeLength, [](CArchive& ar) { CString s; ar >> s; }), CArchiveException::endOfFile);
    EXPECT_EQ(causeOf({}, [](CArchive& ar) { ar.FillBuffer(1); }), CArchiveException::endOfFile);

    // Read() gives what there is and never throws.
    CMemFile f(threeBytes.data(), 3);
    CArchive ar(&f, CArchive::load);
    BYTE buf[8] = {};
    EXPECT_EQ(ar.Read(buf, 8), 3u);
    EXPECT_EQ(ar.Read(buf, 8), 0u);
}

TEST(CArchiveTest, ValuesStraddlingTheBufferBoundary)
{
    // 4095 bytes, then an int that crosses the 4096-byte buffer, a string that
    // spans two buffers, and a large block read directly.
    std::vector<BYTE> big(10000);
    // Multiplying by 7 runs through all 256 byte values before repeating, so a shifted block does
    // not compare equal.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    CString longText('x', 5000);
    std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        for (int i = 0; i < 4095; ++i)
            ar << static_cast<BYTE>(i);
        // The int fills offsets 4095 to 4098: one byte in the first buffer and three in the next.
        ar << 0x11223344 << longText;
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << -1;
    });
    // The 3 is the string's prefix: 5000 is above 254, so it takes FF and two length bytes.
    ASSERT_EQ(bytes.size(), 4095u + 4 + 3 + 5000 + 10000 + 4);

    CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    for (int i = 0; i < 4095; ++i) {
        BYTE b;
        ar >> b;
        ASSERT_EQ(b, static_cast<BYTE>(i));
    }
    int v;
    CString s;
    ar >> v >> s;
    EXPECT_EQ(v, 0x11223344);
    EXPECT_EQ(s, longText);
    std::vector<BYTE> back(big.size());
    EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
    EXPECT_EQ(back, big);
    // Reads the right value only if the block read before it left the archive exactly at the
    // block's end.
    ar >> v;
    EXPECT_EQ(v, -1);
    BYTE extra;
    EXPECT_THROW(ar >> extra, CArchiveException);
}

TEST(CArchiveTest, ByteReaderThroughTheBufferPointers)
{
    // The scenario reader's pattern: take bytes from m_lpBufCur, refill with
    // FillBuffer(1) and stop at the end-of-file exception.
    std::vector<BYTE> data(9000);
    // The period 251 does not divide 4096 (16 * 251 + 80), so a buffer that was skipped or
    // delivered twice would show in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i % 251);
    CMemFile f(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&f, CArchive::load);
    std::vector<BYTE> got;
    for (;;) {
        // A refill is due only when the two pointers meet. The exception is the loop's one way
        // out, so the check must come before the byte is taken.
        if (ar.m_lpBufCur == ar.m_lpBufMax) {
            try {
                ar.FillBuffer(1);
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
                break;
            }
        }
        got.push_back(*ar.m_lpBufCur++);
    }
    EXPECT_EQ(got, data);
}

TEST(CArchiveTest, TextLines)
{
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        // Covers both line ends, an empty line that must be kept, and a last line without an end,
        // which still counts as a line.
        ar.WriteString("one\r\ntwo\n\nlast");
    });
    CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    const char* expected[] = {"one", "two", "", "last"};
    CString line;
    for (const char* e : expected) {
        ASSERT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, e);
    }
    EXPECT_FALSE(ar.ReadString(line));
}

// A file that refuses bytes after a limit, as a full disk does.
class CFullFile : public CMemFile {
public:
    explicit CFullFile(ULONGLONG limit) : m_limit(limit) {}
    // Takes a block whole or not at all: a write that would pass the limit stores nothing and
    // leaves the position where it was.
    BOOL Write(const void* lpBuf, UINT nCount) override
    {
        if (GetPosition() + nCount > m_limit)
            return FALSE;
        return CMemFile::Write(lpBuf, nCount);
    }

private:
    ULONGLONG m_limit;
};

TEST(CArchiveTest, WriteFailureIsReported)
{
    CFullFile full(100);
    CArchive ar(&full, CArchive::store);
    // 2000 ints are 8000 bytes, more than the 4096-byte buffer and far more than the limit. The
    // failure has to be reported by Close and IsWriteError; an exception from a store would fail
    // the test.
    for (int i = 0; i < 2000; ++i)
        ar << i;
    EXPECT_FALSE(ar.Close());
    EXPECT_TRUE(ar.IsWriteError());

    CFullFile roomy(1 << 20);
    CArchive ok(&roomy, CArchive::store);
    for (int i = 0; i < 2000; ++i)
        ok << i;
    EXPECT_TRUE(ok.Close());
    EXPECT_FALSE(ok.IsWriteError());
    EXPECT_EQ(roomy.GetLength(), 8000u);
}

TEST(CArchiveTest, DestructorFlushesAStoringArchive)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << static_cast<WORD>(0xBEEF);
        // Nothing has reached the file yet, which shows that the two bytes found after the block
        // were written by the destructor.
        EXPECT_EQ(f.GetLength(), 0u);
        EXPECT_EQ(ar.GetFile(), &f);
        EXPECT_TRUE(ar.IsStoring());
    }
    EXPECT_EQ(f.GetLength(), 2u);
}

TEST(CMemFileTest, WritesOverAcrossAndPastTheEnd)
{
    CMemFile f;
    ASSERT_TRUE(f.Write("abcdef", 6));
    f.Seek(2, CFile::begin);
    ASSERT_TRUE(f.Write("XY", 2));       // inside
    f.Seek(-1, CFile::end);
    ASSERT_TRUE(f.Write("123", 3));      // across the end
    f.Seek(2, CFile::end);
    ASSERT_TRUE(f.Write("Z", 1));        // past it: the gap reads as zeros
    // The explicit 11 is needed because the text holds zeros, at which a plain literal would end.
    // The steps give abXYef, then abXYe123 written from offset 5, then Z at offset 10.
    const std::string expected("abXYe123\0\0Z", 11);
    EXPECT_EQ(Contents(f), std::vector<BYTE>(expected.begin(), expected.end()));
    EXPECT_EQ(f.GetPosition(), 11u);

    // Many growths keep every byte.
    CMemFile big;
    std::vector<BYTE> all;
    for (int i = 0; i < 5000; ++i) {
        // The first two bytes carry the index, so a piece lost or moved while the file grows is
        // noticed.
        const BYTE piece[3] = {static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0x5A};
        ASSERT_TRUE(big.Write(piece, 3));
        all.insert(all.end(), piece, piece + 3);
    }
    EXPECT_EQ(Contents(big), all);
}

}  // namespace
