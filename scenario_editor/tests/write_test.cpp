// The line writer: alignment tabs, wrapping with continuations, comments.
#include "ScenwrightDoc.h"
#include "ScenwrightFixture.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Writes the pieces (text, width) with the given MaxLineLength.
std::string Write(const std::vector<std::pair<std::string, int>>& pieces, int maxLength = 300)
{
    CLineLength app(maxLength);
    SetScenwrightApp(&app);
    CScenwrightDoc doc;
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        for (const auto& p : pieces)
            doc.WriteText(ar, p.first.c_str(), p.second);
        ar.Close();
    }
    SetScenwrightApp(nullptr);
    return std::string(reinterpret_cast<const char*>(memory.GetBufferPtr()),
                       static_cast<size_t>(memory.GetLength()));
}

TEST(ScenwrightWriteText, AlignmentTabs)
{
    EXPECT_EQ(Write({{"ST_NORMAL", 16}}), "ST_NORMAL\t\t");
    EXPECT_EQ(Write({{"DAIMYOUKE", 20}}), "DAIMYOUKE\t\t\t");
    EXPECT_EQ(Write({{":", 4}}), ":\t");
    EXPECT_EQ(Write({{"x", 0}}), "x");
    EXPECT_EQ(Write({{"\t", 1}, {"DAIMYOUKE", 20}, {":", 4}, {"\"w\"", 0}, {"\r\n", 2}}),
              "\tDAIMYOUKE\t\t\t:\t\"w\"\r\n");
}

TEST(ScenwrightWriteText, WrapsAtMaxLineLength)
{
    const std::string line(330, 'a');
    EXPECT_EQ(Write({{line + "\r\n", 332}}), std::string(321, 'a') + "&+\r\n" + std::string(9, 'a') + "\r\n");

    // A lead byte at the break keeps its trail byte.
    std::string dbcs = std::string(320, 'a') + "\x88\x9f" + std::string(8, 'b');
    EXPECT_EQ(Write({{dbcs, static_cast<int>(dbcs.size())}}),
              std::string(320, 'a') + "\x88\x9f" + "&+\r\n" + std::string(8, 'b'));

    // Exactly MaxLineLength, and MaxLineLength + 20 bytes, are not broken.
    EXPECT_EQ(Write({{std::string(300, 'c'), 300}}), std::string(300, 'c'));
    EXPECT_EQ(Write({{std::string(320, 'c'), 330}}), std::string(320, 'c'));

    // Comments are written whole.
    const std::string comment = "  //" + std::string(500, 'z');
    EXPECT_EQ(Write({{comment, 0}}), comment);
}

TEST(ScenwrightWriteText, MaxLineLengthZero)
{
    const std::string text(50, 'q');
    EXPECT_EQ(Write({{text, 50}}, 0), std::string(21, 'q') + "&+\r\n" + std::string(21, 'q') + "&+\r\n" +
                                          std::string(8, 'q'));
    // A text that starts after column 0 begins with a break.
    EXPECT_EQ(Write({{"ab", 2}, {"cd", 2}}, 0), "ab&+\r\ncd");
}

// A break waits for a place where the readers join the pieces back into the
// same tokens: not after the blanks that follow a token, not inside a
// comment, not inside a token whose buffer would drop the "&+".
TEST(ScenwrightWriteText, BreaksOnlyWhereTheReadersJoinBack)
{
    EXPECT_EQ(Write({{"\t", 1}, {"DAIMYOUKE", 20}, {":", 4}, {"\"大名家\"", 0}, {"\r\n", 2}}, 20),
              "\tDAIMYOUKE\t\t\t:&+\r\n\"大名家\"\r\n");
    // The comment after the version is never broken: the line's last break
    // falls before it, at ":".
    EXPECT_EQ(Write({{"ScenarioVer : 11\t// シナリオVersion\r\n", 0}}, 0),
              "ScenarioVer : 11\t// シナリオVersion\r\n");
    EXPECT_EQ(Write({{"ab", 2}, {"ScenarioVer : 11\t// シナリオVersion\r\n", 0}}, 0),
              "ab&+\r\nScenarioVer : 11\t// シナリオVersion\r\n");
    // A break inside a token of 98 bytes would push the "&+" out of the
    // reader's 99-byte buffer of short values: the token is written whole.
    const std::string name = "\"" + std::string(98, 'n') + "\"";
    EXPECT_EQ(Write({{": ", 2}, {name, 0}}, 80), ": " + name);
    // From 100 bytes on it is a text line, whose buffer holds 10000.
    const std::string line = "\"" + std::string(120, 'm') + "\"";
    EXPECT_EQ(Write({{line, 0}}, 80), line.substr(0, 101) + "&+\r\n" + line.substr(101));
}

TEST(ScenwrightWriteText, NextTextLine)
{
    const CString text = "a\r\nb\n\nc";
    int pos = 0;
    CString line;
    EXPECT_FALSE(CScenwrightDoc::GetNextTextLine(text, pos, line));
    EXPECT_STREQ(line, "a");
    EXPECT_FALSE(CScenwrightDoc::GetNextTextLine(text, pos, line));
    EXPECT_STREQ(line, "b");
    EXPECT_FALSE(CScenwrightDoc::GetNextTextLine(text, pos, line));
    EXPECT_STREQ(line, "");
    EXPECT_TRUE(CScenwrightDoc::GetNextTextLine(text, pos, line));
    EXPECT_STREQ(line, "c");
    EXPECT_TRUE(CScenwrightDoc::GetNextTextLine(text, pos, line));
    EXPECT_STREQ(line, "");
}

}  // namespace

#include "ScenwrightNumbers.h"

namespace {

TEST(ScenwrightNumbers, FixedTextsAndExactReals)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } fixed[] = {
        {2.5, 1, "2.5"},     {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {0.375, 2, "0.38"},
        {-0.001, 2, "0.00"}, {9.995, 2, "9.99"},  {9.9951, 2, "10.00"}, {1234567.0, 2, "1234567.00"},
        {0.0, 0, "0"},       {199.5, 0, "200"},
    };
    for (const auto& c : fixed)
        EXPECT_STREQ(Scenwright::FormatFixed(c.value, c.decimals), c.text) << c.value;

    EXPECT_STREQ(Scenwright::FormatRealExact(0.2), "0.20");
    EXPECT_STREQ(Scenwright::FormatRealExact(0.125), "0.125");
    EXPECT_STREQ(Scenwright::FormatRealExact(1.0 / 3.0), "0.3333333333333333");

    // Values held times 100 come back as the game reads them.
    for (int v : {29, -29, 0, 1, 57, 1234, -450, 10000, 32767, -32768}) {
        const CString text = Scenwright::FormatTimes100(v);
        double back;
        ASSERT_FALSE(Scenwright::ParseStrictRealText(text, back)) << v;
        EXPECT_EQ(Scenwright::Times100(back), v) << v << " " << static_cast<const char*>(text);
    }
    EXPECT_STREQ(Scenwright::FormatTimes100(29), "0.295");
    EXPECT_STREQ(Scenwright::FormatTimes100(-450), "-4.50");
}

}  // namespace

#include "ScenwrightText.h"

namespace {

TEST(ScenwrightText, CheckBeforeStoring)
{
    using Scenwright::CheckText;
    using Scenwright::TextKind;
    const struct {
        TextKind kind;
        const char* text;
        bool ok;
    } cases[] = {
        {TextKind::Id, "D_ODA", true},          {TextKind::Id, "", false},
        {TextKind::Id, "D ODA", false},         {TextKind::Id, "/D", false},
        {TextKind::Id, "1234567890123456789012345", true},
        {TextKind::Id, "12345678901234567890123456", false},
        {TextKind::Name, "織田家", true},       {TextKind::Name, "織田,家", false},
        {TextKind::Name, "a:b", false},         {TextKind::Name, "\"x\"", false},
        {TextKind::Name, "一二三四五六七八九十", true}, {TextKind::Name, "一二三四五六七八九十a", false},
        {TextKind::Message, "a, b: c", true},   {TextKind::Message, "a\r\nb", true},
        {TextKind::Message, "a\nb", false},     {TextKind::Plain, "a\tb", false},
        {TextKind::Description, "一行\r\n二行", true}, {TextKind::Description, "a\\nb", false},
        // "表" ends in 0x5C: followed by "n" it is no "\n".
        {TextKind::Description, "表n", true},
        {TextKind::Data, "$a + 1", true},
        // A lone "}" ends a section or a block; "&+" at a line's end joins
        // the next line.
        {TextKind::Id, "}", false},             {TextKind::Id, "}A", true},
        {TextKind::Id, "MATS&+", false},        {TextKind::Id, "M&+A", true},
        {TextKind::Message, "a\r\n}\r\nb", false}, {TextKind::Message, "}", false},
        {TextKind::Message, "a\r\n }", true},   {TextKind::Description, "a\r\n}", true},
        // A quoted text last on its line joins the next one as well.
        {TextKind::Name, "a&+", false},         {TextKind::Description, "a&+\r\nb", false},
        {TextKind::Plain, "a&+b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckText(c.kind, c.text) == nullptr, c.ok) << c.text;
}

}  // namespace
