// The scroll window's bars, and pictures of every control of the library for
// people to look at (zownd_gallery.png, msgbox_style1.png, msgbox_style2.png
// in the test's working folder).
#include "CellCtrl.h"
#include "DisplayBoard.h"
#include "DragRectWnd.h"
#include "GradationButton.h"
#include "MsgBox.h"
#include "MultiTextCtrl.h"
#include "RoundButton.h"
#include "ScrollWnd.h"
#include "TextureButton.h"
#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using ZoTest::Pump;

namespace {

class ScrollWindow : public ::testing::Test {
protected:
    ZoTest::CTestParent parent;
    ZoWnd::CScrollWnd view;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateTop("scroll", 800, 800));
        // a 400 x 600 client area
        ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 600), &parent, 1));
    }
    bool Shown(int bar)
    {
        SCROLLBARINFO info = {};
        info.cbSize = sizeof info;
        ::GetScrollBarInfo(view.m_hWnd, bar == SB_HORZ ? OBJID_HSCROLL : OBJID_VSCROLL, &info);
        return !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    }
};

TEST_F(ScrollWindow, BarsFollowTheContents)
{
    view.SetScrollSizes(CSize(1000, 500), CSize(100, 100), CSize(10, 10));
    EXPECT_TRUE(Shown(SB_HORZ));
    EXPECT_FALSE(Shown(SB_VERT));
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    view.GetScrollInfo(SB_HORZ, &si);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 99);
    EXPECT_EQ(si.nPage, 40u);
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 0);

    view.SetScrollSizes(CSize(1000, 595), CSize(100, 100), CSize(10, 10));
    EXPECT_TRUE(Shown(SB_HORZ));
    EXPECT_TRUE(Shown(SB_VERT));  // the horizontal bar took the height it needed

    view.SetHorzScrollVerShowMode(1);
    view.SetScrollSizes(CSize(100, 100), CSize(100, 100), CSize(10, 10));
    EXPECT_TRUE(Shown(SB_HORZ));  // shown, disabled
    EXPECT_FALSE(Shown(SB_VERT));
}

TEST_F(ScrollWindow, PositionsAreClampedAndPageStepsUseWholeLines)
{
    view.SetScrollSizes(CSize(1000, 500), CSize(10, 10), CSize(20, 20));
    view.SetScrollPosition(CPoint(3, 0));
    view.SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(view.GetScrollPos(SB_HORZ), 3);  // 10 / 20 = 0 lines
    view.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(view.GetScrollPos(SB_HORZ), 4);
    view.SetScrollPosition(CPoint(1000, 0));
    const int last = view.GetScrollPos(SB_HORZ);
    EXPECT_EQ(last, 50 - 400 / 20);  // range 0..49 with a page of 20
    view.SendMessage(WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(view.GetScrollPos(SB_HORZ), 0);
}

// --- pictures -------------------------------------------------------------------------

TEST(Gallery, MessageBoxStyles)
{
    ZoMsgBoxRecorder::SetRecording(false);
    for (int style : {1, 2}) {
        SetMsgBoxStyle(style);
        const char* name = style == 1 ? "msgbox_style1.png" : "msgbox_style2.png";
        const int answer = ZoTest::RunModalBox(
            [style] { return ZoMsgBoxOkCancel("兵糧が尽きかけています。\n城を明け渡しますか？", style == 2); },
            VK_RETURN, [name](HWND box, HWND) {
                ZoTest::BringToFront(box);
                CRect r;
                ::GetWindowRect(box, &r);
                EXPECT_TRUE(ZoTest::SaveScreenPng(r, name));
            });
        EXPECT_EQ(answer, style == 2 ? 2 : 1);
    }
    SetMsgBoxStyle(0);
}

TEST(Gallery, EveryControl)
{
    ZoTest::CTestParent parent;
    ASSERT_TRUE(parent.CreateTop("ZoWnd", 760, 560));

    CCellCtrl grid;
    grid.SetSeparater(1);
    grid.SetStyle(CELLS_SELECTLINE | CELLS_LINENUMBER | CELLS_MULTICELL);
    grid.SetColumn(0, 2, 70, "名前", 0);
    grid.SetColumn(1, 0x2000, 50, "兵", 0);
    grid.SetColumn(2, 1, 50, "率", 2);
    grid.SetColumn(3, 5, 50, "増減", 0);
    grid.SetColumn(4, 6, 60, "印", 0);
    grid.SetLineSize(5);
    for (int i = 0; i < 5; ++i) {
        grid.SetLineItem(i, 0, "武将");
        grid.SetLineItem(i, 1, 100.0 * (i + 1));
        grid.SetLineItem(i, 2, 0.25 * i);
        grid.SetLineItem(i, 3, static_cast<double>(i));
        grid.SetLineItem(i, 4, "旗");
    }
    ASSERT_TRUE(grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 420, 150),
                              &parent, 2016));
    grid.SelectCell(1, 2);

    // The buttons draw in their window's font, which a dialog would give them.
    CFont font;
    font.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    CGradationButton normal, focused, disabled;
    normal.Create("通常", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(440, 10, 530, 40), &parent, 101);
    focused.Create("選択", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(540, 10, 630, 40), &parent, 102);
    disabled.Create("無効", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_DISABLED, CRect(640, 10, 730, 40), &parent, 103);
    for (CGradationButton* button : {&normal, &focused, &disabled})
        button->SetFont(&font);
    CGradationButton::SetFocusDisp(true, RGB(220, 100, 30));
    focused.SetFocusedColor(RGB(255, 240, 200), RGB(200, 140, 60));

    CRoundButton round;
    round.Create("丸ボタン", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(440, 50, 560, 80), &parent, 104);
    round.SetFont(&font);   // before the faces are made, as a dialog's font would be
    round.SetColor(RGB(230, 240, 255), RGB(40, 70, 160));

    CClientDC screen(nullptr);
    CBitmap texture;
    texture.CreateCompatibleBitmap(&screen, 32, 32);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&texture);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                dc.SetPixel(x, y, RGB(90 + (x * 7 + y * 3) % 40, 60 + (x * y) % 30, 30));
        dc.SelectObject(old);
    }
    CTextureButton textured;
    textured.Create("開始", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(580, 50, 700, 80), &parent, 105);
    textured.SetFont(&font);
    textured.SetTexture(texture);

    CDisplayBoard board;
    board.SetBackColorVertGradation(RGB(60, 80, 140), RGB(10, 20, 60), true);
    board.SetStripeMode(true);
    board.SetInsideFrameMode(true);
    board.Create(CRect(440, 100, 740, 160), &parent);
    board.SetFont(&font);
    board.SetTextColor(RGB(255, 255, 255));
    board.SetTextShadowMode(true);
    board.SetUnderLineMode(true);
    CRect line(10, 8, 290, 28);
    board.DrawText("天正十年 春  織部家", &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    CRect line2(10, 32, 290, 52);
    board.DrawText("石高 120万石", &line2, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);

    CMultiTextCtrl text;
    text.SetReturnLineEnd(true);
    text.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 170, 420, 330), &parent, 300);
    text.SetText("$color=0x0000C0$【報告】$color=0$ $link=1$北条家$/link$が$link=2$小田原城$/link$を攻略しました。\n"
                 "$color=0xC00000$兵糧$color=0$が不足しています。長い文は見える幅で折り返されて次の行に続きます。\n",
                 true, false);

    ZoWnd::CDragRectWnd drag;
    CWnd area;
    area.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), "",
                  WS_CHILD | WS_VISIBLE, CRect(440, 170, 740, 330), &parent, 400);
    drag.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(60, 40, 200, 110), &area, 5000);
    drag.SetColor(RGB(255, 0, 0));

    parent.ShowWindow(SW_SHOW);
    focused.SetFocus();
    CRect pr;
    parent.GetWindowRect(&pr);
    ZoTest::BringToFront(parent.m_hWnd);
    Pump(200);
    EXPECT_TRUE(ZoTest::SaveScreenPng(pr, "zownd_gallery.png"));

    // What each control painted, where its rules fix it.
    using ZoTest::PaintedPixel;
    // Grid: the selected line (1) is drawn in the selection colour across the
    // scrolling pane, another line (3) is not. Header 15 pixels, lines 16.
    const HWND pane = ::GetDlgItem(grid.m_hWnd, 3002);
    EXPECT_EQ(PaintedPixel(pane, CPoint(5, 15 + 16 * 1 + 8)), RGB(200, 230, 255));
    EXPECT_NE(PaintedPixel(pane, CPoint(5, 15 + 16 * 3 + 8)), RGB(200, 230, 255));

    // Gradation buttons: only the focused one is framed in the focus colour,
    // and its face runs from the focused top colour down to the bottom one;
    // an enabled caption is black, a disabled one grey.
    EXPECT_EQ(PaintedPixel(focused.m_hWnd, CPoint(0, 0)), RGB(220, 100, 30));
    EXPECT_EQ(PaintedPixel(normal.m_hWnd, CPoint(0, 0)), RGB(255, 255, 255));
    const auto nearGradient = [](COLORREF got, COLORREF top, COLORREF bottom, double at) {
        const auto channel = [&](int shift) {
            const double t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            return std::abs(static_cast<double>((got >> shift) & 0xFF) - (t + (b - t) * at)) <= 2.0;
        };
        return channel(0) && channel(8) && channel(16);
    };
    const COLORREF focusTop = RGB(255, 240, 200), focusBottom = RGB(200, 140, 60);
    EXPECT_TRUE(nearGradient(PaintedPixel(focused.m_hWnd, CPoint(5, 3)), focusTop, focusBottom, 3.0 / 29));
    EXPECT_TRUE(nearGradient(PaintedPixel(focused.m_hWnd, CPoint(5, 26)), focusTop, focusBottom, 26.0 / 29));
    const auto countColour = [](HWND wnd, DWORD rgb) {
        int w = 0, h = 0;
        const std::vector<DWORD> px = ZoTest::PaintedClient(wnd, &w, &h);
        return std::count(px.begin(), px.end(), rgb);
    };
    EXPECT_GT(countColour(normal.m_hWnd, 0x000000), 20);
    EXPECT_GT(countColour(disabled.m_hWnd, 0x808080), 20);
    EXPECT_EQ(countColour(disabled.m_hWnd, 0x000000), 0);

    // Round button: the margin colour outside the rounded face, the face
    // between its top and bottom colours.
    EXPECT_EQ(PaintedPixel(round.m_hWnd, CPoint(0, 0)), RGB(100, 200, 50));
    const COLORREF roundFace = PaintedPixel(round.m_hWnd, CPoint(15, 15));
    EXPECT_TRUE(GetRValue(roundFace) >= 40 && GetRValue(roundFace) <= 230 && GetGValue(roundFace) >= 70 &&
                GetGValue(roundFace) <= 240 && GetBValue(roundFace) >= 160)
        << std::hex << roundFace;

    // Texture button: a black frame, and the texture tiled from the parent's
    // origin, so that it lines up with the parent's own tiles.
    EXPECT_EQ(PaintedPixel(textured.m_hWnd, CPoint(0, 0)), RGB(0, 0, 0));
    const int tx = (580 + 5) % 32, ty = (50 + 10) % 32;
    EXPECT_EQ(PaintedPixel(textured.m_hWnd, CPoint(5, 10)),
              RGB(90 + (tx * 7 + ty * 3) % 40, 60 + (tx * ty) % 30, 30));

    // Display board: white text in both lines, the second right-aligned, each
    // underlined in grey two pixels above its rectangle's bottom.
    int bw = 0, bh = 0;
    const std::vector<DWORD> boardPx =
        ZoTest::ReadBitmap(static_cast<HBITMAP>(board.m_Board.m_hObject), &bw, &bh);
    ASSERT_EQ(bw, 300);
    int whiteLine1 = 0, whiteLine2 = 0, whiteLeftOfLine2 = 0;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            if (boardPx[static_cast<size_t>(y) * bw + x] != 0xFFFFFF)
                continue;
            whiteLine1 += y >= line.top && y < line.bottom;
            whiteLine2 += y >= line2.top && y < line2.bottom;
            whiteLeftOfLine2 += y >= line2.top && y < line2.bottom && x < 150;
        }
    EXPECT_GT(whiteLine1, 20);
    EXPECT_GT(whiteLine2, 20);
    EXPECT_EQ(whiteLeftOfLine2, 0);
    EXPECT_EQ(boardPx[static_cast<size_t>(line.bottom - 2) * bw + line.left + 1], 0xA0A0A0u);

    // Multi-line text: the coloured runs in their colours, blue on the first
    // line, red on the second.
    int tw = 0, th = 0;
    const std::vector<DWORD> textPx = ZoTest::PaintedClient(text.m_hWnd, &tw, &th);
    int firstRed = th, lastBlue = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const DWORD c = textPx[static_cast<size_t>(y) * tw + x];
            if (c == 0x0000C0)
                lastBlue = std::max(lastBlue, y);
            if (c == 0xC00000)
                firstRed = std::min(firstRed, y);
        }
    EXPECT_GE(lastBlue, 0);
    EXPECT_LT(firstRed, th);
    EXPECT_LT(lastBlue, firstRed);

    // Drag frame: a hollow frame with knobs; what lies inside shows through.
    CRect dr;
    drag.GetWindowRect(&dr);
    HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(drag.m_hWnd, shape), ERROR);
    EXPECT_TRUE(::PtInRegion(shape, 3, dr.Height() / 2 + 4));
    EXPECT_FALSE(::PtInRegion(shape, dr.Width() / 2, dr.Height() / 2 + 4));
    ::DeleteObject(shape);
}

}  // namespace
