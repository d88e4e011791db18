// The message window: the condition-event form (heading, text, only
// "閉じる") and the OK/Cancel form, driven by keys, with a screenshot.
#include "MessageDlg.h"

#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Both forms of CMessageDlg are run modally through RunModalBox, whose callback inspects the open
// box while a key supplies the answer. Visible is false for a missing control as well as a hidden
// one, and Windows also reports a control as not visible while its parent is hidden.
bool Visible(HWND box, int id)
{
    HWND item = ::GetDlgItem(box, id);
    return item && ::IsWindowVisible(item);
}

TEST(MessageDlg, EventMessageShowsOnlyClose)
{
    CMessageDlg dlg;
    dlg.m_Heading = "桶狭間の戦い";
    dlg.m_Text = "今川義元が尾張に侵攻しました。\n1560年5月のことである。";
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [](HWND box, HWND) {
            EXPECT_FALSE(Visible(box, IDOK));
            EXPECT_TRUE(Visible(box, IDCANCEL));
            char text[64] = {};
            ::GetDlgItemTextA(box, IDCANCEL, text, sizeof text);
            EXPECT_STREQ("閉じる", text);
            ::GetDlgItemTextA(box, CMessageDlg::IDC_HEADING, text, sizeof text);
            EXPECT_STREQ("桶狭間の戦い", text);
            EXPECT_TRUE(Visible(box, CMessageDlg::IDC_TEXT));
            EXPECT_FALSE(Visible(box, CMessageDlg::IDC_TEXT_PLACE));
            ZoTest::BringToFront(box);
            // The picture is taken from the screen area of the box, so the box must be in front
            // and fully painted first.
            ZoTest::FlushPaint();
            RECT r;
            ::GetWindowRect(box, &r);
            EXPECT_TRUE(ZoTest::SaveScreenPng(r, "message_dlg.png"));
        });
    // Escape gives IDCANCEL, the same answer as the one visible button.
    EXPECT_EQ(IDCANCEL, answer);
}

TEST(MessageDlg, OkCancelFormReturnsOk)
{
    CMessageDlg dlg;
    // This flag alone asks for the second form; the event test leaves it at its default.
    dlg.m_OkCancel = true;
    dlg.m_Caption = "確認";
    dlg.m_Text = "よろしいですか";
    // Return takes the default button, so IDOK here also shows that OK is the default.
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [](HWND box, HWND) {
            EXPECT_TRUE(Visible(box, IDOK));
            char text[64] = {};
            ::GetDlgItemTextA(box, IDCANCEL, text, sizeof text);
            EXPECT_STREQ("キャンセル", text);
            ::GetWindowTextA(box, text, sizeof text);
            EXPECT_STREQ("確認", text);
        });
    EXPECT_EQ(IDOK, answer);
}

}  // namespace
