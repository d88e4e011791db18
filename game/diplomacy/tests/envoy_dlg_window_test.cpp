// The envoy visit, the hostage choice and the surrender screen, driven by
// messages; a screenshot of each for people to see.
#include "EnvoyVisitDlg.h"
#include "GiveHostageDlg.h"
#include "SurrenderDlg.h"

#include "dlg_test_helpers.h"
#include "World.h"
#include "WordAssign.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace DlgTest;

// Sets up one small world for all the dialog tests: clan 0 is the player, clan 1 owns the only
// castle, and clan 2 is a subordinate of clan 1. A test adds only the generals it needs.
class EnvoyDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are global, so they are cleared before and after each test to keep one test's
        // world out of the next.
        ClearWorldTables();
        ResetWordAssign();
        g_year = 1560;
        for (int i = 0; i < 3; ++i) {
            CDaimyou& d = g_daimyou[i];
            d = CDaimyou();
            d.toushu = TOUSHU_NONE;
            // A clan that is its own master is independent. Clan 2 is changed to a subordinate
            // further down.
            d.shuka = i;
        }
        std::strcpy(g_daimyou[0].name, "織田家");
        std::strcpy(g_daimyou[1].name, "今川家");
        std::strcpy(g_daimyou[2].name, "松平家");
        g_daimyou[2].type = DAIMYOU_JUUZOKU;
        g_daimyou[2].shuka = 1;
        g_daimyouCount = g_daimyouInitCount = g_activeDaimyouCount = 3;
        g_shiroCount = 1;
        g_shiro[0] = CShiro();
        g_shiro[0].daimyou = 1;
        // The seven digits show how the info line splits koku: 1234567 is displayed as 123万4567石.
        g_shiro[0].kokudaka = 1234567;
        g_playerDaimyou = 0;
    }
    void TearDown() override { ClearWorldTables(); }
};

TEST_F(EnvoyDlgTest, AllianceProposalHidesTheHostageBox)
{
    CEnvoyVisitDlg dlg;
    dlg.m_Caption = "不戦同盟交渉使者来訪";
    // The mode chooses the question and whether the hostage box is shown, so it has to be set
    // before DoModal.
    dlg.m_Mode = 0;
    dlg.m_OtherDaimyou = 1;
    // The function passed in runs while the box is open, and the key is pressed afterwards to end
    // it. Return is expected to give IDOK and Escape IDCANCEL.
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("不戦同盟交渉使者来訪", caption);
        EXPECT_EQ("今川家から同盟交渉の使者が来ました。不戦同盟を結びますか？",
                  ItemText(box, CEnvoyVisitDlg::IDC_QUESTION));
        EXPECT_EQ("今川家情報 :   石高 123万4567石   城数 1", ItemText(box, CEnvoyVisitDlg::IDC_INFO));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CEnvoyVisitDlg::IDC_HOSTAGE)));
        Shoot(box, "envoy_visit.png");
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(0, dlg.m_Hostage);
}

TEST_F(EnvoyDlgTest, ApplicationShowsTheHostageBoxUnticked)
{
    CEnvoyVisitDlg dlg;
    dlg.m_Caption = "主家鞍替え使者来訪";
    dlg.m_Mode = 5;
    // Clan 2 has a master, and the question has to name both the applicant and that master, clan
    // 1.
    dlg.m_OtherDaimyou = 2;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [](HWND box, HWND) {
        EXPECT_EQ("松平家が今川家から当家に鞍替えを申し出ました。受け入れますか？",
                  ItemText(box, CEnvoyVisitDlg::IDC_QUESTION));
        HWND check = ::GetDlgItem(box, CEnvoyVisitDlg::IDC_HOSTAGE);
        EXPECT_TRUE(::IsWindowVisible(check));
        // The box must start unticked. The tick set next is what m_Hostage reports as 1 once the
        // dialog is closed with OK.
        EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(check, BM_GETCHECK, 0, 0));
        ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
        Shoot(box, "envoy_visit_application.png");
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(1, dlg.m_Hostage);
}

TEST_F(EnvoyDlgTest, CloseBoxAnswersNo)
{
    CEnvoyVisitDlg dlg;
    dlg.m_Caption = "従属要求使者来訪";
    dlg.m_Mode = 1;
    dlg.m_OtherDaimyou = 1;
    // WM_CLOSE already ends the box from inside, so the key is one that answers nothing.
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [](HWND box, HWND) { ::SendMessageA(box, WM_CLOSE, 0, 0); });
    EXPECT_EQ(IDCANCEL, answer);
}

// The territory button opens the other clan's information; the visit goes on.
class TerritoryEnvoyDlg : public CEnvoyVisitDlg {
public:
    // Replaces the opening of the information window with a note of the clan, so the test is not
    // held up by a second window.
    void ShowTerritory() override { shown.push_back(m_OtherDaimyou); }
    std::vector<int> shown;
};

TEST_F(EnvoyDlgTest, TerritoryButtonShowsTheOtherClan)
{
    TerritoryEnvoyDlg dlg;
    dlg.m_Caption = "従属要求使者来訪";
    dlg.m_Mode = 1;
    dlg.m_OtherDaimyou = 2;
    // Escape is still needed to end the box, which shows that the territory button does not close
    // it.
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [](HWND box, HWND) { Click(box, CEnvoyVisitDlg::IDC_TERRITORY); });
    EXPECT_EQ(IDCANCEL, answer);
    EXPECT_EQ(std::vector<int>{2}, dlg.shown);
}

TEST_F(EnvoyDlgTest, HostageChoiceOffersAMadeUpHeirWithoutCandidates)
{
    CGiveHostageDlg dlg;
    dlg.m_DemandingDaimyou = 1;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE,
                                           [](HWND box, HWND) {
        EXPECT_EQ("今川家 は人質の差し出しを要求してきました", ItemText(box, CGiveHostageDlg::IDC_REQUEST));
        EXPECT_EQ("人質候補（元服前の世継）", ItemText(box, CGiveHostageDlg::IDC_TITLE));
        HWND list = ::GetDlgItem(box, CGiveHostageDlg::IDC_LIST);
        // There is no general in this world, so the single row is the made-up heir, named after
        // the player's clan.
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("織田家世嗣", ListText(list, 0, 0));
        Click(box, IDOK);  // Enter does nothing
        // OK must leave the box open. Refusing is what ends it in this test.
        EXPECT_TRUE(::IsWindow(box));
        Shoot(box, "give_hostage.png");
    });
    EXPECT_EQ(IDCANCEL, answer);  // the refuse button
}

TEST_F(EnvoyDlgTest, SurrenderNeedsEveryGeneralDealtWith)
{
    const char* names[] = {"甲", "乙", "丙"};
    int list[3];
    for (int i = 0; i < 3; ++i) {
        CBushou& b = g_bushou[i];
        b = CBushou();
        std::strcpy(b.name, names[i]);
        b.daimyou = BUSHOU_HELD;
        b.status = BUSHOU_PRISONER;
        b.homeDaimyou = 1;
        b.holderDaimyou = 0;
        // Born in 1530 and seen in 1560, each of them is shown with the age 30.
        b.birthYear = 1530;
        // The values are 5, 6 and 7, so the 6 expected in row 1 shows that each row reads its own
        // general.
        b.buyuu = static_cast<BYTE>(5 + i);
        list[i] = i;
    }
    g_bushouCount = 3;
    // General 0 is still the head of his clan while he is held, and the list shows him as such.
    g_daimyou[1].toushu = 0;
    CSurrenderDlg dlg;
    // The dialog gets table indices, not records, and needs them before it opens.
    dlg.SetBushouList(3, list);
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN,
                                           [](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("降伏武将の処遇", caption);
        HWND list = ::GetDlgItem(box, CPrisonerListDlg::IDC_LIST);
        ASSERT_EQ(3, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("今川家", ListText(list, 0, 1));
        EXPECT_EQ("当主", ListText(list, 0, 2));
        EXPECT_EQ("30", ListText(list, 0, 3));
        EXPECT_EQ("6", ListText(list, 1, 4));
        // OK stays disabled as long as anyone is left in the list.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        Shoot(box, "surrender.png");
        ::SendMessageA(box, WM_COMMAND, IDCANCEL, 0);  // cannot be cancelled
        EXPECT_TRUE(::IsWindow(box));
        Select(list, 0);
        Select(list, 2);
        // Both selected rows are handled by one click and leave the list at once.
        Click(box, 1112);  // execute 甲 and 丙
        ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("乙", ListText(list, 0, 0));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        // 乙 has moved up to row 0 though he is general 1: row numbers are not table indices.
        Select(list, 0);
        Click(box, 1113);  // keep 乙 prisoner
        EXPECT_EQ(0, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        // With the list empty, OK is enabled. It is then given the focus so that the Return key
        // presses it.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDOK)));
        ::SetFocus(::GetDlgItem(box, IDOK));
    });
    EXPECT_EQ(IDOK, answer);
    // The executed are marked as gone in their slots, while the one kept stays held.
    EXPECT_EQ(BUSHOU_GONE, g_bushou[0].daimyou);
    EXPECT_EQ(BUSHOU_HELD, g_bushou[1].daimyou);
    EXPECT_EQ(BUSHOU_GONE, g_bushou[2].daimyou);
}

}  // namespace
