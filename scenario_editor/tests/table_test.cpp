// The table view's logic over grid models and the editing fixture: fills,
// stores with their checks, sorting, search, the clipboard block, the
// condition event headers and row moves.
#include "DispListCore.h"
#include "CtrlDulMap.h"
#include "ScenarioFixture.h"
#include "TableFixture.h"
#include "ScenwrightEventTypes.h"
#include "ScenwrightMessageText.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

using namespace Scenwright;

namespace {

TEST(ScenwrightTable, CutStringNeverSplitsACharacter)
{
    const struct {
        const char* text;
        int limit;
        const char* expected;
    } cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdef", 4, "abcd"},
        {"ab\x88\x9f", 3, "ab"},          // a two-byte character across the limit
        {"ab\x88\x9f", 4, "ab\x88\x9f"},
        {"\xe0\x40x", 1, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        CString t = c.text;
        CutString(t, c.limit);
        EXPECT_STREQ(t, c.expected) << c.text << " " << c.limit;
    }
}

TEST(ScenwrightTable, FillsReadTheRecordOfTheLineNumber)
{
    TableEnv t;
    // Sorted by name: each row still shows its own record.
    ASSERT_TRUE(t.core->SortByColumn(GRID_DAIMYOU, 1));
    for (int r = 0; r < t.doc().m_daimyouCount; ++r) {
        const int record = t.grids[GRID_DAIMYOU].GetLineNumber(r);
        t.core->UpdateDaimyouLine(r);
        EXPECT_EQ(t.Text(GRID_DAIMYOU, r, 0), t.doc().m_daimyou[record].id);
    }
    EXPECT_FALSE(t.grids[GRID_DAIMYOU].CheckLineNumberOrder());
    // A free general, a province place and a castle place.
    BUSHOU_DATA& b = t.doc().m_bushou[2];
    EXPECT_EQ(t.Text(GRID_BUSHOU, 2, 17), "Free");
    b.place = static_cast<short>(0x8003);
    t.core->UpdateBushouLine(2);
    EXPECT_EQ(t.Text(GRID_BUSHOU, 2, 19), t.doc().Map()->KuniName(3));
    EXPECT_EQ(t.Number(GRID_BUSHOU, 2, 19), static_cast<short>(0x8003));
    b.place = 3;
    t.core->UpdateBushouLine(2);
    EXPECT_EQ(t.Text(GRID_BUSHOU, 2, 19), "城三");
    EXPECT_EQ(t.Number(GRID_BUSHOU, 2, 19), 3);
    // "ALL" for the second clan -1.
    EXPECT_EQ(t.Text(GRID_DOUMEI, 1, 2), "ALL");
    EXPECT_EQ(t.Number(GRID_DOUMEI, 1, 2), -1);
    // Castle types: standard pictures and named images.
    SHIRO_TYPE_DATA& st = t.doc().m_shiroType[0];
    st.fieldPicture[0] = static_cast<short>(0x8000);
    st.fieldPicture[1] = 2;
    st.mapPicture[0] = -1;
    st.mapPicture[1] = 0;
    t.core->UpdateShiroTypeLine(0);
    EXPECT_EQ(t.Number(GRID_SHIRO_TYPE, 0, 2), 0);
    EXPECT_EQ(t.Number(GRID_SHIRO_TYPE, 0, 3), 3);
    EXPECT_EQ(t.Number(GRID_SHIRO_TYPE, 0, 7), 0);
    EXPECT_EQ(t.Number(GRID_SHIRO_TYPE, 0, 8), 1);
    // Conditions: operands the type does not use show "---" with -1.
    t.core->SetLoadedEvent(0);
    t.core->FillConditionGrid(0);
    ASSERT_EQ(t.grids[GRID_CONDITION].GetLineSize(), 2);
    const int type = t.doc().m_condEvent[0]->conditions[0].type;
    for (int column = 1; column <= 4; ++column) {
        static const int bits[] = {0, 0x01, 0x02, 0x04, 0x10};
        if (!(g_conditionTypes[type].flags & bits[column])) {
            EXPECT_EQ(t.Text(GRID_CONDITION, 0, column), "---");
            EXPECT_EQ(t.Number(GRID_CONDITION, 0, column), -1);
        }
    }
    // The happening's general 1 names its general.
    t.core->FillHappeningGrid(0);
    EXPECT_EQ(t.Text(GRID_HAPPENING, 0, 5), "将三");
}

TEST(ScenwrightTable, IdChecks)
{
    TableEnv t;
    // Comma and slash: one message, both removed.
    t.Type(GRID_DAIMYOU, 0, 0, "D,A/B");
    EXPECT_EQ(t.messages(), std::vector<std::string>{"カンマ( , )やスラッシュ( / )は使用できません"});
    EXPECT_STREQ(t.doc().m_daimyou[0].id, "DAB");
    // 30 bytes cut to 25; to 24 when a two-byte character straddles.
    t.messages().clear();
    t.Type(GRID_BUSHOU, 0, 0, "B23456789012345678901234567890");
    EXPECT_EQ(t.messages(), std::vector<std::string>{"武将IDが長すぎるので末尾が切り捨てられました"});
    EXPECT_STREQ(t.doc().m_bushou[0].id, "B234567890123456789012345");
    t.Type(GRID_BUSHOU, 0, 0, "B23456789012345678901234\x88\x9f" "xyz");
    EXPECT_EQ(std::strlen(t.doc().m_bushou[0].id), 24u);
    // A duplicate is refused and the cell gets its old text back.
    t.messages().clear();
    t.doc().SetModifiedFlag(false);
    t.Type(GRID_SHIRO, 0, 0, "S_1");
    EXPECT_EQ(t.messages(), std::vector<std::string>{"城IDが重複しています"});
    EXPECT_EQ(t.Text(GRID_SHIRO, 0, 0), "S_0");
    EXPECT_STREQ(t.doc().m_shiro[0].id, "S_0");
    EXPECT_FALSE(t.doc().IsModified());
    // An empty ID is refused too.
    t.Type(GRID_SHIRO, 0, 0, "");
    EXPECT_STREQ(t.doc().m_shiro[0].id, "S_0");
    // Its own ID, after sorting, is accepted.
    ASSERT_TRUE(t.core->SortByColumn(GRID_SHIRO, 1));
    int row = -1;
    for (int r = 0; r < t.grids[GRID_SHIRO].GetLineSize(); ++r)
        if (t.grids[GRID_SHIRO].GetLineNumber(r) == 5)
            row = r;
    t.messages().clear();
    t.Type(GRID_SHIRO, row, 0, "S_5");
    EXPECT_TRUE(t.messages().empty());
    // Blanks, colons and quotes leave IDs as well.
    t.Type(GRID_EVENT, 0, 0, "E :\"Q");
    EXPECT_STREQ(t.doc().m_event[0].id, "EQ");
}

// IDs that a reader takes for something else where they are written are
// refused where typed: the cell gets its old ID back and nothing changes.
TEST(ScenwrightTable, IdsTheReadersTakeForSomethingElseAreRefused)
{
    const struct {
        int grid;
        const char* id;
        const char* message;
    } cases[] = {
        {GRID_DAIMYOU, "NONE", "「NONE」「VARIABLE」は特別な意味を持つため大名家IDには使用できません"},
        {GRID_DAIMYOU, "VARIABLE", "「NONE」「VARIABLE」は特別な意味を持つため大名家IDには使用できません"},
        {GRID_DAIMYOU, "D_ALL", "「D_ALL」「D_FREE」は特別な意味を持つため大名家IDには使用できません"},
        {GRID_DAIMYOU, "D_FREE", "「D_ALL」「D_FREE」は特別な意味を持つため大名家IDには使用できません"},
        {GRID_DAIMYOU, "(D_0000)", "括弧で囲まれたIDは武将の所属の指定と読まれるため大名家IDには使用できません"},
        {GRID_DAIMYOU, "MATS&+", "末尾が「&+」のIDは次の行へ続けて読まれるため使用できません"},
        {GRID_SHIRO, "VARIABLE", "「NONE」「VARIABLE」は特別な意味を持つため城IDには使用できません"},
        {GRID_SHIRO, "K3", "国IDと同じIDは城IDには使用できません"},
        {GRID_BUSHOU, "NONE", "「NONE」「VARIABLE」は特別な意味を持つため武将IDには使用できません"},
        {GRID_COND_EVENT, "}", "「}」だけのIDはセクションの終わりと読まれるため使用できません"},
        {GRID_SHIRO_TYPE, "}", "「}」だけのIDはセクションの終わりと読まれるため使用できません"},
        {GRID_EVENT, "E&+", "末尾が「&+」のIDは次の行へ続けて読まれるため使用できません"},
    };
    for (const auto& c : cases) {
        TableEnv t;
        const std::string old = t.Text(c.grid, 0, 0);
        t.doc().SetModifiedFlag(false);
        t.Type(c.grid, 0, 0, c.id);
        EXPECT_EQ(t.messages(), std::vector<std::string>{c.message}) << c.id;
        EXPECT_EQ(t.Text(c.grid, 0, 0), old) << c.id;
        EXPECT_FALSE(t.doc().IsModified()) << c.id;
    }
    // Where no reader gives the word a meaning it stays an ID: a castle type
    // or a seasonal event may be called NONE, a clan may hold brackets inside.
    for (const auto& c : {std::make_pair(GRID_SHIRO_TYPE, "NONE"), std::make_pair(GRID_EVENT, "VARIABLE"),
                          std::make_pair(GRID_DAIMYOU, "(D)X"), std::make_pair(GRID_BUSHOU, "&+B")}) {
        TableEnv t;
        t.Type(c.first, 0, 0, c.second);
        EXPECT_TRUE(t.messages().empty()) << c.second;
        EXPECT_EQ(t.Text(c.first, 0, 0), c.second);
        int code = -1;
        GameLoadImage(SaveBytes(t.doc()), code);
        EXPECT_EQ(code, 0) << c.second;
    }
}

// Descriptions are written as one quoted field: a quote typed into one is
// removed with a message, and one ending in "&+" is refused; the game reads
// the saved file.
TEST(ScenwrightTable, DescriptionsKeepToWhatTheFileCarries)
{
    const struct {
        int grid, column;
    } cells[] = {{GRID_DAIMYOU, 10}, {GRID_SHIRO, 18}, {GRID_BUSHOU, 21}};
    for (const auto& c : cells) {
        TableEnv t;
        t.Type(c.grid, 0, c.column, "彼は\"鬼\"と呼ばれた");
        EXPECT_EQ(t.messages(), std::vector<std::string>{"「\"」は使用できません"}) << c.grid;
        EXPECT_EQ(t.Text(c.grid, 0, c.column), "彼は鬼と呼ばれた") << c.grid;
        t.messages().clear();
        t.Type(c.grid, 0, c.column, "続く&+");
        EXPECT_EQ(t.messages(), std::vector<std::string>{"行末の「&+」は次の行へ続けて読まれるため使用できません"});
        EXPECT_EQ(t.Text(c.grid, 0, c.column), "彼は鬼と呼ばれた") << c.grid;
        int code = -1;
        GameLoadImage(SaveBytes(t.doc()), code);
        EXPECT_EQ(code, 0) << c.grid;
    }
}

TEST(ScenwrightTable, StoresClampAndCut)
{
    TableEnv t;
    t.TypeNumber(GRID_BUSHOU, 1, 2, 15);
    EXPECT_EQ(t.messages(), std::vector<std::string>{"武勇は0～10で設定してください"});
    EXPECT_EQ(t.doc().m_bushou[1].buyuu, 10);
    EXPECT_EQ(t.Number(GRID_BUSHOU, 1, 2), 10);
    t.TypeNumber(GRID_BUSHOU, 1, 2, -3);
    EXPECT_EQ(t.doc().m_bushou[1].buyuu, 0);
    t.TypeNumber(GRID_SHIRO, 2, 14, 500);
    EXPECT_EQ(t.doc().m_shiro[2].gunsen, 200);
    t.messages().clear();
    t.Type(GRID_DAIMYOU, 1, 1, "一二三四五六七八九十壱");
    EXPECT_EQ(t.messages(), std::vector<std::string>{"大名家名が長すぎるので末尾が切り捨てられました"});
    EXPECT_STREQ(t.doc().m_daimyou[1].name, "一二三四五六七八九十");
    // The castle-owner list follows the rename.
    CString item;
    t.grids[GRID_SHIRO].GetItemList(3, 1, item);
    EXPECT_STREQ(item, "一二三四五六七八九十");
    // Separators in a name go with one message.
    t.messages().clear();
    t.Type(GRID_SHIRO, 0, 1, "a,b:c\"d");
    EXPECT_EQ(t.messages().size(), 1u);
    EXPECT_STREQ(t.doc().m_shiro[0].name, "abcd");
    // A magnification below 1 becomes 1.
    t.TypeNumber(GRID_KUNI_AREA, 0, 2, 0);
    EXPECT_EQ(t.doc().m_kuniAreaZoom[0], 1);
    // A renamed castle shows in the generals placed in it.
    t.Type(GRID_SHIRO, 9, 1, "新城");
    EXPECT_EQ(t.Text(GRID_BUSHOU, 1, 19), "新城");
}

// A number cell shows what its record holds: a value beyond the field, or
// beyond what the game's reader takes, is clamped with a message, a
// fraction is cut; and the game reads the saved file.
TEST(ScenwrightTable, NumberCellsShowWhatTheRecordHolds)
{
    const struct {
        int grid, column;
        double typed;
        int stored;
        const char* message;   // nullptr: none
    } cases[] = {
        {GRID_SHIRO, 16, 150, 100, "民衆支持率は0～100で設定してください"},
        {GRID_SHIRO, 16, -1, 0, "民衆支持率は0～100で設定してください"},
        {GRID_DAIMYOU, 3, 70000, 32767, "初期航海技術は-32768～32767で設定してください"},
        {GRID_DAIMYOU, 5, 99999999999.0, 2147483647, "初期資金は-2147483648～2147483647で設定してください"},
        {GRID_DAIMYOU, 5, -1, -1, nullptr},
        {GRID_SHIRO, 6, -3000000000.0, -2147483647 - 1, "最大石高は-2147483648～2147483647で設定してください"},
        {GRID_BUSHOU, 12, 40000, 32767, "生年は-32768～32767で設定してください"},
        {GRID_BUSHOU, 18, 300, 127, "継承順位は-128～127で設定してください"},
        {GRID_SHIRO_TYPE, 14, -40000, -32768, "ｱｲｺﾝXは-32768～32767で設定してください"},
        {GRID_BUSHOU, 2, 7.9, 7, nullptr},
    };
    for (const auto& c : cases) {
        TableEnv t;
        t.TypeNumber(c.grid, 0, c.column, c.typed);
        EXPECT_EQ(t.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.typed;
        EXPECT_EQ(t.Number(c.grid, 0, c.column), c.stored) << c.typed;
        t.core->FillAll();
        EXPECT_EQ(t.Number(c.grid, 0, c.column), c.stored) << "refilled from the record: " << c.typed;
        int code = -1;
        GameLoadImage(SaveBytes(t.doc()), code);
        EXPECT_EQ(code, 0) << c.typed;
    }
}

// Random edits with hostile texts, typed into cells and message texts as
// the dialogs take them: whatever the editor accepts it writes as a file
// that both readers load with code 0 and the same values; whatever it
// refuses changes nothing.
TEST(ScenwrightTable, HostileEditsReadBackAlikeInBothReaders)
{
    static const char* const kPieces[] = {
        "NONE", "VARIABLE", "D_ALL", "D_FREE", "}", "{", "\"", "&+", "A&+", "//x", "x//", "/", ":", ",",
        " ", "\t", "", "(", ")", "K1", "S_1", "D_0001", "表", "\x81\x5B", "\x81\x5D", "\x95\x5C",
        "a", "1234567890123456789012345", "一二三四五六七八九十", "&", "+", "\r\n"};
    const int pieceCount = static_cast<int>(sizeof kPieces / sizeof kPieces[0]);
    const int grids[] = {GRID_DAIMYOU, GRID_SHIRO_TYPE, GRID_SHIRO, GRID_BUSHOU, GRID_EVENT, GRID_COND_EVENT};
    TableEnv t;
    unsigned int seed = 41;
    auto draw = [&seed](int n) { return MsRandStep(seed) % n; };
    auto hostile = [&](int pieces) {
        std::string text;
        for (int i = 0; i < pieces; ++i)
            text += kPieces[draw(pieceCount)];
        return text;
    };
    std::string before = SaveBytes(t.doc());
    for (int step = 0; step < 80; ++step) {
        t.doc().SetModifiedFlag(false);
        std::string what;
        const int kind = draw(4);
        if (kind < 3) {
            // An ID or a name typed into a cell.
            const int grid = grids[draw(6)];
            const int column = grid == GRID_SHIRO_TYPE || kind == 0 ? 0 : 1;
            const int row = draw(t.grids[grid].GetLineSize());
            const std::string text = hostile(1 + draw(3));
            what = "grid " + std::to_string(grid) + " column " + std::to_string(column) + ": " + text;
            t.Type(grid, row, column, text.c_str());
        } else {
            // An opening, ending or event message through the dialog's check.
            std::string text;
            for (int line = draw(4); line >= 0; --line)
                text += hostile(1 + draw(2)) + "\r\n";
            what = "message: " + text;
            if (!MessageTextRefusal(text.c_str())) {
                const CString cleaned = CleanMessageText(text.c_str());
                const int target = draw(3);
                if (target == 0)
                    t.doc().m_openingText = cleaned;
                else if (target == 1)
                    t.doc().m_endingText = cleaned;
                else
                    t.doc().m_condEvent[0]->message = cleaned;
                t.doc().SetModifiedFlag();
            }
        }
        const std::string saved = SaveBytes(t.doc());
        if (!t.doc().IsModified()) {
            EXPECT_EQ(saved, before) << "a refused edit changed the file: " << what;
        }
        EXPECT_STREQ(t.doc().ReadBackDifference(saved), "") << what;
        int code = -1;
        const std::string image = GameLoadImage(saved, code);
        ASSERT_EQ(code, 0) << what << ": " << static_cast<const char*>(LastMessage());
        bool ok = false;
        auto again = LoadDoc(saved, &ok, "again.snr");
        ASSERT_TRUE(ok) << what;
        int againCode = -1;
        EXPECT_EQ(FirstDifference(image, GameLoadImage(SaveBytes(*again), againCode)), -1) << what;
        before = saved;
    }
}

TEST(ScenwrightTable, ProvinceLimitRefusesTheCastle)
{
    TableEnv t;
    t.doc().m_shiro.resize(MAX_SHIRO_PER_KUNI + 10, t.doc().m_shiro[0]);
    for (int i = 10; i < MAX_SHIRO_PER_KUNI + 10; ++i)
        t.doc().m_shiro[i].kuni = 4;
    t.doc().m_shiroCount = MAX_SHIRO_PER_KUNI + 10;
    t.grids[GRID_SHIRO].SetLineItem(0, 2, "K5");
    t.grids[GRID_SHIRO].SetLineItem(0, 2, 4.0);
    t.core->OnEditEnd(GRID_SHIRO, 2, 0, 0, "old");
    EXPECT_EQ(t.messages(), std::vector<std::string>{"１国の中の城数が多すぎます"});
    EXPECT_EQ(t.doc().m_shiro[0].kuni, 0);
    EXPECT_EQ(t.Text(GRID_SHIRO, 0, 2), "old");
}

TEST(ScenwrightTable, ConditionOperandsFollowTheMaskBeforeTheStore)
{
    TableEnv t;
    t.core->SetLoadedEvent(0);
    t.core->FillHappeningGrid(0);
    HAPPENING_DATA& h = t.doc().m_condEvent[0]->happenings[0];
    const short castle1 = h.operand[2];
    // An unused operand column is not stored.
    t.grids[GRID_HAPPENING].SetLineItem(0, 3, 7.0);
    t.core->StoreHappeningLine(0);
    if (!(g_happeningTypes[h.type].flags & 0x04)) {
        EXPECT_EQ(h.operand[2], castle1);
    }
    // General 1 and general 2 are kept apart; a long data text is cut to 200
    // bytes with its message.
    auto typeWith = [](int bits) {
        for (int i = 0; i < HAPPENING_TYPE_COUNT; ++i)
            if ((g_happeningTypes[i].flags & bits) == bits)
                return i;
        return -1;
    };
    const int castles = typeWith(0x30), data = typeWith(0x40);
    ASSERT_GE(castles, 0);
    ASSERT_GE(data, 0);
    h.type = static_cast<WORD>(castles);
    t.core->UpdateHappeningLine(0, 0);
    t.grids[GRID_HAPPENING].SetLineItem(0, 5, 1.0);
    t.grids[GRID_HAPPENING].SetLineItem(0, 6, 2.0);
    t.core->OnEditEnd(GRID_HAPPENING, 6, 0, 0, "");
    EXPECT_EQ(h.operand[4], 1);
    EXPECT_EQ(h.operand[5], 2);
    EXPECT_EQ(t.Text(GRID_HAPPENING, 0, 6), "将二");
    h.type = static_cast<WORD>(data);
    t.core->UpdateHappeningLine(0, 0);
    t.grids[GRID_HAPPENING].SetLineItem(0, 7, std::string(250, 'x').c_str());
    t.core->OnEditEnd(GRID_HAPPENING, 7, 0, 0, "");
    EXPECT_EQ(std::strlen(h.data1), 200u);
    EXPECT_EQ(t.messages(), std::vector<std::string>{"ﾃﾞｰﾀ1が長すぎるので末尾が切り捨てられました"});
}

TEST(ScenwrightTable, SortKeysAndDirections)
{
    TableEnv t;
    t.doc().m_bushou[3].buyuu = 9;
    t.doc().m_bushou[1].birthYear = 1500;
    t.core->UpdateBushouList();
    ASSERT_TRUE(t.core->SortByColumn(GRID_BUSHOU, 2));
    EXPECT_EQ(t.grids[GRID_BUSHOU].GetLineNumber(0), 3);
    ASSERT_TRUE(t.core->SortByColumn(GRID_BUSHOU, 12));
    EXPECT_EQ(t.grids[GRID_BUSHOU].GetLineNumber(0), 1);
    ASSERT_TRUE(t.core->SortByColumn(GRID_BUSHOU, 0x7FFF));
    EXPECT_TRUE(t.grids[GRID_BUSHOU].CheckLineNumberOrder());
    // Castles by province number (an unsigned byte), not by name.
    t.doc().m_shiro[4].kuni = 200;
    t.doc().m_shiro[2].kuni = 0;
    ASSERT_TRUE(t.core->SortByColumn(GRID_SHIRO, 2));
    EXPECT_EQ(t.grids[GRID_SHIRO].GetLineNumber(9), 4);
    // Page 7's grids and the castle type's picture offsets do not sort.
    EXPECT_FALSE(t.core->SortByColumn(GRID_COND_EVENT, 0));
    EXPECT_FALSE(t.core->SortByColumn(GRID_SHIRO_TYPE, 10));
    EXPECT_EQ(t.core->Compare(GRID_DOUMEI, 2, 0, 2), -1);   // relation ascending
}

TEST(ScenwrightTable, SearchSteppingAndHistory)
{
    TableEnv t;
    t.core->m_page = PAGE_SHIRO;
    ASSERT_TRUE(t.core->Search("城", 0, false));
    int line, column, state;
    t.grids[GRID_SHIRO].GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 1);
    ASSERT_TRUE(t.core->Search("城", 1, false));
    t.grids[GRID_SHIRO].GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
    ASSERT_TRUE(t.core->Search("城", 2, false));
    t.grids[GRID_SHIRO].GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 1);
    t.messages().clear();
    EXPECT_FALSE(t.core->Search("城", 2, false));
    EXPECT_EQ(t.messages(), std::vector<std::string>{"最後まで検索しました"});
    // Descriptions only with the flag.
    t.core->m_page = PAGE_BUSHOU;
    t.doc().m_bushouDescription.push_back("隠れた話");
    t.doc().m_bushou[4].descriptionIndex = static_cast<int>(t.doc().m_bushouDescription.size()) - 1;
    t.core->UpdateBushouLine(4);
    EXPECT_FALSE(t.core->Search("隠れ", 0, false));
    EXPECT_TRUE(t.core->Search("隠れ", 0, true));
    // Pages 7 and 8 search nothing.
    t.core->m_page = PAGE_COND_EVENT;
    EXPECT_FALSE(t.core->Search("甲", 0, false));

    CSearchHistory h;
    for (int i = 0; i < 51; ++i)
        h.Add(std::to_string(i).c_str());
    ASSERT_EQ(h.Entries().size(), 50u);
    EXPECT_STREQ(h.Entries().front(), "1");
    h.Add("50");
    EXPECT_EQ(h.Entries().size(), 50u);
    h.Add("7");
    EXPECT_STREQ(h.Entries().back(), "7");
    EXPECT_STREQ(h.Entries().front(), "2");
}

TEST(ScenwrightTable, ClipboardBlock)
{
    ClipCell c;
    c.page = 4;
    c.subGrid = -1;
    c.column = 13;
    c.value = 2;
    c.number = 2.5;
    c.text = std::string(20000, 'a').c_str();
    c.itemText = "非表示";
    const std::vector<BYTE> b = PackClipCell(c);
    ASSERT_EQ(b.size(), 11032u);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[4], 0xFF);
    EXPECT_EQ(b[8], 13);
    EXPECT_EQ(b[12], 2);
    EXPECT_EQ(b[10024], 'a');
    EXPECT_EQ(b[10025], 0);
    EXPECT_EQ(std::memcmp(&b[10026], "非表示", std::strlen("非表示")), 0);
    ClipCell d;
    ASSERT_TRUE(UnpackClipCell(b.data(), b.size(), d));
    EXPECT_EQ(d.page, 4);
    EXPECT_EQ(d.subGrid, -1);
    EXPECT_EQ(d.number, 2.5);
    EXPECT_EQ(d.text.GetLength(), 10001);
    EXPECT_STREQ(d.itemText, "非表示");
    // A foreign block without terminators reads bounded; a short one not at all.
    std::vector<BYTE> raw(11032, 'z');
    ASSERT_TRUE(UnpackClipCell(raw.data(), raw.size(), d));
    EXPECT_EQ(d.text.GetLength(), 10001);
    EXPECT_EQ(d.itemText.GetLength(), 999);
    EXPECT_FALSE(UnpackClipCell(raw.data(), 11031, d));
    // A broken character of a foreign block is dropped, not stored into a
    // name where it would swallow the scenario's next separator.
    std::vector<BYTE> broken(11032, 0);
    std::memcpy(&broken[24], "\x8c\x95\x82", 3);
    std::memcpy(&broken[10026], "x\x82,", 3);
    ASSERT_TRUE(UnpackClipCell(broken.data(), broken.size(), d));
    EXPECT_STREQ(d.text, "\x8c\x95");
    EXPECT_STREQ(d.itemText, "x,");
}

TEST(ScenwrightTable, CopyAndPasteIntoTheSameColumn)
{
    TableEnv t;
    t.core->m_page = PAGE_BUSHOU;
    TestGrid& g = t.grids[GRID_BUSHOU];
    t.doc().m_bushou[0].birthKind = 2;
    t.core->UpdateBushouLine(0);
    g.SelectCell(0, 13);
    ClipCell c;
    ASSERT_TRUE(t.core->CopyCell(c));
    EXPECT_EQ(c.value, 2);
    EXPECT_STREQ(c.itemText, "非表示");
    // Another page or column is refused.
    t.core->m_page = PAGE_DAIMYOU;
    EXPECT_FALSE(t.core->CanPaste(c));
    t.core->m_page = PAGE_BUSHOU;
    g.SelectCell(1, 12);
    EXPECT_FALSE(t.core->CanPaste(c));
    // The same column of another row takes it, through the store.
    g.SelectCell(1, 13);
    ASSERT_TRUE(t.core->CanPaste(c));
    ASSERT_TRUE(t.core->Paste(c));
    EXPECT_EQ(t.doc().m_bushou[1].birthKind, 2);
    EXPECT_TRUE(t.doc().IsModified());
}

TEST(ScenwrightTable, AnIdIsNotPasted)
{
    // Pasted into another row an ID would be doubled, and the game refuses
    // the scenario; the stores take IDs unchecked.
    TableEnv t;
    t.core->m_page = PAGE_DAIMYOU;
    TestGrid& g = t.grids[GRID_DAIMYOU];
    g.SelectCell(0, 0);
    ClipCell c;
    ASSERT_TRUE(t.core->CopyCell(c));
    g.SelectCell(1, 0);
    EXPECT_FALSE(t.core->CanPaste(c));
    EXPECT_FALSE(t.core->Paste(c));
    EXPECT_STRNE(t.doc().m_daimyou[0].id, t.doc().m_daimyou[1].id);
    // The name column beside it takes the block.
    g.SelectCell(0, 1);
    ASSERT_TRUE(t.core->CopyCell(c));
    g.SelectCell(1, 1);
    EXPECT_TRUE(t.core->CanPaste(c));
}

TEST(ScenwrightTable, HeaderLoadAndStore)
{
    COND_EVENT_DATA e{};
    e.startMonth = 0x81;
    e.endMonth = 0x8C;
    e.flags = COND_REPEATABLE;
    CondHeader h = LoadCondHeader(e);
    EXPECT_EQ(h.periodKind, 0);
    EXPECT_EQ(h.repeat, 1);
    EXPECT_FALSE(StoreCondHeader(e, h));
    EXPECT_FALSE(StoreHappeningHeader(e, 1));
    const struct {
        int kind;
        BYTE from, to;
        WORD subroutine;
    } cases[] = {{0, 0x83, 0x84, 0}, {1, 0x03, 0x84, 0}, {2, 0x83, 0x04, 0}, {3, 0x03, 0x04, 0},
                 {4, 0x83, 0x84, COND_SUBROUTINE}};
    for (const auto& c : cases) {
        h.periodKind = c.kind;
        h.startMonth = 3;
        h.endMonth = 4;
        StoreCondHeader(e, h);
        EXPECT_EQ(e.startMonth, c.from) << c.kind;
        EXPECT_EQ(e.endMonth, c.to) << c.kind;
        EXPECT_EQ(e.flags & COND_SUBROUTINE, c.subroutine) << c.kind;
        EXPECT_EQ(LoadCondHeader(e).periodKind, c.kind);
    }
    h.loopVariable = std::string(60, 'v').c_str();
    EXPECT_TRUE(StoreCondHeader(e, h));
    EXPECT_EQ(std::strlen(e.loopVariable), 50u);
    EXPECT_TRUE(StoreHappeningHeader(e, 0));
    EXPECT_EQ(e.flags & COND_REPEATABLE, 0);
}

TEST(ScenwrightTable, MovesKeepEveryReference)
{
    TableEnv t;
    CScenwrightDoc& d = t.doc();
    // Clans 0 and 1 exchange places.
    t.core->m_page = PAGE_DAIMYOU;
    t.grids[GRID_DAIMYOU].SelectCell(1, 0);
    const std::string ownerOf0 = d.m_daimyou[d.m_shiro[0].daimyou].id;
    const std::string clanOfGeneral1 = d.m_daimyou[d.m_bushou[1].daimyou].id;
    const std::string conditionClan = d.m_daimyou[d.m_condEvent[0]->conditions[0].operand[0]].id;
    const std::string doumei0 = d.m_daimyou[d.m_doumei[0].daimyou2].id;
    ASSERT_TRUE(t.core->MoveRow(-1));
    EXPECT_STREQ(d.m_daimyou[0].id, "D_0001");
    EXPECT_EQ(d.m_daimyou[d.m_shiro[0].daimyou].id, ownerOf0);
    EXPECT_EQ(d.m_daimyou[d.m_bushou[1].daimyou].id, clanOfGeneral1);
    EXPECT_EQ(d.m_daimyou[d.m_condEvent[0]->conditions[0].operand[0]].id, conditionClan);
    EXPECT_EQ(d.m_daimyou[d.m_doumei[0].daimyou2].id, doumei0);
    EXPECT_EQ(t.Text(GRID_SHIRO, 0, 3), "");   // list cells hold the index only
    CString item;
    t.grids[GRID_SHIRO].GetItemList(3, 0, item);
    EXPECT_STREQ(item, "乙家");
    EXPECT_TRUE(d.IsModified());
    // Castles 0 and 1: routes, generals' places, trade ports move along.
    t.core->m_page = PAGE_SHIRO;
    t.grids[GRID_SHIRO].SelectCell(0, 1);
    const BYTE port0 = d.m_tradingPartner[0].port[0];
    const BYTE port1 = d.m_tradingPartner[0].port[1];
    d.m_tradingPartner[0].port[1] = 0;
    ASSERT_TRUE(t.core->MoveRow(1));
    EXPECT_STREQ(d.m_shiro[1].id, "S_0");
    EXPECT_EQ(d.m_tradingPartner[0].port[1], port0);
    EXPECT_EQ(d.m_tradingPartner[0].port[0], 0);
    (void)port1;
    EXPECT_EQ(d.m_bushou[0].place, 1);   // B_00000 at S_0
    EXPECT_EQ(d.m_bushou[2].place & 0x8000, 0x8000);
    EXPECT_EQ(CheckRoutes(d), "");
    int line, column, state;
    t.grids[GRID_SHIRO].GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
    // Seasonal events: the relation tables follow.
    t.core->m_page = PAGE_EVENT;
    t.grids[GRID_EVENT].SelectCell(0, 0);
    const BYTE aToB = d.m_event[0].correlation[1];
    ASSERT_TRUE(t.core->MoveRow(1));
    EXPECT_EQ(d.m_event[1].correlation[0], aToB);
    // A sorted grid refuses with the message; the first row does not move up.
    t.messages().clear();
    ASSERT_TRUE(t.core->SortByColumn(GRID_EVENT, 1));
    if (!t.grids[GRID_EVENT].CheckLineNumberOrder()) {
        EXPECT_FALSE(t.core->MoveRow(1));
        EXPECT_EQ(t.messages(), std::vector<std::string>{"ライン番号順に並べ替えてから順序入れ替えを行ってください"});
    }
    t.core->SortByColumn(GRID_EVENT, 0x7FFF);
    t.grids[GRID_EVENT].SelectCell(0, 0);
    EXPECT_FALSE(t.core->MoveRow(-1));
}

}  // namespace
