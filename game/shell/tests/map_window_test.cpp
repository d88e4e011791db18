// The map windows under Wine: painting, clicks to the parent, scrolling and
// dragging, refits, blinking, the province switch dialog and the splitter
// bar; screenshots of the sample for people to look at.
#include "map_fixture.h"
#include "map_sample.h"

#include "../../../controls/tests/WindowTestHelpers.h"
#include "CtrlDulMap.h"
#include "MapCursorWnd.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "NationalMapWnd.h"
#include "ProvinceMapWnd.h"
#include "ProvinceSwitchDlg.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ZoTest::CTestParent;
using ZoTest::PaintedClient;

// Gives each test a fresh map world and a visible top-level parent that records the commands and
// notifications its map windows send. The world is set up before the parent and torn down after
// it, so it is there for as long as the parent's windows may use it.
class MapWindowTest : public MapWorldTest {
protected:
    void SetUp() override
    {
        MapWorldTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without a parent.
        ASSERT_TRUE(parent.CreateTop("map", 420, 320));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        MapWorldTest::TearDown();
    }
    CTestParent parent;
};

// Reads one pixel from a row-major picture, top row first. The width must be the one returned with
// the pixels, and the point must lie inside the picture, as nothing is checked here.
DWORD At(const std::vector<DWORD>& pixels, int width, int x, int y)
{
    return pixels[static_cast<size_t>(y) * width + x];
}

// A COLORREF keeps red in the low byte, while the captured pixels keep it in the third: RGB(1, 2,
// 3) is 0x030201 as a COLORREF and becomes 0x010203.
DWORD Rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Follows one province window through painting, clicks, scrolling and reopening. The steps share
// state: the paint sets the frame that the click points are computed from, and scrolling stores
// the view centre that the last ShowKuni reads back.
TEST_F(MapWindowTest, ProvincePaintClicksAndScrolling)
{
    AddMapClans(1);
    // Grid cell (10, 10) in steps of 128, in province 0 and owned by clan 0. At magnification 2 it
    // stands at bitmap (20, 20), well clear of the province click at (40, 30).
    const int castle = AddMapShiro(10 * 128, 10 * 128, 0, 0);
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_LEFT] = -8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_TOP] = -8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_RIGHT] = 8;
    g_shiroTypes[0].offset[SHIRO_TYPE::CLICK_BOTTOM] = 8;
    auto wnd = std::make_unique<CProvinceMapWnd>();
    ASSERT_TRUE(wnd->CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                              CRect(0, 0, 200, 160), &parent, CProvinceMapWnd::ID));
    wnd->ShowKuni(0);
    wnd->Invalidate();
    int w = 0, h = 0;
    std::vector<DWORD> px = PaintedClient(wnd->m_hWnd, &w, &h);
    // The frame is known only once the window has painted, so it is read after PaintedClient.
    const RECT f = wnd->m_FrameRect;
    // An empty frame would send the pixel reads below to unrelated places.
    ASSERT_GT(f.right, f.left);
    // The window background, outside the frame and its outlines.
    EXPECT_EQ(At(px, w, 1, 1), 0x808080u);
    EXPECT_EQ(At(px, w, f.left - 2, f.top + 3), 0x000000u);      // black outline
    EXPECT_EQ(At(px, w, f.left - 1, f.top + 3), 0xFFFFFFu);      // white outline
    EXPECT_EQ(At(px, w, f.right + 4, f.top + 10), 0x404040u);    // right shadow
    EXPECT_EQ(At(px, w, f.right + 7, f.top + 10), 0x606060u);    // its outer edge
    EXPECT_EQ(At(px, w, f.left + 10, f.bottom + 7), 0x606060u);  // bottom shadow's edge
    // The checker left of the map (the map starts at the map offset).
    ASSERT_GT(wnd->m_MapOffset.x, 1);
    // The two greys alternate from one pixel to the next. The map must start at least two pixels
    // into the frame, or the second read would hit the map instead.
    EXPECT_EQ(At(px, w, f.left, f.top + 4), 0xC0C0C0u);
    EXPECT_EQ(At(px, w, f.left + 1, f.top + 4), 0x606060u);
    // The map's own pixels.
    const int mx = f.left + wnd->m_MapOffset.x, my = f.top + wnd->m_MapOffset.y;
    // A bitmap point away from the castle must appear unchanged at the same distance from the
    // map's corner.
    EXPECT_EQ(At(px, w, mx + 3, my + 40), Rgb(MapPixels::GetPixel(wnd->m_Bmp, 3, 40)));

    // A castle click, then a province click, then the border: nothing.
    const CPoint c((wnd->m_ShiroRect[castle].left + wnd->m_ShiroRect[castle].right) / 2 + mx,
                   (wnd->m_ShiroRect[castle].top + wnd->m_ShiroRect[castle].bottom) / 2 + my);
    // Aims at the middle of the castle's rectangle, which is in bitmap coordinates and so needs
    // the frame and map offsets added.
    ZoTest::Click(wnd->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, c);
    // Stops the test here if no command came, since the next lines index the list.
    ASSERT_EQ(parent.commands.size(), 1u);
    // A command carries the control's ID and its window handle. What was hit is not in the
    // message; the parent reads it from the window's clicked members.
    EXPECT_EQ(parent.commands[0].first, static_cast<UINT>(CProvinceMapWnd::ID));
    EXPECT_EQ(parent.commands[0].second, wnd->m_hWnd);
    EXPECT_EQ(wnd->m_ClickedShiro, castle);
    // Bitmap (40, 30) is grid (20, 15): province 1.
    ZoTest::Click(wnd->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, CPoint(mx + 40, my + 30));
    ASSERT_EQ(parent.commands.size(), 2u);
    EXPECT_EQ(wnd->m_ClickedKuni, 1);
    ZoTest::Click(wnd->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, CPoint(1, 1));
    // The count stays at two: the click on the border sent nothing.
    EXPECT_EQ(parent.commands.size(), 2u);

    // A larger magnification scrolls: the bar step keeps the centre of the
    // position before it, the drag the one after it.
    g_kuniArea[0].scale = 10;
    wnd->ShowKuni(0);
    // Taken after ShowKuni, because scroll bars that appear or vanish change the client size.
    CRect client;
    wnd->GetClientRect(&client);
    // Without a scroll range the steps below could not move the position.
    ASSERT_LT(client.Height(), wnd->m_TotalArea.cy);
    const int before = wnd->GetScrollPos(SB_VERT);
    // Must be computed before the scroll message, which changes the position it starts from.
    const POINT expected = wnd->CenterFromScroll(wnd->GetScrollPos(SB_HORZ), before, client.Width(), client.Height());
    // Cleared so that the 2 found afterwards can come only from this scroll step.
    wnd->m_SkipFrames = 0;
    wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(wnd->GetScrollPos(SB_VERT), before + 1);
    EXPECT_EQ(g_kuniViewCenter[0].y, expected.y);
    EXPECT_EQ(wnd->m_SkipFrames, 2);
    wnd->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 60));
    wnd->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(50, 50));
    const int dragged = wnd->GetScrollPos(SB_VERT);
    // The pointer moves up by 10, from 60 to 50, so the picture follows it and the position grows
    // by 10 on top of the one-line step.
    EXPECT_EQ(dragged, before + 1 + 10);
    EXPECT_EQ(g_kuniViewCenter[0].y,
              wnd->CenterFromScroll(wnd->GetScrollPos(SB_HORZ), dragged, client.Width(), client.Height()).y);
    // The button released: the drag ends.
    wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    EXPECT_FALSE(wnd->m_Drag.active);
    EXPECT_EQ(wnd->GetScrollPos(SB_VERT), dragged);
    // Reopened where the user left it.
    wnd->ShowKuni(0);
    EXPECT_EQ(wnd->m_ViewCenter.y, g_kuniViewCenter[0].y);
    // The window goes first, while the object that handles its messages still exists.
    wnd->DestroyWindow();
}

// Follows one national map window through clicks, a refit without a paint, size changes and
// blinking. The frame comes from a paint and the scale from a fit, so the test checks that the two
// still work together when only the fit has been renewed.
TEST_F(MapWindowTest, NationalClicksRefitAndBlink)
{
    g_mainMapMinimumWidth = 0;
    auto wnd = std::make_unique<CNationalMapWnd>();
    ASSERT_TRUE(wnd->CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                              CRect(0, 0, 300, 250), &parent, CNationalMapWnd::ID));
    // Creating the window has already fitted the map; no FitMap call was needed.
    ASSERT_NE(wnd->m_Bmp.GetHbmp(), nullptr);
    int w = 0, h = 0;
    PaintedClient(wnd->m_hWnd, &w, &h);   // sets the frame
    const RECT f = wnd->m_FrameRect;
    // Turns grid cells into client points. The frame is the copy from the first paint, but the
    // scale is read at each call, so after a refit the points combine the old frame with the new
    // scale.
    auto toClient = [&](double gx, double gy) {
        return CPoint(f.left + static_cast<int>(gx * wnd->m_Scale), f.top + static_cast<int>(gy * wnd->m_Scale));
    };
    std::vector<UINT> codes;
    // Collects the notification codes and checks that the sender fields name this window.
    parent.onNotify = [&](const NMHDR* nm) {
        EXPECT_EQ(nm->hwndFrom, wnd->m_hWnd);
        EXPECT_EQ(nm->idFrom, static_cast<UINT_PTR>(CNationalMapWnd::ID));
        codes.push_back(nm->code);
    };
    ZoTest::Click(wnd->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, toClient(22, 10));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].first, static_cast<UINT>(CNationalMapWnd::ID));
    EXPECT_EQ(wnd->m_ClickedKuni, 1);
    // A left click arrives as a command, a right click as an NM_RCLICK notification; both leave
    // the province in m_ClickedKuni.
    ZoTest::Click(wnd->m_hWnd, WM_RBUTTONDOWN, WM_RBUTTONUP, toClient(8, 10), MK_RBUTTON);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], static_cast<UINT>(NM_RCLICK));
    EXPECT_EQ(wnd->m_ClickedKuni, 0);
    // Outside every province: no message, but a drag starts.
    wnd->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(f.left + 1, f.top + 1));
    EXPECT_TRUE(wnd->m_Drag.active);
    EXPECT_EQ(codes.size(), 1u);
    wnd->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(f.left + 1, f.top + 1));
    EXPECT_FALSE(wnd->m_Drag.active);

    // A refit that no paint has followed yet (as the clan selection does
    // right after creating the window) keeps clicks on the right province.
    std::vector<int> painted, refitted;
    // Sixteen points along grid row 10 cross both provinces and the space outside them, so hits
    // and misses are both compared.
    for (int gx = 0; gx < 32; gx += 2)
        painted.push_back(wnd->KuniAt(toClient(gx, 10).x, toClient(gx, 10).y));
    wnd->FitMap(-1);
    for (int gx = 0; gx < 32; gx += 2) {
        // Reset so that a miss is recorded as -1 and not as the province of the click before.
        wnd->m_ClickedKuni = -1;
        ZoTest::Click(wnd->m_hWnd, WM_RBUTTONDOWN, WM_RBUTTONUP, toClient(gx, 10), MK_RBUTTON);
        refitted.push_back(wnd->m_ClickedKuni);
    }
    EXPECT_EQ(painted, refitted);

    // A size change refits unless m_NoRefit.
    const int width = wnd->m_Bmp.GetWidth();
    wnd->m_NoRefit = true;
    wnd->MoveWindow(0, 0, 200, 250);
    EXPECT_EQ(wnd->m_Bmp.GetWidth(), width);
    wnd->m_NoRefit = false;
    // The width must differ from the 200 set above, or no size change would reach the window. It
    // is still below the original 300, so the refitted bitmap must be narrower than the first.
    wnd->MoveWindow(0, 0, 220, 250);
    EXPECT_LT(wnd->m_Bmp.GetWidth(), width);

    // Blinking shows the clean copy in one phase.
    PaintedClient(wnd->m_hWnd, &w, &h);
    const RECT f2 = wnd->m_FrameRect;
    // Has the same size as the shown bitmap, since it takes that bitmap's place in one blink
    // phase.
    wnd->m_CleanBmp.CreateBitmap(wnd->m_Bmp.GetWidth(), wnd->m_Bmp.GetHeight(), 24, 0, nullptr);
    // The oversized rectangle covers the whole bitmap with a colour that is easy to tell from the
    // map.
    MapPixels::FillRect(wnd->m_CleanBmp, 0, 0, 9999, 9999, RGB(1, 2, 3));
    wnd->m_Blink = true;
    wnd->m_BlinkPhase = false;
    // Sending the timer message runs the handler at once, so the phase flips without waiting for a
    // real timer.
    wnd->SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(wnd->m_BlinkPhase);
    std::vector<DWORD> px = PaintedClient(wnd->m_hWnd, &w, &h);
    EXPECT_EQ(At(px, w, f2.left + 5, f2.top + 5), 0x010203u);
    wnd->SendMessage(WM_TIMER, 1, 0);
    px = PaintedClient(wnd->m_hWnd, &w, &h);
    // The second tick returns to the normal picture, so the pixel matches m_Bmp again.
    EXPECT_EQ(At(px, w, f2.left + 5, f2.top + 5), Rgb(MapPixels::GetPixel(wnd->m_Bmp, 5, 5)));
    // The frame's black outline and the shadow.
    EXPECT_EQ(At(px, w, f2.left - 1, f2.top + 5), 0x000000u);
    EXPECT_EQ(At(px, w, f2.right + 3, f2.top + 10), 0x404040u);
    wnd->DestroyWindow();
}

// Only a province with a castle may end the dialog. The clicks are made from inside the modal
// loop, first the two that must be ignored and then the one that closes it.
TEST_F(MapWindowTest, ProvinceSwitchDialog)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(1);
    AddMapShiro(20 * 128, 10 * 128, 1, 0);   // province 1 has a castle, province 0 none
    // A province with castles closes the dialog.
    {
        CProvinceSwitchDlg dlg(&parent);
        // Shift does nothing in a dialog, so an IDOK result has to come from the province click
        // inside the callback.
        const int r = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                          [&](HWND box, HWND) {
            char caption[64] = {};
            ::GetWindowTextA(box, caption, sizeof caption);
            EXPECT_STREQ("国表示切替", caption);
            ASSERT_NE(dlg.m_Map.m_hWnd, nullptr);
            CNationalMapWnd& map = dlg.m_Map;
            int w = 0, h = 0;
            // Painting sets the map's frame, which the at helper needs for its points.
            PaintedClient(map.m_hWnd, &w, &h);
            const RECT f = map.m_FrameRect;
            auto at = [&](double gx, double gy) {
                return MAKELPARAM(f.left + static_cast<int>(gx * map.m_Scale), f.top + static_cast<int>(gy * map.m_Scale));
            };
            // Province 0 (no castle) and the sea leave it open.
            map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(8, 10));
            map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(1, 1));
            EXPECT_TRUE(::IsWindowVisible(box));
            EXPECT_EQ(dlg.m_ChosenKuni, -1);
            // Kept as the last step, because this press ends the dialog that owns the map window.
            map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(22, 10));
        });
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(dlg.m_ChosenKuni, 1);
    }
}

// Escape must end the dialog with IDCANCEL and leave the choice at -1, so a caller can tell that
// no province was picked.
TEST_F(MapWindowTest, ProvinceSwitchDialogCancel)
{
    {
        CProvinceSwitchDlg dlg(&parent);
        const int r = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE);
        EXPECT_EQ(r, IDCANCEL);
        EXPECT_EQ(dlg.m_ChosenKuni, -1);
    }
}

// Records the presses and moves that reach the parent, then passes them on to the usual handling.
class CMouseParent : public CTestParent {
public:
    // The key flags and the client point of each recorded message, in order of arrival.
    std::vector<std::pair<UINT, CPoint>> mouse;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The coordinates go through short because they are signed: a point left of or above the
        // client area would otherwise become a large positive number.
        if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE)
            mouse.emplace_back(static_cast<UINT>(wParam),
                               CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return CTestParent::WindowProc(message, wParam, lParam);
    }
};

// The bar must hand its mouse messages to the parent with the point converted to the parent's
// client area. This needs no map world, so the test makes its own parent.
TEST(MapCursorWindow, PressesReachTheParentAtTheSameScreenPoint)
{
    CMouseParent parent;
    ASSERT_TRUE(parent.CreateTop("bar", 300, 200));
    CMapCursorWnd bar;
    ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 80, 250, 86), &parent, 1300));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 2));
    ASSERT_EQ(parent.mouse.size(), 2u);
    EXPECT_EQ(parent.mouse[0].first, static_cast<UINT>(MK_LBUTTON));
    // The bar's corner is at (10, 80), so its point (5, 3) is (15, 83) for the parent. The move
    // below goes from (7, 2) to (17, 82) in the same way, with its Shift flag kept.
    EXPECT_EQ(parent.mouse[0].second, CPoint(15, 83));
    EXPECT_EQ(parent.mouse[1].first, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(parent.mouse[1].second, CPoint(17, 82));
    // TRUE says the bar has set the cursor itself and stops further handling of the message.
    EXPECT_EQ(bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

// The sample: the national map coloured by relation, and a province.
TEST(MapScreenshots, SampleNationalAndProvinceMaps)
{
    MapSampleSetup setup;
    setup.castles = 400;
    BuildMapSample(setup);
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop("地図", 1000, 700));
    CRect client;
    parent.GetClientRect(&client);
    {
        auto nat = std::make_unique<CNationalMapWnd>();
        ASSERT_TRUE(nat->CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, client,
                                  &parent, CNationalMapWnd::ID));
        // The colouring has to come before the redraw, so that the saved picture shows it.
        nat->PaintShiroByDaimyou(g_viewDaimyou, RGB(60, 70, 255));
        nat->FrameBesiegedShiro(0, 1, RGB(255, 255, 255));
        // Paints at once instead of waiting for a paint message; raising the window and pumping
        // messages then lets it reach the screen before the capture.
        nat->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ZoTest::BringToFront(parent.m_hWnd);
        ZoTest::Pump(100);
        EXPECT_TRUE(ZoSaveWindowScreenshot(parent.m_hWnd, "national_map.png"));
        nat->DestroyWindow();
    }
    {
        auto prov = std::make_unique<CProvinceMapWnd>();
        ASSERT_TRUE(prov->CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, client,
                                   &parent, CProvinceMapWnd::ID));
        // With 17 columns this is column 3 of the second row. At 400 castles it holds castles 118
        // to 123, since 118 * 68 / 400 is 20 and 124 * 68 / 400 is 21.
        prov->ShowKuni(20);
        prov->m_CleanBmp.Duplicate(&prov->m_Bmp);
        prov->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ZoTest::BringToFront(parent.m_hWnd);
        ZoTest::Pump(100);
        EXPECT_TRUE(ZoSaveWindowScreenshot(parent.m_hWnd, "province_map.png"));
        prov->DestroyWindow();
    }
    {
        CProvinceSwitchDlg dlg(&parent);
        // The picture is taken in the callback, while the dialog is still open; Escape closes it
        // afterwards, and the result is not needed.
        ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [](HWND box, HWND) {
            ZoTest::BringToFront(box);
            ZoTest::FlushPaint();
            EXPECT_TRUE(ZoSaveWindowScreenshot(box, "province_switch.png"));
        });
    }
    parent.DestroyWindow();
}

}  // namespace
