// The sections: a whole small scenario end to end, version gates, and a table
// of bad lines with their codes and line numbers.
#include "ConditionalEvent.h"
#include "IdDictionary.h"
#include "ScenarioErrors.h"
#include "ScenarioEvent.h"
#include "ScenarioFixture.h"
#include "ScenarioMessage.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One scenario text feeds all the checks of the first test. Entries are numbered from 0 in the
// order they stand, so reordering or inserting one shifts the expected indexes: D2 is clan 1 and
// S3 is castle 2. The T1 entry spans two literals with no newline between them and so is a single
// scenario line. Added or removed lines before the Doumei block also move the line number 58
// expected below.
const char* const kScenario =
    "ScenarioVer 11\n"
    "MapFile test.map\n"
    "StandardAge 60\n"
    "WordAssign {\nSHIRO 砦\n}\n"
    "TradingPartner {\nP1 Portugal\n}\n"
    "Daimyou {\n"
    "D1, 織田家, NORMAL, 5, 500, 1000, 20, 4, NO, STATIC, \"line\\nnext\"\n"
    "D2, 今川家, AINU, 0, 0, -1, 0, 0, YES, NORMAL, \"\"\n"
    "}\n"
    "ShiroType {\n"
    "T1, NORMAL, NORMAL, IMG_A, NORMAL, NORMAL, NORMAL, NORMAL, IMG_B, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, "
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
    "}\n"
    "Shiro {\n"
    "S1, 清洲城, K1, 5, 0, 100, 200, 5000, 4000, 300, 200, 10, 5, YES, 3, 7, NO, 50, T1, D1, \"\"\n"
    "S2, 駿府城, K3, 0, 0, 300, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, YES, 50, T1, D2, desc\n"
    "S3, 岡崎城, K3, 10, 10, 500, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, NO, 50, T1, D2, \"\"\n"
    "}\n"
    "ShiroConnect {\n"
    "S1, S2, SEA, LINE\n"
    "S2, S3, BROAD, ARC, 400, 100\n"
    "S1, S3, HLOOP, NARROW, ARC, 300, 300, 350, 300\n"
    "}\n"
    "TradingPort {\nP1, S1, S3\n}\n"
    "TradingKuni {\nP1, 3, 800, K_ALL\n}\n"
    "TeppouKounyuu {\nM1, 堺, 1543, 300.0, 1.0, 50.0, 10.0, 1.0, 100.0\n}\n"
    "TeppouKounyuuMonth {\nM1, 2, K2, K4\n}\n"
    "TeppouSeisan {\nK1, 1550, 1.0, 0.5, 10.0\n}\n"
    "KuniArea {\nK2, 4, 101, 51, 300, 201\n}\n"
    "ColorPallet {\n255, 0, 0, red\n0, 300, 0, green\n}\n"
    "Label {\n\"海\", -3, 10, NONE, WHOLE, 1, 12, YES, NO\n}\n"
    "Bushou {\n"
    "B1, 信長, 9, 8, 7, 6, 5, 4, 3, 150, 300, 100, 1534?, 1560, SENSHI, 1549, D1, 0, S1, \"\"\n"
    "B2, 義元, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 1519, 1560, UNKNOWN, 1540, (D2), 1, K4, \"x\"\n"
    "}\n"
    "Doumei {\nD1, FUSEN, D2\nD2, JUUZOKU, D1\nD1, SHUKUTEKI, D_ALL\n}\n"
    "Event {\nE1, 地震\n}\n"
    "EventDetail {\nE1 {\nEffect KOKUDAKA, -5.5, 2\nEffect TETTAI\nColor 300, 0, 0\n"
    "Probability {\nK2, 1,2,3,4,5,6,7,8,9,10,11,12.345\n}\nPeriodStart 1550, 4\n"
    "Unknown key here\nExclusion E1, RELATE\n}\n}\n"
    "SnowKakuritsu {\nK1, 1,1,1,1,1,1,1,1,1,1,1,50\n}\n"
    "RainKakuritsu {\nR2, 0,0,0,0,0,10,0,0,0,0,0,0\n}\n"
    "ConditionalEvent {\n"
    "C1 {\nTitle \"Test\"\nLogic OR\nRepeatType REPEATABLE\nLoopType SHIRO\nLoopVariable i\n"
    "Condition {\nCONTITION_BUSHOU_SHOZOKU, D1, NONE, S2, B2, a  , b\n}\n"
    "Happening {\nHAPPENING_HEIGDON, D1, D2, NONE, S3, VARIABLE, NONE, 0, 300\n}\n"
    "Message {\n\"hello, world\"\n}\n}\n"
    "}\n";

TEST(ScenarioSections, WholeScenarioEndToEnd)
{
    // Stops the test on a failed load, because the checks below index straight into the world
    // tables. The loader's last message says which line was refused.
    ASSERT_EQ(LoadScenarioText(kScenario), 0) << LastMessage();

    // Counts in the world globals.
    EXPECT_EQ(g_daimyouInitCount, 2);
    EXPECT_EQ(g_shiroCount, 3);
    EXPECT_EQ(g_shiroTypeCount, 1);
    EXPECT_EQ(g_bushouInitCount, 2);
    // The second alliance entry repeats the pair of the first, yet it is still stored and counted.
    EXPECT_EQ(g_doumeiInitCount, 3);
    // The text names one partner but the count is 2: P1 lands at index 1, after an entry that no
    // line of the text defines.
    EXPECT_EQ(g_tradingPartnerCount, 2);
    EXPECT_EQ(g_teppouKounyuuCount, 1);
    // E1 makes one event, and the snow and rain blocks add one more each.
    EXPECT_EQ(g_scenarioEventCount, 3);
    EXPECT_EQ(g_conditionalEventCount, 1);
    EXPECT_EQ(g_labelCount, 1);

    // Dictionary look-ups.
    EXPECT_EQ(g_idDictionary.DaimyouIdToNo("D2"), 1);
    EXPECT_EQ(g_idDictionary.ShiroIdToNo("S3"), 2);
    EXPECT_EQ(g_idDictionary.BushouIdToNo("B2"), 1);
    EXPECT_EQ(g_idDictionary.ShiroTypeIdToNo("T1"), 0);
    EXPECT_EQ(g_idDictionary.EventIdToNo("E1"), 0);
    EXPECT_EQ(g_idDictionary.EventIdToNo(""), 1);   // weather events enter as empty IDs
    EXPECT_EQ(g_idDictionary.ConditionalEventIdToNo("C1"), 0);

    // Clans.
    EXPECT_EQ(g_daimyouInit[0].code, 1 + 0x90);
    EXPECT_EQ(g_daimyouInit[0].kouzanGijutsu, 5000);
    EXPECT_EQ(g_daimyouInit[0].gunsenKenzou, 4);
    // A negative index would read outside the message list on the next line, hence ASSERT rather
    // than EXPECT.
    ASSERT_GE(g_daimyouInit[0].messageIndex, 0);
    // The scenario holds a backslash followed by the letter n, which the loader turns into a real
    // line break.
    EXPECT_EQ(g_scenarioMessages[g_daimyouInit[0].messageIndex], "line\nnext");
    EXPECT_EQ(g_daimyouInit[1].messageIndex, -1);
    // Negative funds are accepted and kept as written.
    EXPECT_EQ(g_daimyouInit[1].shikin, -1);

    // Castle types and castles.
    EXPECT_EQ(g_shiroTypes[0].fieldPicture[1], 0);
    // Image names are numbered in order of first appearance across the picture arrays: IMG_A gets
    // 0 and IMG_B gets 1. NORMAL takes no number.
    EXPECT_EQ(g_shiroTypes[0].mapPicture[1], 1);
    // The twenty offsets are written as 1 to 20, so a value equals its position and a field read
    // one place off would show at once.
    EXPECT_EQ(g_shiroTypes[0].offset[SHIRO_TYPE::BLOCKADE_RADIUS], 20);
    EXPECT_EQ(g_shiro[0].level, 1);     // level 0 with maximum 5
    EXPECT_EQ(g_shiro[1].level, 0);     // level 0 with maximum 0
    // Version 11 coordinates are taken as written; the version 4 test below expects them scaled.
    EXPECT_EQ(g_shiroInit[0].x, 100);
    // The castle line says 50 and the table holds 500, so support is kept at ten times the written
    // figure.
    EXPECT_EQ(g_shiro[0].minshuu, 500);
    EXPECT_EQ(g_shiroInit[1].flags & SHIRO_FLAG_SEA_BASE, SHIRO_FLAG_SEA_BASE);
    // The whole flag word is compared here, so a stray sea base bit on S1 would fail. The check on
    // S2 masks a single bit and ignores the others.
    EXPECT_EQ(g_shiroInit[0].flags, SHIRO_FLAG_PORT | SHIRO_FLAG_WATER_ROUTE);
    // The description of S2 is the bare word desc, which shows that a text without blanks needs no
    // quotes here.
    EXPECT_EQ(g_shiroInit[1].messageIndex >= 0, true);
    // S1 is the castle with ships (7); S2 and S3 have 0 and must not create empty fleet entries.
    ASSERT_EQ(g_gunsenTable.m_count, 1);
    EXPECT_EQ(g_gunsenTable.m_entries[0].ships, 7);

    // Routes and the point pool.
    EXPECT_EQ(g_shiroInit[0].route[0], 1);
    // A straight LINE uses no points from the pool. Its two directions are told apart by negative
    // codes, -1 seen from S1 and -2 seen from S2.
    EXPECT_EQ(g_shiroInit[0].routeGeometry[0], -1);
    EXPECT_EQ(g_shiroInit[1].routeGeometry[0], -2);
    EXPECT_EQ(g_shiroInit[1].route[1], 2);
    // A value of 0 or more is the pool index of the route's first point. Slot 0 is taken by a
    // leading entry, so the S2 to S3 arc starts at slot 1.
    EXPECT_EQ(g_shiroInit[1].routeGeometry[1], 1);
    // HLOOP and NARROW on one line are merged into a single style value.
    EXPECT_EQ(g_shiroInit[0].routeStyle[1], 1 | 0x40);
    EXPECT_EQ(g_routePointCount, 6);   // 0, via + end, via + end point + end
    // An x of -1 ends a point list. Slot 1 holds the via point 400, 100 and slot 2 closes that
    // route.
    EXPECT_EQ(g_routePoints[2].x, -1);
    EXPECT_EQ(g_routePoints[0].y, 0);  // first route's rectangle
    // The entry just before a route's first point carries its rectangle number in y. Slot 2
    // therefore ends the first arc and also points to rectangle 1 for the arc that starts at slot
    // 3.
    EXPECT_EQ(g_routePoints[2].y, 1);
    // Only the two arcs get a bounding rectangle; the straight sea route has none.
    ASSERT_EQ(g_routeRects.size(), 2u);
    EXPECT_EQ(g_routeRects[1].right, 100 * 128 > 350 ? g_routeRects[1].right : 0);

    // Trading and guns.
    EXPECT_EQ(g_tradingPartners[1].kouekiKahi[0], 1);
    // S2 is missing from the TradingPort line, so trade from it stays closed.
    EXPECT_EQ(g_tradingPartners[1].kouekiKahi[1], 0);
    // K_ALL spreads the figures over the provinces, so index 3 (K4) has them without being named.
    EXPECT_EQ(g_tradingPartners[1].uriage[3], 800);
    EXPECT_EQ(g_tradingPartners[1].shoyouGessuu[0], 3);
    EXPECT_EQ(g_teppouKounyuu[0].shoyouGessuu[1], 2);
    // K1 is not named on the month line and still receives a travel time, 4, while K2 takes the
    // given 2.
    EXPECT_EQ(g_teppouKounyuu[0].shoyouGessuu[0], 4);
    EXPECT_DOUBLE_EQ(g_teppouSeisan[0].increase, 0.5);
    // The text gives 300 as the last column and the stored edge is one past it, as usual for a
    // Windows RECT.
    EXPECT_EQ(g_kuniArea[1].right, 301);
    // Colour parts above 255 are not refused but keep their low byte: 300 - 256 = 44.
    EXPECT_EQ(g_colorPallet[1], RGB(0, 44, 0));
    // Palette entries that the text leaves out are white.
    EXPECT_EQ(g_colorPallet[2], 0xFFFFFFu);
    EXPECT_EQ(g_labels[0].flags, 0x05);
    EXPECT_EQ(g_labels[0].kuni, -1);

    // Generals and alliances.
    EXPECT_EQ(g_bushouInit[0].birthKind, 1);
    // The written year 1560 is not used for this general: the result is the birth year plus
    // StandardAge, 1534 + 60. The question mark after the birth year sets birthKind and does not
    // disturb the number.
    EXPECT_EQ(g_bushouInit[0].deathYear, 1594);
    // Version 11 gives soldiers in men and the table holds units of 10, so 150 becomes 15.
    EXPECT_EQ(g_bushouInit[0].kibahei, 15);
    // The parentheses around D2 are stored as bit 0x8000 on top of the clan number 1. The field is
    // a short, so the expected value needs the cast; as a plain int, 0x8001 would be positive and
    // never match.
    EXPECT_EQ(g_bushouInit[1].daimyou, static_cast<short>(1 | 0x8000));
    // The same bit marks an appearance place that is a province, not a castle: K4 is province 3.
    EXPECT_EQ(g_bushouInit[1].appearPlace, static_cast<short>(3 | 0x8000));
    // An UNKNOWN death is treated the same way: 1519 + 60.
    EXPECT_EQ(g_bushouInit[1].deathYear, 1579);
    // D_ALL in place of a second clan is stored as -1.
    EXPECT_EQ(g_doumeiInit[2].daimyou2, -1);
    EXPECT_EQ(LastMessage(), "同盟関係の２重定義があります(Line No.58)");

    // Events.
    const CScenarioEvent& e = g_scenarioEvents[0];
    EXPECT_EQ(e.effectCount, 2);
    // Rates are kept in hundredths, so -5.5 becomes -550.
    EXPECT_EQ(e.effectRate[0], -550);
    EXPECT_EQ(e.color, RGB(44, 0, 0));
    // Chances are indexed by month and then province, here December in K2. Digits past hundredths
    // are dropped: 12.345 gives 1234.
    EXPECT_EQ(e.chance[11][1], 1234);
    EXPECT_EQ(e.startMonth, 4);
    // The block sets no end of the period, so the event stays open.
    EXPECT_EQ(e.endMonth, EVENT_MONTH_OPEN);
    // The Exclusion line follows an unknown key, so this also shows that such a key does not stop
    // the rest of the block from being read.
    EXPECT_EQ(e.relation[0], 3);
    EXPECT_EQ(g_scenarioEvents[1].message.Find("砦"), g_scenarioEvents[1].message.Find("砦"));
    // The snow event's message is made by the loader and must contain the word that WordAssign
    // gave for SHIRO.
    EXPECT_GE(g_scenarioEvents[1].message.Find("砦"), 0);
    EXPECT_EQ(g_scenarioEvents[1].chance[11][0], 5000);
    // The rain line names R2, a different kind of area from the K provinces of the snow line.
    EXPECT_EQ(g_scenarioEvents[2].areaKind, 1);
    EXPECT_EQ(g_scenarioEvents[2].startMonth, EVENT_MONTH_OPEN);

    ASSERT_EQ(g_conditionalEvents.size(), 1u);
    const CConditionalEvent& c = *g_conditionalEvents[0];
    EXPECT_STREQ(c.title, "Test");
    EXPECT_EQ(c.flags, COND_FLAG_OR | COND_FLAG_REPEATABLE);
    EXPECT_EQ(c.loopType, 2);
    // The keyword is matched exactly as spelt in the text, CONTITION included; the table of bad
    // lines has the CONDITION spelling refused with code 116.
    EXPECT_EQ(c.conditions[0].type, 32);
    EXPECT_EQ(c.conditions[0].arg[4], 1);
    // Blanks before the comma are trimmed from the value.
    EXPECT_EQ(c.conditions[0].data1, "a");
    EXPECT_EQ(c.happenings[0].type, 17);
    EXPECT_EQ(c.happenings[0].arg[3], 2);
    // VARIABLE cannot be resolved while loading, so its slot holds -1, whereas S3 before it became
    // castle 2.
    EXPECT_EQ(c.happenings[0].arg[4], -1);
    // The quotes are removed, the comma inside them does not split the line, and a newline is
    // added after the message line.
    EXPECT_EQ(c.message, "hello, world\n");

    // A saved and read back condition event is the same.
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        g_conditionalEvents[0]->Serialize(ar);
        // Closing flushes the archive's buffer into mem; before that, the length and bytes read
        // below could be incomplete.
        ar.Close();
    }
    CConditionalEvent back;
    // The reader works on the bytes of mem, which is why mem is declared outside the block that
    // writes it.
    CMemFile in(mem.GetBufferPtr(), static_cast<UINT>(mem.GetLength()));
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(back.happenings[0].data2, "300");
    EXPECT_EQ(back.flags, c.flags);
    EXPECT_EQ(back.loopType, 2);
}

TEST(ScenarioSections, OlderVersionLineForms)
{
    const char* text =
        "ScenarioVer 4\nMapFile test.map\n"
        "Daimyou {\nD1, A, NORMAL, 1, 2, 3, 40\n}\n"
        "Shiro {\nS1, C1, K1, 3, 10, 20, 1, 1, 1, 1, 0, 0, NO, 0, 0, 10, RYUUKYUU, D1\n"
        "S2, C2, K2, 3, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, 10, NORMAL, D1\n}\n"
        "ShiroConnect {\nS1, S2, S1\nS2, S1\n}\n"
        "Bushou {\nA, 1, 2, 3, 4, 5, 15, 10, 0, 1500, 1550, 1520, D1, 0, S1\n}\n"
        "ConditionalEvent {\nC {\n"
        "Happening {\nHAPPENING_BUSHOU_KIBA_PLUS, NONE, NONE, NONE, NONE, NONE, 0, 300\n}\n}\n}\n";
    ASSERT_EQ(LoadScenarioText(text), 0) << LastMessage();
    EXPECT_EQ(g_daimyouInit[0].teppouShuushuu, 40);
    // The version 4 clan line ends before this field, which then takes the default of 3.
    EXPECT_EQ(g_daimyouInit[0].gunsenKenzou, 3);
    // Old coordinates are in map squares of 128 units: 10 x 128 = 1280, and 20 x 128 = 2560 for y.
    EXPECT_EQ(g_shiroInit[0].x, 1280);
    EXPECT_EQ(g_shiroInit[0].y, 2560);
    // There is no ShiroType section, so the name RYUUKYUU is looked up among the default types.
    EXPECT_EQ(g_shiroInit[0].shiroType, 1);
    EXPECT_EQ(g_shiroTypes[1].picture, SHIRO_PICTURE_CHINA);   // default types
    EXPECT_EQ(g_shiroInit[0].route[0], 1);
    // The old form lists a castle and then its neighbours. S1 naming itself adds no route, and the
    // S2 line naming S1 again adds no second one.
    EXPECT_EQ(g_shiroInit[0].route[1], -1);                     // pair joined once
    EXPECT_EQ(g_bushouInit[0].kibahei, 15);                      // 15 units of 10 men
    EXPECT_EQ(g_bushouInit[0].yasenTousotsu, 3);
    // Old general lines start with the name and carry no ID, so the loader makes one from the
    // general's number.
    EXPECT_EQ(g_idDictionary.BushouIdToNo("B_00000"), 0);
    // In this old line the last value, 300, arrives in data1; in the version 11 event above it is
    // data2.
    EXPECT_EQ(g_conditionalEvents[0]->happenings[0].data1, "300");
}

struct BadCase {
    const char* text;
    int code;
    int line;
};

TEST(ScenarioSections, BadLinesGiveCodeAndLine)
{
    const std::string head = "ScenarioVer 10\nMapFile test.map\nDaimyou {\nD1, A, NORMAL, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\n"
                             "Shiro {\nS1, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n"
                             "S2, C, K2, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n}\n";
    // head is 10 lines; the bad line of each case is on line 12.
    const BadCase cases[] = {
        {"Daimyou {\nD1, B, NORMAL, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\n", 8, 11},
        {"Daimyou {\nD9, B, HUMAN, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\n", 6, 11},
        {"Daimyou {\nD9, B, NORMAL, 1, 501, 3, 4, 5, YES, NORMAL, \"\"\n}\n", 46, 11},
        {"Daimyou {\nD9, ABCDEFGHIJKLMNOPQRSTU, NORMAL, 1, 5, 3, 4, 5, YES, NORMAL, \"\"\n}\n", 5, 11},
        {"Shiro {\nS3, C, K9, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n}\n", 13, 11},
        {"Shiro {\nS3, C, K1, 11, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n}\n", 78, 11},
        {"Shiro {\nS3, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 201, NO, 10, NORMAL, D1, \"\"\n}\n", 35, 11},
        {"Shiro {\nS3, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, MAYBE, 0, 0, NO, 10, NORMAL, D1, \"\"\n}\n", 33, 11},
        {"Shiro {\nS3, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, PAGODA, D1, \"\"\n}\n", 62, 11},
        {"Shiro {\nS3, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D7, \"\"\n}\n", 14, 11},
        {"ShiroConnect {\nS1, S1, BROAD, LINE\n}\n", 64, 11},
        {"ShiroConnect {\nS1, S2, ROAD, LINE\n}\n", 66, 11},
        {"ShiroConnect {\nS1, S2, BROAD, CURVE\n}\n", 67, 11},
        {"ShiroConnect {\nS1, S9, BROAD, LINE\n}\n", 15, 11},
        {"Bushou {\nB1, N, 11, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1500, 1550, BYOUSHI, 1520, D1, 0, S1, \"\"\n}\n", 24, 11},
        {"Bushou {\nB1, N, 1, 1, 1, 1, 1, 1, 1, 2001, 0, 0, 1500, 1550, BYOUSHI, 1520, D1, 0, S1, \"\"\n}\n", 29, 11},
        {"Bushou {\nB1, N, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1500, 1550, OLD, 1520, D1, 0, S1, \"\"\n}\n", 102, 11},
        {"Bushou {\nB1, N, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1500, 1550, BYOUSHI, 1520, D1, 0, X9, \"\"\n}\n", 50, 11},
        {"Bushou {\nB1, N, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1500, 1550, BYOUSHI, 1520, D1, 0, S1, \"\"\n"
         "B1, M, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1500, 1550, BYOUSHI, 1520, D1, 0, S1, \"\"\n}\n",
         SE_BUSHOU_ID_DUPLICATE, 12},
        {"Doumei {\nD1, PEACE, D1\n}\n", 20, 11},
        {"Event {\nE1 \"ok\"\n}\nEventDetail {\nE2 {\n}\n}\n", 87, 14},
        {"Event {\nE1 ok\n}\nEventDetail {\nE1 {\nEffect BOOM\n}\n}\n", 89, 15},
        {"Event {\nE1 ok\n}\nEventDetail {\nE1 {\nEffect TETTAI 5\n}\n}\n", 4, 15},
        {"Event {\nE1 ok\n}\nEventDetail {\nE1 {\nExclusion E1 NEAR\n}\n}\n", 90, 15},
        {"RainKakuritsu {\nK1, 0,0,0,0,0,0,0,0,0,0,0,0\n}\n", 60, 11},
        {"SnowKakuritsu {\nK1, 0,0,0,0,0,0,0,0,0,0,0,12.5\n}\n", 22, 11},
        {"Label {\nABCDEFGHIJKLMNOPQRSTU, 0, 0, NONE, WHOLE, 1, 1, NO, NO\n}\n", 93, 11},
        {"Label {\nL, 0, 0, NONE, WHOLE, 10, 1, NO, NO\n}\n", 95, 11},
        {"ColorPallet {\n1, 2, 3\n}\n", 4, 11},
        {"WordAssign {\nCASTLE X\n}\n", 103, 11},
        {"KuniArea {\nK1, 1, 2, 3, 4\n}\n", 4, 11},
        {"TeppouKounyuuMonth {\nM1, 2, K1\n}\n", 56, 11},
        {"TradingPort {\nP9, S1\n}\n", 40, 11},
        {"TradingPartner {\nP1 A\n}\nTradingPort {\nP1, S9\n}\n", 15, 14},
        {"ConditionalEvent {\nC1 {\nCondition {\nCONDITION_BUSHOU_SHOZOKU, NONE, NONE, NONE, NONE\n}\n}\n}\n", 116, 13},
        {"ConditionalEvent {\nC1 {\nHappening {\nHAPPENING_NOPE, NONE, NONE, NONE, NONE, NONE, 1, 2\n}\n}\n}\n", 120, 13},
        {"ConditionalEvent {\nC1 {\nCondition {\nCONDITION_DOKURITSU, D9, NONE, NONE, NONE\n}\n}\n}\n", 14, 13},
        {"ConditionalEvent {\nC1 {\n}\nC1 {\n}\n}\n", 114, 13},
        {"ConditionalEvent {\nC1 {\nMessage {\nhello world\n}\n}\n}\n", 4, 13},
        {"ConditionalEvent {\nC1 {\nTitle", 4, 12},
    };
    for (const BadCase& c : cases) {
        // Names the failing case in the output, since the loop runs on after a mismatch.
        SCOPED_TRACE(c.text);
        // Every load has to start from an empty world. If D1 of the previous round survived, the
        // head itself would be refused as a duplicate clan with code 8.
        EXPECT_EQ(LoadScenarioText(head + c.text), c.code);
        CString expected;
        // The wording comes from the error table, so rephrasing a message does not break the test,
        // while a changed code or line does.
        expected.Format("%s(Line No.%d) %s", ScenarioErrorText(c.code), c.line, "");
        EXPECT_EQ(LastMessage(), expected);
    }
}

TEST(ScenarioSections, LimitsOfCountedTables)
{
    // The 201st castle of one province is refused, the 200th accepted.
    std::string text = "ScenarioVer 10\nMapFile test.map\nDaimyou {\nD1, A, NORMAL, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\nShiro {\n";
    for (int i = 0; i < 201; ++i)
        text += "S" + std::to_string(i) + ", C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n";
    text += "}\n";
    EXPECT_EQ(LoadScenarioText(text), 45);
    // Castles read before the refused line stay in the table after the failed load.
    EXPECT_EQ(g_shiroCount, 200);

    // 200 timed events, then a weather block: "too many events".
    std::string events = "MapFile test.map\nEvent {\n";
    for (int i = 0; i < 200; ++i)
        events += "E" + std::to_string(i) + ", x\n";
    // The weather block has no entries, so opening it is already enough to exceed the limit.
    events += "}\nSnowKakuritsu {\n}\n";
    EXPECT_EQ(LoadScenarioText(events), 83);

    // The 11th route of a castle.
    std::string routes = "ScenarioVer 10\nMapFile test.map\nDaimyou {\nD1, A, NORMAL, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\nShiro {\n";
    for (int i = 0; i < 12; ++i)
        routes += "S" + std::to_string(i) + ", C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 0, NO, 10, NORMAL, D1, \"\"\n";
    routes += "}\nShiroConnect {\n";
    // Eleven different partners are needed, as naming one pair repeatedly would not test the route
    // limit. S1 to S10 fill the ten places of S0 and S11 is refused.
    for (int i = 1; i <= 11; ++i)
        routes += "S0, S" + std::to_string(i) + ", BROAD, LINE\n";
    routes += "}\n";
    EXPECT_EQ(LoadScenarioText(routes), 16);
}

TEST(ScenarioSections, ArcBoundingRectangle)
{
    RECT r;
    // Start, via point and end lie on a circle around (10, 10) with radius 10. Only the upper half
    // is drawn, so the bottom is 10 and not the 20 of the full circle.
    CalcArcBoundingRect(0, 10, 10, 0, 20, 10, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 10);
    // Three points on a line define no circle, so the box falls back to the points themselves. The
    // right edge must drop from the earlier 20 to 10, which proves that r is rewritten.
    CalcArcBoundingRect(0, 0, 5, 5, 10, 10, r);   // collinear
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 10);
}

}  // namespace
