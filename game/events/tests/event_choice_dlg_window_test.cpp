// The choice window: choice buttons from a "/" text (the second yields 1,
// at most ten, a fallback when there is none), Esc doing nothing, and the
// number check of the number form. Screenshot of the choice form.
#include "EventChoiceDlg.h"

#include "MsgBoxRecorder.h"
#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Drives the modal window from inside its own initialisation: it records what the base class
// built, then queues the click that lets DoModal return.
class CChoiceProbe : public CEventChoiceDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL r = CEventChoiceDlg::OnInitDialog();
        // Looks two IDs past the limit of ten, so surplus buttons would be counted as well.
        for (int k = 0; k < 12; ++k)
            if (GetDlgItem(IDC_CHOICE_FIRST + k))
                buttons = k + 1;
        numberVisible = GetDlgItem(IDC_NUMBER)->IsWindowVisible() != FALSE;
        // A dialog is normally shown only after OnInitDialog, so it is shown and painted here
        // before the picture is taken.
        if (shoot) {
            ZoTest::BringToFront(m_hWnd);
            ShowWindow(SW_SHOW);
            UpdateWindow();
            ZoTest::FlushPaint();
            RECT w;
            GetWindowRect(&w);
            shot = ZoTest::SaveScreenPng(w, "event_choice_dlg.png");
        }
        // Esc first: the window must stay; then the scripted click.
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        // Posted, not sent: the click waits until initialisation is over and the message loop
        // runs.
        PostMessage(WM_COMMAND, MAKEWPARAM(click, BN_CLICKED), 0);
        return r;
    }
    int click = IDC_CHOICE_FIRST;
    int buttons = 0;
    // Starts as true, so the check for false fails if OnInitDialog did not run.
    bool numberVisible = true;
    bool shoot = false;
    bool shot = false;
};

TEST(EventChoiceDlg, ChoiceButtons)
{
    CChoiceProbe two;
    two.m_Text = "出陣しますか/はい/いいえ";
    two.click = CEventChoiceDlg::IDC_CHOICE_FIRST + 1;
    two.shoot = true;
    EXPECT_EQ(IDOK, two.DoModal());
    EXPECT_EQ(2, two.buttons);
    EXPECT_EQ(1, two.m_Choice);
    EXPECT_FALSE(two.numberVisible);
    EXPECT_TRUE(two.shot);

    CChoiceProbe twelve;
    twelve.m_Text = "q/1/2/3/4/5/6/7/8/9/10/11/12";
    // The tenth button has index 9, the last one that exists for twelve choices.
    twelve.click = CEventChoiceDlg::IDC_CHOICE_FIRST + 9;
    EXPECT_EQ(IDOK, twelve.DoModal());
    EXPECT_EQ(10, twelve.buttons);
    EXPECT_EQ(9, twelve.m_Choice);

    // Without a separator one fallback button appears; the default click hits it and yields 0.
    CChoiceProbe none;
    none.m_Text = "質問だけ";
    EXPECT_EQ(IDOK, none.DoModal());
    EXPECT_EQ(1, none.buttons);
    EXPECT_EQ(0, none.m_Choice);
}

class CNumberProbe : public CEventChoiceDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL r = CEventChoiceDlg::OnInitDialog();
        SendMessage(WM_COMMAND, IDCANCEL, 0);   // stays open
        // The first three inputs are refused with a message each and leave the dialog open. "1e3"
        // is accepted as 1000 and closes it, so it has to come last.
        for (const char* input : {"12abc", "", "1e999", "1e3"}) {
            SetDlgItemText(IDC_NUMBER, input);
            SendMessage(WM_COMMAND, IDOK, 0);
        }
        return r;
    }
};

TEST(EventChoiceDlg, NumberInputIsChecked)
{
    ZoMsgBoxRecorder::SetRecording(true);
    ZoMsgBoxRecorder::Reset();
    CNumberProbe dlg;
    dlg.m_Mode = CEventChoiceDlg::MODE_NUMBER;
    dlg.m_Text = "兵数を入力";
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1000.0, dlg.m_Number);
    const auto& boxes = ZoMsgBoxRecorder::Entries();
    EXPECT_EQ(3u, boxes.size());
    for (const auto& box : boxes)
        EXPECT_EQ("数値を入力してください", box.text);
    // The recorder is global, so it is emptied and switched off for the tests that follow.
    ZoMsgBoxRecorder::Reset();
    ZoMsgBoxRecorder::SetRecording(false);
}

}  // namespace
