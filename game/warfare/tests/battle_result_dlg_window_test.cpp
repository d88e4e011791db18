// The battle results screen: its caption, title and the two reports with
// their line breaks; a screenshot for people to see.
#include "BattleResultDlg.h"

#include "../../../controls/tests/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the control as UTF-16 and converts it to code page 932 for comparison with the narrow
// literals. At most 1023 characters are read; at two bytes each, with the terminator, they fit the
// 2048 bytes.
std::string Text(HWND box, int id)
{
    wchar_t buffer[1024] = {};
    ::GetDlgItemTextW(box, id, buffer, 1024);
    char bytes[2048] = {};
    ::WideCharToMultiByte(932, 0, buffer, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

void FlushPaint()
{
    // Only paint messages are asked for, so waiting input stays queued. Three rounds with pauses
    // give controls time to ask for painting again.
    for (int i = 0; i < 3; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(60);
    }
}

TEST(BattleResultDlgTest, ShowsBothReportsAndClosesWithEnter)
{
    CBattleResultDlg dlg;
    dlg.m_BattleText = "なし";
    dlg.m_FateText = "家3の将6は切腹しました\n家1の将2は討ち死にしました\n";
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [](HWND box, HWND) {
            char caption[64] = {};
            ::GetWindowTextA(box, caption, sizeof caption);
            EXPECT_STREQ("合戦結果", caption);
            EXPECT_EQ("合戦発生状況", Text(box, CBattleResultDlg::IDC_TITLE));
            EXPECT_EQ("なし", Text(box, CBattleResultDlg::IDC_BATTLE_TEXT));
            // The text was set with bare \n; a Windows edit control needs \r\n to break a line.
            EXPECT_EQ("家3の将6は切腹しました\r\n家1の将2は討ち死にしました\r\n",
                      Text(box, CBattleResultDlg::IDC_FATE_TEXT));
            // The picture is taken from the screen, so the box has to be in front and painted
            // first.
            ZoTest::BringToFront(box);
            FlushPaint();
            RECT r;
            ::GetWindowRect(box, &r);
            EXPECT_TRUE(ZoTest::SaveScreenPng(r, "battle_result.png"));
        });
    EXPECT_EQ(IDOK, answer);
}

}  // namespace
