// The script store's operations by name, the expression evaluator and the
// event text expansion, on a small hand-built world.
#include "ScriptVariables.h"

#include "IdDictionary.h"
#include "Random.h"
#include "ShellGlobals.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The tests drive CScriptVariables through its public operations: storing scalars and arrays,
// evaluating expressions, reading "#" names from the game world and expanding "%" references in
// messages. Each test gets an empty store and a fixed random seed, while the world and the ID
// dictionary are globals that the fixture fills and clears. BuildWorld is called only by the tests
// that need clans, castles and generals. World tables count from 0, but scripts count from 1 and
// use 0 for "none", so table index 1 is expected as 2.
class ScriptTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // A fixed seed makes the random names repeatable; the ranking test seeds again to replay
        // the same draws.
        MsSrand(1);
        g_gameOver = 0;
        vars.Clear();
    }
    void TearDown() override
    {
        // The dictionary is global and outlives the test, so its IDs are emptied here or "KOU" and
        // "BU10" would still resolve in later tests.
        g_idDictionary.SetDaimyouIds(0, "");
        g_idDictionary.SetBushouIds(0, "");
        WorldTest::TearDown();
    }

    // Clans 1 "甲" (independent, 300 koku of its own), 2 "乙" (independent,
    // 500 koku), 3 "丙" (vassal of 1, 400 koku: 1 counts 700 with vassals),
    // 4 (extinct). Generals: 1 heads clan 1 in castle 1, 2 heads clan 2 and
    // besieges castle 1, 3 is held by clan 2 as a prisoner from clan 1.
    void BuildWorld()
    {
        const char* names[] = {"甲", "乙", "丙", "丁"};
        for (int d = 0; d < 4; ++d) {
            // Only index 2 gets a lord, index 0, which scripts read as #主家大名(3) = 1. The fourth
            // clan starts as independent and becomes extinct through its toushu below.
            CDaimyou& c = AddDaimyou(d, d == 2 ? DAIMYOU_SHINJUU : DAIMYOU_INDEPENDENT, d == 2 ? 0 : -1);
            std::strcpy(c.name, names[d]);
            c.shikin = 1000 * (d + 1);
            // Scripts see only the tens: 57 is read as 5 by #鉱山技術(1).
            c.kouzanGijutsu = 57;
        }
        AddShiro({0, -1, 0, 300});
        AddShiro({1, -1, 0, 500});
        AddShiro({2, -1, 0, 400});
        std::strcpy(g_shiroInit[0].name, "一城");
        std::strcpy(g_shiroInit[1].name, "二城");
        std::strcpy(g_shiroInit[2].name, "三城");
        // With g_heiUnit at 10, the units 2, 30 and 4 read as 20 horsemen, 300 foot soldiers and
        // 40 guns. Clan 1 counts 370 foot soldiers in all, since its vassal's general adds 7
        // units, or 70.
        const int b0 = AddBushou({0, -1, 0, 2, 30, 4});
        const int b1 = AddBushou({1, -1, 0, 0, 50, 0, BUSHOU_FLAG_BESIEGING});
        const int b2 = AddBushou({2, -1, 2, 0, 7, 0});
        const int held = AddBushou({-1, -1, 1});
        // The prisoner is general 4 to scripts. The home clan 0 answers #所属大名(4) with 1, and the
        // holder 1 answers #捕虜大名(4) with 2.
        g_bushou[held].daimyou = BUSHOU_HELD;
        g_bushou[held].status = BUSHOU_PRISONER;
        g_bushou[held].homeDaimyou = 0;
        g_bushou[held].holderDaimyou = 1;
        std::strcpy(g_bushou[b0].name, "武一");
        g_bushou[b0].bushouNo = 0;   // scenario general 0, ID "BU10"
        // toushu holds an index into the general table, so the generals have to be added before
        // the clans can name their heads.
        g_daimyou[0].toushu = b0;
        g_daimyou[1].toushu = b1;
        g_daimyou[2].toushu = b2;
        g_daimyou[3].toushu = TOUSHU_EXTINCT;
        g_year = 1560;
        g_month = 5;
        g_heiUnit = 10;
        // IDs lie in fixed records of 26 bytes, the second starting at offset 26. The zero fill
        // ends each string.
        char ids[2 * 26] = {};
        std::strcpy(ids, "KOU");
        std::strcpy(ids + 26, "OTSU");
        g_idDictionary.SetDaimyouIds(2, ids);
        char bids[26] = {};
        std::strcpy(bids, "BU10");
        g_idDictionary.SetBushouIds(1, bids);
    }

    int Eval(const char* text, double& v) { return vars.EvaluateExpression(text, v); }

    CScriptVariables vars;
};

struct ExprCase {
    const char* text;
    // 0 is success, 1 a text that cannot be parsed or a refused rank, 2 a division by zero, and 3
    // an index or number out of range.
    int code;
    double value;   // checked only with code 0
};

TEST_F(ScriptTest, ArithmeticQuirksAndCodes)
{
    vars.SetVariable("x", 4);
    vars.SetVariable("a[2]", 7);
    // Equal operators group from the left: 2/4/2 is 0.25. Digits followed by letters keep their
    // leading number, so 1e-3 is 1 minus 3 = -2, while 1.5e2 is one token worth 150. Unknown plain
    // names count as 0, but an unknown "#" name with an argument is an error. Array indexes are
    // cut to whole numbers, so a[2.9] reads a[2].
    const ExprCase cases[] = {
        {"", 1, 0}, {"   ", 1, 0},
        {"1+2*3", 0, 7}, {"(1+2)*3", 0, 9}, {"7-2-1", 0, 4}, {"2/4/2", 0, 0.25},
        {"7-2+(1)", 0, 6}, {"8/(2)*2", 0, 8}, {"10-2*(3)+1", 0, 5}, {"2*(3+1)*2", 0, 16},
        {"-5", 0, -5}, {"+5", 0, 5}, {"-(2+3)", 0, -5}, {"2*(-3)", 0, -6}, {"-2*3", 0, -6},
        {"1-(2-(3-4))*2", 0, -5}, {" x * x ", 0, 16}, {"a[1+1]*2", 0, 14},
        {"2*-3", 1, 0}, {"5--3", 1, 0}, {"5-", 1, 0}, {"(5", 1, 0}, {"5)", 1, 0},
        {"()", 1, 0}, {"2(3)", 1, 0}, {"2 3", 1, 0},
        {"1/0", 2, 0}, {"1/(1-1)", 2, 0}, {"0/0", 2, 0},
        {"nosuch", 0, 0}, {"#NoSuch", 0, 0}, {"1+]", 0, 1},
        {"#Year(1)", 1, 0}, {"#NoSuch(1)", 1, 0},
        {"12abc", 0, 12}, {"1e-3", 0, -2}, {"1.5e2", 0, 150},
        {"b[1]", 0, 0}, {"a[30001]", 3, 0}, {"a[-1]", 3, 0}, {"a[1", 1, 0}, {"a [1]", 1, 0},
        {"a[1/0]", 2, 0}, {"a[2.9]", 0, 7},
    };
    for (const ExprCase& c : cases) {
        // The odd start value shows whether a failing evaluation touched the output.
        double v = -99;
        EXPECT_EQ(c.code, Eval(c.text, v)) << c.text;
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(c.value, v) << c.text;
        } else {
            EXPECT_EQ(-99, v) << c.text << ": the value is written only on success";
        }
    }
}

TEST_F(ScriptTest, LimitsAtAndBeyondTheirBounds)
{
    double v = 0;
    // Token length: 999 bytes is a token, 1000 is not.
    EXPECT_EQ(0, Eval(std::string(999, '1').c_str(), v));
    EXPECT_EQ(1, Eval(std::string(1000, '1').c_str(), v));
    // Pending entries: each "1+(" level keeps one; 100 fit, 101 do not.
    auto pending = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "1+(";
        s += "1";
        s += std::string(static_cast<size_t>(n), ')');
        return s;
    };
    EXPECT_EQ(0, Eval(pending(100).c_str(), v));
    // A hundred pending "1+" and the innermost 1 add up to 101.
    EXPECT_EQ(101, v);
    EXPECT_EQ(1, Eval(pending(101).c_str(), v));
    // Group depth 127 and 128.
    auto groups = [](int n) { return std::string(static_cast<size_t>(n), '(') + "3" + std::string(static_cast<size_t>(n), ')'); };
    EXPECT_EQ(0, Eval(groups(127).c_str(), v));
    EXPECT_EQ(1, Eval(groups(128).c_str(), v));
    // Nested index texts: 64 levels inside the top text evaluate, 65 do not.
    auto nested = [](int n) {
        // q is never set, so each level reads as 0 and gives a valid index to the level around it;
        // only the depth can fail.
        std::string s = "0";
        for (int i = 0; i < n; ++i)
            s = "q[" + s + "]";
        return s;
    };
    EXPECT_EQ(0, Eval(nested(64).c_str(), v));
    EXPECT_EQ(1, Eval(nested(65).c_str(), v));
    // A final lead byte ends the token instead of reading past the text.
    EXPECT_EQ(0, Eval("x\x82", v));
}

TEST_F(ScriptTest, TokenizerAndBracketReaders)
{
    int pos = 0;
    CString t;
    // The second byte of a double-byte character (0x5B is "[") never ends a name.
    const char sjis[] = "\x83\x5B" "a [";
    EXPECT_EQ(0, CScriptVariables::ReadToken(sjis, pos, t));
    EXPECT_EQ(3, t.GetLength());
    pos = 0;
    // The result 1 says that a "[" comes next, and pos is left on it, so the bracket reader can
    // start there.
    EXPECT_EQ(1, CScriptVariables::ReadToken("ab[1]", pos, t));
    EXPECT_EQ(2, pos);
    pos = 0;
    EXPECT_EQ(1, CScriptVariables::ReadToken("*  [", pos, t));
    // The assignment yields pos itself, so it is reset and passed by reference in one step. Blanks
    // alone hold no token, hence -1.
    EXPECT_EQ(-1, CScriptVariables::ReadToken("    ", pos = 0, t));
    CString inner;
    pos = 0;
    EXPECT_EQ(0, CScriptVariables::ReadParenText("( a (b) )c", pos, inner));
    EXPECT_STREQ(" a (b) ", inner);
    // Inner pairs are counted, so the text ends at the last ")" at offset 8 and pos stops just
    // behind it, on the "c".
    EXPECT_EQ(9, pos);
    pos = 0;
    EXPECT_EQ(-1, CScriptVariables::ReadBracketText("[1[2]", pos, inner));
}

TEST_F(ScriptTest, StoreOperations)
{
    EXPECT_TRUE(vars.SetVariable("Daimyou1", 3));
    int unknown = -1;
    EXPECT_EQ(3, vars.GetValue("Daimyou1", &unknown));
    EXPECT_EQ(0, unknown);
    // Names are case-sensitive; an unknown one reads as 0 and is told apart from a stored 0 only
    // by the flag.
    EXPECT_EQ(0, vars.GetValue("daimyou1", &unknown));
    EXPECT_EQ(1, unknown);
    for (const char* bad : {"1st", "_x", "\x82\x60" "x", "a[30001]", "a[-1]", "a[1", "a[1/0]"})
        EXPECT_FALSE(vars.SetVariable(bad, 1)) << bad;
    // The counts prove that a refused name leaves nothing behind, not even an empty array.
    EXPECT_EQ(1u, vars.m_variables.size());
    EXPECT_TRUE(vars.m_arrays.empty());

    EXPECT_TRUE(vars.SetVariable("a[3]", 5));
    ASSERT_EQ(1u, vars.m_arrays.size());
    // Writing beyond the end grows the array and fills the gap with zeros.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 5}), vars.m_arrays[0].values);
    EXPECT_TRUE(vars.SetVariable("a[2.9]", 9));
    EXPECT_TRUE(vars.SetVariable("a[(1+1)*2]x", 4));   // text after "]" is ignored
    EXPECT_EQ((std::vector<double>{0, 0, 9, 5, 4}), vars.m_arrays[0].values);
    EXPECT_TRUE(vars.SetVariable("a[30000]", 1));
    // 30000 is the highest index allowed, so a full array holds 30001 values.
    EXPECT_EQ(30001u, vars.m_arrays[0].values.size());
    int status = -1;
    EXPECT_EQ(0, vars.GetArrayValue("a", 30000 - 1, &status));
    EXPECT_EQ(0, status);
    vars.GetArrayValue("zz", 0, &status);
    // Status 1 means there is no such array, 2 that the index lies beyond its end.
    EXPECT_EQ(1, status);
    vars.GetArrayValue("a", 30001, &status);
    EXPECT_EQ(2, status);

    EXPECT_TRUE(vars.SetVariable("a [3]", 2));   // the whole text names a scalar
    EXPECT_EQ(2, vars.GetValue("a [3]"));
    EXPECT_TRUE(vars.SetVariable("a", 6));       // scalar a beside array a
    EXPECT_EQ(6, vars.GetValue("a"));
    EXPECT_EQ(9, vars.GetArrayValue("a", 2));

    EXPECT_TRUE(vars.AddVariable("n", 2));
    EXPECT_TRUE(vars.AddVariable("n", 2));
    // Adding to a missing variable starts from 0, so two additions of 2 give 4.
    EXPECT_EQ(4, vars.GetValue("n"));
    EXPECT_TRUE(vars.AddVariable("b[1]", 7));
    EXPECT_TRUE(vars.AddVariable("b[1]", 1));
    EXPECT_EQ((std::vector<double>{0, 8}), vars.m_arrays[1].values);
    // Creation order is kept.
    EXPECT_STREQ("Daimyou1", vars.m_variables[0].name);
    EXPECT_STREQ("n", vars.m_variables.back().name);
}

TEST_F(ScriptTest, SystemNamesReadTheWorld)
{
    BuildWorld();
    g_playerDaimyou = 1;
    // With vassals the clans rank 700, 500, 400, giving 1, 2, 3; by their own land they rank 500,
    // 400, 300, giving 2, 3, 1. Extinct clan 4 has no rank, so asking for the fourth is an error.
    // A failing argument inside a rank gives code 1, while #大名番号 passes on the 2 of the division
    // by zero.
    const ExprCase cases[] = {
        {"#Year*100+#Month", 0, 156005}, {"#Edition", 0, 1},
        {"#生存大名数", 0, 3}, {"#生存独立大名数", 0, 2},
        {"#石高順大名(1)", 0, 1}, {"#石高順大名(2)", 0, 2}, {"#石高順大名(3)", 0, 3},
        {"#石高順大名(0)", 1, 0}, {"#石高順大名(4)", 1, 0}, {"#石高順大名", 1, 0},
        {"#直轄石高順大名(1)", 0, 2}, {"#直轄石高順大名(2)", 0, 3},
        {"#石高順独立大名(2)", 0, 2}, {"#石高順独立大名(3)", 1, 0}, {"#石高順大名(1/0)", 1, 0},
        {"#プレイヤー大名", 0, 2},
        {"#城武将数(1)", 0, 1}, {"#城包囲武将数(1)", 0, 1}, {"#城包囲大名(1)", 0, 2}, {"#城包囲大名(2)", 0, 0},
        {"#大名番号(1)", 0, 1}, {"#大名番号(KOU)", 0, 1}, {"#大名番号(OTSU)", 0, 2},
        {"#大名番号( KOU )", 3, 0}, {"#大名番号(0)", 3, 0}, {"#大名番号(5)", 3, 0},
        {"#大名番号(1", 1, 0}, {"#大名番号(1/0)", 2, 0},
        {"#主家大名(3)", 0, 1}, {"#主家大名(2)", 0, 2},
        {"#城支配大名(3)", 0, 3}, {"#城数(1)", 0, 2}, {"#直轄城数(1)", 0, 1}, {"#城数(3)", 0, 1},
        {"#石高(1)", 0, 700}, {"#直轄石高(1)", 0, 300},
        {"#足軽兵数(1)", 0, 370}, {"#直轄足軽兵数(1)", 0, 300}, {"#騎馬兵数(1)", 0, 20}, {"#鉄砲数(1)", 0, 40},
        {"#臣従大名数(1)", 0, 1}, {"#従属大名数(1)", 0, 0},
        {"#資金(2)", 0, 2000}, {"#鉱山技術(1)", 0, 5},
        {"#当主(2)", 0, 2}, {"#当主(4)", 0, 0}, {"#当主城(2)", 0, 1}, {"#当主城(4)", 0, 0},
        {"#武将番号(BU10)", 0, 1}, {"#城(2)", 0, 1}, {"#包囲中(2)", 0, 1}, {"#包囲中(1)", 0, 0},
        {"#所属大名(4)", 0, 1}, {"#捕虜大名(4)", 0, 2}, {"#人質大名(4)", 0, 0},
        {"#大名家直属武将数(1)", 0, 1}, {"#大名家武将数(1)", 0, 2}, {"#大名家武将数(3)", 0, 1},
        {"#武将足軽兵数(1)", 0, 300}, {"#武将鉄砲数(1)", 0, 40}, {"#武将番号(9)", 3, 0},
        {"#統一成立", 0, 0},
    };
    for (const ExprCase& c : cases) {
        double v = -99;
        EXPECT_EQ(c.code, Eval(c.text, v)) << c.text;
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(c.value, v) << c.text;
        }
    }
    // A spectator plays no clan, so the name reads 0 although g_playerDaimyou is still 1.
    g_spectator = 1;
    double v = -1;
    EXPECT_EQ(0, Eval("#プレイヤー大名", v));
    EXPECT_EQ(0, v);
    g_spectator = 0;
    g_gameOver = 1;
    EXPECT_EQ(0, Eval("#統一成立", v));
    EXPECT_EQ(1, v);
    // A general who is not on the map reads as 0.
    g_bushou[0].bushouNo = 11;
    EXPECT_EQ(0, Eval("#武将番号(BU10)+#城(BU10)", v));
    EXPECT_EQ(0, v);
}

TEST_F(ScriptTest, RankingTiesAndRandomPicks)
{
    BuildWorld();
    g_shiro[1].kokudaka = 700;   // clan 2 ties clan 1 at 700: table order stays
    double v = 0;
    EXPECT_EQ(0, Eval("#石高順大名(1)", v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(0, Eval("#石高順大名(2)", v));
    EXPECT_EQ(2, v);

    // Each pick is r * n / 32768 of one fresh draw, in the candidates' order.
    MsSrand(1);
    // The draws are taken in the order the expressions below will use them; seeding again then
    // makes the evaluator see the same four numbers.
    const int r1 = MsRand(), r2 = MsRand(), r3 = MsRand(), r4 = MsRand();
    MsSrand(1);
    EXPECT_EQ(0, Eval("#ランダム大名", v));
    // The largest draw, 32767, gives 32767 * 3 / 32768 = 2, so the pick never leaves the three
    // living clans.
    EXPECT_EQ(r1 * 3 / 32768 + 1, v);
    EXPECT_EQ(0, Eval("#ランダム独立大名", v));
    EXPECT_EQ(r2 * 2 / 32768 + 1, v);
    EXPECT_EQ(0, Eval("#ランダム上位大名(100)", v));
    const int ranked[] = {1, 2, 3};
    // The limit of 100 is cut to the three clans that exist.
    EXPECT_EQ(ranked[r3 * 3 / 32768], v);
    EXPECT_EQ(0, Eval("#Random", v));
    EXPECT_DOUBLE_EQ(r4 / 32767.0, v);
    EXPECT_EQ(1, Eval("#ランダム上位大名(0)", v));

    // No candidate: the draw is still made, the value is 0.
    for (int d = 0; d < 4; ++d)
        g_daimyou[d].toushu = TOUSHU_EXTINCT;
    MsSrand(1);
    EXPECT_EQ(0, Eval("#ランダム大名+#ランダム上位独立大名(3)", v));
    EXPECT_EQ(0, v);
    MsSrand(1);
    MsRand();
    MsRand();
    // Two draws are skipped, so this is the number that must follow if each of the two empty picks
    // uses exactly one.
    const int next = MsRand();
    MsSrand(1);
    Eval("#ランダム大名+#ランダム大名", v);
    EXPECT_EQ(next, MsRand());
}

TEST_F(ScriptTest, TextExpansion)
{
    BuildWorld();
    vars.SetVariable("Daimyou1", 3);
    vars.SetVariable("Bushou1", 99);
    vars.SetVariable("a[2]", 1.5);
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"%大名Daimyou1%", "丙"}, {"%大名2%の", "乙の"}, {"%大名0%", "???"}, {"%大名%", "???"},
        {"%武将Bushou1%", "???"}, {"%武将1%", "武一"}, {"末は%城1+1", "末は二城"},
        {"%Year%年%Month%月", "1560年5月"}, {"%y%", "%y%"},
        {"%a[2]%", "1.50000"}, {"%a[5]%", "0"}, {"%a[40000]%", "%a[インデックス異常]%"},
        {"%a[2]", "%a[2]"}, {"%a[2", "%a[2"}, {"%a[1+1]%と%a[0]%", "1.50000と0"},
        {"100%", "100%"},
    };
    for (const Case& c : cases) {
        CString text = c.in;
        vars.ExpandMessageText(text);
        EXPECT_STREQ(c.out, text) << c.in;
    }
    // Value format.
    const std::pair<double, const char*> values[] = {
        {3, "3"}, {2.5, "2.50000"}, {-1, "-1"}, {2147483647.0, "2147483647"}, {2147483648.0, "2147483648.00000"}};
    // Whole numbers print without decimals up to 2147483647, the largest 32-bit int; anything
    // larger or fractional gets five decimals.
    for (const auto& [value, shown] : values) {
        vars.SetVariable("x", value);
        CString text = "%x%";
        vars.ExpandMessageText(text);
        EXPECT_STREQ(shown, text);
    }
    // A name holding a reference is not expanded again.
    std::strcpy(g_daimyou[0].name, "%大名2%");
    CString text = "%大名1%";
    vars.ExpandMessageText(text);
    EXPECT_STREQ("%大名2%", text);
}

}  // namespace
