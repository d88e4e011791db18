// The scenario lexer: tokens, results, line numbers, numbers, CP932 text and
// the decipher step.
#include "ScenarioFixture.h"
#include "ScenarioReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins down the scenario lexer's tokens, its number parsing and its character cipher. Lex writes a
// text to a temporary file, reads it token by token and records one Tok per read; the table test
// compares that list with the expected one. The result is 0 when more tokens follow on the line, 1
// for the last token of a line and 2 at the end of the file. The cipher test bypasses the token
// reader and sends characters straight through the encipher and decipher steps.
struct Tok {
    std::string text;
    int result;
    int line;
};

std::vector<Tok> Lex(const std::string& text, bool keep = false, int capacity = 100)
{
    CScenarioReader reader;
    const std::string path = WriteTempFile(text, "lex.snr");
    // OpenFile returns true on failure.
    EXPECT_FALSE(reader.OpenFile(path.c_str()));
    std::vector<Tok> out;
    std::vector<char> buffer(capacity);
    // The cap ends the loop should the reader fail to report the end of the file; the inputs here
    // need far fewer reads.
    for (int i = 0; i < 50; ++i) {
        const int r = reader.ReadToken(buffer.data(), capacity, nullptr, keep);
        // Text and line are copied at once because the next read reuses the buffer and moves the
        // line on.
        out.push_back({buffer.data(), r, reader.tokenLine});
        if (r == CScenarioReader::TOKEN_EOF)
            break;
    }
    return out;
}

struct LexCase {
    const char* name;
    std::string input;
    bool keep;
    std::vector<Tok> expected;   // the final EOF token included
};

TEST(ScenarioLexer, TokenTable)
{
    const std::vector<LexCase> cases = {
        {"quoted blank is one token", "Title \"a b\"\n", false,
         {{"Title", 0, 1}, {"a b", 1, 1}, {"", 2, 2}}},
        {"unquoted blank splits with pushback", "Title a b\n", false,
         {{"Title", 0, 1}, {"a", 0, 1}, {"b", 1, 1}, {"", 2, 2}}},
        {"comment after value ends the line", "A : 1   // note\nB\n", false,
         {{"A", 0, 1}, {"1", 1, 1}, {"B", 1, 2}, {"", 2, 3}}},
        {"comment and blank lines give no token", "// c\n\n  \nX,Y\n", false,
         {{"X", 0, 4}, {"Y", 1, 4}, {"", 2, 5}}},
        {"slash inside a token is ordinary", "a/b.map\n", false, {{"a/b.map", 1, 1}, {"", 2, 2}}},
        {"continuation joins tokens", "ab&+\ncd\n", false, {{"abcd", 1, 1}, {"", 2, 3}}},
        {"blank after continuation keeps it", "ab&+ \ncd\n", false,
         {{"ab&+", 1, 1}, {"cd", 1, 2}, {"", 2, 3}}},
        {"continuation before a new token", "a,&+\n b\n", false,
         {{"a", 0, 1}, {"b", 1, 2}, {"", 2, 3}}},
        {"colon in quotes ends the token when not kept", "\"x:y\"\n", false,
         {{"x", 0, 1}, {"y", 1, 1}, {"", 2, 2}}},
        {"colon in quotes kept", "\"x:y\"\n", true, {{"x:y", 1, 1}, {"", 2, 2}}},
        {"CRLF line ends", "a\r\nb\r\n", false, {{"a", 1, 1}, {"b", 1, 2}, {"", 2, 3}}},
        // A last line without a line break is still read.
        {"last token without line break", "a\n}", false, {{"a", 1, 1}, {"}", 1, 2}, {"", 2, 2}}},
        {"value then blanks at the end", "k v  ", false, {{"k", 0, 1}, {"v", 1, 1}, {"", 2, 1}}},
        // Lead bytes take their trail byte whatever it looks like.
        {"trail bytes 5C and 7D", "\x95\x5C\x83\x7D\n", false,
         {{"\x95\x5C\x83\x7D", 1, 1}, {"", 2, 2}}},
        {"trail byte that looks like a comma", "\x81,x\n", false, {{"\x81,x", 1, 1}, {"", 2, 2}}},
        {"trail byte that looks like a quote", "\"\x81\"\"\n", false,
         {{"\x81\"", 1, 1}, {"", 2, 2}}},
    };
    for (const LexCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Tok> got = Lex(c.input, c.keep);
        // The loop below indexes both lists, so a difference in size has to end the test here.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << i;
            EXPECT_EQ(got[i].result, c.expected[i].result) << i;
            EXPECT_EQ(got[i].line, c.expected[i].line) << i;
        }
    }
}

TEST(ScenarioLexer, CutAtCapacityNeverSplitsADoubleByteCharacter)
{
    // Capacity 5 holds 4 bytes: "a" and one double-byte character; the second
    // character would need bytes 4 and 5 and is dropped whole.
    const std::vector<Tok> got = Lex("a\x95\x5C\x95\x5Cz\nb\n", false, 5);
    ASSERT_GE(got.size(), 2u);
    // The z would still fit as the fourth byte but is dropped too: after the first cut the rest of
    // the token is skipped.
    EXPECT_EQ(got[0].text, "a\x95\x5C");
    // The skipped rest does not disturb the line end, so the next read starts at b.
    EXPECT_EQ(got[0].result, 1);
    EXPECT_EQ(got[1].text, "b");
}

TEST(ScenarioLexer, ParseInt)
{
    // A lone sign counts as 0, while a blank, a point or a trailing letter is refused. The lowest
    // int is written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        // True is the failure result of ParseInt, as it is of ParseReal.
        bool fails;
        int value;
    } cases[] = {
        {"12", false, 12}, {"+7", false, 7}, {"-3", false, -3}, {"-", false, 0}, {"+", false, 0},
        {"", true, 0}, {".", true, 0}, {" 1", true, 0}, {"1a", true, 0}, {"1.0", true, 0},
        {"2147483647", false, 2147483647}, {"-2147483648", false, -2147483647 - 1},
        {"2147483648", true, 0}, {"99999999999999999999", true, 0},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a success that leaves v unwritten shows up.
        int v = -99;
        EXPECT_EQ(CScenarioReader::ParseInt(c.text, v), c.fails) << c.text;
        if (!c.fails) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ScenarioLexer, ParseReal)
{
    // Digits may be absent on either side of the point, and even a lone point gives 0, which
    // ParseInt refuses. Exponents are not read.
    const struct {
        const char* text;
        bool fails;
        double value;
    } cases[] = {
        {".5", false, 0.5}, {"-.5", false, -0.5}, {"3.", false, 3.0}, {".", false, 0.0},
        {"45.9", false, 45.9}, {"1.2.3", true, 0}, {"1e3", true, 0}, {"", true, 0},
        {"1-", true, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(CScenarioReader::ParseReal(c.text, v), c.fails) << c.text;
        if (!c.fails) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ScenarioLexer, EncipheredCharactersRoundTrip)
{
    std::string plain;
    // Zero is left out because EncipherLine takes a C string, which would end there.
    for (int b = 1; b < 256; ++b)
        plain += static_cast<char>(b);
    // Count and sum are running state passed by reference. The deciphering side must start from
    // the same zeros to follow along.
    std::uint32_t count = 0, sum = 0;
    // Room for two coded characters per input byte and the terminator.
    std::vector<char> out(plain.size() * 2 + 1);
    CScenarioReader::EncipherLine(out.data(), plain.c_str(), count, sum);
    const std::string coded(out.data());
    for (unsigned char c : coded) {
        EXPECT_GE(c, 32);
        EXPECT_LE(c, 123);
    }
    // A line feed becomes a pair starting with 'x', 0x83 one starting with 'z'.
    std::uint32_t c2 = 0, s2 = 0;
    char pair[8];
    CScenarioReader::EncipherLine(pair, "\n", c2, s2);
    EXPECT_EQ(pair[0], 'x');
    // Back to zero so that this pair, like the first, is coded as the start of a text.
    c2 = s2 = 0;
    CScenarioReader::EncipherLine(pair, "\x83", c2, s2);
    EXPECT_EQ(pair[0], 'z');

    // Line breaks inserted into the coded text are skipped when reading.
    std::string wrapped;
    for (size_t i = 0; i < coded.size(); ++i) {
        wrapped += coded[i];
        // The breaks go in after characters 40, 80, 120 and so on.
        if (i % 40 == 39)
            wrapped += "\r\n";
    }
    CScenarioStream stream;
    stream.OpenBytes(wrapped.data(), wrapped.size());
    std::uint32_t dc = 0, ds = 0;
    std::string back;
    // A negative result marks the end of the text; bytes above 127 must therefore come back as
    // positive values.
    for (int c; (c = CScenarioReader::DecipherChar(stream, dc, ds, 0)) >= 0;)
        back += static_cast<char>(c);
    EXPECT_EQ(back, plain);
    // Equal sum and count show that the inserted breaks entered neither of them.
    EXPECT_EQ(ds, sum);
    EXPECT_EQ(dc, count);
}

}  // namespace
