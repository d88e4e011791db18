// The long-text window: layout from the template, the text area sized to a
// picture, the caption, F1, and OK closing it.
#include "ControlBmp.h"
#include "LongTextDlg.h"
#include "ShellGlobals.h"

#include <gtest/gtest.h>

namespace {

// These tests run CLongTextDlg modally and check its layout without a user. The probe lets the
// base class build the window, copies the caption, rectangles and F1 answer into members, then
// posts OK so that DoModal returns by itself. The test reads those members afterwards, when the
// window is gone, and compares a run without a picture to one with a 400 by 300 picture.
class CProbeDlg : public CLongTextDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL r = CLongTextDlg::OnInitDialog();
        GetWindowText(caption);
        GetWindowRect(&window);
        if (CWnd* ok = GetDlgItem(IDOK)) {
            ok->GetWindowRect(&okRect);
            // Client coordinates keep the button's place independent of where the dialog stands on
            // the screen.
            ScreenToClient(&okRect);
        }
        textCreated = m_TextCtrl.GetSafeHwnd() != nullptr;
        HELPINFO help = {};
        help.cbSize = sizeof help;
        helpAnswer = SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        // The command is posted, not sent, so it is handled only after initialization has ended
        // and the modal loop runs.
        PostMessage(WM_COMMAND, IDOK, 0);
        return r;
    }
    CString caption;
    RECT window = {};
    RECT okRect = {};
    bool textCreated = false;
    LRESULT helpAnswer = 0;
};

TEST(LongTextDlg, PictureSetsTheTextAreaAndMovesOk)
{
    g_helpPath = "missing-help.chm::/01top.html";
    CProbeDlg plain;
    plain.m_Caption = "オープニング";
    plain.m_Text = "一行目\n二行目\n";
    ASSERT_EQ(plain.DoModal(), IDOK);
    EXPECT_EQ(plain.caption, "オープニング");
    EXPECT_TRUE(plain.textCreated);
    const int plainWidth = plain.m_TextRect.right - plain.m_TextRect.left;
    EXPECT_GT(plainWidth, 0);
    EXPECT_GE(plain.window.left, 0);
    EXPECT_GE(plain.window.top, 0);
    // F1 is answered (a help file that is missing opens nothing).
    EXPECT_EQ(TRUE, plain.helpAnswer);

    ZoBmp::CControlBmp picture;
    ASSERT_TRUE(picture.CreateBitmap(400, 300, 24, 0, nullptr));
    CProbeDlg withPicture;
    withPicture.m_Text = "text";
    withPicture.m_Picture = &picture;
    withPicture.m_TextColor = RGB(255, 255, 255);
    ASSERT_EQ(withPicture.DoModal(), IDOK);
    EXPECT_EQ(withPicture.m_TextRect.right - withPicture.m_TextRect.left, 400);
    EXPECT_EQ(withPicture.m_TextRect.bottom - withPicture.m_TextRect.top, 300);
    EXPECT_EQ(withPicture.m_TextRect.left, plain.m_TextRect.left);
    EXPECT_EQ(withPicture.m_TextRect.top, plain.m_TextRect.top);
    // If the plain text area were 500 wide, dx would be -100: OK moves 100 to the left and the
    // window gets 100 narrower.
    const int dx = 400 - plainWidth;
    EXPECT_EQ(withPicture.okRect.left - plain.okRect.left, dx);
    EXPECT_EQ((withPicture.window.right - withPicture.window.left) -
                  (plain.window.right - plain.window.left),
              dx);
    g_helpPath.clear();
}

}  // namespace
