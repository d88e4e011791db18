// The order dialogs driven by messages over the map windows' test world:
// war ships built and listed, the completion notice, sorties by land and by
// water through their force dialogs, and the force dialogs' refusals.
#include "GeneralMoveDlg.h"
#include "NavySortieDlg.h"
#include "SortieDlg.h"
#include "SortieGeneralDlg.h"
#include "WarshipBuildDlg.h"
#include "WarshipDoneDlg.h"
#include "WarshipListDlg.h"

#include "GameUiRecorder.h"
#include "CtrlDulMap.h"
#include "RouteCost.h"
#include "ScenarioPicture.h"
#include "TurnFlowUtil.h"
#include "ScenarioTables.h"
#include "World.h"
#include "map_fixture.h"

#include "../../../controls/tests/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

using ZoTest::FlushPaint;
using ZoTest::ListText;
const auto ItemText = ZoTest::DlgItemText;
const auto Capture = ZoTest::CaptureWindow;


// The click is sent, not posted, so the button's handler has finished by the time this returns and
// its effects can be checked on the next line.
void Click(HWND box, int id) { ::SendMessageA(::GetDlgItem(box, id), BM_CLICK, 0, 0); }

// Changing the item state through the list view makes it notify its parent, as a user's click
// would, so the dialog's own selection handler runs before this returns.
void SelectItem(HWND list, int item)
{
    LVITEMA state = {};
    // Only bits present in the mask are changed, so mask and state get the same two bits: the row
    // becomes both selected and focused.
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

void Name(int bushou, const char* name)
{
    std::snprintf(g_bushou[bushou].name, sizeof g_bushou[bushou].name, "%s", name);
}

// Appends a general at the end of the table and enters him in the castle's garrison list. The two
// records must agree, since a general is found both through his own castle field and through that
// list. Returns his table index, which the tests keep as his identity.
int AddGeneral(int daimyou, int shiro, int kiba, int ashigaru, int teppou)
{
    const int b = g_bushouCount++;
    // A fresh record clears whatever the slot held. The tests count on it: a general who was given
    // no order must still read -1 in sortieTarget and moveTarget.
    g_bushou[b] = CBushou();
    g_bushou[b].daimyou = static_cast<short>(daimyou);
    g_bushou[b].shiro = static_cast<short>(shiro);
    g_bushou[b].kibahei = static_cast<short>(kiba);
    g_bushou[b].ashigaruhei = static_cast<short>(ashigaru);
    g_bushou[b].teppou = static_cast<short>(teppou);
    g_bushou[b].buyuu = 70;
    g_bushou[b].suigunTousotsu = 60;
    CShiro& s = g_shiro[shiro];
    s.bushouList[s.bushouCount++] = b;
    return b;
}

// Clan 0 is the player's (clan 1 his vassal, clan 2 an enemy). Province 0:
// A (the head's castle) and D, both ports; province 1: the enemy's B (a
// narrow road and a sea route from A) and C (by sea only from A).
class OrderDlgTest : public MapWorldTest {
protected:
    // Builds the world in order of dependence: clans first, then castles that name their clan,
    // then the roads between castles, and last the generals, who must be entered in an existing
    // castle.
    void SetUp() override
    {
        MapWorldTest::SetUp();
        g_mainMapMinimumWidth = 0;
        AddMapClans(3);
        g_daimyou[1].type = DAIMYOU_SHINJUU;
        g_daimyou[1].shuka = 0;
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 3; ++k)
                SetCode(d, k, REL_NOTHING);
        g_playerDaimyou = 0;
        // With a unit of 1 the men shown equal the counts given to AddGeneral; the water sortie
        // raises it to 10 to get a crew that needs more than one ship.
        g_heiUnit = 1;
        // The castles are created in the order A, D, B, C, so their indices are 0, 1, 2, 3. The
        // expected texts rely on it: A appears as S0, D as S1 and B as S2.
        a = AddMapShiro(8 * 128, 10 * 128, 0, 0);
        d = AddMapShiro(6 * 128, 16 * 128, 0, 1);
        b = AddMapShiro(20 * 128, 10 * 128, 1, 2);
        c = AddMapShiro(24 * 128, 16 * 128, 1, 2);
        // B can be reached both ways and C only by water, while D has no link at all here. The
        // refusals in the sortie tests depend on these gaps, so a new link in this place would
        // change them.
        JoinShiro(a, b, ROUTE_NARROW);
        JoinShiro(a, b, ROUTE_SEA);
        JoinShiro(a, c, ROUTE_SEA);
        for (int s : {a, d, b, c})
            g_shiroInit[s].flags = SHIRO_FLAG_WATER_ROUTE;
        // The three generals enter A's garrison in this order, which is also the row order of the
        // force dialogs: row 0 is the head, row 1 the vassal's man, row 2 the third.
        head = AddGeneral(0, a, 10, 40, 5);
        g_daimyou[0].toushu = head;
        g_daimyou[1].toushu = g_daimyou[2].toushu = TOUSHU_NONE;
        Name(head, "織田信長");
        // He serves clan 1 but stands in the castle of clan 0, so the tests can show that a
        // vassal's general is offered along with the player's own.
        second = AddGeneral(1, a, 0, 61, 0);
        Name(second, "柴田勝家");
        third = AddGeneral(0, a, 20, 20, 20);
        Name(third, "丹羽長秀");
        // From here the dialogs' notices go to the recorder, where a test reads them back in the
        // order they were raised.
        SetGameUi(&recorder);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture and dies with it, so the global pointer to it
        // must be dropped first.
        SetGameUi(nullptr);
        MapWorldTest::TearDown();
    }
    // Plays a click on the map: stores the castle and its province in the map window as the
    // clicked ones, then gives the dialog the map's WM_COMMAND. A negative castle stands for a
    // click beside all castles. With post set the message waits in the queue, which is needed when
    // its handler opens another modal dialog: a sent message would not return until that dialog
    // had closed.
    void MapClick(CMapOrderDlg& dlg, HWND box, int shiro, bool post = false)
    {
        dlg.m_Map.m_ClickedShiro = shiro;
        dlg.m_Map.m_ClickedKuni = shiro >= 0 ? g_shiroInit[shiro].kuni : -1;
        const WPARAM w = MAKEWPARAM(CProvinceMapWnd::ID, 0);
        const LPARAM l = reinterpret_cast<LPARAM>(dlg.m_Map.m_hWnd);
        if (post)
            ::PostMessageA(box, WM_COMMAND, w, l);
        else
            ::SendMessageA(box, WM_COMMAND, w, l);
    }
    CGameUiRecorder recorder;
    int a = -1, b = -1, c = -1, d = -1;
    int head = -1, second = -1, third = -1;
};

}  // namespace

// Follows one building plan from the list to the saved order. Of the player's side in province 0,
// one port has an order of this month, one an older order and one is blockaded; only the first may
// be planned for.
TEST_F(OrderDlgTest, WarshipBuildingOfThisMonthsOrder)
{
    g_gunsenPrice = 2000;
    g_daimyou[0].shikin = 5000;
    g_gunsenTable.AddGunsen(0, a, 7);
    // The high four bits hold the months left and the low four the ships ordered, so (4 << 4) | 3
    // is listed as 3 ships with 4 months to go.
    g_shiro[a].gunsenOrder = (4 << 4) | 3;  // 3 ordered this month
    g_shiro[d].gunsenOrder = (2 << 4) | 1;  // an older order at the vassal's port
    const int blockaded = AddMapShiro(10 * 128, 18 * 128, 0, 0);
    g_shiroInit[blockaded].flags = SHIRO_FLAG_WATER_ROUTE;
    // Apart from this blockade by clan 2 the castle is a port of the player in the shown province,
    // so the blockade alone keeps it out of the list.
    g_shiro[blockaded].fuusaDaimyou = 2;
    CWarshipBuildDlg dlg;
    dlg.m_Kuni = 0;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CWarshipBuildDlg::IDC_LIST);
        // A failed ASSERT leaves only this lambda, not the test; the checks after the dialog still
        // run.
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));  // the blockaded port is hidden
        EXPECT_EQ("S0", ListText(list, 0, 0));
        EXPECT_EQ("7", ListText(list, 0, 1));
        EXPECT_EQ("3 (残り4ヶ月)", ListText(list, 0, 2));
        EXPECT_EQ("1 (残り2ヶ月)", ListText(list, 1, 2));
        EXPECT_EQ("(建造費 １隻2000）", ItemText(box, CWarshipBuildDlg::IDC_PRICE));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        // The older order's port cannot be planned for.
        SelectItem(list, 1);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CWarshipBuildDlg::IDC_WARNING)));
        // The row is highlighted in the list, yet the dialog keeps no selected port, so neither
        // the maximum button nor the spin can act on it.
        EXPECT_EQ(-1, dlg.m_Selected);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CWarshipBuildDlg::IDC_MAX)));
        SelectItem(list, 0);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CWarshipBuildDlg::IDC_WARNING)));
        int lower = -1, upper = -1;
        dlg.m_Spin.GetRange32(lower, upper);
        // 5000 in the treasury at 2000 a ship pays for 2 ships, rounded down; the 1000 left over
        // is what the money field shows after the maximum is taken.
        EXPECT_EQ(2, upper);
        Click(box, CWarshipBuildDlg::IDC_MAX);
        EXPECT_EQ("2", ListText(list, 0, 3));
        EXPECT_EQ("1000", ItemText(box, CWarshipBuildDlg::IDC_MONEY));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        ::SetFocus(list);
        Capture(box, "warship_build.png");
    });
    EXPECT_EQ(IDOK, result);
    // The 2 new ships join the 3 of the same month in the low bits, giving 5, and the months left
    // stay at 4.
    EXPECT_EQ((4 << 4) | 5, g_shiro[a].gunsenOrder);
    EXPECT_EQ((2 << 4) | 1, g_shiro[d].gunsenOrder);
    EXPECT_EQ(1000, g_daimyou[0].shikin);
}

// Checks the ship list of the player's side, then the notice of finished ships with a picture
// taken from the map control.
TEST_F(OrderDlgTest, WarshipListAndTheCompletionNotice)
{
    // The entries are added with the vassal's first and the enemy's last. The list must still
    // begin with the player's own ships and leave out the 9 of clan 2.
    g_gunsenTable.AddGunsen(1, d, 4);
    g_gunsenTable.AddGunsen(0, a, 12);
    g_gunsenTable.AddGunsen(2, b, 9);
    CWarshipListDlg list;
    list.m_Daimyou = 0;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(list.DoModal()); }, VK_RETURN,
                                        [&](HWND box, HWND) {
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CWarshipListDlg::IDC_NOTE)));
        ASSERT_EQ(2, list.m_Grid.GetLineSize());
        CString cell;
        list.m_Grid.GetLineItem(0, 1, cell);
        EXPECT_EQ(CString("S0"), cell);
        list.m_Grid.GetLineItem(1, 2, cell);
        EXPECT_EQ(CString("C1"), cell);
        int ships = 0;
        // This overload reads the cell as a number, where the ones above read text.
        list.m_Grid.GetLineItem(1, 3, &ships);
        EXPECT_EQ(4, ships);
        Capture(box, "warship_list.png");
    }));

    // The scenario's own completion picture: a small green one of the map.
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    ASSERT_TRUE(map.m_Image[0].CreateBitmap(60, 40, 24, 0, nullptr));
    ZoBmp::CControlBmp& picture = map.m_Image[0];
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // Rows are stepped by the buffer's own row size, which may include padding, and pixels
            // by 3 bytes. The bytes run blue, green, red, so setting only the middle one gives
            // green.
            BYTE* p = picture.GetBufferPtr() + y * picture.GetWidthBytes() + x * 3;
            p[0] = 0;
            p[1] = 160;
            p[2] = 0;
        }
    // The map control is shared and outlives this test, so its image count is kept here and put
    // back at the end. The count must be at least 1 for picture number 0 to be within it.
    const int images = map.m_ImageCount;
    map.m_ImageCount = std::max(images, 1);
    g_pictureIds[PICTURE_GUNSEN_COMPLETE] = 0;
    CWarshipDoneDlg done;
    done.m_Text = "尾張のS0で3隻の軍船が完成しました\n美濃のS1で2隻の軍船が完成しました\n";
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(done.DoModal()); }, VK_RETURN,
                                        [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("軍船完成", caption);
        EXPECT_TRUE(done.m_TextCtrl.m_hWnd != nullptr);
        EXPECT_EQ("以下の軍船が完成しました", ItemText(box, CWarshipDoneDlg::IDC_TITLE));
        // The width of 60 is that of the bitmap made above, which shows that the notice took its
        // picture through the scenario's picture number.
        EXPECT_EQ(60, done.m_Picture.GetWidth());
        // A nonzero answer means that the static control really holds a bitmap, not just that the
        // dialog loaded one.
        EXPECT_NE(0, ::SendDlgItemMessageA(box, CWarshipDoneDlg::IDC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        Capture(box, "warship_done.png");
    }));
    map.m_ImageCount = images;
    g_pictureIds[PICTURE_GUNSEN_COMPLETE] = -1;
}

// Two clicks on the map choose source and target; the second opens the choice of generals as a
// modal dialog inside the first. Accepting the inner one writes the orders and closes the outer
// one with IDOK.
TEST_F(OrderDlgTest, SortieByLandThroughTheGeneralChoice)
{
    CSortieDlg dlg;
    dlg.m_Kuni = 0;
    // Holds the checks for the inner dialog, which opens only after the outer probe has returned.
    // It is therefore declared out here, where it lives until both dialogs are closed.
    ZoTest::CInnerModal inner([&](HWND force) {
        // The permanent map yields only the C++ object that is attached to the window, so a null
        // here means that another kind of dialog was opened.
        auto* general = dynamic_cast<CSortieGeneralDlg*>(CWnd::FromHandlePermanent(force));
        ASSERT_NE(general, nullptr);
        EXPECT_EQ("S0 から S2 へ出陣します", ItemText(force, CSortieGeneralDlg::IDC_LINE));
        EXPECT_EQ("出陣武将数上限 = 20", ItemText(force, CSortieGeneralDlg::IDC_LIMIT));
        ASSERT_EQ(3, general->m_Grid.GetLineSize());
        general->m_Grid.MultiLineSelect(0, true);
        general->m_Grid.MultiLineSelect(2, true);
        // The totals are brought up to date by calling the handler directly after the rows are
        // marked.
        general->OnSelChange();
        // Rows 0 and 2 are the head and the third general: 10 + 20 horse, 40 + 20 foot and 5 + 20
        // guns.
        EXPECT_EQ("30", ItemText(force, CSortieGeneralDlg::IDC_KIBA));
        EXPECT_EQ("60", ItemText(force, CSortieGeneralDlg::IDC_ASHIGARU));
        EXPECT_EQ("25", ItemText(force, CSortieGeneralDlg::IDC_TEPPOU));
        Capture(force, "sortie_general.png");
        ::PostMessageA(force, WM_COMMAND, IDOK, 0);
    });
    // Shift neither accepts nor cancels a dialog, so an IDOK can come only from the choice made in
    // the inner one.
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("出陣 （陸路）", caption);
        EXPECT_EQ(CString("現在の表示国 : ") + KuniNameOrEmpty(0), ItemText(box, CSortieDlg::IDC_KUNI));
        MapClick(dlg, box, b);  // an enemy castle as the source: ignored
        EXPECT_EQ(0, dlg.m_SourceChosen);
        MapClick(dlg, box, a);
        EXPECT_EQ(1, dlg.m_SourceChosen);
        EXPECT_EQ(a, dlg.m_Map.m_SelectedShiro);
        MapClick(dlg, box, c);  // by sea only
        EXPECT_EQ(std::vector<std::string>{"陸路で接続されていません"}, recorder.Texts(CGameUiRecorder::kNotice));
        Capture(box, "sortie.png");
        // The general choice opens from the click on B.
        inner.Arm(box);
        // Posted, so that this probe can return before the inner dialog starts its own message
        // loop.
        MapClick(dlg, box, b, true);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(inner.Done());
    for (int g : {head, third}) {
        EXPECT_EQ(b, g_bushou[g].sortieTarget);
        EXPECT_EQ(a, g_bushou[g].originShiro);
        // Masking with both flags and comparing with one also proves that the sea flag is clear.
        EXPECT_EQ(BUSHOU_FLAG_ORDERED, g_bushou[g].flags & (BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BY_SEA));
    }
    EXPECT_EQ(-1, g_bushou[second].sortieTarget);
}

// The same two clicks with m_ByWater set lead to the naval dialog, where generals and ships are
// chosen together and the ships come from the player's clan and his vassal's.
TEST_F(OrderDlgTest, SortieByWaterWithShips)
{
    g_gunsenTable.AddGunsen(0, a, 30);
    g_gunsenTable.AddGunsen(1, a, 5);
    CSortieDlg dlg;
    dlg.m_Kuni = 0;
    dlg.m_ByWater = 1;
    ZoTest::CInnerModal inner([&](HWND force) {
        auto* navy = dynamic_cast<CNavySortieDlg*>(CWnd::FromHandlePermanent(force));
        ASSERT_NE(navy, nullptr);
        EXPECT_EQ("出陣軍船数上限 = 200", ItemText(force, CNavySortieDlg::IDC_SHIP_LIMIT));
        ASSERT_EQ(2, navy->m_ShipGrid.GetLineSize());
        EXPECT_EQ(0, navy->m_ShipGrid.GetLineData(0));  // the player's clan first
        // Shibata's 61 and Niwa's 40 soldiers (x 10): 1010 need 2 ships.
        g_heiUnit = 10;
        navy->m_GeneralGrid.MultiLineSelect(1, true);
        navy->m_GeneralGrid.MultiLineSelect(2, true);
        navy->OnGeneralSelChange();
        // 61 men and 20 + 20 men make 101 units, times 10 is 1010; the 20 guns of the third
        // general are not counted as men. At 1000 men a ship this rounds up to 2.
        EXPECT_EQ("1010", ItemText(force, CNavySortieDlg::IDC_SOLDIERS));
        EXPECT_EQ("2", ItemText(force, CNavySortieDlg::IDC_NEEDED));
        // Sets the ships to just the number needed, taken from the player's own row; the vassal's
        // stay at 0 until his row is edited.
        Click(force, CNavySortieDlg::IDC_MATCH);
        EXPECT_EQ("2", ItemText(force, CNavySortieDlg::IDC_TOTAL));
        // The vassal's row: 3 of its ships as well.
        navy->OnShipRowSelect(1);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(force, CNavySortieDlg::IDC_CLAN_SHIPS)));
        EXPECT_EQ("C1", ItemText(force, CNavySortieDlg::IDC_CLAN_NAME));
        ::SetDlgItemTextA(force, CNavySortieDlg::IDC_CLAN_SHIPS, "9");  // held to its 5
        EXPECT_EQ("5", ItemText(force, CNavySortieDlg::IDC_CLAN_SHIPS));
        ::SetDlgItemTextA(force, CNavySortieDlg::IDC_CLAN_SHIPS, "3");
        // The total of 5 is 2 ships of the player and 3 of the vassal, not the limit of 5 that the
        // line before ran into.
        EXPECT_EQ("5", ItemText(force, CNavySortieDlg::IDC_TOTAL));
        Capture(force, "navy_sortie.png");
        ::PostMessageA(force, WM_COMMAND, IDOK, 0);
    });
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        MapClick(dlg, box, a);
        MapClick(dlg, box, d);  // not joined
        EXPECT_EQ(std::vector<std::string>{"隣接した城しか出陣できません"}, recorder.Texts(CGameUiRecorder::kNotice));
        inner.Arm(box);
        MapClick(dlg, box, b, true);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(inner.Done());
    for (int g : {second, third}) {
        EXPECT_EQ(b, g_bushou[g].sortieTarget);
        EXPECT_TRUE(g_bushou[g].flags & BUSHOU_FLAG_BY_SEA);
    }
    EXPECT_EQ(-1, g_bushou[head].sortieTarget);
    // Both clans' ships are now under orders from A to B, while 30 - 2 and 5 - 3 stay idle in A.
    EXPECT_EQ(2 + 3, g_gunsenTable.CountOrderedBetween(a, b));
    EXPECT_EQ(28 + 2, g_gunsenTable.CountIdleAtShiro(a));
}

// A refusal must raise its notice and leave the dialog open, so both dialogs here are ended with
// Escape and return IDCANCEL.
TEST_F(OrderDlgTest, ForceDialogsRefuseAndStayOpen)
{
    // Twenty of the player's generals are bound for B already.
    for (int i = 0; i < 20; ++i)
        g_bushou[AddGeneral(0, d, 0, 1, 0)].sortieTarget = static_cast<short>(b);
    // The limit of 20 counts generals already bound for the target, so nobody may be added and the
    // limit reads 0. Those twenty stand in D and so do not appear among A's rows.
    CSortieGeneralDlg land;
    land.m_Source = a;
    land.m_Destination = b;
    EXPECT_EQ(IDCANCEL, ZoTest::RunModalBox([&] { return static_cast<int>(land.DoModal()); }, VK_ESCAPE,
                                            [&](HWND box, HWND) {
        EXPECT_EQ("出陣武将数上限 = 0", ItemText(box, CSortieGeneralDlg::IDC_LIMIT));
        // The first attempt has no general marked, the second has one against a limit of 0; the
        // two notices are checked in that order below.
        land.OnOK();
        land.m_Grid.MultiLineSelect(0, true);
        land.OnOK();
        EXPECT_TRUE(::IsWindowVisible(box));
    }));
    EXPECT_EQ((std::vector<std::string>{"出陣武将が選択されていません", "武将数が多すぎます"}),
              recorder.Texts(CGameUiRecorder::kNotice));

    // The naval fight of the player's blockading fleet at B: every ship
    // sails, the ship controls are off.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = GUNSEN_ENTRY{GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(b), 40, -1};
    // AddGeneral puts him in B's garrison, so he is taken out of it again and entered among the
    // besiegers, the list from which the blockading side draws its crews.
    const int crew = AddGeneral(0, b, 5, 5, 0);
    g_shiro[b].bushouCount = 0;
    g_shiro[b].houiBushouList[g_shiro[b].houiBushouCount++] = crew;
    // In fight mode the castle under blockade is given as the source, and no destination is set.
    CNavySortieDlg fight;
    fight.m_FightMode = 1;
    fight.m_Source = b;
    EXPECT_EQ(IDCANCEL, ZoTest::RunModalBox([&] { return static_cast<int>(fight.DoModal()); }, VK_ESCAPE,
                                            [&](HWND box, HWND) {
        EXPECT_EQ("S2 での海戦応戦武将を選択してください（キャンセルすると海上封鎖中の軍船は撤退します）",
                  ItemText(box, CNavySortieDlg::IDC_LINE));
        EXPECT_EQ("40", ItemText(box, CNavySortieDlg::IDC_TOTAL));
        for (int id : {CNavySortieDlg::IDC_TOTAL, CNavySortieDlg::IDC_MATCH, CNavySortieDlg::IDC_MAX})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, id))) << id;
        ASSERT_EQ(1, fight.m_GeneralGrid.GetLineSize());
        fight.OnOK();  // no crew chosen
        EXPECT_TRUE(::IsWindowVisible(box));
    }));
    // The recorder still holds the notices of the land dialog, so only the last one belongs to
    // this refusal.
    EXPECT_EQ("出陣武将が選択されていません", recorder.Texts(CGameUiRecorder::kNotice).back());
}

// Moves use the same map clicks and force dialogs as sorties, but allow only castles of the player
// or his vassals as targets. The order goes into moveTarget instead of sortieTarget.
TEST_F(OrderDlgTest, GeneralMoveByLandAndByWater)
{
    // D is the vassal's castle next to A by a broad road (cost 20) and by sea.
    JoinShiro(a, d, ROUTE_BROAD);
    JoinShiro(a, d, ROUTE_SEA);
    g_distanceLimit = 150;
    CGeneralMoveDlg land;
    land.m_Kuni = 0;
    ZoTest::CInnerModal inner([&](HWND force) {
        auto* general = dynamic_cast<CSortieGeneralDlg*>(CWnd::FromHandlePermanent(force));
        ASSERT_NE(general, nullptr);
        EXPECT_EQ("S0 から S1 へ移動します", ItemText(force, CSortieGeneralDlg::IDC_LINE));
        EXPECT_EQ("移動武将数上限 = 20", ItemText(force, CSortieGeneralDlg::IDC_LIMIT));
        general->m_Grid.MultiLineSelect(1, true);
        ::PostMessageA(force, WM_COMMAND, IDOK, 0);
    });
    int result = ZoTest::RunModalBox([&] { return static_cast<int>(land.DoModal()); }, VK_SHIFT,
                                     [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("武将移動", caption);
        MapClick(land, box, b);  // not his, not besieged by him: nothing
        EXPECT_EQ(0, land.m_SourceChosen);
        MapClick(land, box, a);
        ASSERT_EQ(1, land.m_SourceChosen);
        // Choosing the source fills the map's route costs; the broad road to D costs 20, well
        // within the limit of 150.
        EXPECT_EQ(20, land.m_Map.m_RouteCost[d]);
        MapClick(land, box, b);
        EXPECT_EQ(std::vector<std::string>{"当家または臣従大名家の城以外には移動できません"},
                  recorder.Texts(CGameUiRecorder::kNotice));
        Capture(box, "general_move.png");
        inner.Arm(box);
        MapClick(land, box, d, true);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(d, g_bushou[second].moveTarget);
    EXPECT_TRUE(g_bushou[second].flags & BUSHOU_FLAG_ORDERED);
    EXPECT_EQ(-1, g_bushou[head].moveTarget);

    // By water the ships go with them through the war-ship table.
    g_gunsenTable.AddGunsen(0, a, 10);
    // The second move runs in the same world, after the land order has been given. Only ships are
    // chosen, which shows that a fleet may move without any general.
    CGeneralMoveDlg water;
    water.m_Kuni = 0;
    water.m_ByWater = 1;
    ZoTest::CInnerModal navyInner([&](HWND force) {
        auto* navy = dynamic_cast<CNavySortieDlg*>(CWnd::FromHandlePermanent(force));
        ASSERT_NE(navy, nullptr);
        EXPECT_EQ("移動軍船数上限 = 200", ItemText(force, CNavySortieDlg::IDC_SHIP_LIMIT));
        Click(force, CNavySortieDlg::IDC_MAX);
        EXPECT_EQ("10", ItemText(force, CNavySortieDlg::IDC_TOTAL));
        ::PostMessageA(force, WM_COMMAND, IDOK, 0);  // the ships alone
    });
    result = ZoTest::RunModalBox([&] { return static_cast<int>(water.DoModal()); }, VK_SHIFT,
                                 [&](HWND box, HWND) {
        MapClick(water, box, a);
        ASSERT_EQ(1, water.m_SourceChosen);
        navyInner.Arm(box);
        MapClick(water, box, d, true);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(10, g_gunsenTable.CountOrderedBetween(a, d));
}
