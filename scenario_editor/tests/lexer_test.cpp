// Logical lines, tokens and strict numbers of the scenario reader.
#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What ReadAll collects: entry i of both vectors comes from the same ReadLogicalLine call, so a
// test can compare a line with the physical line count reached after it.
struct Lines {
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;   // physical line counter after each
    bool lastEof = false;
};

// Feeds the bytes through an in-memory archive and calls ReadLogicalLine until it returns true for
// the end of the file. The text that comes with that last call is kept too, so input ending in LF
// gives a final empty entry: "B\n" yields "B" and "".
Lines ReadAll(const std::string& bytes, int capacity = 1000)
{
    CScenwrightDoc doc;
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    Lines out;
    std::vector<char> buffer(static_cast<size_t>(capacity));
    // The bound keeps a reader that never reports the end from hanging the test; lastEof then
    // stays false.
    for (int guard = 0; guard < 100; ++guard) {
        const bool eof = doc.ReadLogicalLine(ar, buffer.data(), capacity);
        out.lines.emplace_back(buffer.data());
        out.lineNumbers.push_back(doc.m_physicalLine);
        if (eof) {
            out.lastEof = true;
            break;
        }
    }
    return out;
}

TEST(ScenwrightLines, ContinuationsCrAndEnd)
{
    Lines r = ReadAll("Start&+\r\nYear : 1560\r\nB\n");
    ASSERT_EQ(r.lines.size(), 3u);
    // The "&+" and its line break become one \x01 byte, and the joined line counts as two physical
    // lines.
    EXPECT_EQ(r.lines[0], "Start\x01Year : 1560");
    EXPECT_EQ(r.lineNumbers[0], 2);
    EXPECT_EQ(r.lines[1], "B");
    EXPECT_EQ(r.lineNumbers[1], 3);
    EXPECT_EQ(r.lines[2], "");

    // No final LF: the last line still comes, with the end of the file.
    r = ReadAll("A\nlast");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], "last");

    // 0x1A ends the file where it stands; 0xFF is a byte of the line, as
    // the game reads it (ending the file there lost what followed).
    r = ReadAll("A\nB\xFF" "C\nD");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1], "B\xFF" "C");
    r = ReadAll("A\x1A\nB\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "A");
}

TEST(ScenwrightLines, LongLineKeeps999Bytes)
{
    // With the capacity of 1000, 999 bytes and the terminating NUL fit. The other 201 are dropped,
    // not returned as a line of their own.
    const std::string line(1200, 'x');
    Lines r = ReadAll(line + "\nnext\n");
    EXPECT_EQ(r.lines[0], std::string(999, 'x'));
    EXPECT_EQ(r.lines[1], "next");
}

struct TokenCase {
    const char* text;
    bool quoted;
    // Result 0 means more tokens follow on the line, 1 that this was the last.
    std::vector<std::pair<std::string, int>> tokens;   // token, result
};

TEST(ScenwrightTokens, Table)
{
    // Without the quoted flag a comma splits even inside quotes, while a space there does not. A
    // slash ends the line only where a token would start, so "a/b" stays whole.
    const TokenCase cases[] = {
        {"StartYear : 1560", false, {{"StartYear", 0}, {"1560", 1}}},
        {"Title : \"a,b\"", false, {{"Title", 0}, {"a", 0}, {"b", 1}}},
        {"\"a,b:c\"", true, {{"a,b:c", 1}}},
        {"A,,B", false, {{"A", 0}, {"", 0}, {"B", 1}}},
        {"A // comment", false, {{"A", 1}}},
        {"/ comment", false, {{"", 1}}},
        {"a/b c", false, {{"a/b", 0}, {"c", 1}}},
        {"  A  :  B  ", false, {{"A", 0}, {"B", 1}}},
        {"\"two words\" x", false, {{"two words", 0}, {"x", 1}}},
        {"", false, {{"", 1}}},
        {"Sta\x01rtYear : 1", false, {{"StartYear", 0}, {"1", 1}}},
    };
    for (const TokenCase& c : cases) {
        CScenwrightDoc doc;
        // GetToken advances pos, so each call continues where the one before stopped.
        int pos = 0;
        char token[1000];
        for (const auto& expected : c.tokens) {
            const int r = doc.GetToken(c.text, pos, token, 1000, c.quoted);
            EXPECT_EQ(token, expected.first) << c.text;
            EXPECT_EQ(r, expected.second) << c.text;
        }
    }
}

TEST(ScenwrightTokens, ContinuationCountsLines)
{
    CScenwrightDoc doc;
    doc.m_currentLine = 5;
    int pos = 0;
    char token[1000];
    // Each \x01 adds one to m_currentLine (5 + 2 = 7) and is left out of the token. The literals
    // are split because "\x01A" would be read as a single hex escape.
    doc.GetToken("\x01" "A\x01" "B", pos, token, 1000, false);
    EXPECT_STREQ(token, "AB");
    EXPECT_EQ(doc.m_currentLine, 7);
}

TEST(ScenwrightNumbers, StrictIntAndReal)
{
    // A lone sign is accepted as 0, but empty text, a leading space and values outside 32 bits
    // fail.
    const struct {
        const char* text;
        bool fails;
        int value;
    } ints[] = {
        {"12", false, 12},       {"-7", false, -7},    {"+3", false, 3},
        {"-", false, 0},         {"+", false, 0},      {"", true, 0},
        {"1.0", true, 0},        {"1a", true, 0},      {" 1", true, 0},
        {"2147483647", false, 2147483647},             {"-2147483648", false, -2147483647 - 1},
        {"2147483648", true, 0}, {"-2147483649", true, 0}, {"99999999999999999999", true, 0},
    };
    for (const auto& c : ints) {
        int v = -99;
        // The parsers return true on failure, not on success.
        EXPECT_EQ(CScenwrightDoc::ParseStrictInt(c.text, v), c.fails) << c.text;
        if (!c.fails) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // Digits may be missing on one side of the point, but a second point or an exponent fails.
    const struct {
        const char* text;
        bool fails;
        double value;
    } reals[] = {
        {"2.55", false, 2.55}, {".5", false, 0.5}, {"-1", false, -1.0}, {"1.2.3", true, 0},
        {"1e3", true, 0},      {"", true, 0},      {"3.", false, 3.0},
    };
    for (const auto& c : reals) {
        // No case expects -99, so a parse that succeeds without storing a value is caught.
        double v = -99;
        EXPECT_EQ(CScenwrightDoc::ParseStrictReal(c.text, v), c.fails) << c.text;
        if (!c.fails) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
