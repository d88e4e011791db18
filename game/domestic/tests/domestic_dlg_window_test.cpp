// The month end's screens: each run modally, looked at, captured for people
// and closed with Enter; the harvest legend's colours read from what the
// boxes painted.
#include "CastleInfoDlg.h"
#include "CastleWorksDlg.h"
#include "ConscriptDlg.h"
#include "DevelopDlg.h"
#include "GameUiRecorder.h"
#include "GunAcquiredDlg.h"
#include "GunDeployDlg.h"
#include "GunPurchaseDlg.h"
#include "GunProductionDlg.h"
#include "HarvestDlg.h"
#include "IncomeReportDlg.h"
#include "ProvisionDlg.h"
#include "TradeShipBuildDlg.h"
#include "TradeShipListDlg.h"
#include "TradeShipSendDlg.h"
#include "TradeShipReturnDlg.h"
#include "MessageDlg.h"
#include "ScenarioPicture.h"

#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "map_fixture.h"
#include "ScenarioTables.h"
#include "World.h"

#include "../../../controls/tests/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using ZoTest::FlushPaint;
using ZoTest::ListText;
const auto ItemText = ZoTest::DlgItemText;
const auto Capture = ZoTest::CaptureWindow;


// An empty world in which the player commands clan 0.
void PlayerWorld()
{
    // Cleared first, so that nothing an earlier test left can turn up in a list. The three clan
    // counts must agree with each other, and clan 0 is the only one in use.
    ClearWorldTables();
    g_playerDaimyou = 0;
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 1;
}

// Selects a list row as a click does.
void SelectItem(HWND list, int item)
{
    // Mask and state carry the same bits, so both are switched on. The list then notifies its
    // dialog before SendMessage returns, and the fields that follow the selection can be read on
    // the next line.
    LVITEMA state = {};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

}  // namespace

// No map picture is set up here, so the provinces appear as coloured cells in the control IDC_MAP.
// The test with the national map follows below.
TEST(DomesticDialogs, HarvestLegendColoursAndTheTaxLevel)
{
    const signed char crops[3] = {1, 0, -1};
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The map object holds this array by a bare pointer, so the old one is freed before it is
    // replaced. The count has to change with it.
    delete[] map.m_pKuni;
    map.m_pKuni = new ZoDulMap::tagKUNI[3]();
    map.m_KuniCount = 3;
    const char* names[3] = {"尾張", "美濃", "近江"};
    for (int k = 0; k < 3; ++k)
        std::snprintf(map.m_pKuni[k].Name, sizeof map.m_pKuni[k].Name, "%s", names[k]);
    CHarvestDlg dlg;
    dlg.m_Crops = crops;
    dlg.m_CropCount = 3;
    dlg.m_TaxLevel = 2;
    // The second function looks at the open box, after which the given key closes it and DoModal's
    // result comes back. What OK writes can therefore be checked only after this call.
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [](HWND box, HWND) {
        // The tax buttons have consecutive ids starting at level 0, so level 2 is the third
        // button.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(box, CHarvestDlg::IDC_TAX_FIRST + 2));
        const struct { int id; COLORREF color; } legend[] = {{CHarvestDlg::IDC_GOOD, CHarvestDlg::kGoodColor},
                                                             {CHarvestDlg::IDC_NORMAL, CHarvestDlg::kNormalColor},
                                                             {CHarvestDlg::IDC_POOR, CHarvestDlg::kPoorColor}};
        for (const auto& l : legend) {
            HWND item = ::GetDlgItem(box, l.id);
            // The point (5, 5) lies in the coloured area and (0, 0) on the black frame round it.
            EXPECT_EQ(l.color, ZoTest::PaintedPixel(item, CPoint(5, 5))) << l.id;
            EXPECT_EQ(RGB(0, 0, 0), ZoTest::PaintedPixel(item, CPoint(0, 0))) << l.id;
        }
        // The provinces' cells in their crop colours, the first row's left to right.
        HWND map = ::GetDlgItem(box, CHarvestDlg::IDC_MAP);
        const COLORREF colors[3] = {CHarvestDlg::kGoodColor, CHarvestDlg::kNormalColor, CHarvestDlg::kPoorColor};
        RECT area;
        ::GetClientRect(map, &area);
        const int areaWidth = static_cast<int>(area.right);
        // As many columns of at least 70 pixels as fit share the width: 300 pixels give 4 columns
        // of 75. The lower bound of 1 avoids a division by zero in a narrower control.
        const int width = areaWidth / std::max(1, areaWidth / 70);
        // Each cell is probed 4 pixels from its right and upper edges. With a width of 75 the
        // second cell is read at x = 146. The three provinces must fit into the first row.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(colors[k], ZoTest::PaintedPixel(map, CPoint(k * width + width - 4, 4))) << k;
        Capture(box, "harvest.png");
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(2, dlg.m_TaxLevel);
    // Freed and set to null with a count of 0, so that a later test neither frees the array again
    // nor finds these three provinces.
    delete[] map.m_pKuni;
    map.m_pKuni = nullptr;
    map.m_KuniCount = 0;
}

TEST(DomesticDialogs, HarvestOnTheNationalMap)
{
    // With the map world in place the dialog hides the cell control and creates its own map
    // window, m_Map, whose bitmap is examined here.
    ResetMapWorld();
    const signed char crops[2] = {1, -1};
    CHarvestDlg dlg;
    dlg.m_Crops = crops;
    dlg.m_CropCount = 2;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CHarvestDlg::IDC_MAP)));
        ASSERT_TRUE(dlg.m_Map.m_hWnd != nullptr);
        // The provinces' pixels carry their crop colours on the map picture.
        int good = 0, poor = 0;
        const ZoBmp::CControlBmp& bmp = dlg.m_Map.m_Bmp;
        // The loop reads three bytes of every pixel, so a bitmap with a palette or 16 bits would
        // give wrong colours.
        ASSERT_GE(bmp.GetPixelBytes(), 3);
        for (int y = 0; y < bmp.GetHeight(); ++y)
            for (int x = 0; x < bmp.GetWidth(); ++x) {
                // Rows are stepped by the byte width of a line, which can be larger than width
                // times pixel size. The bytes lie in the order blue, green, red and are turned
                // round for RGB.
                const BYTE* p = bmp.GetBufferPtr() + y * bmp.GetWidthBytes() + x * bmp.GetPixelBytes();
                const COLORREF c = RGB(p[2], p[1], p[0]);
                // A comparison adds 1 for a pixel of exactly this colour. One match is enough
                // below, since the size of the provinces on the map does not matter.
                good += c == CHarvestDlg::kGoodColor;
                poor += c == CHarvestDlg::kPoorColor;
            }
        EXPECT_GT(good, 0);
        EXPECT_GT(poor, 0);
        Capture(box, "harvest_map.png");
    });
    EXPECT_EQ(IDOK, result);
    // Both resets are needed: one for the map's state, the other for the world tables, so that the
    // next test starts from neither.
    ResetMapWorld();
    ClearWorldTables();
}

TEST(DomesticDialogs, IncomeReportShowsTheCorpsAndTheNote)
{
    CIncomeReportDlg dlg;
    // The dialog shows a finished report and needs no world tables, so the test fills the report
    // by hand.
    GameIncomeReport& r = dlg.m_Report;
    r.daimyouName = "織部家";
    r.year = 1560;
    r.month = 9;
    // This flag is what makes the note visible, which is checked in the open box.
    r.besieged = true;
    const int income[5] = {8400, 500, 50, 2739, 3045};
    const int upkeep[7] = {150, 230, 90, 100, 50, 200, 200};
    std::copy(income, income + 5, r.income);
    std::copy(upkeep, upkeep + 7, r.upkeep);
    r.funds = -20;
    // The name is stored bare and the list adds 軍団 to it. The last figure, 1315, appears in column
    // 3.
    r.corps.push_back({0, "柴田勝家", 1250, 35, 1315});
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("収支報告", caption);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CIncomeReportDlg::IDC_NOTE)));
        HWND list = ::GetDlgItem(box, CIncomeReportDlg::IDC_CORPS);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("柴田勝家 軍団", ListText(list, 0, 0));
        EXPECT_EQ("1315", ListText(list, 0, 3));
        Capture(box, "income_report.png");
    });
    EXPECT_EQ(IDOK, result);
}

TEST(DomesticDialogs, TradeShipReturnAndGunNotice)
{
    CTradeShipReturnDlg ships;
    // The rows are finished texts, so a training voyage without profit brings its own dashes and
    // the grid does no formatting.
    ships.m_Rows = {{"南蛮", "港城", "3隻", "2820"}, {"航海訓練", "港城", "2隻", "---"}};
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(ships.DoModal()); }, VK_RETURN,
                                        [&](HWND box, HWND) {
        ASSERT_EQ(2, ships.m_Grid.GetLineSize());
        CString profit;
        ships.m_Grid.GetLineItem(1, 3, profit);
        EXPECT_EQ(CString("---"), profit);
        EXPECT_TRUE(::IsWindowVisible(ships.m_Grid.m_hWnd));
        Capture(box, "trade_ship_return.png");
    }));

    // The scenario names a picture of the map for the gun notice.
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The size of 200 x 150 serves as a mark: finding the same width in the dialog proves that the
    // picture came through g_pictureIds and not from a default.
    ASSERT_TRUE(map.m_Image[0].CreateBitmap(200, 150, 24, 0, nullptr));
    const int images = map.m_ImageCount;
    // Raised to at least 1, so that picture 0 counts as present, but not lowered if the map
    // already has more.
    map.m_ImageCount = std::max(images, 1);
    g_pictureIds[PICTURE_TEPPOU] = 0;
    CGunAcquiredDlg guns;
    guns.m_Notice = {"20挺の鉄砲を生産しました\r\n堺から30挺の鉄砲を調達しました\r\n", "未配備鉄砲数が 100挺 になりました"};
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(guns.DoModal()); }, VK_RETURN,
                                        [&](HWND box, HWND) {
        EXPECT_EQ("未配備鉄砲数が 100挺 になりました", ItemText(box, CGunAcquiredDlg::IDC_STOCK));
        EXPECT_TRUE(::IsWindowVisible(guns.m_TextCtrl.m_hWnd));
        EXPECT_EQ(200, guns.m_Picture.GetWidth());  // the scenario's gun picture
        ZoTest::ExpectWholePicture(box, CGunAcquiredDlg::IDC_PICTURE, 200, 150);
        Capture(box, "gun_acquired.png");
    }));
    // The old count and the id -1 come back, so that dialogs in later tests find no scenario
    // picture.
    map.m_ImageCount = images;
    g_pictureIds[PICTURE_TEPPOU] = -1;
}

TEST(DomesticDialogs, ReclamationTicksRunsAndShowsTheResult)
{
    PlayerWorld();
    g_daimyou[0].shikin = 1000;
    g_daimyou[0].toushu = 0;
    g_shiroCount = 3;
    g_kuniCount = 2;
    const char* names[3] = {"清洲城", "那古野城", "岐阜城"};
    for (int i = 0; i < 3; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].kokudaka = 50000 + i;
        // Yield and snapshot agree, so the castles count as not yet developed in this phase and
        // may be listed.
        g_shiroSnapshot[i] = g_shiro[i];
        // The first two castles lie in province 1 and the third in province 0, which must keep it
        // off the list.
        g_shiroInit[i].kuni = i < 2 ? 1 : 0;
        g_shiroInit[i].maxKokudaka = 120000;
        std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "%s", names[i]);
    }
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CReclaimDlg dlg;
    dlg.m_Kuni = 1;
    // Closed with Escape on purpose. Reclamation is carried out by its button, so the result is
    // IDCANCEL although the money has been spent and the yield raised.
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("新田開墾", caption);
        HWND list = ::GetDlgItem(box, CDevelopDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("5万0000石", ListText(list, 0, 1));
        EXPECT_EQ("12万0000石", ListText(list, 0, 2));
        ::SendMessageA(::GetDlgItem(box, CReclaimDlg::IDC_EXECUTE), BM_CLICK, 0, 0);
        // With no castle ticked the command only gives this message. The click is sent, not
        // posted, so its handler has finished when the entry is read.
        EXPECT_EQ("新田開墾する城を指定して下さい", recorder.Entries().back().text);
        ::SendMessageA(::GetDlgItem(box, CDevelopDlg::IDC_SELECT_ALL), BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(box, CReclaimDlg::IDC_EXECUTE), BM_CLICK, 0, 0);
        // Two castles at 500 each use up the funds exactly. The recorder takes the question, so no
        // second window opens and the run goes on.
        EXPECT_EQ("1000の費用が必要です。実行しますか？", recorder.Entries().back().text);
        EXPECT_EQ(0, g_daimyou[0].shikin);
        // Row 1 is castle 1, as the list keeps the order of the table. The new value is random, so
        // it is compared with the castle instead of a fixed number.
        EXPECT_EQ(CString(DevelopValueText(DEVELOP_KOKUDAKA, g_shiro[1].kokudaka)), ListText(list, 1, 3));
        // After a run the button is off, so the same opening of the dialog cannot develop the
        // castles twice.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CReclaimDlg::IDC_EXECUTE)));
        Capture(box, "reclaim.png");
    });
    EXPECT_EQ(IDCANCEL, result);
    ClearWorldTables();
}

TEST(DomesticDialogs, CastleWorksOrderedOnceAndAppliedOnOk)
{
    PlayerWorld();
    // Enough for one enlargement at scale 2, which costs 2000, but not for a second: 500 remain.
    g_daimyou[0].shikin = 2500;
    g_shiroCount = 2;
    const char* names[2] = {"清洲城", "那古野城"};
    for (int i = 0; i < 2; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].level = 2;
        g_shiro[i].hyourou = 3000;
        g_shiroSnapshot[i] = g_shiro[i];
        g_shiroInit[i].kuni = 1;
        g_shiroInit[i].maxLevel = 5;
        std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "%s", names[i]);
    }
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CCastleWorksDlg dlg;
    dlg.m_Kuni = 1;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CCastleWorksDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("未", ListText(list, 0, 5));
        SelectItem(list, 0);
        EXPECT_EQ("（必要資金 2000）", ItemText(box, CCastleWorksDlg::IDC_STATE));
        ::SendMessageA(::GetDlgItem(box, CCastleWorksDlg::IDC_ORDER), BM_CLICK, 0, 0);
        EXPECT_EQ("済", ListText(list, 0, 5));
        // The list shows the planned scale 3, while the castle itself still has 2, as checked
        // further down.
        EXPECT_EQ("3", ListText(list, 0, 2));
        EXPECT_EQ("500", ItemText(box, CCastleWorksDlg::IDC_MONEY));
        ::SendMessageA(::GetDlgItem(box, CCastleWorksDlg::IDC_ORDER), BM_CLICK, 0, 0);
        // The second click on the same castle is refused as done, before the money plays any part.
        EXPECT_EQ("実行済みです", recorder.Entries().back().text);
        SelectItem(list, 1);
        ::SendMessageA(::GetDlgItem(box, CCastleWorksDlg::IDC_ORDER), BM_CLICK, 0, 0);
        EXPECT_EQ("資金が足りません", recorder.Entries().back().text);
        EXPECT_EQ(2, g_shiro[0].level);  // nothing before OK
        ::SetFocus(::GetDlgItem(box, IDOK));
        // OK now holds the focus. Enter presses a focused push button, so with the focus left on
        // the order button it would order again instead of closing the dialog.
        Capture(box, "castle_works.png");
    });
    EXPECT_EQ(IDOK, result);
    // Only OK carries the plan into the world: castle 0 grows, the refused castle 1 stays, and
    // 2500 - 2000 are left.
    EXPECT_EQ(3, g_shiro[0].level);
    EXPECT_EQ(2, g_shiro[1].level);
    EXPECT_EQ(500, g_daimyou[0].shikin);
    ClearWorldTables();
}

TEST(DomesticDialogs, TradeShipListShowsTheVoyagesAtSea)
{
    PlayerWorld();
    g_year = 1560;
    g_month = 10;
    g_shiroCount = 1;
    g_shiro[0].daimyou = 0;
    g_shiroInit[0].flags = SHIRO_FLAG_PORT;
    std::snprintf(g_shiroInit[0].name, sizeof g_shiroInit[0].name, "堺");
    g_tradingPartnerCount = 2;
    std::snprintf(g_tradingPartners[1].name, sizeof g_tradingPartners[1].name, "呂宋");
    // Three ships to partner 1 with five months to go. The other slots stay empty and must give no
    // row.
    g_shiro[0].voyages[0] = {3, 1, 5, 6};
    CTradeShipListDlg dlg;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CTradeShipListDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("呂宋", ListText(list, 0, 0));
        EXPECT_EQ("3", ListText(list, 0, 1));
        // October and five months make month 15, which is March of the next year.
        EXPECT_EQ("1561年3月", ListText(list, 0, 3));
        Capture(box, "trade_ship_list.png");
    }));
    ClearWorldTables();
}

TEST(DomesticDialogs, GunProductionCutToTheFundsAndOrderedOnOk)
{
    PlayerWorld();
    g_heiUnit = 10;
    g_daimyou[0].shikin = 100;
    g_shiroCount = 1;
    g_kuniCount = 2;
    g_shiro[0].daimyou = 0;
    g_shiroInit[0].kuni = 1;
    g_teppouSeisan[1].current = 100;
    // A gun costs 3 and the unit is 10 guns, so the dialog shows 30 a unit. Funds of 100 pay for
    // three units, fewer than the capacity of 100 guns allows.
    g_teppouCost[3] = 3;
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CGunProductionDlg dlg;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        EXPECT_EQ("以下の鉄砲生産国で、合計 100挺 の鉄砲生産が可能です", ItemText(box, CGunProductionDlg::IDC_TEXT));
        EXPECT_EQ("10挺当たりの鉄砲生産費用 = 30", ItemText(box, CGunProductionDlg::IDC_COST));
        ::SetDlgItemTextA(box, CGunProductionDlg::IDC_COUNT, "2");
        // The typed count is in units: 2 are 20 guns for 60, leaving 40. Setting the text raises
        // the same change notice as typing, so the fields have already been updated.
        EXPECT_EQ("20", ItemText(box, CGunProductionDlg::IDC_SHOWN));
        EXPECT_EQ("40", ItemText(box, CGunProductionDlg::IDC_MONEY));
        ::SetDlgItemTextA(box, CGunProductionDlg::IDC_COUNT, "abc");  // not a number: no change
        EXPECT_EQ("20", ItemText(box, CGunProductionDlg::IDC_SHOWN));
        ::SendMessageA(::GetDlgItem(box, CGunProductionDlg::IDC_MAX), BM_CLICK, 0, 0);
        // Max is cut by the funds: 100 / 30 gives 3 units for 90, and 10 remain.
        EXPECT_EQ("30", ItemText(box, CGunProductionDlg::IDC_SHOWN));
        EXPECT_EQ("10", ItemText(box, CGunProductionDlg::IDC_MONEY));
        ::SetFocus(::GetDlgItem(box, IDOK));
        Capture(box, "gun_production.png");
    });
    EXPECT_EQ(IDOK, result);
    // The order is stored in units, 3, not as the 30 guns on the screen.
    EXPECT_EQ(3, g_daimyou[0].teppouSeisan);
    EXPECT_EQ(10, g_daimyou[0].shikin);
    // The production and price entries go back to empty, so that they cannot affect a later test.
    g_teppouSeisan[1] = TEPPOU_SEISAN();
    g_teppouCost[3] = 0;
    ClearWorldTables();
}

TEST(DomesticDialogs, GunDeploymentWithinFootAndStock)
{
    PlayerWorld();
    g_year = 1560;
    g_daimyou[0].teppou = 50;
    g_shiroCount = 1;
    g_shiro[0].daimyou = 0;
    g_shiroInit[0].kuni = 1;
    std::snprintf(g_shiroInit[0].name, sizeof g_shiroInit[0].name, "清洲城");
    // The first general has as many guns as foot and can take no more. The second has room for 70,
    // which is more than the stock of 50, so the two limits are met one after the other.
    const struct { const char* name; int foot; int guns; } generals[2] = {{"柴田勝家", 300, 300}, {"丹羽長秀", 80, 10}};
    for (int i = 0; i < 2; ++i) {
        CBushou& b = g_bushou[i];
        // Overwritten with a fresh record, since a general left by an earlier test could bring
        // flags or a corps with him.
        b = CBushou();
        std::snprintf(b.name, sizeof b.name, "%s", generals[i].name);
        b.daimyou = 0;
        b.shiro = 0;
        b.ashigaruhei = static_cast<short>(generals[i].foot);
        b.teppou = static_cast<short>(generals[i].guns);
        b.birthYear = 1522;
        // General and castle must point to each other: his castle index, the castle's list and
        // both counts belong together, or he would be missing from one side.
        g_shiro[0].bushouList[i] = i;
    }
    g_bushouCount = 2;
    g_shiro[0].bushouCount = 2;
    CGunDeployDlg dlg;
    dlg.m_Kuni = 1;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CGunDeployDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        // The age is the plain difference of the years, 1560 - 1522.
        EXPECT_EQ("38", ListText(list, 0, 2));
        EXPECT_EQ("50", ItemText(box, CGunDeployDlg::IDC_STOCK));
        SelectItem(list, 0);
        ::SendMessageA(::GetDlgItem(box, CGunDeployDlg::IDC_MAX), BM_CLICK, 0, 0);
        EXPECT_EQ("300", ItemText(box, CGunDeployDlg::IDC_SHOWN));  // full: nothing more
        SelectItem(list, 1);
        ::SendMessageA(::GetDlgItem(box, CGunDeployDlg::IDC_MAX), BM_CLICK, 0, 0);
        // The stock sets the limit: 10 + 50 = 60, although his 80 foot could carry more. The stock
        // falls to 0 on the screen, while the clan's own figure changes with OK.
        EXPECT_EQ("60", ItemText(box, CGunDeployDlg::IDC_SHOWN));
        EXPECT_EQ("60", ListText(list, 1, 5));
        EXPECT_EQ("0", ItemText(box, CGunDeployDlg::IDC_STOCK));
        ::SetFocus(::GetDlgItem(box, IDOK));
        Capture(box, "gun_deploy.png");
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(60, g_bushou[1].teppou);
    EXPECT_EQ(0, g_daimyou[0].teppou);
    ClearWorldTables();
}

TEST(DomesticDialogs, ProvisionsWithinTheMaximumAndTheFunds)
{
    PlayerWorld();
    g_daimyou[0].shikin = 5000;
    g_shiroHyourouMax = 2000;
    g_shiroCount = 2;
    const char* names[2] = {"清洲城", "犬山城"};
    for (int i = 0; i < 2; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].level = 3;
        g_shiro[i].hyourou = 1995;
        g_shiroInit[i].kuni = 1;
        std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "%s", names[i]);
    }
    g_shiro[1].level = 20;  // a range above 32767 hides the "+1" spin
    // 50000 pays for all of the 38005 that 犬山城 can still take, 20 x 2000 - 1995.
    g_daimyou[0].shikin = 50000;
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CProvisionDlg dlg;
    dlg.m_Kuni = 1;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CProvisionDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        // The large castle is selected first and the small one after it, so the spin is seen both
        // to vanish and to come back.
        SelectItem(list, 1);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CProvisionDlg::IDC_ONES_SPIN)));
        SelectItem(list, 0);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CProvisionDlg::IDC_ONES_SPIN)));
        EXPECT_EQ("Max 6000", ItemText(box, CProvisionDlg::IDC_MAX_TEXT));
        ::SetDlgItemTextA(box, CProvisionDlg::IDC_ONES, "99999");  // beyond the maximum
        // The typed amount is cut to the room left: 6000 - 1995 = 4005. That shows as 400 tens
        // with a ones digit of 5, and the money falls from 50000 to 45995.
        EXPECT_EQ("6000", ItemText(box, CProvisionDlg::IDC_TOTAL));
        EXPECT_EQ("400", ItemText(box, CProvisionDlg::IDC_TENS));
        EXPECT_EQ("45995", ItemText(box, CProvisionDlg::IDC_MONEY));
        ::SetFocus(list);
        // The focus is on the list, which is no push button, so Enter goes to the default button
        // and closes the dialog.
        Capture(box, "provisions.png");
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(6000, g_shiro[0].hyourou);
    EXPECT_EQ(45995, g_daimyou[0].shikin);
    g_shiroHyourouMax = 2000;
    ClearWorldTables();
}

TEST(DomesticDialogs, ConscriptionPlansAndRaisesOnOk)
{
    PlayerWorld();
    g_year = 1560;
    g_daimyou[0].shikin = 1000;
    g_daimyou[0].toushu = 0;
    g_shiroHyourouMax = 2000;
    g_shiroCount = 1;
    g_shiro[0].daimyou = 0;
    g_shiro[0].level = 2;
    g_shiro[0].shubihei = 30;
    g_shiroInit[0].kuni = 1;
    std::snprintf(g_shiroInit[0].name, sizeof g_shiroInit[0].name, "清洲城");
    const char* names[2] = {"織田信長", "柴田勝家"};
    for (int i = 0; i < 2; ++i) {
        CBushou& b = g_bushou[i];
        b = CBushou();
        std::snprintf(b.name, sizeof b.name, "%s", names[i]);
        b.daimyou = 0;
        b.shiro = 0;
        b.kibahei = 100;
        b.ashigaruhei = 400;
        b.birthYear = 1534;
        g_shiro[0].bushouList[i] = i;
    }
    g_bushouCount = 2;
    g_shiro[0].bushouCount = 2;
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CConscriptDlg dlg;
    dlg.m_Kuni = 1;
    // The caller hands in how many men may still be raised. On OK the dialog writes the rest back
    // into the same two members, which is checked at the end.
    dlg.m_KibaLeft = 50;
    dlg.m_AshigaruLeft = 600;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CConscriptDlg::IDC_BUSHOU);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("当主", ListText(list, 0, 1));
        SelectItem(list, 1);
        ::SetDlgItemTextA(box, CConscriptDlg::IDC_KIBA, "10");
        // Ten cavalry on top of 100 make 110 and leave 40 of the 50. They cost 3 each, so the
        // money goes from 1000 to 970.
        EXPECT_EQ("110", ItemText(box, CConscriptDlg::IDC_KIBA_TOTAL));
        EXPECT_EQ("40", ItemText(box, CConscriptDlg::IDC_KIBA_LEFT));
        EXPECT_EQ("970", ItemText(box, CConscriptDlg::IDC_MONEY));
        // Foot first, then cavalry, general by general in list order: the
        // first takes all 600 foot (600) and the 40 cavalry left (120).
        ::SendMessageA(::GetDlgItem(box, CConscriptDlg::IDC_ALL_MAX), BM_CLICK, 0, 0);
        // 970 less 600 for foot and 120 for cavalry. The ten men typed for the second general stay
        // planned, so only 40 cavalry were left to hand out.
        EXPECT_EQ("250", ItemText(box, CConscriptDlg::IDC_MONEY));
        EXPECT_EQ("140", ListText(list, 0, 3));
        EXPECT_EQ("1000", ListText(list, 0, 4));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CConscriptDlg::IDC_KIBA)));
        ::SetFocus(list);
        Capture(box, "conscript.png");
    });
    EXPECT_EQ(IDOK, result);
    // The first general ends with 400 + 600 foot and 100 + 40 cavalry, the second with just his
    // ten more.
    EXPECT_EQ(1000, g_bushou[0].ashigaruhei);
    EXPECT_EQ(140, g_bushou[0].kibahei);
    EXPECT_EQ(110, g_bushou[1].kibahei);
    EXPECT_EQ(250, g_daimyou[0].shikin);
    EXPECT_EQ(0, dlg.m_KibaLeft);
    EXPECT_EQ(0, dlg.m_AshigaruLeft);
    ClearWorldTables();
}

TEST(DomesticDialogs, TradeShipBuildingFillsInRowOrder)
{
    PlayerWorld();
    g_daimyou[0].shikin = 5000;
    // At 1000 a ship the funds pay for five, one fewer than the six that both ports have room for.
    g_kouekisenPrice = 1000;
    g_shiroCount = 2;
    const char* names[2] = {"堺", "博多"};
    for (int i = 0; i < 2; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].kouekisen = 7;
        g_shiroInit[i].kuni = 1;
        g_shiroInit[i].flags = SHIRO_FLAG_PORT;
        std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "%s", names[i]);
    }
    // Two of the seven ships are at sea. They still belong to the port's total, so the list shows
    // 5 at anchor with 2 in brackets.
    g_shiro[0].voyages[0] = {2, 0, 1, 1};
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CTradeShipBuildDlg dlg;
    dlg.m_Kuni = 1;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CTradeShipBuildDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("5 (2)", ListText(list, 0, 1));
        // Ten ships are the most a port holds, those at sea included: 10 - 7 leaves room for 3.
        EXPECT_EQ("3", ListText(list, 0, 2));
        // Nothing is planned yet, so OK is off. It comes on once ships have been ordered.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        ::SendMessageA(::GetDlgItem(box, CTradeShipBuildDlg::IDC_ALL_MAX), BM_CLICK, 0, 0);
        EXPECT_EQ("3", ListText(list, 0, 3));
        // The first port is filled with 3 and the last 2000 buy 2 for the second, which had room
        // for 3.
        EXPECT_EQ("2", ListText(list, 1, 3));
        EXPECT_EQ("0", ItemText(box, CTradeShipBuildDlg::IDC_MONEY));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        ::SetFocus(list);
        Capture(box, "trade_ship_build.png");
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(10, g_shiro[0].kouekisen);
    EXPECT_EQ(9, g_shiro[1].kouekisen);
    EXPECT_EQ(0, g_daimyou[0].shikin);
    // The price is a global of its own and is put back here for the tests that follow.
    g_kouekisenPrice = 2000;
    ClearWorldTables();
}

TEST(DomesticDialogs, GunPurchaseByDeliveryMonths)
{
    PlayerWorld();
    g_heiUnit = 10;
    g_daimyou[0].shikin = 100;
    g_shiroCount = 1;
    g_shiro[0].daimyou = 0;
    g_shiroInit[0].kuni = 1;
    g_teppouKounyuuCount = 2;
    const char* names[2] = {"堺", "国友"};
    const double prices[2] = {2.5, 4};
    // The maker listed second in the table delivers sooner, so the dialog's order has to differ
    // from the table's.
    const int months[2] = {3, 1};
    for (int m = 0; m < 2; ++m) {
        TEPPOU_KOUNYUU& k = g_teppouKounyuu[m];
        std::snprintf(k.name, sizeof k.name, "%s", names[m]);
        k.price = prices[m];
        k.supply = 400;
        // Delivery times are kept per province. Index 1 is the province of the clan's only castle.
        k.shoyouGessuu[1] = static_cast<signed char>(months[m]);
    }
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CGunPurchaseDlg dlg;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CGunPurchaseDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("国友", ListText(list, 0, 0));  // one month first
        EXPECT_EQ("25", ListText(list, 1, 1));    // 2.5 a gun, 10 guns
        EXPECT_EQ("200", ListText(list, 0, 3));
        ::SendMessageA(::GetDlgItem(box, CGunPurchaseDlg::IDC_ALL_MAX), BM_CLICK, 0, 0);
        EXPECT_EQ("20", ListText(list, 0, 4));  // 100 / 40: 2 units
        EXPECT_EQ("0", ListText(list, 1, 4));   // 20 left: not one unit at 25
        // 100 - 2 x 40. The nearer maker is served first and gets the money, so the cheaper one
        // goes without.
        EXPECT_EQ("20", ItemText(box, CGunPurchaseDlg::IDC_MONEY));
        ::SetFocus(list);
        Capture(box, "gun_purchase.png");
    });
    EXPECT_EQ(IDOK, result);
    // The amount is stored in units of 10 guns: 2 stands for the 20 on the screen.
    EXPECT_EQ(2, g_daimyou[0].teppouOrders[1].amount);
    EXPECT_EQ(20, g_daimyou[0].shikin);
    ClearWorldTables();
}

TEST(DomesticDialogs, TradeShipDispatchMarksFillsAndBooks)
{
    PlayerWorld();
    // A ship to 明 costs 1000, so the funds send three, although each port has five lying idle.
    g_daimyou[0].shikin = 3000;
    g_daimyou[0].koukaiGijutsu = 500;
    std::snprintf(g_daimyou[0].name, sizeof g_daimyou[0].name, "織田");
    g_shiroCount = 2;
    const char* names[2] = {"津島", "熱田"};
    for (int i = 0; i < 2; ++i) {
        g_shiro[i].daimyou = 0;
        g_shiro[i].kouekisen = 5;
        g_shiroInit[i].kuni = 1;
        g_shiroInit[i].flags = SHIRO_FLAG_PORT;
        std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "%s", names[i]);
    }
    g_tradingPartnerCount = 2;
    const char* partners[2] = {"航海訓練", "明"};
    for (int p = 0; p < 2; ++p) {
        CTradingPartner& t = g_tradingPartners[p];
        std::snprintf(t.name, sizeof t.name, "%s", partners[p]);
        t.shoyouGessuu[1] = static_cast<signed char>(p == 0 ? 1 : 3);
        t.uriage[1] = 2000;
        t.kouekiKahi[0] = 1;
        t.kouekiKahi[1] = 1;
    }
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    CTradeShipSendDlg dlg;
    dlg.m_Kuni = 1;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND ports = ::GetDlgItem(box, CTradeShipSendDlg::IDC_PORTS);
        HWND partnerList = ::GetDlgItem(box, CTradeShipSendDlg::IDC_PARTNERS);
        ASSERT_EQ(2, ::SendMessageA(ports, LVM_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(2, ::SendMessageA(partnerList, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("---", ListText(partnerList, 0, 5));
        // The profit per month is sales less the cost of a ship, spread over the voyage: (2000 -
        // 1000) / 3 = 333, cut to a whole number.
        EXPECT_EQ("333", ListText(partnerList, 1, 3));
        // Selecting the port makes the dialog rewrite the trade marks, so the mark is read only
        // after this step.
        SelectItem(ports, 0);
        EXPECT_EQ("○", ListText(partnerList, 1, 4));
        // The button for all ports is enabled only while a partner is selected, so this step has
        // to come before the click.
        SelectItem(partnerList, 1);
        ::SendMessageA(::GetDlgItem(box, CTradeShipSendDlg::IDC_ALL_MAX), BM_CLICK, 0, 0);
        EXPECT_EQ("明", ListText(ports, 0, 2));
        // Ports are served in row order. The first takes three ships and the whole 3000, and the
        // second ends with 0 despite its idle ships.
        EXPECT_EQ("3", ListText(ports, 0, 3));
        EXPECT_EQ("0", ListText(ports, 1, 3));
        EXPECT_EQ("0", ItemText(box, CTradeShipSendDlg::IDC_MONEY));
        EXPECT_EQ("織田 航海技術 500", ItemText(box, CTradeShipSendDlg::IDC_SKILL));
        ::SetFocus(ports);
        Capture(box, "trade_ship_send.png");
    });
    EXPECT_EQ(IDOK, result);
    // On OK the voyage lands in the port's first free slot, with its partner stored as table index
    // 1, and the cost is taken from the clan.
    EXPECT_EQ(3, g_shiro[0].voyages[0].ships);
    EXPECT_EQ(1, g_shiro[0].voyages[0].partner);
    EXPECT_EQ(0, g_daimyou[0].shikin);
    ClearWorldTables();
}

TEST(DomesticDialogs, CastleBoardShowsTheSiegeGeneralsAndShips)
{
    PlayerWorld();
    // PlayerWorld sets up a single clan. The besieger needs a second one, so all three counts are
    // raised together.
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 2;
    g_year = 1560;
    std::snprintf(g_daimyou[0].name, sizeof g_daimyou[0].name, "織田");
    std::snprintf(g_daimyou[1].name, sizeof g_daimyou[1].name, "今川");
    g_daimyou[0].toushu = 0;
    g_shiroCount = 1;
    CShiro& s = g_shiro[0];
    s.daimyou = 0;
    s.level = 3;
    s.siegeProgress = 150;
    s.kokudaka = 123456;
    s.hyourou = 4100;
    s.minshuu = 987;
    s.houiDaimyou = 1;
    SHIRO_INIT& init = g_shiroInit[0];
    std::snprintf(init.name, sizeof init.name, "清洲城");
    init.maxLevel = 5;
    init.maxKokudaka = 200000;
    init.flags = SHIRO_FLAG_WATER_ROUTE;
    const char* names[2] = {"織田信長", "今川義元"};
    for (int i = 0; i < 2; ++i) {
        CBushou& b = g_bushou[i];
        b = CBushou();
        std::snprintf(b.name, sizeof b.name, "%s", names[i]);
        b.daimyou = static_cast<short>(i);
        b.shiro = 0;
        b.kibahei = 100;
        b.ashigaruhei = 300;
        b.birthYear = 1534;
    }
    g_bushouCount = 2;
    // Both generals stand at castle 0, but only the first is in the list of those inside. The
    // second belongs to the besiegers' list and must not appear among them.
    s.bushouList[0] = 0;
    s.bushouCount = 1;
    s.houiBushouList[0] = 1;
    s.houiBushouCount = 1;
    g_gunsenTable.AddGunsen(0, 0, 3);
    g_gunsenTable.AddGunsen(0, 0, 0);
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 1, 0, 4, -1};
    CCastleInfoDlg dlg;
    dlg.m_Shiro = 0;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [&](HWND box, HWND) {
        HWND inside = ::GetDlgItem(box, CCastleInfoDlg::IDC_INSIDE);
        ASSERT_EQ(1, ::SendMessageA(inside, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("当主", ListText(inside, 0, 2));
        EXPECT_EQ("今川", ItemText(box, CCastleInfoDlg::IDC_BESIEGER_NAME));
        // This total matches the 4 ships of the blockade, not the 3 that the owner has stationed
        // here.
        EXPECT_EQ("総数 4", ItemText(box, 1281));
        EXPECT_EQ("300", ItemText(box, 1107));
        Capture(box, "castle_info.png");
    }));
    // The fleet entries are dropped by setting the count to 0, so that a later test does not find
    // ships at its castle 0.
    g_gunsenTable.m_count = 0;
    ClearWorldTables();
}

TEST(DomesticDialogs, CastleBoardPicturesSortingAndTheDescription)
{
    PlayerWorld();
    g_heiUnit = 1;
    g_shiroCount = 1;
    g_shiro[0].daimyou = 0;
    g_shiro[0].level = 1;
    SHIRO_INIT& init = g_shiroInit[0];
    std::snprintf(init.name, sizeof init.name, "清洲城");
    init.flags = SHIRO_FLAG_WATER_ROUTE | SHIRO_FLAG_PORT;
    init.maxKouzan = 50;
    init.messageIndex = 0;
    g_scenarioMessages.RemoveAll();
    g_scenarioMessages.Add("尾張の要の城");
    g_scenarioMessages.Add("尾張の大名");
    g_bushouInitCount = 1;
    g_bushouInit[0].messageIndex = 1;
    // The general entered second has more cavalry, so sorting by that column must turn the rows
    // round.
    const int kiba[2] = {10, 90};
    for (int i = 0; i < 2; ++i) {
        CBushou& b = g_bushou[i];
        b = CBushou();
        std::snprintf(b.name, sizeof b.name, "%s", i == 0 ? "織田信長" : "柴田勝家");
        b.daimyou = 0;
        b.shiro = 0;
        b.kibahei = static_cast<short>(kiba[i]);
        // The count serves as the next free place and starts at 0, because the tables have just
        // been cleared.
        g_shiro[0].bushouList[g_shiro[0].bushouCount++] = i;
    }
    // Only the first general gets an initial record, which carries text index 1. He alone should
    // therefore be marked as having a description.
    g_bushou[0].bushouNo = 0;
    g_bushouCount = 2;
    // The scenario names a small picture of the map for the castle type, the
    // mine and the war ships.
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    ASSERT_TRUE(map.m_Image[0].CreateBitmap(40, 24, 24, 0, nullptr));
    // A castle picture larger than its place is fitted into it.
    ASSERT_TRUE(map.m_Image[1].CreateBitmap(400, 300, 24, 0, nullptr));
    const int images = map.m_ImageCount;
    map.m_ImageCount = std::max(images, 2);
    g_shiroTypes[0] = SHIRO_TYPE{};
    // The castle type uses the large picture 1, while the mine and the war ships use picture 0.
    // Its width of 40 is looked for again in the mine's icon.
    g_shiroTypes[0].picture = 1;
    g_shiroTypeCount = 1;
    g_pictureIds[PICTURE_KOUZAN] = 0;
    g_pictureIds[PICTURE_GUNSEN] = 0;
    CCastleInfoDlg dlg;
    dlg.m_Shiro = 0;
    // The program's small icons: the lists show them and leave them alive.
    HIMAGELIST icons = ImageList_Create(9, 11, ILC_COLOR16, 2, 2);
    for (int i = 0; i < 2; ++i) {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, 9, 11);
        ::ReleaseDC(nullptr, screen);
        // The image list copies the bitmap, so the handle can be deleted straight after.
        ImageList_Add(icons, bmp, nullptr);
        ::DeleteObject(bmp);
    }
    dlg.m_SmallImages = icons;
    // Static, so that the hook below can reach it without a capture. It outlives the test body and
    // is therefore emptied first.
    static std::vector<int> clanInfos;
    clanInfos.clear();
    dlg.m_OpenClanInfo = [](CWnd*, int daimyou) { clanInfos.push_back(daimyou); };
    // Filled in once the board is open. The handlers below hold it by reference and read it only
    // after that.
    HWND board = nullptr;
    // Enter on the list opens the selected general's description; then the
    // board closes.
    ZoTest::CInnerModal general([&](HWND message) {
        char caption[64] = {};
        ::GetWindowTextA(message, caption, sizeof caption);
        EXPECT_STREQ("武将解説", caption);
        EXPECT_EQ("織田信長", ItemText(message, CMessageDlg::IDC_HEADING));
        ::PostMessageA(message, WM_COMMAND, IDOK, 0);
        ::PostMessageA(board, WM_COMMAND, IDOK, 0);
    });
    // The first box in the chain, the castle's description. Its handler posts the OK that closes
    // it and then an Enter to the list, which is handled once this box has gone.
    ZoTest::CInnerModal description([&](HWND message) {
        char caption[64] = {};
        ::GetWindowTextA(message, caption, sizeof caption);
        EXPECT_STREQ("城解説", caption);
        EXPECT_EQ("清洲城", ItemText(message, CMessageDlg::IDC_HEADING));
        ::PostMessageA(message, WM_COMMAND, IDOK, 0);
        // Armed before the key is posted, so that it is already waiting when the general's box
        // opens. This is also why general is declared before description.
        general.Arm(board);
        HWND inside = ::GetDlgItem(board, CCastleInfoDlg::IDC_INSIDE);
        ::SetFocus(inside);
        ::PostMessageA(inside, WM_KEYDOWN, VK_RETURN, 1);
    });
    // Shift does nothing to a dialog, so the board stays open after the look at it. It is closed
    // by the IDOK that the last handler posts.
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                        [&](HWND box, HWND) {
        board = box;
        EXPECT_NE(0, ::SendDlgItemMessageA(box, 1161, STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_NE(0, ::SendDlgItemMessageA(box, 1247, STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_EQ(40, dlg.m_KouzanIcon.GetWidth());
        RECT picture, info, overlap;
        ::GetWindowRect(::GetDlgItem(box, 1161), &picture);
        ::GetWindowRect(dlg.m_InfoBoard.m_hWnd, &info);
        // The picture of 400 x 300 has to be shrunk to its place. Left at full size it could cover
        // the information board.
        EXPECT_FALSE(::IntersectRect(&overlap, &picture, &info));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, 1198)));
        // The 騎馬兵 column sorts the larger first.
        HWND inside = ::GetDlgItem(box, CCastleInfoDlg::IDC_INSIDE);
        EXPECT_EQ("織田信長", ListText(inside, 0, 0));
        EXPECT_EQ(icons, ListView_GetImageList(inside, LVSIL_SMALL));
        for (int row = 0; row < 2; ++row) {
            LVITEMA item = {};
            item.mask = LVIF_IMAGE;
            item.iItem = row;
            ::SendMessageA(inside, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(row == 0 ? 1 : 0, item.iImage) << row;  // only 織田信長 has a description
        }
        // The owner's clan information opens through the hook.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, 1012)));
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, 1012)));
        // Exactly one call, carrying the owner's index. A click handled twice would leave two
        // entries.
        EXPECT_EQ(std::vector<int>{g_shiro[0].daimyou}, clanInfos);
        // A heading click made by hand: such a notice names no item, hence -1, and gives the
        // column in iSubItem. Column 4 holds the cavalry.
        NMLISTVIEW click = {};
        click.hdr.hwndFrom = inside;
        click.hdr.idFrom = CCastleInfoDlg::IDC_INSIDE;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = 4;
        ::SendMessageA(box, WM_NOTIFY, CCastleInfoDlg::IDC_INSIDE, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ("柴田勝家", ListText(inside, 0, 0));
        Capture(box, "castle_info_pictures.png");
        // The button's command is posted, not sent, because its handler opens a modal box: this
        // function can return first and the board's own loop then takes the command.
        description.Arm(box);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(1198, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, 1198)));
    }));
    // Without these two checks the test would pass even if a box had not opened, since the
    // expectations inside its handler would not have run.
    EXPECT_TRUE(description.Done());
    EXPECT_TRUE(general.Done());
    // A list view destroys its image list along with itself unless it shares it. Two images still
    // present after the board has closed show that the caller's list was left alone.
    EXPECT_EQ(2, ImageList_GetImageCount(icons));
    ImageList_Destroy(icons);
    g_bushouInit[0].messageIndex = -1;
    g_bushouInitCount = 0;
    map.m_ImageCount = images;
    // The picture ids return to -1 together with the old picture count, so that no later dialog
    // looks for these test pictures.
    g_pictureIds[PICTURE_KOUZAN] = g_pictureIds[PICTURE_GUNSEN] = -1;
    g_scenarioMessages.RemoveAll();
    ClearWorldTables();
}
