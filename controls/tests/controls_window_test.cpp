// The library's other windows under Wine: message boxes, buttons, display
// board, tagged text view, tip window and drag rectangle.
#include "Cp932.h"
#include "DisplayBoard.h"
#include "DragRectWnd.h"
#include "GradationButton.h"
#include "MsgBox.h"
#include "MultiTextCtrl.h"
#include "RoundButton.h"
#include "TextureButton.h"
#include "TipWnd.h"
#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

using ZoTest::Pump;

namespace {

// --- message boxes --------------------------------------------------------------

// What a test sees of a box while it is shown.
struct BoxProbe {
    // The callback in RunBox fills these fields while the box is still up, because its controls
    // can't be queried once the modal call has returned. Use a fresh probe for each box so that
    // nothing carries over from the last one.
    int focusedId = 0;
    CRect client;
    // Both button rectangles are in the client coordinates of the box, so they compare directly
    // with `client` wherever the box stands on the screen.
    CRect button1, button2;
    bool button2Visible = false;
    std::wstring caption1;
};

// Shows a box, looks at it, then answers it by posting `key` to its focused control.
int RunBox(BoxProbe& probe, UINT key, const std::function<int()>& show)
{
    // The probe is captured by reference and filled before the key answers the box. The result is
    // the box's own answer, which the tests compare with the standard button IDs.
    return ZoTest::RunModalBox(show, key, [&probe](HWND box, HWND focus) {
        probe.focusedId = ::GetDlgCtrlID(focus);
        ::GetClientRect(box, &probe.client);
        ::GetWindowRect(::GetDlgItem(box, 1), &probe.button1);
        ::GetWindowRect(::GetDlgItem(box, 2), &probe.button2);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&probe.button1), 2);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&probe.button2), 2);
        // IsWindowVisible also gives FALSE for a null handle, so a hidden second button and one
        // that does not exist look the same here.
        probe.button2Visible = ::IsWindowVisible(::GetDlgItem(box, 2)) != FALSE;
        // GetWindowTextW cuts a caption to 31 characters plus the terminator, which is ample for
        // the short captions checked here.
        wchar_t text[32] = {};
        ::GetWindowTextW(::GetDlgItem(box, 1), text, 32);
        probe.caption1 = text;
    });
}

TEST(MsgBoxWindow, ThreeFormsWithTheirFocusAndAnswers)
{
    // Recording has to be off for a real box to appear. With it on, the call returns at once, as
    // the last step of this test shows, and there would be no window to probe.
    ZoMsgBoxRecorder::SetRecording(false);
    SetMsgBoxStyle(1);
    {
        BoxProbe p;
        // The `true` argument puts the initial focus on the second button, so Enter answers No (7)
        // rather than Yes (6).
        const int answer = RunBox(p, VK_RETURN, [] { return ZoMsgBoxYesNo("籠城しますか", true); });
        EXPECT_EQ(p.focusedId, 2);
        EXPECT_EQ(p.caption1, L"はい");
        EXPECT_EQ(answer, 7);  // Enter on the focused "いいえ"
    }
    {
        BoxProbe p;
        // Escape gives No (7) even though the focus is on button 1, so the cancel answer does not
        // depend on the focused control.
        EXPECT_EQ(RunBox(p, VK_ESCAPE, [] { return ZoMsgBoxYesNo("a", false); }), 7);
        EXPECT_EQ(p.focusedId, 1);
    }
    {
        BoxProbe p;
        // With `false` the focus starts on button 1, and Enter therefore returns 1, the OK answer.
        EXPECT_EQ(RunBox(p, VK_RETURN, [] { return ZoMsgBoxOkCancel("続けますか\n二行目", false); }), 1);
        EXPECT_EQ(p.focusedId, 1);
        // the pair stays centred at its template distance
        EXPECT_NEAR((p.button1.left + p.button2.right) / 2, p.client.Width() / 2, 1);
    }
    {
        BoxProbe p;
        SetMsgBoxStyle(0);
        // The lambda returns 0 just to fit the signature RunBox expects. The one-button form has
        // no answer to check, so the result is dropped.
        RunBox(p, VK_RETURN, [] { ZoMsgBox("x"); return 0; });
        EXPECT_FALSE(p.button2Visible);
        // a text narrower than the button: client = OK width + 70 by text height + 60
        EXPECT_EQ(p.client.Width(), p.button1.Width() + 70);
        // The tolerance of 1 absorbs the halving of odd widths in the integer divisions.
        EXPECT_NEAR((p.button1.left + p.button1.right) / 2, p.client.Width() / 2, 1);
    }
    ZoMsgBoxRecorder::SetRecording(true);
    // No key is posted for this call, so a real box would wait here without an answer. While
    // recording, the question is answered with Yes (6) and no box is shown.
    EXPECT_EQ(ZoMsgBoxYesNo("recorded", false), 6);
    ZoMsgBoxRecorder::SetRecording(false);
}

// --- buttons --------------------------------------------------------------------

class ControlsWindow : public ::testing::Test {
protected:
    // Each test gets a new parent. The controls are locals of the test body, so they are destroyed
    // before it. It records WM_COMMAND messages in `commands` and passes notifications to
    // `onNotify`.
    ZoTest::CTestParent parent;
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // missing parent.
        ASSERT_TRUE(parent.CreateTop("controls", 640, 480));
        Pump();
    }
};

// Paints an owner-drawn button into a bitmap through its DrawItem.
std::vector<DWORD> Face(CButton& button, UINT state, int* w, int* h)
{
    CRect r;
    button.GetClientRect(&r);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen DC, not with `mem`: a new memory DC holds a 1
    // x 1 monochrome bitmap, and one made from it would lose the colours.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, r.Width(), r.Height());
    HGDIOBJ old = ::SelectObject(mem, bmp);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = mem;
    dis.rcItem = r;
    dis.itemState = state;
    // DrawItem is called directly instead of through WM_DRAWITEM, so the caller picks the state
    // bits and can ask for a pressed or focused face without any input.
    button.DrawItem(&dis);
    ::SelectObject(mem, old);
    // The pixels are read after the bitmap has been selected out of `mem`, since GetDIBits
    // requires a bitmap that is not selected into a DC.
    std::vector<DWORD> px = ZoTest::ReadBitmap(bmp, w, h);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return px;
}

// Pixels are stored row by row from the top as 0xRRGGBB, the reverse of a COLORREF: RGB(220, 100,
// 30) reads back as 0xDC641E. There is no range check, so x and y must lie inside the bitmap.
DWORD At(const std::vector<DWORD>& px, int w, int x, int y) { return px[static_cast<size_t>(y) * w + x]; }

TEST_F(ControlsWindow, GradationButtonFaces)
{
    CGradationButton b;
    ASSERT_TRUE(b.Create("押す", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 101));
    b.SetColor(RGB(200, 200, 255), RGB(20, 20, 120));
    b.SetFocusedColor(RGB(255, 200, 200), RGB(120, 20, 20));
    int w, h;
    std::vector<DWORD> normal = Face(b, 0, &w, &h);
    EXPECT_EQ(At(normal, w, 0, 0), 0xFFFFFFu);              // outer light
    EXPECT_EQ(At(normal, w, w - 1, h - 1), 0x05051Eu);      // dark shadow: bottom / 4 (R 5 G 5 B 30)
    // row 2 of 30: top + (bottom - top) * 2 / 29 per channel, truncated
    EXPECT_EQ(At(normal, w, w / 2, 2), static_cast<DWORD>((188 << 16) | (188 << 8) | 246));
    std::vector<DWORD> pressed = Face(b, ODS_SELECTED, &w, &h);
    EXPECT_EQ(At(pressed, w, 0, 0), 0u);                    // outer light black when pressed
    // This setting is static and shared by every CGradationButton. The test switches it off
    // further down and back on afterwards, so the order of these calls matters for each face
    // painted in between.
    CGradationButton::SetFocusDisp(true, RGB(220, 100, 30));
    b.SetFocus();
    std::vector<DWORD> focused = Face(b, ODS_FOCUS, &w, &h);
    EXPECT_EQ(At(focused, w, 0, 5), 0xDC641Eu);             // the frame colour
    EXPECT_EQ((At(focused, w, w / 2, 3) >> 16) & 0xFF, 242u);  // the focused pair: 255 - 135 * 3 / 29
    CGradationButton::SetFocusDisp(false, 0);
    std::vector<DWORD> unframed = Face(b, ODS_FOCUS, &w, &h);
    // With the focus display off, the left edge shows the white outer light again although
    // ODS_FOCUS is still passed.
    EXPECT_EQ(At(unframed, w, 0, 5), 0xFFFFFFu);
    CGradationButton::SetFocusDisp(true, 0);
    b.EnableWindow(FALSE);
    std::vector<DWORD> disabled = Face(b, 0, &w, &h);
    // The scan leaves out a 3 pixel border, because the white outer light at the edge could set
    // `white` without any text being drawn.
    bool grey = false, white = false;
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x) {
            grey |= At(disabled, w, x, y) == 0x808080u;
            white |= At(disabled, w, x, y) == 0xFFFFFFu;
        }
    EXPECT_TRUE(grey && white);  // engraved text
}

TEST_F(ControlsWindow, GradationButtonEnterClicksUnlessHeld)
{
    CGradationButton b;
    ASSERT_TRUE(b.Create("OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 102));
    b.SetFocus();
    // The message is built by hand and given straight to PreTranslateMessage, so the test does not
    // depend on a message loop. The lParam of 1 is a repeat count of one.
    MSG msg = {b.m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_TRUE(b.PreTranslateMessage(&msg));
    ASSERT_EQ(parent.commands.size(), 1u);
    // The low word holds the control ID and the high word the notification code. BN_CLICKED is 0,
    // so the expected value is simply 102.
    EXPECT_EQ(parent.commands[0].first, MAKEWPARAM(102, BN_CLICKED));
    // SetState(TRUE) puts the button in its pushed state. Enter is still consumed, but the command
    // count stays at 1, so a held button isn't clicked a second time.
    b.SetState(TRUE);
    EXPECT_TRUE(b.PreTranslateMessage(&msg));
    EXPECT_EQ(parent.commands.size(), 1u);
}

TEST_F(ControlsWindow, TextureAndRoundButtonFaces)
{
    // a 16 x 16 texture whose column x has red = x * 10
    CClientDC screen(nullptr);
    CBitmap texture;
    texture.CreateCompatibleBitmap(&screen, 16, 16);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&texture);
        for (int x = 0; x < 16; ++x)
            dc.FillSolidRect(x, 0, 1, 16, RGB(x * 10, 0, 0));
        // A bitmap can be selected into one DC at a time, so the texture is released here before
        // the button gets to use it.
        dc.SelectObject(old);
    }
    CTextureButton t;
    // The position (32, 16) is a multiple of the 16 pixel texture size, so column 5 of the button
    // matches column 5 of the texture whether tiling starts at the button or at the parent.
    ASSERT_TRUE(t.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(32, 16, 72, 46), &parent, 103));
    int w, h;
    EXPECT_EQ(Face(t, 0, &w, &h)[5 * w + 5], 0u) << "no face before SetTexture";
    t.SetTexture(texture);
    std::vector<DWORD> normal = Face(t, 0, &w, &h);
    // Pressing shifts the texture by one pixel, so column 5 now shows texture column 4, whose red
    // is 4 * 10 = 40 instead of 50.
    std::vector<DWORD> pressed = Face(t, ODS_SELECTED, &w, &h);
    EXPECT_EQ(At(normal, w, 5, 10), static_cast<DWORD>(50 << 16));   // column 5 of the texture
    EXPECT_EQ(At(pressed, w, 5, 10), static_cast<DWORD>(40 << 16));  // one pixel to the right
    EXPECT_EQ(At(normal, w, 0, 0), 0u);                               // the black frame

    CRoundButton r;
    ASSERT_TRUE(r.Create("丸", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 10, 180, 40), &parent, 104));
    r.SetColor(RGB(255, 255, 255), RGB(0, 0, 160));
    std::vector<DWORD> round = Face(r, 0, &w, &h);
    EXPECT_EQ(At(round, w, 0, 0), static_cast<DWORD>((100 << 16) | (200 << 8) | 50));  // margin colour
    // The point near the bottom centre must differ from the corner, which shows that a face was
    // painted inside the margin.
    EXPECT_NE(At(round, w, w / 2, h - 5), At(round, w, 0, 0));
}

// --- display board ------------------------------------------------------------

TEST_F(ControlsWindow, DisplayBoardBackgroundsAndText)
{
    CDisplayBoard board;
    board.SetBackColorVertGradation(RGB(0, 0, 0), RGB(255, 255, 255), false);
    // The board is 20 x 3 pixels, so exactly one row lies between the top and bottom edges and
    // shows the plain gradation.
    ASSERT_TRUE(board.Create(CRect(10, 10, 30, 13), &parent));
    int w, h;
    // The pixels come from the board's own bitmap, not from the window, so no paint message has to
    // be handled first.
    std::vector<DWORD> px = ZoTest::ReadBitmap(static_cast<HBITMAP>(board.m_Board.m_hObject), &w, &h);
    ASSERT_EQ(h, 3);
    EXPECT_EQ(At(px, w, 5, 1), 0x808080u);  // the middle row: 128
    // edges: highlight of white on top and left, shadow (127) bottom and right
    EXPECT_EQ(At(px, w, 5, 0), 0xFFFFFFu);
    // The shadow is half of the bottom colour, rounded down: 255 / 2 = 127, or 0x7F.
    EXPECT_EQ(At(px, w, 5, 2), 0x7F7F7Fu);

    CDisplayBoard sunk;
    sunk.SetSinkMode(true);
    sunk.SetBackColor(RGB(100, 100, 100), true);
    ASSERT_TRUE(sunk.Create(CRect(40, 10, 120, 40), &parent));
    // Passing `false` stores the new colour without repainting. The next reading still finds
    // 0x646464, and blue appears after ClearBoard.
    sunk.SetBackColor(RGB(0, 0, 255), false);  // not shown before ClearBoard
    px = ZoTest::ReadBitmap(static_cast<HBITMAP>(sunk.m_Board.m_hObject), &w, &h);
    EXPECT_EQ(At(px, w, 10, 10), 0x646464u);
    // The shadow is again half the background: 100 / 2 = 50, or 0x32.
    EXPECT_EQ(At(px, w, 10, 0), 0x323232u);  // shadow on top when sunk
    sunk.SetUnderLineMode(true);
    sunk.SetUnderLineColor(RGB(1, 2, 3));
    CRect tr(5, 5, 60, 20);
    // The text is empty, so the coloured pixel found in row 18 can only come from the underline,
    // which spans the rectangle and not just the glyphs.
    sunk.DrawText("", &tr, DT_LEFT | DT_SINGLELINE);
    px = ZoTest::ReadBitmap(static_cast<HBITMAP>(sunk.m_Board.m_hObject), &w, &h);
    EXPECT_EQ(At(px, w, 30, 18), 0x010203u);
    // This point lies inside the text rectangle and keeps its colour, so DrawText does not fill
    // the background. `px` is a copy and has to be read again after each drawing call.
    EXPECT_EQ(At(px, w, 10, 10), 0x646464u);
    sunk.ClearBoard();
    px = ZoTest::ReadBitmap(static_cast<HBITMAP>(sunk.m_Board.m_hObject), &w, &h);
    EXPECT_EQ(At(px, w, 10, 10), 0x0000FFu);
}

// --- tagged text view ------------------------------------------------------------

TEST_F(ControlsWindow, TaggedTextColoursLinksAndCopy)
{
    CMultiTextCtrl view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 410, 210), &parent, 300));
    // The height is 15 pixels per line plus 1: no text gives 1, one line gives 16, and three lines
    // give 46. A trailing newline adds no line, while an empty line in the middle counts.
    EXPECT_EQ(view.CalcWindowSize().cy, 1);
    view.SetText("一行\n", false, false);
    EXPECT_EQ(view.CalcWindowSize().cy, 16);
    view.SetText("a\n\nb", false, false);
    EXPECT_EQ(view.CalcWindowSize().cy, 46);
    view.SetText("$color=0xFF0000$赤い字$color=0$ 黒\n$LINK=7$城へ$/link$ と $link=3$武将$/LINK$ 残り\n残る$ 隠れる",
                 true, false);
    Pump(50);
    ASSERT_EQ(view.GetLinks().size(), 1u);  // "/LINK" ends nothing: the second link never closes
    // The rectangle is copied, so it stays usable whatever later calls do to the link list. Its
    // top is 16 because the link is on the second line, after one line of 15 pixels plus 1.
    const RECT link = view.GetLinks()[0].rect;
    EXPECT_EQ(view.GetLinks()[0].id, 7);
    EXPECT_EQ(link.top, 16);
    EXPECT_EQ(link.left, 4);
    // Earlier commands are dropped so that the count below covers just the two clicks. The hit and
    // the miss send one command each, and the miss resets the pushed link to -1.
    parent.commands.clear();
    ::SendMessageW(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.left + 3, link.top + 5));
    EXPECT_EQ(view.GetPushedLink(), 7);
    ::SendMessageW(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 100));
    EXPECT_EQ(view.GetPushedLink(), -1);
    EXPECT_EQ(parent.commands.size(), 2u);
    // red text on the first line
    int pw = 0, ph = 0;
    const std::vector<DWORD> painted = ZoTest::PaintedClient(view.m_hWnd, &pw, &ph);
    ASSERT_GE(ph, 15);
    // One pixel of pure red inside the first line is enough, so the check does not depend on the
    // exact glyph shapes.
    bool red = false;
    for (int x = 4; x < 60; ++x)
        for (int y = 2; y < 15; ++y)
            red |= At(painted, pw, x, y) == 0xFF0000u;
    EXPECT_TRUE(red);
    // The picture is taken from a screen rectangle, so the window must be in front and painted
    // first. No assertion looks at the image.
    ZoTest::BringToFront(parent.m_hWnd);
    Pump(50);
    CRect wr;
    view.GetWindowRect(&wr);
    ZoTest::SaveScreenPng(wr, "tagged_text.png");

    view.SetText("上\n下", false, false);
    ::SendMessageW(view.m_hWnd, WM_COMMAND, 2001, 0);
    ASSERT_TRUE(ZoTest::OpenClipboardFor(parent.m_hWnd));
    // The clipboard owns this memory: it must not be freed here, and the pointer must not be used
    // after CloseClipboard.
    const wchar_t* clip = static_cast<const wchar_t*>(::GlobalLock(::GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(clip, nullptr);
    // The copy turns each "\n" into "\r\n", the line ending that CF_UNICODETEXT uses.
    EXPECT_EQ(WideToCp932(clip), std::string("上\r\n下"));
    ::CloseClipboard();
}

TEST_F(ControlsWindow, TaggedTextWrapsBetweenCharacters)
{
    CMultiTextCtrl view;
    view.SetReturnLineEnd(true);
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 200), &parent, 301));
    std::string text;
    // The text has no spaces, so the view can fit it into 80 pixels only by breaking between
    // characters.
    for (int i = 0; i < 20; ++i)
        text += "国";
    view.SetText(text.c_str(), true, false);
    const CSize size = view.CalcWindowSize();
    EXPECT_GT(size.cy, 16);  // more than one line
    EXPECT_LE(size.cx, 80);
    view.SetText("$link=1$国国国国国国国国国国国国国$/link$", true, false);
    Pump(50);
    // A link that wraps is still a single entry. Its rectangle covers all its lines, so it is
    // taller than the 15 pixels of one line.
    ASSERT_EQ(view.GetLinks().size(), 1u);
    EXPECT_GT(view.GetLinks()[0].rect.bottom - view.GetLinks()[0].rect.top, 15);  // spans lines
}

// --- tip window -----------------------------------------------------------------

TEST_F(ControlsWindow, TipHidesByItselfAndAvoidsTheScreenEdge)
{
    ZoWnd::CTipWnd tip;
    ASSERT_TRUE(tip.Create(&parent));
    tip.SetAutoDisappearTime(300);
    // With flag 4 the point becomes the lower left corner of the tip, and the timer set just
    // before starts to run.
    tip.Activate("城\n武将 3人", CPoint(300, 300), 4, CPoint(0, 0));
    EXPECT_TRUE(tip.IsActivated());
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.bottom, 300);
    // Waiting twice the 300 ms delay leaves room for a late timer.
    Pump(600);
    EXPECT_FALSE(tip.IsActivated());
    EXPECT_FALSE(tip.IsWindowVisible());

    const int right = ::GetSystemMetrics(SM_CXSCREEN);
    // Just 2 pixels remain to the right of this point, so the tip moves to its left side.
    tip.Activate("端", CPoint(right - 2, 5), 1, CPoint(0, 0));
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.right, right - 2);  // left of the point
    EXPECT_EQ(r.top, 5);            // below it, without the 16 pixels (moved left)
    tip.Activate("端", CPoint(100, 5), 1, CPoint(0, 0));
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.top, 5 + 16);
    Pump(300);
    EXPECT_TRUE(tip.IsActivated());  // flags without 2 and 4: no timer
    // No timer is running for this tip, so it has to be hidden explicitly.
    tip.Disappear();
}

// --- drag rectangle ---------------------------------------------------------------

TEST_F(ControlsWindow, DragRectKnobsAndResizePastTheOppositeEdge)
{
    ZoWnd::CDragRectWnd drag;
    ASSERT_TRUE(drag.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(100, 100, 160, 140), &parent, 5000));
    // knob size 5: the middle knobs need 18 pixels
    const int hs = 3;
    // Adding `hs` lets the checks below count from the rectangle's corner instead of the window's,
    // which reaches past the rectangle to make room for the knobs.
    auto stateAt = [&](int x, int y) { return drag.HitTest(CPoint(x + hs, y + hs)); };
    // The points lie one pixel past the start, middle and end of each side: 1, 31, 61 for the
    // width of 60 and 1, 21, 41 for the height of 40. States run row by row from 1 to 8, leaving
    // out the centre.
    const struct { int x, y, state; } knobs[] = {
        {1, 1, 1}, {31, 1, 2}, {61, 1, 3}, {1, 21, 4}, {61, 21, 5}, {1, 41, 6}, {31, 41, 7}, {61, 41, 8},
    };
    for (const auto& k : knobs)
        EXPECT_EQ(stateAt(k.x, k.y), k.state) << k.x << "," << k.y;
    // State 9 is the edge between two knobs, which moves the whole rectangle; 0 is the inside,
    // where nothing is grabbed.
    EXPECT_EQ(stateAt(15, 0), 9);
    EXPECT_EQ(stateAt(20, 20), 0);
    drag.SetRect(CRect(100, 100, 115, 140));  // 15 wide: no top middle knob
    EXPECT_EQ(stateAt(8, 1), 9);
    drag.EnableBlackEdgeDisp(false);
    EXPECT_EQ(stateAt(8, 40), 0);  // the edge no longer moves the rectangle
    drag.EnableBlackEdgeDisp(true);
    drag.SetRect(CRect(100, 100, 160, 140));

    std::vector<std::pair<UINT, RECT>> notes;
    parent.onNotify = [&](const NMHDR* h) {
        // The rectangle is copied because the notification data is only good during the call. The
        // cast relies on NM_DRAGRECT starting with its NMHDR.
        notes.emplace_back(h->code, reinterpret_cast<const ZoWnd::NM_DRAGRECT*>(h)->rect);
    };
    // grab the left knob and drag it 100 pixels to the right
    const CPoint grab(hs + 1, hs + 21);
    ::SendMessageW(drag.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    // The offset is added in screen coordinates, which stay fixed, whereas client coordinates
    // shift when the drag window itself moves.
    CPoint screenGrab = grab;
    drag.ClientToScreen(&screenGrab);
    CPoint target(screenGrab.x + 100, screenGrab.y);
    drag.ScreenToClient(&target);
    ::SendMessageW(drag.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    ::SendMessageW(drag.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    Pump();
    CRect r;
    drag.GetRect(&r);
    // The left side goes from 100 to 200 and passes the right side at 160. The two swap roles, so
    // the result runs from 160 to 200 and not to a negative width.
    EXPECT_EQ(r, CRect(160, 100, 200, 140));
    EXPECT_EQ(drag.GetUpdateFlags(), 15u);
    // The number of notifications during the drag is left open; what counts is that the first has
    // code 0 and the last has code 1.
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes.front().first, 0u);
    EXPECT_EQ(notes.back().first, 1u);
    // Setting the rectangle from code clears the update flags, so they report changes made by
    // dragging.
    drag.SetRect(r);
    EXPECT_EQ(drag.GetUpdateFlags(), 0u);

    // a move stays inside the limit and keeps the size
    drag.SetLimitRect(CRect(0, 0, 220, 200));
    ::SendMessageW(drag.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hs + 15, hs));
    // The point is 15 pixels along the top edge, between the corner knob and the middle one of the
    // now 40 wide rectangle, so the drag is a move and not a resize.
    CPoint from(hs + 15, hs);
    drag.ClientToScreen(&from);
    CPoint to(from.x + 300, from.y + 300);
    drag.ScreenToClient(&to);
    ::SendMessageW(drag.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::SendMessageW(drag.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    drag.GetRect(&r);
    // Moving by 300 would put the rectangle at (460, 400). The limit stops its right side at 220
    // and its bottom at 200, and the 40 x 40 size gives 180 and 160 for the other two.
    EXPECT_EQ(r, CRect(180, 160, 220, 200));
}

}  // namespace
