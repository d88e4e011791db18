// The battle screens under Wine, driven by button messages: a siege attacked
// for five turns and one defended with a field challenge, the retreat
// dialog's refusals and a move; screenshots for people to see.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "GunsenTable.h"
#include "MilitaryPhase.h"
#include "NavalBattleDlg.h"
#include "FieldBattleDlg.h"
#include "BattleDeployDlg.h"
#include "BattleUnit.h"
#include "NavalScene.h"
#include "Random.h"
#include "RetreatDlg.h"
#include "ScenarioTables.h"
#include "SiegeDlg.h"
#include "TickTimer.h"
#include "WordAssign.h"

#include "../../../controls/tests/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Control text is read as UTF-16 and turned into code page 932, so the narrow Japanese literals in
// the checks match only if they are compiled in that code page too.
std::string Text(HWND box, int id)
{
    wchar_t buffer[512] = {};
    ::GetDlgItemTextW(box, id, buffer, 512);
    // At most 511 characters arrive, and code page 932 needs up to two bytes for each: 1022 bytes
    // and the terminator fit in 1024.
    char bytes[1024] = {};
    ::WideCharToMultiByte(932, 0, buffer, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// SendMessage returns only when the dialog's handler has finished, so a check on the next line
// sees the completed action. The message goes straight to the dialog and also arrives when the
// button is disabled, which a real mouse click would not do.
void Click(HWND box, int id)
{
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

// A control counts as visible only if its parents are visible too, and an id that the dialog does
// not have reads as hidden.
bool Visible(HWND box, int id)
{
    return ::IsWindowVisible(::GetDlgItem(box, id)) != FALSE;
}

bool Enabled(HWND box, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(box, id)) != FALSE;
}

// The picture is cut from the screen by rectangle, so the box must be in front and fully painted
// first; otherwise whatever covers it, or stale content, lands in the file.
void Shot(HWND box, const char* path)
{
    ZoTest::BringToFront(box);
    ZoTest::FlushPaint();
    RECT r;
    ::GetWindowRect(box, &r);
    EXPECT_TRUE(ZoTest::SaveScreenPng(r, path));
}

// A picture of the given size in a plain colour with a frame.
void Fixture(ZoBmp::CControlBmp& bmp, int width, int height, COLORREF colour)
{
    bmp.CreateBitmap(width, height, 24, 0, nullptr);
    BYTE* bits = bmp.GetBufferPtr();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by GetWidthBytes because DIB rows are padded to four bytes: 490
            // pixels take 1470 bytes but occupy 1472. Stepping by width * 3 would slant the
            // picture.
            BYTE* p = bits + static_cast<size_t>(y) * bmp.GetWidthBytes() + static_cast<size_t>(x) * 3;
            const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // Diagonal bands from 0 to 39 darken blue in full and green by half. Colours passed in
            // need blue of at least 39 and green of at least 19, or the byte wraps round; the
            // lowest blue used here, 80, goes down to 41.
            const int shade = (x + y) % 40;
            // Pixels of a 24-bit DIB are stored blue, green, red, the reverse of the order in
            // RGB().
            p[0] = static_cast<BYTE>(edge ? 40 : GetBValue(colour) - shade);
            p[1] = static_cast<BYTE>(edge ? 40 : GetGValue(colour) - shade / 2);
            p[2] = static_cast<BYTE>(edge ? 40 : GetRValue(colour));
        }
    }
}

// Lays out one small world for all the battle screens: three clans, three castles, and castle 0
// under siege by clan 1. Each test then picks the player's side and adds its own generals, whose
// castle and flags decide who besieges and who defends.
class BattleScreenWindowTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        ResetWordAssign();
        g_heiUnit = 1;
        // Turns and flashes are cut to a few milliseconds so that whole battles can be clicked
        // through. These are globals, so TearDown has to put 400 and 100 back for tests that run
        // later in the same process.
        g_battleTurnMinimumMs = 20;
        g_battleFlashMs = 5;
        for (int i = 0; i < 3; ++i) {
            // No clan has a head at first. The deployment test appoints one itself, because a head
            // is put in the headquarters without being asked.
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, i == 0 ? "北条家" : (i == 1 ? "武田家" : "今川家"));
        }
        const char* names[3] = {"小田原城", "甲府城", "駿府城"};
        for (int i = 0; i < 3; ++i) {
            // The first value runs 0, 1, 0, so castles 0 and 2 are on the same side and castle 1
            // on the other. The retreat test needs castle 2 as the one place to withdraw to.
            castle[i] = AddShiro({i == 2 ? 0 : i, -1, i});
            std::snprintf(g_shiroInit[castle[i]].name, sizeof g_shiroInit[castle[i]].name, "%s", names[i]);
        }
        // The siege test depends on this narrow road between the besiegers' castle and the
        // besieged one: it sets the limit of three assaults.
        Join(castle[0], castle[1], ROUTE_NARROW);
        Join(castle[0], castle[2], ROUTE_BROAD);
        g_shiro[castle[0]].level = 3;
        g_shiroInit[castle[0]].maxLevel = 5;
        g_shiro[castle[0]].houiDaimyou = 1;
        g_shiro[castle[0]].hyourou = 1800;
        g_shiro[castle[0]].shubihei = 100;
        g_kishuu = false;
        g_year = 1560;
        // A fixed seed makes the battles repeatable. Checks on a winner depend on it, so an extra
        // random draw in the battle code can change their results.
        MsSrand(7);
    }
    void TearDown() override
    {
        g_battleTurnMinimumMs = 400;
        g_battleFlashMs = 100;
        ResetScenarioSettings();
        WorldTest::TearDown();
    }
    // Adds a general and returns his index in g_bushou. All get the same abilities, so the sides
    // differ mainly by their troops. The birth year follows the index: index 2 gives 1521, which
    // makes him 39 in 1560.
    int General(int daimyou, int shiro, int kiba, int ashigaru, int teppou, WORD flags, const char* name)
    {
        const int b = AddBushou({daimyou, -1, shiro, kiba, ashigaru, teppou, flags});
        g_bushou[b].buyuu = 6;
        g_bushou[b].chibou = 5;
        g_bushou[b].yasenTousotsu = 6;
        g_bushou[b].suigunTousotsu = 4;
        g_bushou[b].birthYear = static_cast<short>(1515 + b * 3);
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "%s", name);
        return b;
    }

    // Holds indexes into g_shiro and g_shiroInit, not castles.
    int castle[3] = {};
    CMilitaryPhase phase;
};

TEST_F(BattleScreenWindowTest, SiegeAttackedForFiveTurns)
{
    // Playing clan 1 puts the player outside the walls, so the dialog shows the assault buttons
    // and hides the defender's.
    g_playerDaimyou = 1;
    // A besieger's castle is the one he besieges, not his own; the flag is what tells him from the
    // garrison that shares the same index.
    General(1, castle[0], 200, 800, 100, BUSHOU_FLAG_BESIEGING, "武田信玄");
    General(1, castle[0], 100, 600, 50, BUSHOU_FLAG_BESIEGING, "山県昌景");
    General(1, castle[0], 50, 500, 0, BUSHOU_FLAG_BESIEGING, "馬場信春");
    General(0, castle[0], 0, 200, 40, 0, "北条氏康");
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CSiegeTurnDriver driver(&phase, castle[0], 0);
    CSiegeDlg dlg(driver);
    Fixture(dlg.m_Picture, 160, 120, RGB(90, 140, 200));
    // DoModal blocks until the box closes, so the steps are handed over as a callback that runs
    // with the box open. The same pattern carries all the tests here.
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        // The caption comes through the ANSI call, so unlike Text this comparison also depends on
        // the code page of the process.
        EXPECT_EQ("城攻略戦", [&] {
            char caption[64] = {};
            ::GetWindowTextA(box, caption, sizeof caption);
            return std::string(caption);
        }());
        EXPECT_TRUE(Visible(box, CSiegeDlg::IDC_ASSAULT));
        EXPECT_FALSE(Visible(box, CSiegeDlg::IDC_DEFEND));
        EXPECT_FALSE(Visible(box, CSiegeDlg::IDC_CLOSE));
        EXPECT_EQ("ターン 1/5", Text(box, CSiegeDlg::IDC_TURN));
        EXPECT_EQ("待機（兵糧攻め）", Text(box, CSiegeDlg::IDC_STARVE));
        ::SendMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
        ::SendMessageW(box, WM_COMMAND, IDCANCEL, 0);  // Escape never closes it
        EXPECT_TRUE(::IsWindow(box));
        // Three clicks play turns 1 to 3 and use two of the three assaults; the next assault, in
        // turn 4, uses the last.
        for (int id : {CSiegeDlg::IDC_ASSAULT, CSiegeDlg::IDC_ASSAULT, CSiegeDlg::IDC_STARVE})
            Click(box, id);
        EXPECT_EQ("ターン 4/5", Text(box, CSiegeDlg::IDC_TURN));
        Shot(box, "siege_screen.png");
        Click(box, CSiegeDlg::IDC_ASSAULT);
        // Three assaults a month by a small road: the fourth is refused.
        EXPECT_FALSE(Enabled(box, CSiegeDlg::IDC_ASSAULT));
        EXPECT_TRUE(Visible(box, CSiegeDlg::IDC_NO_ASSAULT));
        Click(box, CSiegeDlg::IDC_STARVE);
        EXPECT_EQ("城攻略戦終了", Text(box, CSiegeDlg::IDC_TURN));
        EXPECT_TRUE(Visible(box, CSiegeDlg::IDC_CLOSE));
        EXPECT_FALSE(Enabled(box, CSiegeDlg::IDC_ASSAULT));
        // Click gets through to the handler although the button is disabled, so the refusal must
        // come from the handler or the driver. A sixth turn played here would leave m_turn at 7
        // below.
        Click(box, CSiegeDlg::IDC_ASSAULT);  // nothing after the fifth turn
        Click(box, CSiegeDlg::IDC_CLOSE);
    });
    EXPECT_EQ(IDOK, answer);
    GameSiegeResult result;
    // The result is read from the driver, which outlives the box; the dialog only plays turns on
    // it.
    driver.GetOutcome(&result);
    EXPECT_EQ(0, result.outcome);
    // -1 means that no field battle was fought; the defended siege below gets 2 here.
    EXPECT_EQ(-1, result.field);
    EXPECT_FALSE(result.withdrawn);
    EXPECT_GT(g_shiro[castle[0]].siegeProgress, 0);
    // The counter starts at 1 and stands one past the last turn once all five are played.
    EXPECT_EQ(6, driver.m_turn);
}

TEST_F(BattleScreenWindowTest, SiegeDefendedWithAFieldChallenge)
{
    g_playerDaimyou = 0;
    // 320 besiegers face 3000 defenders in the field, so chance has little room to turn the
    // outcome.
    General(1, castle[0], 20, 300, 0, BUSHOU_FLAG_BESIEGING, "武田信玄");
    General(0, castle[0], 300, 1500, 200, 0, "北条氏康");
    General(0, castle[0], 100, 800, 100, 0, "北条綱成");
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CSiegeTurnDriver driver(&phase, castle[0], 0);
    CSiegeDlg dlg(driver);
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        EXPECT_TRUE(Visible(box, CSiegeDlg::IDC_DEFEND));
        EXPECT_FALSE(Visible(box, CSiegeDlg::IDC_ASSAULT));
        EXPECT_TRUE(Enabled(box, CSiegeDlg::IDC_FIELD));
        EXPECT_FALSE(Enabled(box, CSiegeDlg::IDC_SEA));  // not a port
        // This single click fights the whole challenge; both the field result and the withdrawal
        // notice checked below come from it.
        Click(box, CSiegeDlg::IDC_FIELD);
    });
    EXPECT_EQ(IDOK, answer);
    GameSiegeResult result;
    driver.GetOutcome(&result);
    // The strong garrison beat the besiegers in the field: they withdraw.
    EXPECT_EQ(2, result.field);
    EXPECT_TRUE(result.withdrawn);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ("敵軍は撤退します", notices.back());
}

TEST_F(BattleScreenWindowTest, RetreatRefusalsThenAMove)
{
    g_playerDaimyou = 0;
    const int a = General(0, castle[0], 0, 300, 0, 0, "北条氏康");
    const int b = General(0, castle[0], 0, 200, 0, 0, "北条綱成");
    General(1, castle[0], 0, 900, 0, BUSHOU_FLAG_BESIEGING, "武田信玄");
    // Castle 1 is the enemy's, so closing castle 2 leaves nowhere to go and brings the first
    // refusal.
    g_shiro[castle[2]].houiDaimyou = 1;  // the only neighbour of the side is besieged
    g_shiro[castle[2]].houiBushouCount = 1;
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CRetreatDlg dlg;
    dlg.m_Shiro = castle[0];
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [&](HWND box, HWND) {
        // Two rows, not three: the besieging general shares the castle index but is not offered
        // for retreat.
        EXPECT_EQ(2, dlg.m_Grid.GetLineSize());
        dlg.m_Grid.MultiLineSelect(0, true);
        dlg.m_Grid.MultiLineSelect(1, true);
        Click(box, IDOK);
        // A refusal must leave the box open. If it had closed, ASSERT leaves only this callback,
        // before the later steps touch a dead window; the test body goes on.
        ASSERT_TRUE(::IsWindow(box));
        g_shiro[castle[2]].houiBushouCount = 0;
        g_shiro[castle[2]].houiDaimyou = -1;
        // The same index is entered 19 times because only the count matters here. The general's
        // own castle field is not touched, so the rows in the open box stay as they are.
        for (int k = 0; k < 19; ++k)
            g_shiro[castle[2]].bushouList[g_shiro[castle[2]].bushouCount++] = a;  // room for one
        // Both rows are still selected from the first try, so two generals ask for one place and
        // the notice names the limit of 1.
        Click(box, IDOK);
        ASSERT_TRUE(::IsWindow(box));
        Shot(box, "retreat.png");
    });
    // None of the steps closes the box, so it ends through the Escape key handed to RunModalBox.
    EXPECT_EQ(IDCANCEL, answer);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("退却できる城がありません", notices[0]);
    EXPECT_EQ("1人までしか退却できません", notices[1]);

    // One general chosen: he leaves by road.
    g_shiro[castle[2]].bushouCount = 0;
    CRetreatDlg second;
    second.m_Shiro = castle[0];
    ZoTest::RunModalBox([&] { return static_cast<int>(second.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        // Row 1 is the second general added, so he moves and the first stays behind, as the two
        // checks below confirm.
        second.m_Grid.MultiLineSelect(1, true);
        Click(box, IDOK);
    });
    EXPECT_EQ(castle[2], g_bushou[b].shiro);
    EXPECT_EQ(castle[0], g_bushou[a].shiro);
}

}  // namespace

namespace {

// An 8-bit ship picture: palette 0 (the top-left pixel) is left out.
void ShipFixture(ZoBmp::CControlBmp& bmp, COLORREF hull)
{
    RGBQUAD pal[3] = {};
    pal[0].rgbGreen = 255;
    pal[1].rgbRed = GetRValue(hull);
    pal[1].rgbGreen = GetGValue(hull);
    pal[1].rgbBlue = GetBValue(hull);
    pal[2].rgbRed = pal[2].rgbGreen = pal[2].rgbBlue = 240;
    ASSERT_TRUE(bmp.CreateBitmap(48, 32, 8, 3, pal));
    for (int y = 0; y < 32; ++y) {
        // DIB rows are stored bottom up: picture row 0, the top, goes to memory row 31. Without
        // the flip the ship would lie upside down and the top-left pixel would be another one.
        BYTE* row = bmp.GetBufferPtr() + static_cast<size_t>(31 - y) * bmp.GetWidthBytes();
        for (int x = 0; x < 48; ++x) {
            BYTE v = 0;
            // The hull narrows by one pixel on each side per row, from 40 wide at y = 18 (x 4 to
            // 43) to 22 wide at y = 27 (x 13 to 34).
            if (y >= 18 && y < 28 && x >= 4 + (y - 18) && x < 44 - (y - 18))
                v = 1;  // hull
            else if (y >= 4 && y < 18 && x >= 16 && x < 32)
                v = 2;  // sail
            row[x] = v;
        }
    }
}

TEST_F(BattleScreenWindowTest, NavalBattlePlayedToADecision)
{
    g_playerDaimyou = 0;
    const int a = General(0, castle[0], 0, 2500, 0, 0, "北条氏康");
    const int a2 = General(0, castle[0], 0, 1200, 0, 0, "北条綱成");
    const int b = General(1, castle[1], 0, 1500, 0, 0, "武田信玄");
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CNavalTurnDriver driver;
    // The battle is set up by hand in the driver's engine, which must be complete before the
    // dialog opens. Side 0, the player, has 3700 men in 12 ships against 1500 in 7, but side 1 is
    // the attacker.
    CNavalBattle& e = driver.m_engine;
    e.m_shiro[0] = castle[0];
    e.m_shiro[1] = castle[1];
    e.m_ships[0] = 12;
    e.m_ships[1] = 7;
    e.m_units[0][0] = a;
    e.m_units[0][1] = a2;
    e.m_unitCount[0] = 2;
    e.m_units[1][0] = b;
    e.m_unitCount[1] = 1;
    e.m_attackSide = 1;
    driver.m_daimyou[0] = 0;
    driver.m_daimyou[1] = 1;
    ResetJitterStream();
    CNavalBattleDlg dlg(driver);
    Fixture(dlg.m_Background, 490, 230, RGB(40, 110, 190));
    Fixture(dlg.m_Navy, 148, 124, RGB(60, 90, 150));
    ShipFixture(dlg.m_UnitLeft, RGB(120, 60, 30));
    ShipFixture(dlg.m_UnitRight, RGB(70, 40, 20));
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        EXPECT_EQ("ターン 1/20", Text(box, CNavalBattleDlg::IDC_STATUS));
        EXPECT_FALSE(Visible(box, CNavalBattleDlg::IDC_CLOSE));
        // Boarding needs the fleets to be close, which they are not at the start; the loop below
        // asks IsClose for the same reason.
        EXPECT_FALSE(Enabled(box, CNavalBattleDlg::IDC_BOARD));
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);  // Enter never closes it
        EXPECT_TRUE(::IsWindow(box));
        // One turn at the screens' own pace: at least 400 ms.
        g_battleTurnMinimumMs = 400;
        g_battleFlashMs = 100;
        const DWORD before = ::GetTickCount();
        Click(box, CNavalBattleDlg::IDC_FIRE);
        // Click returns after the turn has played out, so the difference covers all of it.
        // Unsigned subtraction stays right even if the tick count wraps.
        EXPECT_GE(::GetTickCount() - before, 400u);
        // Back to the short pace, or up to 25 further clicks would take at least 400 ms each.
        g_battleTurnMinimumMs = 20;
        g_battleFlashMs = 5;
        Click(box, CNavalBattleDlg::IDC_ADVANCE);
        EXPECT_EQ("ターン 3/20", Text(box, CNavalBattleDlg::IDC_STATUS));
        // Mid-turn: the actions' labels on the scene.
        driver.m_shown[0] = NAVAL_ADVANCE;
        // A click plays its turn to the end before returning and leaves no moment for a picture in
        // between, so the shown actions are set by hand and the scene is redrawn.
        driver.m_shown[1] = NAVAL_FIRE;
        dlg.DrawScene();
        Shot(box, "naval_battle.png");
        driver.EndTurn();
        dlg.DrawScene();
        // Result() is -1 while the battle is undecided. The guard of 25 exceeds the 20-turn limit,
        // so a battle that never ends fails the check below instead of hanging the test.
        for (int guard = 0; guard < 25 && driver.Result() == -1; ++guard)
            Click(box, driver.IsClose() ? CNavalBattleDlg::IDC_BOARD : CNavalBattleDlg::IDC_ADVANCE);
        EXPECT_NE(-1, driver.Result());
        EXPECT_TRUE(Visible(box, CNavalBattleDlg::IDC_CLOSE));
        EXPECT_FALSE(Enabled(box, CNavalBattleDlg::IDC_ADVANCE));
        Click(box, CNavalBattleDlg::IDC_CLOSE);
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(1, driver.Result());
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("武田家の軍勢は退却しました", notices[0]);
    // The scene: the sea fixture shows through, ships were imposed on it.
    EXPECT_EQ(490, dlg.m_Scene.GetWidth());
    // Losses have to reach the general's own record, not just the engine's copy of the battle.
    EXPECT_LT(g_bushou[b].ashigaruhei, 1500);
}

}  // namespace

namespace {

TEST_F(BattleScreenWindowTest, FieldBattleThroughDeployment)
{
    g_playerDaimyou = 0;
    g_month = 4;
    const int a1 = General(0, castle[0], 300, 1500, 400, 0, "北条氏康");
    const int a2 = General(0, castle[0], 200, 1200, 100, 0, "北条綱成");
    const int a3 = General(0, castle[0], 100, 800, 0, 0, "北条氏政");
    const int b1 = General(1, castle[1], 400, 1000, 100, 0, "武田信玄");
    const int b2 = General(1, castle[1], 200, 900, 0, 0, "山県昌景");
    CGameUiRecorder ui;
    // The answer to the deployment question is queued before the dialog opens, since the question
    // comes up before the first turn. The order is first line, second line, headquarters; the list
    // checks below find the first and the last of these names.
    ui.PushDeployment({a1}, {a2}, a3);
    CScopedGameUi scope(&ui);
    CFieldTurnDriver driver;
    CFieldBattle& e = driver.m_engine;
    e.m_phase = &phase;
    e.m_attackSide = 1;
    e.m_kuni[0] = 0;
    driver.m_shiro[0] = castle[0];
    driver.m_shiro[1] = castle[1];
    // The engine takes indexes into g_bushou, appended at the current count, so list and count
    // grow together.
    for (int g : {a1, a2, a3})
        e.m_bushouList[0][e.m_bushouCount[0]++] = g;
    for (int g : {b1, b2})
        e.m_bushouList[1][e.m_bushouCount[1]++] = g;
    CFieldBattleDlg dlg(driver);
    Fixture(dlg.m_Background, 490, 230, RGB(90, 160, 80));
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        RECT w;
        ::GetWindowRect(box, &w);
        EXPECT_GE(w.left, 0);
        EXPECT_GE(w.top, 0);
        EXPECT_EQ("ターン 1/20", Text(box, CFieldBattleDlg::IDC_STATUS));
        EXPECT_EQ("鉄砲射撃", Text(box, CFieldBattleDlg::IDC_VOLLEY));
        EXPECT_TRUE(Enabled(box, CFieldBattleDlg::IDC_VOLLEY));
        EXPECT_TRUE(Enabled(box, CFieldBattleDlg::IDC_SWAP));
        // Attacking needs a distance below 2, so it is closed at the start; the loop below
        // advances until then.
        EXPECT_FALSE(Enabled(box, CFieldBattleDlg::IDC_ATTACK));
        EXPECT_EQ(CString("北条氏康"), ZoTest::ListText(::GetDlgItem(box, 1078), 0, 0));
        EXPECT_EQ(CString("北条氏政"), ZoTest::ListText(::GetDlgItem(box, 1080), 0, 0));
        ::SendMessageW(box, WM_COMMAND, IDCANCEL, 0);  // Escape never closes it
        EXPECT_TRUE(::IsWindow(box));
        Click(box, CFieldBattleDlg::IDC_VOLLEY);
        Click(box, CFieldBattleDlg::IDC_ADVANCE);
        driver.m_shown[0] = FIELD_ADVANCE;
        driver.m_shown[1] = FIELD_VOLLEY;
        dlg.DrawScene();
        Shot(box, "field_battle.png");
        driver.EndTurn();
        dlg.DrawScene();
        for (int guard = 0; guard < 25 && driver.Result() == -1; ++guard)
            Click(box, driver.Distance() < 2 ? CFieldBattleDlg::IDC_ATTACK : CFieldBattleDlg::IDC_ADVANCE);
        EXPECT_NE(-1, driver.Result());
        EXPECT_TRUE(Visible(box, CFieldBattleDlg::IDC_CLOSE));
        EXPECT_FALSE(Enabled(box, CFieldBattleDlg::IDC_ADVANCE));
        Click(box, CFieldBattleDlg::IDC_CLOSE);
    });
    EXPECT_EQ(IDOK, answer);
    // Entries()[0] is read next, so an empty record must end the test here.
    ASSERT_FALSE(ui.Entries().empty());
    EXPECT_EQ(CGameUiRecorder::kDeploy, ui.Entries()[0].kind);
    EXPECT_EQ("小田原城と甲府城の間で武田家との野戦を行います", ui.Entries()[0].text);
    EXPECT_NE(-1, driver.Result());
    EXPECT_EQ(490, dlg.m_Scene.GetWidth());
}

TEST_F(BattleScreenWindowTest, DeploymentPlacesEveryUnitAndRefuses)
{
    g_playerDaimyou = 0;
    // Clan 2 becomes a vassal of clan 0, so its general may be deployed, with a question if he is
    // to command.
    AddDaimyou(2, DAIMYOU_SHINJUU, 0);
    const int head = General(0, castle[0], 300, 1500, 400, 0, "北条氏康");
    g_daimyou[0].toushu = head;
    const int a2 = General(0, castle[0], 200, 1200, 100, 0, "北条綱成");
    const int vassal = General(2, castle[0], 100, 800, 0, 0, "今川氏真");
    GameDeployment d;
    d.units = {head, a2, vassal};
    // The garrison gets a row of its own, returned as the castle index with BATTLE_GARRISON_BIT
    // set so that it cannot be taken for a general's index.
    d.garrisonShiro = castle[0];
    d.texts[0] = "小田原城で武田家との野戦を行います";
    d.texts[1] = "北条家兵力";
    d.texts[2] = "武田家兵力";
    d.texts[3] = "騎馬兵 600";
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CBattleDeployDlg dlg(d);
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        // The clan head stands in the headquarters; three rows wait.
        EXPECT_EQ(3, dlg.m_Grids[0].GetLineSize());
        // Grid 0 holds those still waiting and grid 3 the headquarters, which comes back as
        // lines[2]; the three lines are offset by one from their grids.
        EXPECT_EQ(1, dlg.m_Grids[3].GetLineSize());
        EXPECT_FALSE(Enabled(box, IDOK));
        ::SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(::IsWindow(box));
        EXPECT_EQ("北条家兵力", Text(box, 1103));
        dlg.m_Grids[0].MultiLineSelect(0, true);
        Click(box, CBattleDeployDlg::IDC_HEADQUARTERS);  // filled: nothing
        EXPECT_EQ(3, dlg.m_Grids[0].GetLineSize());
        // The refused click left row 0 selected, so this one moves the same general.
        Click(box, CBattleDeployDlg::IDC_VANGUARD);
        EXPECT_EQ(2, dlg.m_Grids[0].GetLineSize());
        Shot(box, "battle_deploy.png");
        // Rows close up after a move: the vassal is now row 0 and the garrison row 1, and they
        // reach the second line in that order.
        dlg.m_Grids[0].MultiLineSelect(0, true);
        dlg.m_Grids[0].MultiLineSelect(1, true);
        Click(box, CBattleDeployDlg::IDC_SECOND);
        EXPECT_EQ(0, dlg.m_Grids[0].GetLineSize());
        // OK opens only when nobody is left waiting.
        EXPECT_TRUE(Enabled(box, IDOK));
        Click(box, IDOK);
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(std::vector<int>{a2}, d.lines[0]);
    EXPECT_EQ((std::vector<int>{vassal, BATTLE_GARRISON_BIT | castle[0]}), d.lines[1]);
    EXPECT_EQ(std::vector<int>{head}, d.lines[2]);

    // Without a clan head: two chosen for the headquarters are refused, a
    // vassal's general asks first (cancelled here), the garrison does not.
    GameDeployment d2;
    d2.units = {a2, vassal};
    d2.garrisonShiro = castle[0];
    // Just one answer is queued, for the one question expected; the count of 1 at the end shows
    // that nothing else asked.
    ui.PushAnswer(IDCANCEL);
    CBattleDeployDlg second(d2);
    ZoTest::RunModalBox([&] { return static_cast<int>(second.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        // Clan 0 still has its head, but he is not among d2.units, so the headquarters starts
        // empty.
        EXPECT_EQ(0, second.m_Grids[3].GetLineSize());
        second.m_Grids[0].MultiLineSelect(0, true);
        second.m_Grids[0].MultiLineSelect(1, true);
        Click(box, CBattleDeployDlg::IDC_HEADQUARTERS);
        EXPECT_EQ(0, second.m_Grids[3].GetLineSize());
        // Taking row 0 out leaves only the vassal selected, which passes the limit of one and
        // reaches the question.
        second.m_Grids[0].MultiLineSelect(0, false);
        Click(box, CBattleDeployDlg::IDC_HEADQUARTERS);  // the vassal's general: cancelled
        EXPECT_EQ(0, second.m_Grids[3].GetLineSize());
        second.m_Grids[0].MultiLineSelect(1, false);
        second.m_Grids[0].MultiLineSelect(2, true);
        Click(box, CBattleDeployDlg::IDC_HEADQUARTERS);  // the garrison: no question
        EXPECT_EQ(1, second.m_Grids[3].GetLineSize());
        for (int i = 0; i < second.m_Grids[0].GetLineSize(); ++i)
            second.m_Grids[0].MultiLineSelect(i, true);
        // The vassal's general goes to the vanguard without a question; only the command needs
        // consent. The second line stays empty and OK is still accepted.
        Click(box, CBattleDeployDlg::IDC_VANGUARD);
        Click(box, IDOK);
    });
    EXPECT_EQ(std::vector<int>{BATTLE_GARRISON_BIT | castle[0]}, d2.lines[2]);
    EXPECT_EQ((std::vector<int>{a2, vassal}), d2.lines[0]);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    // The one notice is the refusal of two commanders; cancelling the question adds none.
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("本陣（大将）は１武将しか配置できません", notices[0]);
    EXPECT_EQ(1u, ui.Texts(CGameUiRecorder::kOkCancel).size());
}

}  // namespace
