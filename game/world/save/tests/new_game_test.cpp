// The new-game set-up on a small scenario read through the scenario reader.
#include "NewGame.h"

#include "../../scenario/tests/ScenarioFixture.h"
#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "GameUiRecorder.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Clans D1..D4; castles in provinces K1..K3; D4 owns castles and no
// general; S4 has level 0 and no owner.
const char kScenario[] =
    "ScenarioVer 11\nMapFile test.map\nStartYear 1560\nStartMonth 3\nShiroHyourouMax 2000\n"
    "Daimyou {\n"
    "D1, 甲家, NORMAL, 5, 100, 500, 20, 4, YES, NORMAL, \"\"\n"
    "D2, 乙家, NORMAL, 5, 100, -1, 20, 4, YES, NORMAL, \"\"\n"
    "D3, 丙家, NORMAL, 5, 100, 300, 20, 4, YES, NORMAL, \"\"\n"
    "D4, 丁家, NORMAL, 5, 100, 100, 20, 4, YES, NORMAL, \"\"\n"
    "}\n"
    "Shiro {\n"
    "S1, 一城, K1, 10, 5, 0, 0, 200000, 120000, 300, 200, 10, 5, YES, 0, 3, NO, 50, NORMAL, D1, \"\"\n"
    "S2, 二城, K2, 10, 3, 0, 0, 100000, 15000, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D2, \"\"\n"
    "S3, 三城, K2, 10, 2, 0, 0, 100000, 30000, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D2, \"\"\n"
    "S4, 四城, K3, 0, 0, 0, 0, 5000, 1000, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D4, \"\"\n"
    "S5, 五城, K3, 10, 1, 0, 0, 50000, 900, 300, 200, 10, 5, YES, 0, 2, NO, 50, NORMAL, D3, \"\"\n"
    "S6, 六城, K1, 10, 1, 0, 0, 5000, 500, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D4, \"\"\n"
    "}\n"
    "ShiroConnect {\nS1, S2, BROAD, LINE\nS2, S3, BROAD, LINE\nS3, S5, NARROW, LINE\n"
    "S5, S4, SEA, LINE\nS1, S6, BROAD, LINE\n}\n"
    "TeppouKounyuu {\nM1, 堺, 1543, 300.0, 1.0, 50.0, 10.0, 1.0, 100.0\n"
    "M2, 平戸, 1570, 300.0, 1.0, 50.0, 10.0, 1.0, 100.0\n}\n"
    "TeppouSeisan {\nK1, 1550, 1.0, 0.5, 10.0\nK2, 1600, 2.0, 0.5, 10.0\n}\n"
    "Bushou {\n"
    "B1, 一郎, 5, 5, 5, 5, 5, 5, 5, 100, 200, 50, 1530, 1590, BYOUSHI, 0, D1, 2, S1, \"\"\n"
    "B2, 二郎, 5, 5, 9, 5, 5, 5, 5, 100, 200, 50, 1531?, 1590, BYOUSHI, 0, D1, 1, S1, \"\"\n"
    "B3, 三郎, 5, 5, 5, 5, 5, 5, 5, 100, 200, 50, 1532, 1590, BYOUSHI, 0, D1, 1, S1, \"\"\n"
    "B4, 四郎, 5, 5, 7, 5, 5, 5, 5, 0, 300, 0, 1533*, 1590, BYOUSHI, 0, D2, -1, K2, \"\"\n"
    "B5, 五郎, 5, 5, 3, 5, 5, 5, 5, 0, 300, 0, 1534, 1590, BYOUSHI, 0, D_FREE, -1, K3, \"\"\n"
    "B6, 六郎, 5, 5, 3, 5, 5, 5, 5, 0, 300, 0, 1535, 1590, BYOUSHI, 0, D3, -1, K1, \"\"\n"
    "B7, 七郎, 5, 5, 3, 5, 5, 5, 5, 0, 300, 0, 1536, 1590, BYOUSHI, 1565, (D3), -1, K3, \"\"\n"
    "B8, 八郎, 5, 5, 4, 5, 5, 5, 5, 0, 100, 0, 1537, 1590, BYOUSHI, 0, D3, -1, S5, \"\"\n"
    "}\n"
    "Doumei {\nD1, JUUZOKU, D2\nD1, SHUKUTEKI, D_ALL\nD3, FUSEN, D4\n}\n";

uint32_t Fnv(uint32_t h, const BYTE* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// A hash over the record images of every table of the world in use.
uint32_t WorldHash()
{
    uint32_t h = 2166136261u;
    std::vector<BYTE> image;
    auto add = [&](const auto& record) {
        image.assign(std::decay_t<decltype(record)>::Image::Size, 0);
        record.WriteImage(image.data());
        h = Fnv(h, image.data(), image.size());
    };
    for (int i = 0; i < g_daimyouInitCount; ++i)
        add(g_daimyou[i]);
    for (int i = 0; i < g_bushouCount; ++i)
        add(g_bushou[i]);
    for (int i = 0; i < g_mitoujouCount; ++i)
        add(g_mitoujouBushou[i]);
    for (int i = 0; i < g_shiroCount; ++i)
        add(g_shiro[i]);
    for (const CGundan& k : g_gundan)
        add(k);
    for (int i = 0; i < g_teppouKounyuuCount; ++i)
        add(g_teppouKounyuu[i]);
    for (const TEPPOU_SEISAN& p : g_teppouSeisan)
        add(p);
    for (int i = 0; i < g_gunsenTable.m_count; ++i)
        add(g_gunsenTable.m_entries[i]);
    const int counts[] = {g_daimyouInitCount, g_daimyouCount, g_activeDaimyouCount, g_bushouCount,
                          g_mitoujouCount, g_rengouCount, g_gunsenTable.m_count, g_year, g_month};
    return Fnv(h, reinterpret_cast<const BYTE*>(counts), sizeof counts);
}

class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTestMap(4);
        ASSERT_EQ(0, LoadScenarioText(kScenario)) << LastMessage();
        Prepare();
        m_scope = new CScopedGameUi(&m_ui);
    }
    // S4 loses its owner (no scenario can write that).
    static void Prepare()
    {
        g_shiroInit[3].daimyou = -1;
        MsSrand(7);
    }
    void TearDown() override { delete m_scope; }
    static int Clan(const char* id) { return id[1] - '1'; }
    static int Code(int x, int y) { return RelationCode(g_daimyou[x].relation[y]); }
    static int Find(const char* name)
    {
        for (int i = 0; i < g_bushouCount; ++i)
            if (std::string(g_bushou[i].name) == name)
                return i;
        return -1;
    }

    CGameUiRecorder m_ui;
    CScopedGameUi* m_scope = nullptr;
};

}  // namespace

TEST_F(NewGameTest, FixtureScenarioGivesThePinnedWorld)
{
    SetupNewGame();
    EXPECT_EQ(1942040427u, WorldHash());
    // Twice from the same scenario and seed: the same world (marks of the
    // records placed by the first run do not change the second).
    const uint32_t first = WorldHash();
    MsSrand(7);
    SetupNewGame();
    EXPECT_EQ(first, WorldHash());
    EXPECT_TRUE(m_ui.Entries().empty());
}

TEST_F(NewGameTest, ClansHeadsAndSuccessionOrder)
{
    SetupNewGame();
    EXPECT_EQ(4, g_activeDaimyouCount);
    EXPECT_EQ(4, g_daimyouCount);
    EXPECT_EQ(1560, g_year);
    EXPECT_EQ(3, g_month);
    // Orders 2 then 1, 1: the second becomes head; the equal third does not.
    EXPECT_EQ(Find("二郎"), g_daimyou[0].toushu);
    EXPECT_EQ(Find("二郎"), g_shiro[0].shireikan);
    // A clan with castles and no general is alive without a head.
    EXPECT_EQ(TOUSHU_NONE, g_daimyou[3].toushu);
    EXPECT_EQ(-1, g_shiro[5].shireikan);
    // A castle without owner has no lord.
    EXPECT_EQ(-1, g_shiro[3].daimyou);
    EXPECT_EQ(-1, g_shiro[3].shireikan);
}

TEST_F(NewGameTest, GeneralsOnTheMapInTheReserveOrLeftOut)
{
    SetupNewGame();
    // 六郎 (D3, province K1 where D3 owns nothing) is left out; 五郎
    // (D_FREE in K3) joins the owner of the castle drawn there (with this
    // seed S5, not the castle without owner).
    EXPECT_EQ(-1, Find("六郎"));
    const int goro = Find("五郎");
    ASSERT_GE(goro, 0);
    EXPECT_EQ(2, g_bushou[goro].daimyou);
    EXPECT_EQ(4, g_bushou[goro].shiro);
    const int shiro = Find("四郎");
    ASSERT_GE(shiro, 0);
    EXPECT_TRUE(g_bushou[shiro].shiro == 1 || g_bushou[shiro].shiro == 2);
    EXPECT_EQ(BUSHOU_FLAG_AGE_UNKNOWN, g_bushou[shiro].flags);
    EXPECT_EQ(BUSHOU_FLAG_BIRTH_UNCERTAIN, g_bushou[Find("二郎")].flags);
    // The scheduled general waits in the reserve with year and place.
    ASSERT_EQ(1, g_mitoujouCount);
    EXPECT_EQ(1565, g_mitoujouBushou[0].moveTarget);
    EXPECT_EQ(static_cast<short>(0x8000 | 2), g_mitoujouBushou[0].sortieTarget);
    EXPECT_EQ(static_cast<short>(0x8000 | 2), g_mitoujouBushou[0].daimyou);
    EXPECT_EQ(0x80, g_bushouInit[0].birthKind & 0x80);
    EXPECT_EQ(0, g_bushouInit[6].birthKind & 0x80);
    // Stationed in table order.
    EXPECT_EQ(3, g_shiro[0].bushouCount);
    EXPECT_EQ(0, g_shiro[0].bushouList[0]);
    for (int i = 0; i < g_bushouCount; ++i) {
        EXPECT_EQ(-1, g_bushou[i].roninCandidates[0]);  // no clans to turn to
        EXPECT_EQ(0, g_bushou[i].chargeA % g_bushou[i].chibou);
    }
}

TEST_F(NewGameTest, ProvisionsGarrisonAndFunds)
{
    SetupNewGame();
    struct Row {
        int shiro, hyourou, shubihei;
    };
    // M = 2000, HeiUnit 10: provisions min(max(koku/1000 x 300, L x M / 2),
    // L x M); garrison M/10 x L / HeiUnit / 2.
    const Row rows[] = {
        {0, 10000, 50},  // 120 x 300 = 36000 capped at 5 x 2000
        {1, 4500, 30},   // 15 x 300 between 3000 and 6000
        {2, 4000, 20},   // 30 x 300 capped at 2 x 2000
        {3, 0, 0},       // level 0
        {4, 1000, 10},   // 0 x 300 below 1 x 2000 / 2
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.hyourou, g_shiro[r.shiro].hyourou) << r.shiro;
        EXPECT_EQ(r.shubihei, g_shiro[r.shiro].shubihei) << r.shiro;
        EXPECT_EQ(10000, g_shiro[r.shiro].sakugara);
    }
    // Automatic funds: (15000 + 30000) / 12 x 0.8 x (9 - 3), truncated once.
    EXPECT_EQ(18000, g_daimyou[1].shikin);
    EXPECT_EQ(500, g_daimyou[0].shikin);
}

TEST_F(NewGameTest, SeptemberStartGivesNoAutomaticFunds)
{
    g_startMonth = 9;
    SetupNewGame();
    EXPECT_EQ(0, g_daimyou[1].shikin);
}

TEST_F(NewGameTest, InitialRelationsInScenarioOrder)
{
    SetupNewGame();
    EXPECT_EQ(DAIMYOU_JUUZOKU, g_daimyou[1].type);
    EXPECT_EQ(REL_JUUZOKU_SHUKA, Code(0, 1));
    EXPECT_EQ(REL_JUUZOKU, Code(1, 0));
    // D_ALL sworn enmity: where the code was 1 it becomes 0, the hold 15 on
    // every pair with D1 but D1 itself.
    EXPECT_EQ(REL_SHUKUTEKI, Code(0, 2));
    EXPECT_EQ(REL_SHUKUTEKI, Code(3, 0));
    EXPECT_EQ(REL_JUUZOKU_SHUKA, Code(0, 1));
    for (int j = 1; j < 4; ++j) {
        EXPECT_EQ(REL_HOLD_PERMANENT, RelationHold(g_daimyou[0].relation[j]));
        EXPECT_EQ(REL_HOLD_PERMANENT, RelationHold(g_daimyou[j].relation[0]));
    }
    EXPECT_EQ(0, RelationHold(g_daimyou[0].relation[0]));
    EXPECT_EQ(REL_FUSEN, Code(2, 3));
    EXPECT_EQ(REL_NOTHING, Code(1, 2));
    // Strength history: 5 per castle.
    EXPECT_EQ(10, g_daimyou[1].strengthHistory[11]);
    EXPECT_EQ(5, g_daimyou[3].strengthHistory[0]);
}

TEST_F(NewGameTest, GunMarketsAndProduction)
{
    g_teppouCost[3] = 1.0;
    SetupNewGame();
    EXPECT_EQ(g_teppouCost[0], g_teppouCost[3]);
    EXPECT_EQ(g_teppouSoubiRitsu[0], g_teppouSoubiRitsu[3]);
    EXPECT_EQ(300.0, g_teppouKounyuu[0].price);
    EXPECT_EQ(10.0, g_teppouKounyuu[0].supply);
    EXPECT_EQ(0.0, g_teppouKounyuu[1].price);  // opens in 1570
    EXPECT_EQ(0.0, g_teppouKounyuu[1].supply);
    EXPECT_EQ(1.0, g_teppouSeisan[0].current);
    EXPECT_EQ(0.0, g_teppouSeisan[1].current);  // starts in 1600
    // War ships stay only at castles with a water route.
    EXPECT_EQ(0, g_gunsenTable.CountAtShiro(0));
    EXPECT_EQ(2, g_gunsenTable.CountAtShiro(4));
    EXPECT_EQ(1, g_gunsenTable.m_count);
}

TEST_F(NewGameTest, TwentyOneGeneralsInACastleListOnlyTwenty)
{
    std::string text = kScenario;
    std::string extra;
    for (int i = 0; i < 21; ++i)
        extra += "X" + std::to_string(i) + ", 兵" + std::to_string(i) +
                 ", 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 1530, 1590, BYOUSHI, 0, D3, -1, S5, \"\"\n";
    text.insert(text.find("}\nDoumei"), extra);
    ASSERT_EQ(0, LoadScenarioText(text)) << LastMessage();
    Prepare();
    SetupNewGame();
    EXPECT_EQ(SHIRO_BUSHOU_MAX, g_shiro[4].bushouCount);
    const int last = Find("兵20");
    ASSERT_GE(last, 0);
    EXPECT_EQ(4, g_bushou[last].shiro);  // named but unlisted
}

TEST_F(NewGameTest, CastlePicturesTakeTheirTopLeftColourAsTransparent)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const RGBQUAD pal[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};  // blue, green, red
    ZoBmp::CControlBmp& indexed = map.m_Image[0];
    ASSERT_TRUE(indexed.CreateBitmap(2, 2, 8, 2, pal));
    indexed.GetBufferTopLeftPtr()[0] = 1;
    ZoBmp::CControlBmp& direct = map.m_Image[1];
    ASSERT_TRUE(direct.CreateBitmap(2, 2, 24, 0, nullptr));
    direct.SetTransparentColor(RGB(1, 2, 3));
    map.m_Image[2].SetTransparentColor(RGB(4, 5, 6));  // empty
    g_shiroTypeCount = 2;
    g_shiroTypes[0].mapPicture[0] = 0;
    g_shiroTypes[0].mapPicture[1] = 1;
    g_shiroTypes[0].mapPicture[2] = 2;
    g_shiroTypes[1].mapPicture[0] = 5000;  // beyond the pictures: skipped
    g_shiroTypes[1].mapPicture[1] = 0;     // treated once
    SetShiroTypeTransparency();
    EXPECT_EQ(RGB(60, 50, 40), indexed.GetTransparentColor());
    EXPECT_EQ(RGB(1, 2, 3), direct.GetTransparentColor());
    EXPECT_EQ(RGB(4, 5, 6), map.m_Image[2].GetTransparentColor());
    indexed.FreeBitmap();
    direct.FreeBitmap();
    for (int i = 0; i < 3; ++i)
        map.m_Image[i].SetTransparentColor(0);
}

TEST_F(NewGameTest, ClanNumberTooLargeStopsPlacingGenerals)
{
    g_bushouInit[3].daimyou = static_cast<short>(0x8000 | 1500);  // clan 1500 once bit 15 is cleared
    SetupNewGame();
    EXPECT_EQ((std::vector<std::string>{"大名家の番号が大きすぎます"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(3, g_bushouCount);  // 一郎, 二郎, 三郎
    EXPECT_EQ(0, g_mitoujouCount);
    EXPECT_EQ(3, g_shiro[0].bushouCount);  // the later steps still ran
    EXPECT_EQ(18000, g_daimyou[1].shikin);
}

TEST_F(NewGameTest, FullGeneralTableStopsWithItsNotice)
{
    for (int i = 1; i < BUSHOU_INIT_MAX; ++i)
        g_bushouInit[i] = g_bushouInit[0];
    g_bushouInitCount = BUSHOU_INIT_MAX;
    SetupNewGame();
    EXPECT_EQ(BUSHOU_MAX, g_bushouCount);
    EXPECT_EQ((std::vector<std::string>{"初期武将が多すぎます"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
    EXPECT_EQ(SHIRO_BUSHOU_MAX, g_shiro[0].bushouCount);
}
