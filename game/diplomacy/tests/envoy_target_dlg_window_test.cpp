// The envoy's target on the national map: a province click lists the clans
// there, a row click closes with the clan once the choice is confirmed.
#include "AllianceDlg.h"
#include "CorpsFiefDlg.h"
#include "CorpsOrderDlg.h"
#include "CorpsTerritoryDlg.h"
#include "EnvoyTargetDlg.h"

#include "dlg_test_helpers.h"
#include "map_fixture.h"

#include <cstring>

namespace {

using namespace DlgTest;

// Fixture for the envoy target, alliance and corps dialogs. The tests open a real dialog with
// RunModalBox and do their steps in the lambda while it is up. Those whose steps close the box
// themselves pass VK_SHIFT; those that pass VK_ESCAPE expect IDCANCEL.
class EnvoyTargetDlgTest : public MapWorldTest {
protected:
    // The player's clan 0 with corps 0 led by general 0.
    static void AddCorpsLeader()
    {
        // Call this after the map's clans are added and before other generals: it overwrites
        // general 0 and sets the count to 1, so generals added earlier would be lost.
        g_playerDaimyou = 0;
        CBushou& leader = g_bushou[0];
        leader = CBushou();
        std::strcpy(leader.name, "柴田勝家");
        leader.daimyou = 0;
        // Leader and corps point at each other: gundan here, gundanchou in the corps below. The
        // tests that follow find the corps under the leader's name, so keep both in step.
        leader.gundan = 0;
        g_bushouCount = 1;
        g_gundan[0].gundanchou = 0;
        g_gundan[0].daimyou = 0;
    }
};

// Both castles lie in province 1 but belong to clans 1 and 2, so one click on the province has to
// give two rows.
TEST_F(EnvoyTargetDlgTest, ProvinceClickListsItsClansAndARowChoosesOne)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(3);
    AddMapShiro(20 * 128, 10 * 128, 1, 1);
    AddMapShiro(24 * 128, 12 * 128, 1, 2);
    // Chosen to show both parts of the koku text: 123456 becomes 12万3456石.
    g_shiro[0].kokudaka = 123456;
    g_playerDaimyou = 0;
    g_activeDaimyouCount = 3;
    CEnvoyTargetDlg dlg;
    // The mode picks the wording. Mode 6 gives the prisoner exchange caption and message checked
    // below.
    dlg.m_Mode = 6;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("捕虜交換大名家選択", caption);
        EXPECT_EQ("国を指定し、捕虜交換する大名家を選んでください", ItemText(box, CEnvoyTargetDlg::IDC_MESSAGE));
        CNationalMapWnd& map = dlg.m_Map;
        const RECT f = map.m_FrameRect;
        // The point is given in map units and turned into pixels with the frame corner and
        // m_Scale, so it holds at whatever size the map is drawn. x = 22 lies between the castles
        // at 20 and 24.
        map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM(f.left + static_cast<int>(22 * map.m_Scale), f.top + static_cast<int>(10 * map.m_Scale)));
        HWND list = ::GetDlgItem(box, CEnvoyTargetDlg::IDC_LIST);
        // A failed ASSERT leaves just this lambda; the checks after RunModalBox still run.
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("C1", ListText(list, 0, 0));
        EXPECT_EQ("1", ListText(list, 0, 1));
        EXPECT_EQ("12万3456石", ListText(list, 0, 2));
        Shoot(box, "envoy_target.png");
        // Row 1 is the second row, clan 2. Row and clan numbers differ here, so a dialog returning
        // the row index would fail the last check.
        Select(list, 1);
        NotifyClick(box, CEnvoyTargetDlg::IDC_LIST);  // confirmed by the quiet interface
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(2, dlg.m_ChosenDaimyou);
}

}  // namespace

namespace {

// Three generals stand in the player's castle and one has already been sent, so two rows are
// expected. A castle of another clan must leave the list empty.
TEST_F(EnvoyTargetDlgTest, CastleOfThePlayersSideListsItsGeneralsNotYetSent)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(2);
    const int own = AddMapShiro(20 * 128, 10 * 128, 1, 0);
    const int other = AddMapShiro(24 * 128, 12 * 128, 1, 1);
    g_playerDaimyou = 0;
    g_activeDaimyouCount = 2;
    const char* names[] = {"織田信長", "柴田勝家", "丹羽長秀"};
    for (int i = 0; i < 3; ++i) {
        CBushou& b = g_bushou[i];
        b = CBushou();
        std::strcpy(b.name, names[i]);
        b.daimyou = 0;
        b.shiro = static_cast<short>(own);
        // Politics run 5, 6, 7, so the value 6 in row 1 shows that the row belongs to general 1.
        b.seiji = static_cast<BYTE>(5 + i);
        g_shiro[own].bushouList[g_shiro[own].bushouCount++] = i;
    }
    g_bushouCount = 3;
    // Makes general 0 the head, which gives 当主 in column 1; an ordinary general has full-width
    // blanks there.
    g_daimyou[0].toushu = 0;
    g_bushou[2].flags = BUSHOU_FLAG_ORDERED;  // already sent this turn
    CAllianceDlg dlg;
    dlg.m_Title = "不戦同盟交渉";
    dlg.m_Kuni = 1;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [&](HWND box, HWND) {
        EXPECT_EQ("使者派遣元の城を指定してください", ItemText(box, CAllianceDlg::IDC_MESSAGE));
        // Stands in for the map's own click: the castle is stored in the map first, then the map's
        // command goes to the dialog. SendMessage returns after the handler has run, so the list
        // can be checked at once.
        auto clickShiro = [&](int s) {
            dlg.m_Map.m_ClickedShiro = s;
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(CProvinceMapWnd::ID, 0),
                           reinterpret_cast<LPARAM>(dlg.m_Map.m_hWnd));
        };
        clickShiro(other);  // another clan's castle changes nothing
        HWND list = ::GetDlgItem(box, CAllianceDlg::IDC_LIST);
        EXPECT_EQ(0, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        clickShiro(own);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("織田信長", ListText(list, 0, 0));
        EXPECT_EQ("当主", ListText(list, 0, 1));
        EXPECT_EQ("　　", ListText(list, 1, 1));
        EXPECT_EQ("6", ListText(list, 1, 2));
        // The prompt has moved on from choosing a castle to choosing a general.
        EXPECT_EQ("派遣する武将を指定してください", ItemText(box, CAllianceDlg::IDC_MESSAGE));
        Shoot(box, "alliance.png");
    });
    EXPECT_EQ(IDCANCEL, answer);
}

// Checks the layout against a real parent window rather than fixed sizes: the box keeps a margin
// of 8 pixels on each side of it.
TEST_F(EnvoyTargetDlgTest, AllianceFillsTheMainWindow)
{
    ZoTest::CTestParent main;
    ASSERT_TRUE(main.CreateTop("main", 1000, 760));
    main.ShowWindow(SW_SHOW);
    CAllianceDlg dlg(&main);
    dlg.m_Title = "従属要求";
    dlg.m_Kuni = 1;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [&](HWND box, HWND) {
        RECT m, b, cancel, list, map;
        ::GetWindowRect(main.m_hWnd, &m);
        ::GetWindowRect(box, &b);
        EXPECT_EQ(m.left + 8, b.left);
        EXPECT_EQ(m.right - 8, b.right);
        EXPECT_EQ(m.top + 8, b.top);
        EXPECT_EQ(m.bottom - 8, b.bottom);
        ::GetWindowRect(::GetDlgItem(box, IDCANCEL), &cancel);
        ::GetWindowRect(::GetDlgItem(box, CAllianceDlg::IDC_LIST), &list);
        ::GetWindowRect(dlg.m_Map.m_hWnd, &map);
        // These are loose bounds. Cancel must end near the right edge, the list near the bottom,
        // and the map must stay left of the list and be wider than 500 pixels.
        EXPECT_GT(cancel.right, b.right - 40);
        EXPECT_GT(list.bottom, b.bottom - 80);
        EXPECT_LT(map.right, list.left);
        EXPECT_GT(map.right - map.left, 500);
    });
    EXPECT_EQ(IDCANCEL, answer);
    // The dialog's parent goes last, after the modal loop has ended.
    main.DestroyWindow();
}

}  // namespace

namespace {

// Follows one corps from no selection to a changed policy and a target province.
TEST_F(EnvoyTargetDlgTest, CorpsOrdersSetTargetsAndThePolicy)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(1);
    AddMapShiro(8 * 128, 10 * 128, 0, 0);
    AddMapShiro(20 * 128, 10 * 128, 1, 0);
    AddCorpsLeader();
    CCorpsOrderDlg dlg;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        // Without a selected corps there is nothing to give orders to, so the hint is hidden and
        // the policy button is disabled.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CCorpsOrderDlg::IDC_HINT)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CCorpsOrderDlg::IDC_SHINKOU)));
        HWND list = ::GetDlgItem(box, CCorpsOrderDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("柴田勝家 軍団", ListText(list, 0, 0));
        Select(list, 0);
        NotifyClick(box, CCorpsOrderDlg::IDC_LIST);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CCorpsOrderDlg::IDC_HINT)));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(box, CCorpsOrderDlg::IDC_TAIKI));
        ::CheckRadioButton(box, CCorpsOrderDlg::IDC_SHINKOU, CCorpsOrderDlg::IDC_BOTH, CCorpsOrderDlg::IDC_BOTH);
        // CheckRadioButton changes the marks but sends no BN_CLICKED, so this click is what makes
        // the dialog take the new policy.
        Click(box, CCorpsOrderDlg::IDC_BOTH);
        EXPECT_EQ("侵攻・内政", ListText(list, 0, 5));
        CNationalMapWnd& map = dlg.m_Map;
        const RECT f = map.m_FrameRect;
        map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM(f.left + static_cast<int>(22 * map.m_Scale), f.top + static_cast<int>(10 * map.m_Scale)));
        // The same point as in the envoy test, x = 22, falls in province 1, which lands in the
        // first target slot.
        EXPECT_EQ(1, g_gundan[0].targetKuni[0]);
        Shoot(box, "corps_order.png");
        Click(box, IDOK);
    });
    EXPECT_EQ(IDOK, answer);
    // Masked to the two low bits, so other bits in policy cannot fail the check.
    EXPECT_EQ(GUNDAN_POLICY_SHINKOU_NAISEI, g_gundan[0].policy & 3);
}

}  // namespace

namespace {

// One click on a castle of the clan must put it into corps 0.
TEST_F(EnvoyTargetDlgTest, FiefCastlesAreClickedIntoTheCorps)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(1);
    const int s = AddMapShiro(20 * 128, 10 * 128, 1, 0);
    AddCorpsLeader();
    CCorpsFiefDlg dlg;
    // Province and corps are set before DoModal, as the title is already built from them when the
    // steps begin.
    dlg.m_Kuni = 1;
    dlg.m_Gundan = 0;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
        EXPECT_EQ("柴田勝家 軍団の所領の設定", ItemText(box, CCorpsFiefDlg::IDC_TITLE));
        EXPECT_EQ("(城クリックで設定/解除)", ItemText(box, CCorpsFiefDlg::IDC_HINT));
        dlg.m_Map.m_ClickedShiro = s;
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(CProvinceMapWnd::ID, 0), reinterpret_cast<LPARAM>(dlg.m_Map.m_hWnd));
        EXPECT_EQ(0, g_shiro[s].gundan);
        Shoot(box, "corps_fief.png");
        ::SetFocus(::GetDlgItem(box, IDOK));
    });
    // The steps leave the focus on OK, so Enter ends the box with IDOK.
    EXPECT_EQ(IDOK, answer);
}

// A click on the row must turn into the corps number in m_Gundan.
TEST_F(EnvoyTargetDlgTest, TerritoryListsTheCorps)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(1);
    AddMapShiro(20 * 128, 10 * 128, 1, 0);
    AddCorpsLeader();
    CCorpsTerritoryDlg dlg;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CCorpsTerritoryDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("柴田勝家 軍団", ListText(list, 0, 0));
        Select(list, 0);
        NotifyClick(box, CCorpsTerritoryDlg::IDC_LIST);
        EXPECT_EQ(0, dlg.m_Gundan);
        Shoot(box, "corps_territory.png");
        Click(box, IDOK);
    });
    EXPECT_EQ(IDOK, answer);
}

}  // namespace
