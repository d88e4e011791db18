#include "WordAssign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WordsTest : public ::testing::Test {
protected:
    void TearDown() override { ResetWordAssign(); }
};

std::string S(const CString& s) { return std::string(static_cast<LPCSTR>(s)); }

}  // namespace

TEST_F(WordsTest, DefaultsAtStartAndAfterReset)
{
    EXPECT_EQ(std::string("DAIMYOUKE"), g_defaultWordAssign[WORD_DAIMYOUKE].key);
    EXPECT_EQ(std::string("東出丸"), S(g_wordAssign[WORD_SHIRO_LEVEL1 + 9]));
    EXPECT_EQ(std::string("NOUHANKI"), g_defaultWordAssign[49].key);
    g_wordAssign[WORD_TAISAN] = "x";
    ResetWordAssign();
    EXPECT_EQ(std::string("は蝦夷地の奥深くに退散しました"), S(g_wordAssign[WORD_TAISAN]));
    EXPECT_EQ(std::string("大名家の武将"), S(ReplaceWordBushou("大名家の武将")));
}

TEST_F(WordsTest, Replacement)
{
    g_wordAssign[WORD_SHIRO] = "砦";
    g_wordAssign[WORD_BUSHOU] = "将軍";
    g_wordAssign[WORD_DAIMYOUKE] = "国";
    g_wordAssign[WORD_BC] = "BC";
    struct Case {
        CString got;
        const char* expected;
    } cases[] = {
        // every occurrence, also inside longer terms
        {ReplaceWordShiro("城主が落城した城"), "砦主が落砦した砦"},
        // chained for a text with two terms
        {ReplaceWordBushou(ReplaceWordDaimyouke("大名家の武将")), "国の将軍"},
        // 表 and ソ end in 0x5C; text around them is kept byte for byte
        {ReplaceWordShiro("表ソ城\\表"), "表ソ砦\\表"},
        // 件 ends in 0x8F and 顱 starts with 0xE9: together they hold the
        // bytes of 城 across two characters, which is no match
        {ReplaceWordShiro("件顱"), "件顱"},
        {ReplaceWordShiro("件顱城"), "件顱砦"},
        {ReplaceWordBC("B.C.B.C"), "BCB.C"},
        {ReplaceWordShiro(""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected), S(c.got));
}

TEST_F(WordsTest, ValueFormatting)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-2.5, "-2.50000"},
        {-2147483648.0, "-2147483648"},
        {2147483648.0, "2147483648.00000"},
        {0.125, "0.12500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.text), S(FormatValue(c.value))) << c.value;
}
