// Inserting and deleting rows of the scenario tables: limits, refusals with
// their texts, renumbering of references, new IDs and the views' grids.
#include "ScenwrightEditFixture.h"
#include "ScenwrightEventTypes.h"
#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using namespace Scenwright;

namespace {

// Drives the document's insert, delete and copy methods and compares what they leave behind:
// return value, arrays and counts, shown texts, view calls and the modified mark. Most tests build
// a CEditEnv, which holds a loaded document, recording grids, a log of view calls and prompts that
// give prepared answers. Records refer to each other by row number, so much of the checking is
// about numbers that must move when a row above them comes or goes. Within one test the steps
// build on each other, and Reset() between them drops the collected prompts and the modified mark.
// The last test hands the edited document to the game's own reader.
bool Logged(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Works on a bare document whose tables are filled by hand, because the ID search needs neither
// views nor prompts. The lowest number whose complete ID is not taken wins, so a gap is filled
// before the sequence is extended.
TEST(ScenwrightIds, FirstFreeNumberByWholeByteCompare)
{
    CScenwrightDoc doc;
    EXPECT_STREQ(doc.MakeNewDaimyouId(), "D_0000");
    const struct {
        std::vector<const char*> ids;
        const char* expected;
    } cases[] = {
        {{"D_0000", "D_0001", "D_0003"}, "D_0002"},
        {{"D_0"}, "D_0000"},
        {{"D_0000 "}, "D_0000"},
        {{"D_0001", "D_0000"}, "D_0002"},
    };
    // "D_0" and "D_0000 " with a trailing blank are different texts from "D_0000", so number 0
    // counts as free in both cases. Row order has no influence: D_0001 standing before D_0000
    // still leads to D_0002.
    for (const auto& c : cases) {
        doc.m_daimyou.assign(c.ids.size(), DAIMYOU_DATA{});
        for (size_t i = 0; i < c.ids.size(); ++i)
            std::strcpy(doc.m_daimyou[i].id, c.ids[i]);
        // The row count is a member of its own beside the vector; whoever fills the vector
        // directly has to set both.
        doc.m_daimyouCount = static_cast<int>(c.ids.size());
        EXPECT_STREQ(doc.MakeNewDaimyouId(), c.expected) << c.ids[0];
    }
    doc.m_bushou.assign(10, BUSHOU_DATA{});
    for (int i = 0; i < 10; ++i)
        std::snprintf(doc.m_bushou[i].id, sizeof doc.m_bushou[i].id, "B_%05d", i);
    doc.m_bushouCount = 10;
    // Generals have five digits where clans have four. With 0 to 9 taken the next number is 10,
    // padded to 00010.
    EXPECT_STREQ(doc.MakeNewBushouId(), "B_00010");
    // The remaining tables are empty, so each prefix starts at number 0.
    EXPECT_STREQ(doc.MakeNewShiroTypeId(), "ST_0000");
    EXPECT_STREQ(doc.MakeNewShiroId(), "S_0000");
    EXPECT_STREQ(doc.MakeNewEventId(), "E_0000");
    EXPECT_STREQ(doc.MakeNewConditionalEventId(), "CE_0000");
    EXPECT_STREQ(doc.MakeNewTradingPartnerId(), "T_0000");
    EXPECT_STREQ(doc.MakeNewTeppouKounyuuId(), "TS_0000");
    // More digits are written in full.
    doc.m_daimyou.assign(1, DAIMYOU_DATA{});
    doc.m_daimyouCount = 1;
    std::strcpy(doc.m_daimyou[0].id, "D_0000");
    EXPECT_STREQ(doc.MakeNewDaimyouId(), "D_0001");
}

TEST(ScenwrightIds, CountBushouInShiroAndLoadErrorTexts)
{
    CEditEnv e;
    ASSERT_TRUE(e.doc);
    // Castle 9: one general appears in 1560 (the start year), one in 1561;
    // castle 0: one before the start; province K8 (7) is never castle 7.
    int present, toAppear;
    // An appearance in the start year itself counts as still to come, which is why the generals of
    // 1560 and 1561 both land in toAppear.
    e.doc->CountBushouInShiro(9, present, toAppear);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(toAppear, 2);
    e.doc->CountBushouInShiro(0, present, toAppear);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(toAppear, 0);
    // A place in a province carries the PLACE_KUNI flag besides its number. Comparing the number
    // alone would count the general of province 7 for castle 7.
    e.doc->CountBushouInShiro(7, present, toAppear);
    EXPECT_EQ(present + toAppear, 0);
    EXPECT_STREQ(CScenwrightDoc::GetLoadErrorMessage(45), "１国の城の数は200以内にしてください");
    EXPECT_STREQ(CScenwrightDoc::GetLoadErrorMessage(125), "武将IDが重複しています");
}

TEST(ScenwrightEditClan, InsertAtZeroRaisesEveryReference)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    e.table().page = PAGE_DAIMYOU;
    // The grids get one line per record beforehand, so that the insertion has lines to move and
    // cells to rewrite. Column 17 of the generals' grid holds the clan number.
    e.table().grids[GRID_DAIMYOU].SetLines(d.m_daimyouCount);
    e.table().grids[GRID_BUSHOU].SetLines(d.m_bushouCount);
    for (int i = 0; i < d.m_bushouCount; ++i)
        e.table().grids[GRID_BUSHOU].SetLineItem(i, 17, static_cast<double>(d.m_bushou[i].daimyou));
    ASSERT_TRUE(d.InsertDaimyou(0));
    EXPECT_EQ(d.m_daimyouCount, 5);
    // The fixture has 0000, 0001 and 0003 in use, so the gap at 2 is taken. The second insertion
    // below finds 2 and 3 occupied and gets D_0004.
    EXPECT_STREQ(d.m_daimyou[0].id, "D_0002");
    EXPECT_STREQ(d.m_daimyou[0].name, "");
    EXPECT_EQ(d.m_daimyou[0].funds, 1000);   // the registered default
    // Description and name image are reached by index, not by row. The new clan stands in row 0
    // but takes index 4, the next one after the four existing clans.
    EXPECT_EQ(d.m_daimyou[0].descriptionIndex, 4);
    EXPECT_EQ(d.m_daimyou[0].nameImageIndex, 4);
    EXPECT_FALSE(d.m_daimyouNameImage[4].IsEmpty());
    // Castle 0 belonged to clan 0 and castle 3 to clan 2; both numbers rise by one because the new
    // row stands before them.
    EXPECT_EQ(d.m_shiro[0].daimyou, 1);
    EXPECT_EQ(d.m_shiro[3].daimyou, 3);
    EXPECT_EQ(d.m_bushou[0].daimyou, 1);
    // Negative values are markers, not row numbers, and must not be shifted: a free general raised
    // by one would change its meaning.
    EXPECT_EQ(d.m_bushou[2].daimyou, BUSHOU_FREE);
    EXPECT_EQ(d.m_doumei[0].daimyou1, 1);
    EXPECT_EQ(d.m_doumei[0].daimyou2, 2);
    EXPECT_EQ(d.m_doumei[1].daimyou2, -1);   // ALL stays
    EXPECT_EQ(d.m_condEvent[0]->conditions[0].operand[0], 2);
    EXPECT_EQ(d.m_condEvent[0]->conditions[0].operand[1], 4);   // unused, raised all the same
    EXPECT_TRUE(d.IsModified());
    // The grids follow: a new clan line, general affiliations raised, -2 kept.
    EXPECT_TRUE(Logged(e.views.log, "daimyou insert 0"));
    EXPECT_TRUE(Logged(e.views.log, "UpdateDaimyouLine 0"));
    EXPECT_TRUE(Logged(e.views.log, "UpdateShiroList"));
    EXPECT_TRUE(Logged(e.views.log, "UpdateDoumeiList"));
    EXPECT_TRUE(Logged(e.views.log, "ClearClipboard"));
    EXPECT_EQ(e.table().grids[GRID_BUSHOU].GetLineItemNumber(0, 17), 1);
    EXPECT_EQ(e.table().grids[GRID_BUSHOU].GetLineItemNumber(2, 17), -2);
    // Positions beyond the table are taken as its end.
    ASSERT_TRUE(d.InsertDaimyou(99));
    EXPECT_STREQ(d.m_daimyou[5].id, "D_0004");
}

TEST(ScenwrightEditLimits, AFullTableIsRefusedWithItsText)
{
    const struct {
        const char* text;
        std::function<void(CScenwrightDoc&)> fill;
        std::function<bool(CScenwrightDoc&)> insert;
    } cases[] = {
        {"城タイプ数が多すぎます",
         [](CScenwrightDoc& d) {
             d.m_shiroType.resize(MAX_SHIRO_TYPE, d.m_shiroType[0]);
             d.m_shiroTypeCount = MAX_SHIRO_TYPE;
         },
         [](CScenwrightDoc& d) { return d.InsertShiroType(0); }},
        {"武将数が多すぎます",
         [](CScenwrightDoc& d) {
             d.m_bushou.resize(MAX_BUSHOU, d.m_bushou[0]);
             d.m_bushouCount = MAX_BUSHOU;
         },
         [](CScenwrightDoc& d) { return d.InsertBushou(0); }},
        {"初期外交設定数が多すぎます",
         [](CScenwrightDoc& d) {
             d.m_doumei.resize(MAX_DOUMEI, d.m_doumei[0]);
             d.m_doumeiCount = MAX_DOUMEI;
         },
         [](CScenwrightDoc& d) { return d.InsertDoumei(0); }},
        {"条件イベント設定数が多すぎます",
         [](CScenwrightDoc& d) {
             // Conditional events are held through unique_ptr, which cannot be copied, so this
             // table is filled one by one instead of by a resize with a sample row.
             while (d.m_condEventCount < MAX_COND_EVENT) {
                 d.m_condEvent.push_back(std::make_unique<COND_EVENT_DATA>());
                 ++d.m_condEventCount;
             }
         },
         [](CScenwrightDoc& d) { return d.InsertConditionalEvent(0); }},
        {"設定数が多すぎます",
         [](CScenwrightDoc& d) {
             d.m_tradingPartner.resize(MAX_TRADING_PARTNER);
             d.m_tradingPartnerCount = MAX_TRADING_PARTNER;
         },
         [](CScenwrightDoc& d) { return d.InsertTradingPartner(0); }},
    };
    for (const auto& c : cases) {
        // A new environment per case keeps one full table from influencing the next case.
        CEditEnv e;
        c.fill(*e.doc);
        // Comparing the complete saved text before and after shows that a refusal leaves no
        // half-made row or shifted reference, which the count alone would not reveal.
        const std::string before = SaveBytes(*e.doc);
        EXPECT_FALSE(c.insert(*e.doc)) << c.text;
        // The log puts the kind of box before the text, "OK:" for a plain message and "YESNO:" for
        // a question; messages holds the text alone.
        EXPECT_EQ(e.prompts().log, std::vector<std::string>{std::string("OK:") + c.text});
        EXPECT_FALSE(e.doc->IsModified());
        EXPECT_EQ(SaveBytes(*e.doc), before) << c.text;
    }
}

TEST(ScenwrightEditClan, TheGamesLimitOf999Clans)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // Stops one row short of the limit, at 998 clans. The next insertion is then the last one
    // allowed and the one after it must be refused.
    for (int i = d.m_daimyouCount; i < MAX_DAIMYOU - 1; ++i) {
        DAIMYOU_DATA c = d.m_daimyou[0];
        // IDs such as D_F4 do not have the form of generated IDs, so they take no number away from
        // the search for a new one.
        std::snprintf(c.id, sizeof c.id, "D_F%d", i);
        c.descriptionIndex = c.nameImageIndex = i;
        d.m_daimyou.push_back(c);
        ++d.m_daimyouCount;
    }
    ASSERT_TRUE(d.InsertDaimyou(0));
    EXPECT_EQ(d.m_daimyouCount, 999);
    e.Reset();
    EXPECT_FALSE(d.InsertDaimyou(0));
    EXPECT_EQ(d.m_daimyouCount, 999);
    ASSERT_EQ(e.prompts().log.size(), 1u);
    EXPECT_EQ(e.prompts().log[0], "OK:大名家数が多すぎます");
    EXPECT_FALSE(d.IsModified());
}

// The checks run in a fixed order: castles, generals, conditions, happenings, and last the
// question about relations. To reach a later check, the test first removes the reason for the
// earlier one.
TEST(ScenwrightEditClan, DeleteRefusalsAndTheDiplomacyQuestion)
{
    const struct {
        int clan;
        const char* text;
    } refusals[] = {
        {0, "削除しようとしている大名家の城が存在します。先に城を削除するか別の大名家の所属に変更してください。"},
    };
    for (const auto& c : refusals) {
        CEditEnv e;
        EXPECT_FALSE(e.doc->DeleteDaimyou(c.clan, c.clan));
        EXPECT_EQ(e.prompts().messages, std::vector<std::string>{c.text});
        EXPECT_EQ(e.doc->m_daimyouCount, 4);
    }
    // A general of the clan, then a condition operand, then a happening
    // operand; each is checked after the one before is gone.
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // Hands the castles of clan 1 to clan 0, so that the castle check passes and the general check
    // answers.
    for (int i = 0; i < d.m_shiroCount; ++i)
        if (d.m_shiro[i].daimyou == 1)
            d.m_shiro[i].daimyou = 0;
    EXPECT_FALSE(d.DeleteDaimyou(1, 1));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている大名家の武将が存在します。先に武将を削除するか別の大名家の所属に変更してください。");
    d.m_bushou[1].daimyou = 0;
    EXPECT_FALSE(d.DeleteDaimyou(1, 1));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている大名家が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。");
    // Points the condition away from clan 1, which leaves the happening as the next obstacle.
    d.m_condEvent[0]->conditions[0].operand[0] = 0;
    HAPPENING_DATA& h = d.m_condEvent[0]->happenings[0];
    h.type = 0;   // a type that uses clans 1 and 2? find one below
    // A flag bit tells whether the type uses an operand: 0x01 goes with operand 0, 0x04 with
    // operand 2 and 0x10 with operand 4. A type with bit 0x01 is needed here, because a clan in an
    // operand the type does not use would not stop the deletion.
    for (int t = 0; t < HAPPENING_TYPE_COUNT; ++t)
        if (g_happeningTypes[t].flags & 0x01) {
            h.type = static_cast<WORD>(t);
            break;
        }
    h.operand[0] = 1;
    EXPECT_FALSE(d.DeleteDaimyou(1, 1));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている大名家が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。");
    h.operand[0] = 0;
    // The test's own assignments go straight to the members and do not mark the document, so a
    // mark here could only come from one of the refused calls.
    EXPECT_FALSE(d.IsModified());

    // Two relation rows name clan 1: one question; No keeps everything.
    e.Reset();
    e.prompts().answers = {false};
    EXPECT_FALSE(d.DeleteDaimyou(1, 1));
    // Comparing the whole log proves that the question comes once for both rows and that no
    // further box follows the No.
    EXPECT_EQ(e.prompts().log, std::vector<std::string>{
        "YESNO:削除しようとしている大名家の初期同盟情報が存在します。この大名に関する初期同盟情報を削除してよろしいですか？"});
    EXPECT_EQ(d.m_doumeiCount, 3);
    EXPECT_EQ(d.m_daimyouCount, 4);
    // Yes removes both rows and the clan; references above it drop by one.
    e.Reset();
    e.table().grids[GRID_DAIMYOU].SetLines(4);
    // No answer is prepared after the Reset, and the deletion goes through as it does on Yes.
    ASSERT_TRUE(d.DeleteDaimyou(1, 1));
    EXPECT_EQ(d.m_daimyouCount, 3);
    // The rows were clan 0 with 1, clan 1 with all, and clan 2 with 0. The first two name clan 1
    // and go; the third remains, and its 2 becomes 1.
    ASSERT_EQ(d.m_doumeiCount, 1);
    EXPECT_EQ(d.m_doumei[0].daimyou1, 1);   // D_0003 was 2
    EXPECT_EQ(d.m_doumei[0].daimyou2, 0);
    EXPECT_EQ(d.m_shiro[3].daimyou, 1);
    EXPECT_EQ(d.m_bushou[3].daimyou, 1);
    EXPECT_TRUE(Logged(e.views.log, "daimyou delete 1"));
    EXPECT_TRUE(d.IsModified());
}

TEST(ScenwrightEditClan, AClanHeldOnlyInAnUnusedOperandIsCleared)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // Clan 3 (D_X) stands only in clan B of a condition that uses clan A.
    ASSERT_EQ(d.m_condEvent[0]->conditions[0].operand[1], 3);
    ASSERT_TRUE(d.DeleteDaimyou(3, 3));
    // An unused operand does not block the deletion, but it may not keep the 3 either: only rows 0
    // to 2 are left, so it is set back to 0.
    EXPECT_EQ(d.m_condEvent[0]->conditions[0].operand[1], 0);
    EXPECT_EQ(d.m_daimyouCount, 3);
}

TEST(ScenwrightEditClan, ARefusedScanStillClearsTheUnusedOperandsItPassed)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // Clan 2 (D_0003) owns nothing; row 0 holds it unused, row 1 uses it.
    d.m_shiro[3].daimyou = d.m_shiro[4].daimyou = d.m_shiro[9].daimyou = 0;
    d.m_bushou[3].daimyou = d.m_bushou[4].daimyou = 0;
    // The order of the rows matters: the unused reference stands in row 0, ahead of the used one
    // in row 1, so the scan has already dealt with it when it meets the reason to refuse.
    d.m_condEvent[0]->conditions[0].operand[1] = 2;
    d.m_condEvent[0]->conditions[1].operand[0] = 2;
    EXPECT_FALSE(d.DeleteDaimyou(2, 2));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている大名家が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。");
    EXPECT_EQ(d.m_condEvent[0]->conditions[0].operand[1], 0);
    EXPECT_EQ(d.m_daimyouCount, 4);
    EXPECT_FALSE(d.IsModified());
}

TEST(ScenwrightEditShiro, CastleTypesInsertAndDelete)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    ASSERT_TRUE(d.InsertShiroType(0));
    EXPECT_STREQ(d.m_shiroType[0].id, "ST_0000");
    EXPECT_EQ(d.m_shiroType[0].castlePicture, PICTURE_STANDARD);
    EXPECT_EQ(d.m_shiroType[0].mapPicture[6], -1);
    EXPECT_EQ(d.m_shiroType[0].offsets[12], -10);
    EXPECT_EQ(d.m_shiroType[0].offsets[19], 30);
    // Castle 0 used type 0 and castle 6 type 1. Both are raised, which leaves the new type at row
    // 0 without a user.
    EXPECT_EQ(d.m_shiro[0].shiroType, 1);
    EXPECT_EQ(d.m_shiro[6].shiroType, 2);
    e.Reset();
    EXPECT_FALSE(d.DeleteShiroType(1, 1));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている城タイプは城データに使用されています。先に城データを修正してください。");
    // The new type can go because no castle names it, and castle 6 returns from 2 to 1.
    ASSERT_TRUE(d.DeleteShiroType(0, 0));
    EXPECT_EQ(d.m_shiro[6].shiroType, 1);
    // Frees type 1 by moving its castle to type 0, so that its deletion leaves a single type.
    d.m_shiro[6].shiroType = 0;
    ASSERT_TRUE(d.DeleteShiroType(1, 1));
    // The only castle type stays, even unused.
    d.m_shiroCount = 0;
    // With no castles the check for types in use has nothing to find, so the refusal must come
    // from the rule that one type has to remain.
    d.m_shiro.clear();
    e.Reset();
    EXPECT_FALSE(d.DeleteShiroType(0, 0));
    EXPECT_EQ(e.prompts().messages, std::vector<std::string>{"最低１つは城タイプを設定してください"});
    EXPECT_FALSE(d.DeleteShiroType(5, 0));   // outside the table: nothing
}

TEST(ScenwrightEditShiro, DeleteCastleSevenKeepsProvinceSevenPlaces)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CGridRecorder& grid = e.table().grids[GRID_SHIRO];
    grid.SetLines(d.m_shiroCount);
    CGridRecorder& generals = e.table().grids[GRID_BUSHOU];
    generals.SetLines(d.m_bushouCount);
    // Column 19 of the generals' grid shows the place, and the deletion has to correct these cells
    // along with the records.
    for (int i = 0; i < d.m_bushouCount; ++i)
        generals.SetLineItem(i, 19, static_cast<double>(d.m_bushou[i].place));
    // A place is a castle number, or a province number with PLACE_KUNI set. Deleting castle 7
    // lowers castle numbers above 7 but must leave this province 7 alone, although its low part is
    // the same number.
    ASSERT_EQ(d.m_bushou[2].place, static_cast<short>(7 | PLACE_KUNI));
    ASSERT_EQ(d.m_tradingPartner[0].port[8], 1);
    ASSERT_TRUE(d.DeleteShiro(7));
    EXPECT_EQ(d.m_shiroCount, 9);
    EXPECT_STREQ(d.m_shiro[7].id, "S_8");
    EXPECT_EQ(d.m_bushou[2].place, static_cast<short>(7 | PLACE_KUNI));
    // The general stood in castle 9, which is row 8 now; general 0 in castle 0 lies before the
    // deleted row and keeps its place.
    EXPECT_EQ(d.m_bushou[1].place, 8);
    EXPECT_EQ(d.m_bushou[0].place, 0);
    // Ports are flags indexed by castle number, so the flags themselves move: the one at 8 goes to
    // 7 and 8 becomes empty, while the one at 1 stays.
    EXPECT_EQ(d.m_tradingPartner[0].port[7], 1);
    EXPECT_EQ(d.m_tradingPartner[0].port[8], 0);
    EXPECT_EQ(d.m_tradingPartner[0].port[1], 1);
    EXPECT_EQ(grid.GetLineSize(), 9);
    EXPECT_EQ(generals.GetLineItemNumber(1, 19), 8);
    // The flag is the top bit of a 16-bit value, so province 7 reads as 7 - 32768 = -32761 when
    // taken as a signed number.
    EXPECT_EQ(generals.GetLineItemNumber(2, 19), -32761);
    // Routes name castles as well. An empty result means that the check has found nothing to
    // object to after the renumbering.
    EXPECT_EQ(CheckRoutes(d), "");
    EXPECT_TRUE(d.IsModified());

    // Refusals in order: a general appears there, a route, an operand.
    const struct {
        // Row numbers among the nine castles that are left after the deletion above.
        int shiro;
        const char* text;
    } cases[] = {
        {1, "削除しようとしている城に登場する武将が存在します。先に武将を削除するか別の城に登場するように変更してください。"},
        {2, "削除しようとしている城に経路が存在します。先に経路を削除してください。"},
        {5, "削除しようとしている城が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。"},
        {6, "削除しようとしている城が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。"},
    };
    HAPPENING_DATA& h = d.m_condEvent[0]->happenings[0];
    h.type = 3;   // HAPPENING_SHIRO_KAIMEI: castle 1 and data 1
    // The happening counts as using castle 6 only if its type has bit 0x04 for operand 2; the
    // assertion ties the chosen type number to that.
    ASSERT_EQ(g_happeningTypes[h.type].flags, 0x44);
    h.operand[2] = 6;
    for (const auto& c : cases) {
        // Clears the mark left by the successful deletion of castle 7, so that the last check of
        // the loop speaks for the refusal alone.
        e.Reset();
        EXPECT_FALSE(d.DeleteShiro(c.shiro));
        EXPECT_EQ(e.prompts().messages, std::vector<std::string>{c.text}) << c.shiro;
        EXPECT_FALSE(d.IsModified());
    }
}

TEST(ScenwrightEditBushou, InsertCopiesClanAndPlaceFromTheOneBefore)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    ASSERT_TRUE(d.InsertBushou(0));
    EXPECT_STREQ(d.m_bushou[0].id, "B_00005");
    // There is no row before position 0 to copy from, so the general starts without a clan and in
    // castle 0.
    EXPECT_EQ(d.m_bushou[0].daimyou, BUSHOU_FREE);
    EXPECT_EQ(d.m_bushou[0].place, 0);
    EXPECT_STREQ(d.m_bushou[0].name, "新将");
    EXPECT_EQ(d.m_bushou[0].descriptionIndex, 5);
    // The happening's general 1 (B_00003) moves with its record.
    EXPECT_EQ(d.m_condEvent[0]->happenings[0].operand[4], 4);
    // The table has six generals now, so position 5 lies before the last one, and row 4 is the
    // model for clan and place.
    ASSERT_TRUE(d.InsertBushou(5));
    EXPECT_EQ(d.m_bushou[5].daimyou, d.m_bushou[4].daimyou);
    EXPECT_EQ(d.m_bushou[5].place, d.m_bushou[4].place);
    EXPECT_TRUE(Logged(e.views.log, "UpdateBushouLine 5"));
    // Deleting a general named by a used happening operand is refused.
    e.Reset();
    EXPECT_FALSE(d.DeleteBushou(4, 4));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている武将が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。");
    CONDITION_DATA& c = d.m_condEvent[0]->conditions[0];
    // The type is switched to one that uses operand 4, which makes general 1 below a used
    // reference and its deletion a refusal.
    c.type = 29;   // CONDITION_BUSHOU_EXIST: general A
    ASSERT_EQ(g_conditionTypes[c.type].flags, 0x10);
    c.operand[4] = 1;
    EXPECT_FALSE(d.DeleteBushou(1, 1));
    EXPECT_EQ(e.prompts().messages.back(),
              "削除しようとしている武将が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。");
    // Both used operands name later rows, 1 and 4, so row 0 may go and they drop to 0 and 3.
    ASSERT_TRUE(d.DeleteBushou(0, 0));
    EXPECT_EQ(c.operand[4], 0);
    EXPECT_EQ(d.m_condEvent[0]->happenings[0].operand[4], 3);
    EXPECT_TRUE(Logged(e.views.log, "UpdateBushouList"));

    // Without castles no general can be inserted, even into an empty table.
    CEditEnv bare("ScenarioVer : 11\nMapFile : \"test.map\"\n");
    // A new general needs a castle to stand in. This scenario has none, and the default place 0
    // would name a row that does not exist.
    EXPECT_FALSE(bare.doc->InsertBushou(0));
    EXPECT_EQ(bare.prompts().messages, std::vector<std::string>{"先に城を少なくとも１つは設定してください"});
}

TEST(ScenwrightEditDoumei, InsertTakesClanOneFromTheRowBefore)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    ASSERT_TRUE(d.InsertDoumei(2));
    EXPECT_EQ(d.m_doumei[2].daimyou1, d.m_doumei[1].daimyou1);
    EXPECT_EQ(d.m_doumei[2].daimyou2, 0);
    // Inserting a clan renumbers references and clears the clipboard; a new relation leaves it as
    // it is.
    EXPECT_FALSE(Logged(e.views.log, "ClearClipboard"));
    ASSERT_TRUE(d.InsertDoumei(0));
    // At position 0 there is no row before, so clan 1 falls back to row 0.
    EXPECT_EQ(d.m_doumei[0].daimyou1, 0);
    ASSERT_TRUE(d.DeleteDoumei(0, 0));
    EXPECT_EQ(d.m_doumeiCount, 4);
    // Without clans a row could not be written.
    CEditEnv bare("ScenarioVer : 11\nMapFile : \"test.map\"\n");
    EXPECT_FALSE(bare.doc->InsertDoumei(0));
}

TEST(ScenwrightEditEvent, CorrelationsFollowInsertsAndDeletes)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // A relates to B (entry 1) and partly excludes C (entry 2).
    ASSERT_EQ(d.m_event[0].correlation[1], 3);
    ASSERT_TRUE(d.InsertEvent(0));
    EXPECT_STREQ(d.m_event[0].id, "E_0000");
    EXPECT_EQ(d.m_event[0].color, RGB(160, 160, 160));
    EXPECT_EQ(d.m_event[0].startMonth, 0x81);
    EXPECT_EQ(d.m_event[0].endMonth, 0x81);
    EXPECT_EQ(d.m_event[1].correlation[2], 3);   // A (now 1) to B (now 2)
    EXPECT_EQ(d.m_event[1].correlation[3], 2);
    // The entry for the inserted event must start at 0; had the entries stayed in place, old
    // relations would now point to the wrong event.
    EXPECT_EQ(d.m_event[1].correlation[0], 0);
    EXPECT_EQ(d.m_event[3].correlation[1], 3);   // C to A
    EXPECT_EQ(d.m_event[3].correlation[0], 0);
    ASSERT_TRUE(d.DeleteEvent(0, 0));
    EXPECT_EQ(d.m_event[0].correlation[1], 3);
    EXPECT_EQ(d.m_event[0].correlation[2], 2);
    // Deleting event 0 of three moves entries 1 and 2 to 0 and 1 and clears
    // what lies past the count.
    ASSERT_TRUE(d.DeleteEvent(0, 0));
    EXPECT_EQ(d.m_event[0].correlation[0], 0);
    // The entry stood at index 2 while C was the third event. With A gone, B is row 0 and C is
    // index 1.
    EXPECT_EQ(d.m_event[0].correlation[1], 1);   // B to C
    EXPECT_EQ(d.m_event[1].correlation[2], 0);
    EXPECT_EQ(d.m_event[1].correlation[1], 0);
    // An append does not revive the deleted event's relation.
    ASSERT_TRUE(d.InsertEvent(2));
    EXPECT_EQ(d.m_event[0].correlation[2], 0);
    EXPECT_EQ(d.m_event[1].correlation[2], 0);
    // The 201st event is refused.
    while (d.m_eventCount < MAX_EVENT)
        d.InsertEvent(d.m_eventCount);
    e.Reset();
    EXPECT_FALSE(d.InsertEvent(0));
    EXPECT_EQ(e.prompts().messages, std::vector<std::string>{"イベント設定数が多すぎます"});
}

TEST(ScenwrightEditCondEvent, InsertChecksCopyAndRows)
{
    {
        // Clans and castles but no general: the general check refuses.
        std::string text = kEditScenario;
        // Cuts the text from the generals up to the conditional events. These are cut as well,
        // because they would name generals that are no longer there.
        const size_t from = text.find("Bushou {"), to = text.find("ConditionalEvent {");
        text.erase(from, to - from);
        // The position is searched again, since the first cut has moved everything behind it.
        const size_t c0 = text.find("ConditionalEvent {");
        text.erase(c0, text.find("Label {") - c0);
        CEditEnv e(text);
        ASSERT_TRUE(e.doc);
        EXPECT_FALSE(e.doc->InsertConditionalEvent(0));
        EXPECT_EQ(e.prompts().messages, std::vector<std::string>{"先に武将を少なくとも１つは設定してください"});
        CEditEnv bare("ScenarioVer : 11\nMapFile : \"test.map\"\n");
        // With nothing defined at all, the text about clans appears, so clans are checked before
        // generals.
        EXPECT_FALSE(bare.doc->InsertConditionalEvent(0));
        EXPECT_EQ(bare.prompts().messages, std::vector<std::string>{"先に大名を少なくとも１つは設定してください"});
    }
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    ASSERT_TRUE(d.InsertConditionalEvent(0));
    EXPECT_STREQ(d.m_condEvent[0]->id, "CE_0001");
    EXPECT_EQ(d.m_condEvent[0]->startMonth, 0x80);
    EXPECT_EQ(d.m_condEvent[0]->conditionCount, 0);
    // Copying the last event appends a copy under the next free ID.
    ASSERT_TRUE(d.CopyConditionalEvent(1));
    ASSERT_EQ(d.m_condEventCount, 3);
    EXPECT_STREQ(d.m_condEvent[2]->id, "CE_0002");
    EXPECT_STREQ(d.m_condEvent[2]->title, "甲");
    EXPECT_EQ(d.m_condEvent[2]->conditionCount, 2);
    // References inside the copy keep their row numbers, because it points to the same generals as
    // its model.
    EXPECT_EQ(d.m_condEvent[2]->happenings[0].operand[4], 3);
    EXPECT_STREQ(d.m_condEvent[2]->message, d.m_condEvent[1]->message);
    // Rows: the 51st condition and the 51st happening are refused.
    e.table().grids[GRID_COND_EVENT].SetLines(3);
    // The grids for conditions and happenings belong to the selected event, here row 2; changes to
    // another event must not draw lines into them.
    e.table().grids[GRID_COND_EVENT].SelectCell(2, 0);
    // Empties the log, so that the following checks see calls of these insertions only.
    e.views.log.clear();
    ASSERT_TRUE(d.InsertCondition(2, 0));
    EXPECT_TRUE(Logged(e.views.log, "condition insert 0"));
    EXPECT_TRUE(Logged(e.views.log, "UpdateConditionLine 2 0"));
    ASSERT_TRUE(d.InsertCondition(1, 0));   // another event: its grid is not shown
    EXPECT_FALSE(Logged(e.views.log, "UpdateConditionLine 1 0"));
    // Position 99 lies past the end and is taken as an append, so the loop fills the event without
    // tracking a position.
    while (d.m_condEvent[2]->conditionCount < COND_ROW_MAX)
        d.InsertCondition(2, 99);
    while (d.m_condEvent[2]->happeningCount < COND_ROW_MAX)
        d.InsertHappening(2, 99);
    e.Reset();
    EXPECT_FALSE(d.InsertCondition(2, 0));
    EXPECT_FALSE(d.InsertHappening(2, 0));
    EXPECT_EQ(e.prompts().messages, (std::vector<std::string>{"条件設定数が多すぎます", "発生イベント設定数が多すぎます"}));
    ASSERT_TRUE(d.DeleteCondition(2, 0, 0));
    ASSERT_TRUE(d.DeleteHappening(2, 0, 0));
    // Row 50 is outside the list, which has 49 happenings after the deletion, so nothing is
    // removed.
    EXPECT_FALSE(d.DeleteHappening(2, COND_ROW_MAX, 0));
    ASSERT_TRUE(d.DeleteConditionalEvent(0, 0));
    EXPECT_EQ(d.m_condEventCount, 2);
}

TEST(ScenwrightEditGuns, LimitsDefaultsAndPlainRemovals)
{
    CEditEnv e("ScenarioVer : 11\nMapFile : \"test.map\"\nStartYear : 1560\n", 68);
    CScenwrightDoc& d = *e.doc;
    // Sixty-eight rows go in, the same number that the fixture is given, and the next one is
    // refused.
    for (int i = 0; i < 68; ++i)
        ASSERT_TRUE(d.InsertTeppouSeisan(i));
    EXPECT_EQ(d.m_teppouSeisan[0].kuni, -1);
    e.Reset();
    EXPECT_FALSE(d.InsertTeppouSeisan(0));
    EXPECT_EQ(e.prompts().messages, std::vector<std::string>{"設定数が多すぎます"});
    ASSERT_TRUE(d.InsertTeppouKounyuu(0));
    const TEPPOU_KOUNYUU_DATA& t = d.m_teppouKounyuu[0];
    EXPECT_STREQ(t.id, "TS_0000");
    // The start year comes from the scenario, while the other figures are fixed defaults.
    EXPECT_EQ(t.startYear, 1560);
    EXPECT_EQ(t.startPrice, 150);
    EXPECT_EQ(t.priceFall, 0.3);
    EXPECT_EQ(t.minPrice, 15);
    EXPECT_EQ(t.startSupply, 100);
    EXPECT_EQ(t.supplyRise, 10);
    EXPECT_EQ(t.maxSupply, 1000);
    EXPECT_EQ(t.months[249], -1);
    EXPECT_TRUE(d.IsModified());
    while (d.m_teppouKounyuuCount < 10)
        ASSERT_TRUE(d.InsertTeppouKounyuu(0));
    EXPECT_FALSE(d.InsertTeppouKounyuu(0));   // the game reads ten markets
    ASSERT_TRUE(d.InsertTradingPartner(0));
    EXPECT_STREQ(d.m_tradingPartner[0].id, "T_0000");
    EXPECT_EQ(d.m_tradingPartner[0].months[0], -1);
    EXPECT_EQ(d.m_tradingPartner[0].port[9999], 0);
    // The plain removals leave marking to their callers.
    e.Reset();
    EXPECT_TRUE(d.DeleteTeppouSeisan(0));
    EXPECT_TRUE(d.DeleteTeppouKounyuu(0));
    EXPECT_TRUE(d.DeleteTradingPartner(0));
    // The single trading partner is gone, so row 0 is now outside the table; the negative row
    // below is turned away in the same manner.
    EXPECT_FALSE(d.DeleteTradingPartner(0));
    EXPECT_FALSE(d.DeleteLabel(-1));
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(d.m_teppouSeisanCount, 67);
    EXPECT_EQ(d.m_teppouKounyuuCount, 9);
}

}  // namespace
namespace {

// New rows of every table, with the application's empty default records,
// are written so that the game reads the file.
TEST(ScenwrightEditNewRows, TheGameLoadsNewRowsOfEveryTable)
{
    CEditEnv e;
    // Without an application object the new rows are built from empty default records, not from
    // registered ones such as the 1000 funds seen above.
    SetScenwrightApp(nullptr);
    CScenwrightDoc& d = *e.doc;
    ASSERT_TRUE(d.InsertDaimyou(0));
    ASSERT_TRUE(d.InsertShiroType(0));
    ASSERT_TRUE(d.InsertBushou(0));
    ASSERT_TRUE(d.InsertDoumei(0));
    ASSERT_TRUE(d.InsertEvent(0));
    ASSERT_TRUE(d.InsertConditionalEvent(0));
    // Goes into the conditional event just inserted at row 0, so that event has to come first.
    ASSERT_TRUE(d.InsertCondition(0, 0));
    ASSERT_TRUE(d.InsertHappening(0, 0));
    ASSERT_TRUE(d.InsertTeppouSeisan(0));
    ASSERT_TRUE(d.InsertTeppouKounyuu(0));
    ASSERT_TRUE(d.InsertTradingPartner(0));
    // Starts at a value other than 0, so a load that never sets the code cannot pass for a
    // success.
    int code = -1;
    GameLoadImage(SaveBytes(d), code, "new_rows.snr");
    EXPECT_EQ(code, 0) << static_cast<const char*>(LastMessage());
}

}  // namespace
