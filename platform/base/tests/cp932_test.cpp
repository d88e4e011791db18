#include "Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp932Test, LeadByteRanges)
{
    const struct {
        unsigned char c;
        bool lead;
    } cases[] = {
        {0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},
        {0x9F, true},  {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true},
        {0xFC, true},  {0xFD, false}, {0xFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCp932LeadByte(c.c), c.lead) << std::hex << int(c.c);
}

TEST(Cp932Test, CutNeverSplitsADoubleByteCharacter)
{
    // "a表b" = 61 95 5C 62
    const std::string s = "a\x95\x5C" "b";
    const struct {
        size_t maxBytes;
        size_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {10, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Cp932CutLength(s.data(), s.size(), c.maxBytes), c.expected) << c.maxBytes;

    // A lead byte at the very end has no trail: it counts as one byte.
    const std::string dangling = "ab\x95";
    EXPECT_EQ(Cp932CutLength(dangling.data(), dangling.size(), 3), 3u);
    EXPECT_EQ(Cp932CutLength(dangling.data(), 3, 2), 2u);
    // Half-width katakana (A1-DF) are single bytes.
    const std::string kana = "\xB1\xB2\xB3";
    EXPECT_EQ(Cp932CutLength(kana.data(), kana.size(), 2), 2u);
}

TEST(Cp932Test, BrokenLeadBytesAreDropped)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\x95\x5C" "b", "a\x95\x5C" "b"},   // 表: a trail byte 0x5C is kept
        {"ab\x95", "ab"},                    // lead byte at the end
        {"a\x82,b", "a,b"},                  // lead byte before a comma
        {"\x82\x82\xA0", "\x82\x82\xA0"},   // lead, then lead as trail; A0 alone
        {"\xB1\x82\x22", "\xB1\x22"},         // half-width kana stays
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932DropBrokenLeadBytes(c.in), c.out) << c.in;
}

TEST(Cp932Test, ConvertsBothWays)
{
    const std::string narrow = "\x95\x5C" "A\x83\x62";  // 表Aッ
    const std::wstring wide = Cp932ToWide(narrow);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(static_cast<unsigned>(wide[0]), 0x8868u);
    EXPECT_EQ(static_cast<unsigned>(wide[1]), static_cast<unsigned>('A'));
    EXPECT_EQ(static_cast<unsigned>(wide[2]), 0x30C3u);
    EXPECT_EQ(WideToCp932(wide), narrow);
    EXPECT_EQ(Cp932ToWide(std::string()), std::wstring());
    // A source literal is CP932 at run time.
    EXPECT_EQ(std::string("表"), std::string("\x95\x5C"));
}

}  // namespace
