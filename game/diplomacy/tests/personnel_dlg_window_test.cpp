// The hostage, prisoner, exchange, guest-general and vassal dialogs, driven
// by messages; a screenshot of each for people to see.
#include "CellNotify.h"
#include "CorpsAssetDlg.h"
#include "CorpsFormDlg.h"
#include "GuestGeneralDlg.h"
#include "HostageDlg.h"
#include "PrisonerDlg.h"
#include "PrisonerSwapDlg.h"
#include "RecruitIntention.h"
#include "VassalSuccessDlg.h"

#include "dlg_test_helpers.h"
#include "World.h"
#include "WordAssign.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace DlgTest;

// Appends a general and returns his index, which the tests use for heads and corps leaders. All of
// them are born in 1540 and placed in castle 0, so in 1560 they show the age 20 and the castle
// name 清洲城. Pass -1 as holder and home for one who is not held.
int General(const char* name, int daimyou, int status, int holder, int home)
{
    const int i = g_bushouCount++;
    CBushou& b = g_bushou[i];
    b = CBushou();
    std::strcpy(b.name, name);
    b.daimyou = static_cast<short>(daimyou);
    b.status = static_cast<signed char>(status);
    b.holderDaimyou = static_cast<short>(holder);
    b.homeDaimyou = static_cast<short>(home);
    b.birthYear = 1540;
    b.buyuu = 6;
    b.chibou = 4;
    b.shiro = 0;
    return i;
}

// Builds three clans by hand: clan 0 is the player's, clan 1 is independent and clan 2 is a vassal
// of clan 0.
class PersonnelDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWorldTables();
        ResetWordAssign();
        g_year = 1560;
        const char* names[] = {"織田家", "今川家", "松平家"};
        for (int i = 0; i < 3; ++i) {
            CDaimyou& d = g_daimyou[i];
            d = CDaimyou();
            d.toushu = TOUSHU_NONE;
            // An independent clan is its own master; clan 2 is changed to follow clan 0 below.
            d.shuka = i;
            std::strcpy(d.name, names[i]);
        }
        g_daimyou[2].type = DAIMYOU_SHINJUU;  // 松平家 is 織田家's vassal
        g_daimyou[2].shuka = 0;
        g_daimyouCount = g_daimyouInitCount = g_activeDaimyouCount = 3;
        g_shiroCount = 1;
        g_shiro[0] = CShiro();
        g_shiro[0].daimyou = 0;
        // The castle's name is kept in the initial table, not in the castle itself.
        std::strcpy(g_shiroInit[0].name, "清洲城");
        g_playerDaimyou = 0;
    }
    // The tables are global, so they are emptied again for the tests that follow.
    void TearDown() override { ClearWorldTables(); }
};

// Two hostages come from the same clan but have different holders; the list must show just the one
// held by the player.
TEST_F(PersonnelDlgTest, HostageListEnablesItsButtonsOnAClick)
{
    General("竹千代", BUSHOU_HELD, BUSHOU_HOSTAGE, 0, 2);
    General("他家人質", BUSHOU_HELD, BUSHOU_HOSTAGE, 1, 2);
    CHostageDlg dlg;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CHostageDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("竹千代", ListText(list, 0, 0));
        EXPECT_EQ("松平家", ListText(list, 0, 1));
        EXPECT_EQ("20", ListText(list, 0, 2));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CHostageDlg::IDC_RAISE)));
        // The row is selected before the click is sent, so the handler finds the selection when it
        // sets the buttons.
        Select(list, 0);
        NotifyClick(box, CHostageDlg::IDC_LIST);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CHostageDlg::IDC_RAISE)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CHostageDlg::IDC_RETURN)));
        Shoot(box, "hostage.png");
        ::SetFocus(::GetDlgItem(box, IDOK));
    }));
}

// Three prisoners test both ends of the dialog: what they intend when it opens, and what is left
// after two are executed.
TEST_F(PersonnelDlgTest, PrisonersExecutedLeaveTheListAndTheIntentionsLiveWithTheDialog)
{
    const int a = General("捕虜甲", BUSHOU_HELD, BUSHOU_PRISONER, 0, 1);
    const int b = General("捕虜乙", BUSHOU_HELD, BUSHOU_PRISONER, 0, 1);
    const int c = General("捕虜丙", BUSHOU_HELD, BUSHOU_PRISONER, 0, 1);
    // Of the three, 乙 alone gets a refusal value, and it counts here together with the castle his
    // home clan holds. The others remain willing.
    g_bushou[b].refusal = 5;
    g_shiro[0].daimyou = 1;  // 今川家 still holds a castle: 乙 refuses
    {
        CPrisonerDlg dlg;
        // The table exists as soon as the dialog is constructed, before DoModal. The inner block
        // ends the dialog's life, and the pointer must be null again after it.
        EXPECT_NE(nullptr, g_recruitIntention);
        EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                            [&](HWND box, HWND) {
            HWND list = ::GetDlgItem(box, CPrisonerListDlg::IDC_LIST);
            ASSERT_EQ(3, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            EXPECT_EQ("登用可", ListText(list, 0, 9));
            EXPECT_EQ("登用拒否", ListText(list, 1, 9));
            // Indexed by general, not by row: 1 means willing, 0 refusing.
            EXPECT_EQ(1, g_recruitIntention[a]);
            EXPECT_EQ(0, g_recruitIntention[b]);
            // Nothing is selected yet, so button 1112 must be disabled.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, 1112)));
            Shoot(box, "prisoner.png");
            // Rows 0 and 2 are chosen around the one that stays, so a removal that loses track of
            // moving rows would show.
            Select(list, 0);
            Select(list, 2);
            Click(box, 1112);
            ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            EXPECT_EQ("捕虜乙", ListText(list, 0, 0));
            ::SetFocus(::GetDlgItem(box, IDOK));
        }));
    }
    EXPECT_EQ(nullptr, g_recruitIntention);
    // The executed keep their records and are marked as gone, so the indices of the other generals
    // do not shift.
    EXPECT_EQ(BUSHOU_GONE, g_bushou[a].daimyou);
    EXPECT_EQ(BUSHOU_GONE, g_bushou[c].daimyou);
}

// OK needs a choice in both lists; one side alone leaves it disabled. The box is closed with
// Escape, so the test stops before an exchange.
TEST_F(PersonnelDlgTest, SwapNeedsASelectionOnBothSides)
{
    // The two records mirror each other. The player's man held by clan 1 belongs in the upper
    // list, clan 1's man held by the player in the lower.
    General("我が将", BUSHOU_HELD, BUSHOU_PRISONER, 1, 0);
    General("敵将", BUSHOU_HELD, BUSHOU_PRISONER, 0, 1);
    CPrisonerSwapDlg dlg;
    // Must be set before DoModal, as the labels and both lists depend on the partner.
    dlg.m_PartnerDaimyou = 1;
    EXPECT_EQ(IDCANCEL, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                            [](HWND box, HWND) {
        EXPECT_EQ("今川家 が拘束中の 織田家 武将", ItemText(box, CPrisonerSwapDlg::IDC_UPPER_LABEL));
        HWND upper = ::GetDlgItem(box, CPrisonerSwapDlg::IDC_UPPER);
        HWND lower = ::GetDlgItem(box, CPrisonerSwapDlg::IDC_LOWER);
        EXPECT_EQ("我が将", ListText(upper, 0, 0));
        EXPECT_EQ("捕虜", ListText(upper, 0, 1));
        EXPECT_EQ("敵将", ListText(lower, 0, 0));
        Select(upper, 0);
        NotifyClick(box, CPrisonerSwapDlg::IDC_UPPER);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        Select(lower, 0);
        NotifyClick(box, CPrisonerSwapDlg::IDC_LOWER);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        Shoot(box, "prisoner_swap.png");
    }));
}

// Of three generals one may be listed: the head of the vassal clan and the player's own man are
// left out.
TEST_F(PersonnelDlgTest, GuestListHoldsTheVassalsGeneralsButNotTheirHead)
{
    const int head = General("松平当主", 2, BUSHOU_NORMAL, -1, -1);
    // What makes him the head is this entry in the clan; his own record looks like an ordinary
    // general's.
    g_daimyou[2].toushu = head;
    General("松平家臣", 2, BUSHOU_NORMAL, -1, -1);
    General("織田家臣", 0, BUSHOU_NORMAL, -1, -1);
    CGuestGeneralDlg dlg;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [](HWND box, HWND) {
        EXPECT_EQ("臣従大名家の武将を客将として預かります", ItemText(box, CGuestGeneralDlg::IDC_TITLE));
        HWND list = ::GetDlgItem(box, CGuestGeneralDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("松平家臣", ListText(list, 0, 0));
        EXPECT_EQ("清洲城", ListText(list, 0, 2));
        EXPECT_EQ("松平家", ListText(list, 0, 3));
        Shoot(box, "guest_general.png");
    }));
}

TEST_F(PersonnelDlgTest, VassalNoticeExplainsWhatAVassalAllows)
{
    CVassalSuccessDlg dlg;
    // The caller supplies the first line; the explanation below it comes from the dialog.
    dlg.m_Message = "松平家を臣従させました";
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [](HWND box, HWND) {
        EXPECT_EQ("松平家を臣従させました", ItemText(box, CVassalSuccessDlg::IDC_MESSAGE));
        EXPECT_EQ("臣従大名家の城には、自家の城と同様に移動が可能になります",
                  ItemText(box, CVassalSuccessDlg::IDC_LINE1));
        Shoot(box, "vassal_success.png");
    }));
}

}  // namespace

namespace {

// Funds and guns go from the clan to its corps. Both the amounts on screen and those in the tables
// are checked, since guns are counted differently in the two.
TEST_F(PersonnelDlgTest, CorpsAssetsMoveFundsAndGuns)
{
    const int leader = General("柴田勝家", 0, BUSHOU_NORMAL, -1, -1);
    g_bushou[leader].gundan = 0;
    g_gundan[0].gundanchou = leader;
    g_gundan[0].daimyou = 0;
    // Gives the corps its one castle, from which the castle count 1 and the koku in the list
    // follow.
    g_shiro[0].gundan = 0;
    g_shiro[0].kokudaka = 123456;
    g_daimyou[0].shikin = 100;
    g_daimyou[0].teppou = 5;
    // Guns are stored in units of g_heiUnit and shown multiplied: 5 units appear as 50.
    g_heiUnit = 10;
    CCorpsAssetDlg dlg;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                        [](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CCorpsAssetDlg::IDC_LIST);
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("柴田勝家 軍団", ListText(list, 0, 0));
        EXPECT_EQ("1", ListText(list, 0, 1));
        EXPECT_EQ("12万3456石", ListText(list, 0, 5));
        EXPECT_EQ("待機", ListText(list, 0, 6));
        EXPECT_EQ("50", ItemText(box, CCorpsAssetDlg::IDC_GUNS));
        Select(list, 0);
        NotifyClick(box, CCorpsAssetDlg::IDC_LIST);
        ::SetDlgItemTextA(box, CCorpsAssetDlg::IDC_PAY, "150");
        ::SetDlgItemTextA(box, CCorpsAssetDlg::IDC_GIVE_GUNS, "20");
        // The 150 entered is more than the clan's 100, so just 100 is paid: the clan is left with
        // 0 and the corps has 100.
        Click(box, CCorpsAssetDlg::IDC_PAY_BUTTON);
        Click(box, CCorpsAssetDlg::IDC_GUNS_BUTTON);
        EXPECT_EQ("0", ItemText(box, CCorpsAssetDlg::IDC_FUNDS));
        EXPECT_EQ("30", ItemText(box, CCorpsAssetDlg::IDC_GUNS));
        EXPECT_EQ("100", ListText(list, 0, 2));
        EXPECT_EQ("20", ListText(list, 0, 3));
        Shoot(box, "corps_asset.png");
        ::SetFocus(::GetDlgItem(box, IDOK));
    }));
    EXPECT_EQ(100, g_gundan[0].shikin);
    // The 20 guns entered are 2 stored units; the clan keeps 3, shown as 30.
    EXPECT_EQ(2, g_gundan[0].teppou);
}

}  // namespace

namespace {

// Sends the dialog the WM_NOTIFY it would get from a grid. The other fields of the structure stay
// zero, and the handler has finished when this returns.
void NotifyGrid(HWND box, int id, UINT code, int line)
{
    NM_CELLCTRL nm = {};
    nm.hdr.hwndFrom = ::GetDlgItem(box, id);
    nm.hdr.idFrom = static_cast<UINT_PTR>(id);
    nm.hdr.code = code;
    nm.line = line;
    ::SendMessageA(box, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
}

// Moves one general into a corps through the three grids: free generals above, the corps, and the
// members of the chosen corps below.
TEST_F(PersonnelDlgTest, CorpsFormationJoinsGeneralsToTheSelectedCorps)
{
    const int head = General("織田信長", 0, BUSHOU_NORMAL, -1, -1);
    g_daimyou[0].toushu = head;
    const int leader = General("柴田勝家", 0, BUSHOU_NORMAL, -1, -1);
    const int member = General("前田利家", 0, BUSHOU_NORMAL, -1, -1);
    // A vassal's general can be chosen too, so the upper grid holds three of the four; the leader
    // is left out because he is already in a corps.
    General("松平家臣", 2, BUSHOU_NORMAL, -1, -1);
    g_bushou[leader].gundan = 0;
    g_gundan[0].gundanchou = leader;
    g_gundan[0].daimyou = 0;
    g_gundan[0].shikin = 500;
    CCorpsFormDlg dlg;
    EXPECT_EQ(IDOK, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                        [&](HWND box, HWND) {
        ASSERT_EQ(3, dlg.m_Upper.GetLineSize());  // head, member and the vassal's general
        ASSERT_EQ(1, dlg.m_Corps.GetLineSize());
        CString name;
        dlg.m_Corps.GetLineItem(0, 0, name);
        EXPECT_EQ("柴田勝家 軍団", name);
        // The lower grid stays empty until a corps is chosen.
        EXPECT_EQ(0, dlg.m_Lower.GetLineSize());
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CCorpsFormDlg::IDC_JOIN)));
        NotifyGrid(box, CCorpsFormDlg::IDC_CORPS, 1, 0);
        EXPECT_EQ(0, dlg.m_Gundan);
        // The leader counts as a member of his own corps.
        ASSERT_EQ(1, dlg.m_Lower.GetLineSize());
        EXPECT_EQ("柴田勝家 軍団武将", ItemText(box, CCorpsFormDlg::IDC_LOWER_LABEL));
        // The line is found by the general's number in its data, so the test does not rely on the
        // grid's order. The other lines are deselected in the same pass.
        for (int i = 0; i < dlg.m_Upper.GetLineSize(); ++i)
            dlg.m_Upper.MultiLineSelect(i, dlg.m_Upper.GetLineData(i) == member);
        NotifyGrid(box, CCorpsFormDlg::IDC_UPPER, 5, -1);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CCorpsFormDlg::IDC_JOIN)));
        // ScreenPixels reads what is really on the screen, so the box must be in front and painted
        // before the join.
        ZoTest::BringToFront(box);
        ZoTest::FlushPaint();
        Click(box, CCorpsFormDlg::IDC_JOIN);
        // One general has changed sides: 3 - 1 = 2 above and 1 + 1 = 2 below.
        EXPECT_EQ(2, dlg.m_Upper.GetLineSize());
        EXPECT_EQ(2, dlg.m_Lower.GetLineSize());
        // The screen shows the corps line filled in (two generals), just as
        // the grid paints it when asked again.
        RECT corps;
        dlg.m_Corps.GetWindowRect(&corps);
        const std::vector<DWORD> shown = ZoTest::ScreenPixels(corps);
        // Forces a full repaint before returning. If the picture taken before it is the same, the
        // dialog had already redrawn the changed line without help.
        dlg.m_Corps.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(shown == ZoTest::ScreenPixels(corps));
        Shoot(box, "corps_form.png");
        Click(box, IDOK);  // the grids keep Enter for themselves
    }));
    // Checked after the box has closed with OK, so the new membership has to outlast the dialog.
    EXPECT_EQ(0, g_bushou[member].gundan);
}

}  // namespace
