// One whole month of battles on a hand-built world, pinned in both builds:
// a sea fight, a road battle, converging armies and a fallen castle.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "ReportLine.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

class MonthTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        g_heiUnit = 1;
        for (int i = 0; i < 4; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
            for (int j = 0; j < 4; ++j)
                g_daimyou[i].relation[j] = i == j ? 0 : REL_NOTHING;
        }
    }
    void TearDown() override
    {
        ResetScenarioSettings();
        ResetWordAssign();
        WorldTest::TearDown();
    }
    static int Castle(int daimyou, int level = 3)
    {
        const int c = AddShiro({daimyou, -1, 0, 0, 500, 0, 100, 500});
        g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        g_shiroInit[c].maxLevel = 5;
        g_shiroInit[c].maxKeizai = 1000;
        g_shiro[c].level = static_cast<BYTE>(level);
        g_shiro[c].hyourou = 5000;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    static int General(int daimyou, int shiro, int ashigaru, int target = -1, WORD flags = 0)
    {
        const int b = AddBushou({daimyou, -1, shiro, ashigaru / 5, ashigaru, ashigaru / 4, flags});
        g_bushou[b].sortieTarget = static_cast<short>(target);
        g_bushou[b].originShiro = static_cast<short>(shiro);
        g_bushou[b].buyuu = static_cast<BYTE>(3 + b % 5);
        g_bushou[b].suigunTousotsu = static_cast<BYTE>(2 + b % 4);
        g_bushou[b].yasenTousotsu = static_cast<BYTE>(1 + b % 6);
        if (target >= 0)
            g_bushou[b].flags |= BUSHOU_FLAG_ORDERED;
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
    // A month with a sea fight, a road battle, converging armies, two sallies
    // and a castle taken by storm.
    static void BuildPinnedMonth()
    {
        // Castles 0, 1 of clan 0; 2, 3 of clan 1; 4 of clan 2; 5 weak, of clan 3.
        const int a0 = Castle(0), a1 = Castle(0), b0 = Castle(1), b1 = Castle(1), c0 = Castle(2), weak = Castle(3, 1);
        Join(a0, b0, ROUTE_SEA);
        Join(a0, a1, ROUTE_BROAD);
        Join(a1, b1, ROUTE_BROAD);
        Join(b1, c0, ROUTE_BROAD);
        Join(a1, weak, ROUTE_NARROW);
        Join(c0, weak, ROUTE_NARROW);
        g_shiro[weak].shubihei = 5;
        g_shiro[weak].hyourou = 10;
        // Fleets crossing between a0 and b0, each with a general on board.
        CGunsenTable& t = g_gunsenTable;
        t.m_entries[t.m_count++] = {0, 0, static_cast<short>(a0), 30, static_cast<short>(b0)};
        t.m_entries[t.m_count++] = {0, 1, static_cast<short>(b0), 20, static_cast<short>(a0)};
        General(0, a0, 800, b0, BUSHOU_FLAG_BY_SEA);
        General(1, b0, 700, a0, BUSHOU_FLAG_BY_SEA);
        // A road battle between a1 and b1.
        General(0, a1, 1500, b1);
        General(1, b1, 1200, a1);
        // Clans 0 and 2 converge on the weak castle; its defender is small.
        General(0, a1, 2500, weak);
        General(2, c0, 900, weak);
        General(3, weak, 20);
        g_daimyou[3].toushu = g_bushouCount - 1;
        g_uchijiniKakuritsu = 20;
        g_seppukuKakuritsu = 20;
    }
};

TEST_F(MonthTest, PinnedMonth)
{
    BuildPinnedMonth();
    MsSrand(2024);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.ResolveBattles();
    EXPECT_EQ("城0と城2の間で家0と家1が海戦\n"
              "  → 家1の勝利\n"
              "城1と城3間で家0と家1が野戦\n"
              "  → 家0の勝利\n"
              "城5周辺で家0と家2が野戦\n"
              "  → 家0の勝利\n"
              "城0周囲で城防御軍(家0)と城攻略軍(家1)が野戦\n"
              "  → 城攻略軍は退却しました\n"
              "城3周囲で城防御軍(家1)と城攻略軍(家0)が野戦\n"
              "  → 城攻略軍の勝利\n"
              "城3（家1）は家0に攻められています\n"
              "城5（家3）は家0に攻められています\n"
              "  → 城5は強襲により落城しました\n"
              "家3は滅亡しました\n",
              std::string(phase.reportText));
    EXPECT_EQ("家3の将6は切腹しました\n", std::string(phase.fateText));
    EXPECT_EQ(9702037497449544338ull, WorldChecksum());
    EXPECT_EQ(25922, MsRand());
    ASSERT_FALSE(ui.Entries().empty());
    EXPECT_EQ(CGameUiRecorder::kBattleResults, ui.Entries().back().kind);
    EXPECT_EQ(std::string(phase.reportText), ui.Entries().back().text);
}

TEST_F(MonthTest, SiegeLinesCarryTheScenarioWords)
{
    BuildPinnedMonth();
    g_wordAssign[WORD_SHIRO] = "砦";
    g_wordAssign[WORD_RAKUJOU] = "陥落";
    MsSrand(2024);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.ResolveBattles();
    const std::string report = static_cast<LPCSTR>(phase.reportText);
    // The castles' names are filled in as they stand; the line of a castle
    // under siege keeps its own words.
    EXPECT_NE(std::string::npos, report.find("城0周囲で砦防御軍(家0)と砦攻略軍(家1)が野戦\n"
                                             "  → 砦攻略軍は退却しました\n"
                                             "城3周囲で砦防御軍(家1)と砦攻略軍(家0)が野戦\n"
                                             "  → 砦攻略軍の勝利\n"
                                             "城3（家1）は家0に攻められています\n"
                                             "城5（家3）は家0に攻められています\n"
                                             "  → 城5は強襲により陥落しました\n"))
        << report;
}

TEST_F(MonthTest, AQuietMonthReportsNothing)
{
    for (int i = 0; i < 4; ++i)
        Castle(i);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.ResolveBattles();
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ("なし", ui.Entries()[0].text);
    EXPECT_EQ("", ui.Entries()[0].fates);

    g_autoRunning = 1;
    ui.Reset();
    phase.ResolveBattles();
    EXPECT_TRUE(ui.Entries().empty());
    g_autoRunning = 0;
}

// Generated worlds at war, many of each battle step at once (crossing and
// converging fleets, converging armies, falls): the month's world, report,
// fates and next draw as the steps gave them when each scanned the whole
// tables for every castle and fleet.
TEST(GeneratedMonth, ResultsAsPinned)
{
    struct Case {
        unsigned seed;
        int scale;               // of 300 castles, 1200 generals, 30 clans, 400 ship entries
        int generalStep, entryStep;  // the sortie orders
        std::uint64_t world, report, fates;
        int next;
    };
    const Case cases[] = {
        {1u, 1, 3, 2, 0x7d09e617faca1391ull, 0xc28b734c42446cdcull, 0x7c9806bf6163c8b1ull, 27546},
        {2u, 1, 2, 1, 0x06fab536f0fcae0cull, 0x6732b0c3177e8ea4ull, 0xd66e33d076317aafull, 27783},
        {3u, 1, 7, 5, 0x8b0acf7ab87bf231ull, 0xd29d80dec3104f3eull, 0x14650fb0739d0383ull, 24241},
        {4u, 1, 3, 2, 0x408530e510a44c03ull, 0x206d2c485a729d4dull, 0x932bd1f752c09d02ull, 2385},
        {5u, 3, 3, 2, 0x3487a28a418ce67dull, 0x430acf1efeaa0265ull, 0x30a83a1da9b7aef5ull, 16119},
        {6u, 3, 2, 1, 0x36ad8186a01d48b0ull, 0xe61f22eed47ecf9full, 0xdf292e8033bd1bc6ull, 3513},
    };
    auto fnv = [](const CString& text) {
        std::uint64_t h = 1469598103934665603ull;
        for (const char* p = text; *p; ++p) {
            h ^= static_cast<unsigned char>(*p);
            h *= 1099511628211ull;
        }
        return h;
    };
    const BYTE autoRunning = g_autoRunning;
    for (const Case& c : cases) {
        WORLD_GEN_SETUP setup;
        setup.seed = c.seed;
        setup.daimyou = 30 * c.scale;
        setup.shiro = 300 * c.scale;
        setup.bushou = 1200 * c.scale;
        setup.kuni = 20;
        setup.gundan = 10;
        setup.gunsen = 400 * c.scale;
        GenerateWorld(setup);
        GiveWorldSortieOrders(c.generalStep, c.entryStep);
        g_autoRunning = 1;
        MsSrand(c.seed);
        CMilitaryPhase phase;
        phase.ResolveBattles();
        char got[128], want[128];
        std::snprintf(got, sizeof got, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %d", WorldChecksum(),
                      fnv(phase.reportText), fnv(phase.fateText), MsRand());
        std::snprintf(want, sizeof want, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %d", c.world, c.report,
                      c.fates, c.next);
        EXPECT_STREQ(want, got) << "seed " << c.seed;
    }
    g_autoRunning = autoRunning;
    ClearWorld();
    ResetScenarioSettings();
}

}  // namespace

// A report line is what snprintf into the 512-byte line gives: names filled
// in, cut after 511 bytes (inside a name or the format), and formats with
// other directives or more names than given left to snprintf.
TEST(ReportLineTest, FillsAsSnprintf)
{
    const std::string longName(600, 'x'), fits(510, 'f'), oneOver(511, 'o');
    struct Case {
        const char* format;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    };
    const Case cases[] = {
        {"%s周囲で城防御軍(%s)と城攻略軍(%s)が野戦\n", "城", "家甲", "家乙", ""},
        {"%sと%s間で%sと%sが野戦\n", "甲城", "乙城", "家甲", "家乙"},
        {"  → %sは強襲により落城しました\n", "", "", "", ""},
        {"no names", "a", "b", "c", "d"},
        {"%s%s%s", longName.c_str(), "b", "c", ""},
        {"%s%s%s%s", "a", "b", "c", longName.c_str()},
        {"%s", "a", longName.c_str(), "", ""},
        {"12%% %s", "a", "", "", ""},
        {"%s and %s", "a", "b", "", ""},
        {"%s!", fits.c_str(), "", "", ""},     // 511 bytes: whole
        {"%s!", oneOver.c_str(), "", "", ""},  // 512: cut
    };
    for (const Case& k : cases) {
        char expected[512];
        std::snprintf(expected, sizeof expected, k.format, k.a, k.b, k.c, k.d);
        CString text = "before ";
        AppendReportLine(text, k.format, k.a, k.b, k.c, k.d);
        EXPECT_EQ("before " + std::string(expected), std::string(text)) << k.format;
    }
    // A format longer than the line is cut as well.
    const std::string longFormat = std::string(700, 'y') + "%s";
    char expected[512];
    std::snprintf(expected, sizeof expected, longFormat.c_str(), "a", "", "");
    CString text;
    AppendReportLine(text, longFormat.c_str(), "a");
    EXPECT_EQ(std::string(expected), std::string(text));
}
