/*
 * Checks CString's searching, editing, comparing, extracting and buffer access, with emphasis on
 * CP932 text. In that encoding the second byte of a character can equal a backslash or an ASCII
 * letter, so a search or case change has to step by characters, not bytes. Results mostly pass
 * through Bytes, which turns them into std::string so that the expectations do not lean on
 * CString's own comparison. The last test expects the process to abort on a bad index.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// CP932 fixtures spelled in bytes: 表 = 95 5C, ッ = 83 62 (trail 'b'),
// ア = 83 41 (trail 'A'), ａ = 82 81.
const char kHyou[] = "\x95\x5C";
const char kTsu[] = "\x83\x62";
const char kA[] = "\x83\x41";

std::string Bytes(const CString& s)
{
    // The explicit length keeps embedded NULs, which a conversion from a plain pointer would cut
    // off.
    return std::string(static_cast<LPCSTR>(s), static_cast<size_t>(s.GetLength()));
}

TEST(CStringTest, TrailByte5CIsNotABackslash)
{
    // The 8 bytes have real backslashes at 2 and 5. The 5C bytes at 4 and 7 are second halves of 表
    // and must not be found, replaced or removed.
    const CString path = CString("C:\\") + kHyou + "\\" + kHyou;  // C:\表\表
    EXPECT_EQ(path.GetLength(), 8);
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(path.Find("\\"), 2);
    EXPECT_EQ(path.Find("\\", 3), 5);
    EXPECT_EQ(path.FindOneOf("/\\"), 2);

    CString justKanji(kHyou);
    EXPECT_EQ(justKanji.Find('\\'), -1);
    EXPECT_EQ(justKanji.ReverseFind('\\'), -1);
    EXPECT_EQ(justKanji.Find("\\"), -1);

    CString r1(path);
    EXPECT_EQ(r1.Replace('\\', '/'), 2);
    EXPECT_EQ(Bytes(r1), std::string("C:/") + kHyou + "/" + kHyou);

    CString r2(path);
    EXPECT_EQ(r2.Replace("\\", "<>"), 2);
    EXPECT_EQ(Bytes(r2), std::string("C:<>") + kHyou + "<>" + kHyou);

    CString r3(path);
    EXPECT_EQ(r3.Remove('\\'), 2);
    EXPECT_EQ(Bytes(r3), std::string("C:") + kHyou + kHyou);

    CString r4 = CString("a") + kHyou;
    // The last byte is 5C but belongs to 表, so neither trim may take it away and leave a lone lead
    // byte.
    r4.TrimRight('\\');
    r4.TrimRight("\\ ");
    EXPECT_EQ(Bytes(r4), std::string("a") + kHyou);
}

TEST(CStringTest, CaseChangesLeaveTrailBytesAlone)
{
    // Raising the trail byte 62 to 42 would turn ッ into a different character, so just the
    // single-byte letters may change.
    CString up = CString("ab") + kTsu + "z";
    up.MakeUpper();
    EXPECT_EQ(Bytes(up), std::string("AB") + kTsu + "Z");

    CString low = CString("AB") + kA + "Z";
    low.MakeLower();
    EXPECT_EQ(Bytes(low), std::string("ab") + kA + "z");

    EXPECT_EQ((CString("x") + kTsu).CompareNoCase((CString("X") + kTsu)), 0);
    // The trail bytes 'b' and 'B' differ: the characters ッ (83 62) and ャ? (83 42) are not equal.
    EXPECT_NE((CString(kTsu)).CompareNoCase("\x83\x42"), 0);
}

TEST(CStringTest, ComparisonsAreUnsignedBytes)
{
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"", "", 0}, {"a", "", 1}, {"", "a", -1}, {"abc", "abd", -1},
        {"ab", "abc", -1}, {"\x95\x5C", "z", 1}, {"Abc", "abc", -1},
    };
    // Compare must give exactly -1, 0 or 1, not merely the right sign. The byte 95 sorts above z
    // (7A), which would be reversed if bytes were compared as signed values.
    for (const auto& c : cases) {
        CString a(c.a);
        EXPECT_EQ(a.Compare(c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(a < c.b, c.expected < 0);
        EXPECT_EQ(a == CString(c.b), c.expected == 0);
        EXPECT_EQ(a >= c.b, c.expected >= 0);
    }
    EXPECT_EQ(CString("Abc").CompareNoCase("aBC"), 0);
    // The underscore is 5F, below a (61) but above A (41), so folding to upper case would give 1
    // instead.
    EXPECT_EQ(CString("_").CompareNoCase("a"), -1);  // letters fold to lower case
}

TEST(CStringTest, ExtractionClampsLikeMfc)
{
    const CString s("abcdef");
    EXPECT_EQ(Bytes(s.Left(2)), "ab");
    EXPECT_EQ(Bytes(s.Left(99)), "abcdef");
    // Counts and starts outside the text are clamped: a negative count gives an empty string, and
    // too large a count stops at the end.
    EXPECT_EQ(Bytes(s.Left(-1)), "");
    EXPECT_EQ(Bytes(s.Mid(4)), "ef");
    EXPECT_EQ(Bytes(s.Mid(2, 2)), "cd");
    EXPECT_EQ(Bytes(s.Mid(5, 10)), "f");
    EXPECT_EQ(Bytes(s.Mid(10)), "");
    EXPECT_EQ(Bytes(s.Right(2)), "ef");
    EXPECT_EQ(Bytes(s.Right(99)), "abcdef");
    EXPECT_EQ(Bytes(s.SpanIncluding("abc")), "abc");
    EXPECT_EQ(Bytes(s.SpanExcluding("dx")), "abc");
}

TEST(CStringTest, EditingCalls)
{
    CString s("  hello \t\r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(Bytes(s), "hello");
    EXPECT_EQ(s.Insert(0, '>'), 6);
    // A position past the end is pulled back to it, so this appends: 6 characters plus 2 make the
    // returned length 8.
    EXPECT_EQ(s.Insert(99, "!!"), 8);
    EXPECT_EQ(Bytes(s), ">hello!!");
    EXPECT_EQ(s.Delete(1, 5), 3);
    EXPECT_EQ(Bytes(s), ">!!");
    EXPECT_EQ(s.Delete(2, 99), 2);
    s.TrimLeft('>');
    EXPECT_EQ(Bytes(s), "!");
    // The search resumes behind the replaced text, so the first two letters match once and the
    // third is left over.
    EXPECT_EQ(CString("aaa").Replace("aa", "b"), 1);
    CString rep("xAyAz");
    EXPECT_EQ(rep.Replace("A", ""), 2);
    EXPECT_EQ(Bytes(rep), "xyz");
    EXPECT_EQ(Bytes(CString('-', 3)), "---");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)).GetLength(), 0);
    EXPECT_EQ(Bytes(CString("abc", 2)), "ab");

    CString kanji = CString(kHyou) + kHyou;
    // The set holds a whole two-byte character, so the trim removes both copies as units.
    kanji.TrimRight(kHyou);
    EXPECT_TRUE(kanji.IsEmpty());
}

TEST(CStringTest, EmbeddedBytesAndBuffer)
{
    CString s;
    s.Format("%s=%d(%5.2f)%c", "x", -42, 3.14159, 'q');
    EXPECT_EQ(Bytes(s), "x=-42( 3.14)q");
    CString big;
    big.Format("%s", std::string(5000, 'z').c_str());
    EXPECT_EQ(big.GetLength(), 5000);

    CString b("ab");
    char* p = b.GetBuffer(10);
    EXPECT_EQ(std::string(p), "ab");
    std::strcpy(p, "wxyz");
    // Without an argument the length is taken from the terminating NUL, so the caller must have
    // written one, as strcpy does.
    b.ReleaseBuffer();
    EXPECT_EQ(Bytes(b), "wxyz");
    p = b.GetBufferSetLength(3);
    p[2] = 'Q';
    // With an explicit length the text is cut there and no NUL has to be written by the caller.
    b.ReleaseBuffer(3);
    EXPECT_EQ(Bytes(b), "wxQ");
    // Preallocate keeps the text; appends up to its length keep the buffer.
    b.Preallocate(1);
    b.Preallocate(-5);
    EXPECT_EQ(Bytes(b), "wxQ");
    b.Preallocate(100);
    const char* before = b;
    // The 3 characters present plus 48 times 2 make 99, within the 100 reserved, so the pointer
    // taken before must still be valid.
    for (int k = 0; k < 48; ++k)
        b += "ab";
    EXPECT_EQ(static_cast<const char*>(b), before);
    EXPECT_EQ(b.GetLength(), 99);
    EXPECT_EQ(Bytes(b.Left(5)), "wxQab");
    // Append takes the bytes given, NULs included.
    CString part("x");
    // Three bytes are a, NUL and b. The zero and negative counts after it add nothing, which
    // leaves 4 bytes in total.
    part.Append("a\0bc", 3);
    part.Append("zz", 0);
    part.Append("zz", -1);
    EXPECT_EQ(Bytes(part), std::string("xa\0b", 4));

    CString withNul("a\0b", 3);
    EXPECT_EQ(withNul.GetLength(), 3);
    EXPECT_EQ(withNul.GetAt(2), 'b');
    // Equality looks at the full length, so text behind a NUL still counts.
    EXPECT_NE(withNul, CString("a"));
}

TEST(CStringDeathTest, OutOfRangeIndexAborts)
{
    CString s("ab");
    // An index equal to the length is already out of range, and the abort message has to contain
    // CString.
    EXPECT_DEATH(s.GetAt(2), "CString");
    EXPECT_DEATH(s.SetAt(-1, 'x'), "CString");
}

}  // namespace
