// The generated sample scenario: loads through the game's reader without a
// message, and its castles, clans and generals hold together.
#include "ConditionalEvent.h"
#include "ContentError.h"
#include "CtrlDulMap.h"
#include "MapOutline.h"
#include "MsgBox.h"
#include "SampleScenario.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Loads the built scenario once through the game's own reader, which fills the global tables of
// castles, clans and generals, and loads the province map beside it. The fixture's tests then hold
// those tables against each other and against the map, each asserting first that the load it
// depends on succeeded. The generator tests do not use the fixture: they build the text again,
// compare it with the file and check how text is encoded. All of this needs the content build to
// have run before.
const std::string kOut = ZO_CONTENT_OUT;
const std::string kSource = ZO_CONTENT_SOURCE;

class SampleScenarioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Recording is switched on and emptied before the reader runs, so the entries counted
        // below come from this load alone.
        ZoMsgBoxRecorder::SetRecording(true);
        ZoMsgBoxRecorder::Reset();
        CScenarioReader reader;
        result = reader.LoadScenarioFile((kOut + "/spring1560.snr").c_str());
        // Number and first text are copied out at once, so later use of the shared recorder cannot
        // change what the tests see. The text is added to a failed check to show what the reader
        // complained about.
        messages = ZoMsgBoxRecorder::Entries().size();
        if (!messages)
            firstMessage.clear();
        else
            firstMessage = ZoMsgBoxRecorder::Entries().front().text;
        map = new ZoDulMap::CCtrlDulMap;
        mapResult = map->LoadDulMap((kOut + "/default.map").c_str());
    }
    static void TearDownTestSuite()
    {
        delete map;
        map = nullptr;
    }
    static int result, mapResult;
    static size_t messages;
    static std::string firstMessage;
    static ZoDulMap::CCtrlDulMap* map;
};

int SampleScenarioTest::result = -1;
int SampleScenarioTest::mapResult = -1;
size_t SampleScenarioTest::messages = 0;
std::string SampleScenarioTest::firstMessage;
ZoDulMap::CCtrlDulMap* SampleScenarioTest::map = nullptr;

TEST_F(SampleScenarioTest, LoadsWithoutAMessage)
{
    EXPECT_EQ(result, 0) << firstMessage;
    EXPECT_EQ(messages, 0u) << firstMessage;
    EXPECT_GE(g_daimyouInitCount, 50);
    EXPECT_GE(g_shiroCount, 140);
    EXPECT_GE(g_bushouInitCount, 300);
    EXPECT_EQ(g_startYear, 1560);
    EXPECT_EQ(g_conditionalEventCount, 2);
    EXPECT_GE(g_doumeiInitCount, 10);
    EXPECT_EQ(g_mainMapRect.set, 1);
}

TEST_F(SampleScenarioTest, CastlesStandInTheirProvinces)
{
    ASSERT_EQ(result, 0);
    // The map is loaded apart from the scenario, so its result needs a check of its own before the
    // province tables are read.
    ASSERT_EQ(mapResult, 0);
    for (int s = 0; s < g_shiroCount; ++s) {
        const SHIRO_INIT& c = g_shiroInit[s];
        EXPECT_TRUE(PointInKuni(*map, c.kuni, c.x, c.y)) << c.name << " " << map->m_pKuni[c.kuni].Id;
        // Route lists end at -1, so a -1 in the first place means an empty list.
        EXPECT_NE(c.route[0], -1) << "castle " << s << " has no route";
    }
}

// The national map shows the whole main-map rectangle in the game's dialogs:
// their narrowest map window (the harvest's) leaves about 290 pixels for the
// map, and no castle lies outside the rectangle.
TEST_F(SampleScenarioTest, TheNationalMapFitsTheDialogsAndHoldsEveryCastle)
{
    ASSERT_EQ(result, 0);
    ASSERT_EQ(g_mainMapRect.set, 1);
    EXPECT_LE(g_mainMapMinimumWidth, 290);
    const int u = 128;  // route units per map pixel
    for (int s = 0; s < g_shiroCount; ++s) {
        const SHIRO_INIT& c = g_shiroInit[s];
        // The rectangle is in map pixels and the castles in route units. Right and bottom are
        // exclusive: with left 10 and right 20, x may run from 1280 to 2559.
        EXPECT_TRUE(c.x >= g_mainMapRect.left * u && c.x < g_mainMapRect.right * u && c.y >= g_mainMapRect.top * u &&
                    c.y < g_mainMapRect.bottom * u)
            << c.name;
    }
}

// On a province's map, at the magnification its display area gives, no two
// of its castles' markers and names overlap, so a click can tell them apart.
TEST_F(SampleScenarioTest, CastlesOfAProvinceStandApartOnItsMap)
{
    ASSERT_EQ(result, 0);
    auto footprint = [](int s) {
        // The name may fill its array without a closing zero, so its length is limited by the
        // array's size. The scale is screen pixels per map pixel: x = 12800 at scale 8 stands at
        // 800.
        const SHIRO_INIT& c = g_shiroInit[s];
        const int f = g_kuniArea[c.kuni].scale;
        return CastleFootprint(std::string(c.name, strnlen(c.name, sizeof c.name)), c.x * f / 128, c.y * f / 128);
    };
    for (int s = 0; s < g_shiroCount; ++s)
        for (int t = s + 1; t < g_shiroCount; ++t) {
            if (g_shiroInit[s].kuni != g_shiroInit[t].kuni)
                continue;
            const RECT a = footprint(s), b = footprint(t);
            // Two rectangles are apart as soon as one lies wholly beside, above or below the
            // other. Touching edges count as apart, because a RECT's right and bottom are
            // exclusive.
            const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << g_shiroInit[s].name << " " << g_shiroInit[t].name;
        }
}

TEST_F(SampleScenarioTest, EveryClanHasACastleAndAGeneral)
{
    ASSERT_EQ(result, 0);
    std::vector<int> castles(g_daimyouInitCount, 0), generals(g_daimyouInitCount, 0);
    for (int s = 0; s < g_shiroCount; ++s)
        ++castles.at(g_shiroInit[s].daimyou);
    for (int b = 0; b < g_bushouInitCount; ++b) {
        const BUSHOU_INIT& g = g_bushouInit[b];
        EXPECT_LT(g.birthYear, g.deathYear) << b;
        // The value -2 has to be left out before the mask, which would turn it into 32766 and make
        // at() throw. For the others the mask drops the top bit, so 0x8003 counts for clan 3.
        if (g.daimyou != -2)
            ++generals.at(g.daimyou & 0x7FFF);
    }
    for (int d = 0; d < g_daimyouInitCount; ++d) {
        EXPECT_GT(castles[d], 0) << d;
        EXPECT_GT(generals[d], 0) << d;
    }
}

TEST(SampleScenarioGenerator, SameBytesOnEveryRunAndCrLfText)
{
    std::ifstream f(kOut + "/spring1560.snr", std::ios::binary);
    const std::vector<unsigned char> built{std::istreambuf_iterator<char>(f), {}};
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    ASSERT_EQ(map->LoadDulMap((kOut + "/default.map").c_str()), 0);
    // Takes the same path as the tool that wrote the file: build from the source tables and the
    // map, then convert.
    EXPECT_TRUE(ToCp932Crlf(BuildScenarioText(kSource, *map)) == built);
    for (size_t i = 0; i < built.size(); ++i) {
        if (built[i] == '\n') {
            // The test for i > 0 comes first, so a line feed at the very start fails without
            // reading before the buffer.
            ASSERT_TRUE(i > 0 && built[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
}

TEST(SampleScenarioGenerator, UnmappableTextIsRefused)
{
    EXPECT_THROW(ToCp932Crlf("\xF0\x9F\x98\x80\n"), ContentError);   // an emoji
    // The line feed inside becomes CR LF, and a last line without a line end gets none added.
    EXPECT_EQ(ToCp932Crlf("a\nb"), (std::vector<unsigned char>{'a', '\r', '\n', 'b'}));
}

}  // namespace
