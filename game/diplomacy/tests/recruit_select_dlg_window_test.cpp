// The recruit question dialog: the question, the one row of the general,
// Enter taking him in and Escape refusing; a screenshot for people to see.
#include "RecruitSelectDlg.h"

#include "dlg_test_helpers.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace DlgTest;

class RecruitSelectDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_year = 1560;
        // The general sits in entry 1 of two, so a dialog that ignored m_ReserveIndex and showed
        // entry 0 would be noticed.
        g_mitoujouCount = 2;
        CBushou& b = g_mitoujouBushou[1];
        // Clears every field first, so nothing left by another test shows up in the row.
        b = CBushou();
        std::strcpy(b.name, "真田幸隆");
        b.birthYear = 1513;
        b.flags = BUSHOU_FLAG_BIRTH_UNCERTAIN;
        b.buyuu = 7;
        b.seiji = 6;
        b.chibou = 9;
    }
    void TearDown() override
    {
        // The reserve is global and outlives the fixture, so it is emptied for the tests that
        // follow.
        g_mitoujouBushou[1] = CBushou();
        g_mitoujouCount = 0;
    }
};

TEST_F(RecruitSelectDlgTest, ShowsTheGeneralAndEnterTakesHimIn)
{
    CRecruitSelectDlg dlg;
    dlg.m_ReserveIndex = 1;
    dlg.m_Question = "真田幸隆が当家を頼ってきました。家臣に登用しますか？";
    // DoModal does not return while the box is open, so the checks run in the callback, and the
    // Enter key then ends the box with IDOK.
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [](HWND box, HWND) {
            char caption[64] = {};
            ::GetWindowTextA(box, caption, sizeof caption);
            EXPECT_STREQ("登用選択", caption);
            char question[256] = {};
            ::GetDlgItemTextA(box, CRecruitSelectDlg::IDC_QUESTION, question, sizeof question);
            EXPECT_STREQ("真田幸隆が当家を頼ってきました。家臣に登用しますか？", question);
            HWND list = ::GetDlgItem(box, CRecruitSelectDlg::IDC_LIST);
            // A failed ASSERT leaves only this callback, which skips reading cells of a missing
            // row.
            ASSERT_EQ(1, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            EXPECT_EQ("真田幸隆", ListText(list, 0, 0));
            // 1560 - 1513 = 47, and the question mark comes from the uncertain birth flag.
            EXPECT_EQ("47?", ListText(list, 0, 1));
            EXPECT_EQ("7", ListText(list, 0, 2));
            EXPECT_EQ("6", ListText(list, 0, 3));
            EXPECT_EQ("9", ListText(list, 0, 4));
            ZoTest::BringToFront(box);
            // Lets pending painting finish, so the screenshot does not catch a half-drawn box.
            FlushPaint();
            RECT r;
            ::GetWindowRect(box, &r);
            EXPECT_TRUE(ZoTest::SaveScreenPng(r, "recruit_select.png"));
        });
    EXPECT_EQ(IDOK, answer);
}

TEST_F(RecruitSelectDlgTest, EscapeRefuses)
{
    CRecruitSelectDlg dlg;
    dlg.m_ReserveIndex = 1;
    dlg.m_Question = "x";
    EXPECT_EQ(IDCANCEL, ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); },
                                            VK_ESCAPE));
}

TEST(BushouAge, UnknownUncertainAndPlain)
{
    g_year = 1560;
    // With both flags set, unknown wins over uncertain and no number is shown.
    EXPECT_EQ("---", FormatBushouAge(1500, BUSHOU_FLAG_AGE_UNKNOWN | BUSHOU_FLAG_BIRTH_UNCERTAIN));
    EXPECT_EQ("60?", FormatBushouAge(1500, BUSHOU_FLAG_BIRTH_UNCERTAIN));
    EXPECT_EQ("60", FormatBushouAge(1500, 0));
}

}  // namespace
