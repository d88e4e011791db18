// The scenario map view under Wine: the drawing's exact pixels on a small
// map, clicks reaching the document per mode, right-button scrolling, the
// zoom keeping its map point, the castle tip and the drag rectangle.
#include "CellColumn.h"
#include "CellCtrl.h"
#include "CellPaneModel.h"
#include "CtrlDulMap.h"
#include "DragRectWnd.h"
#include "MsgBoxRecorder.h"
#include "Screenshot.h"
#include "ScenwrightEditFixture.h"
#include "ScenwrightView.h"
#include "BushouSelectDlg.h"
#include "DaimyouSelectDlg.h"
#include "ChainRateHelpDlg.h"
#include "EventCorrelationDlg.h"
#include "EventEffectDlg.h"
#include "EventPaintColorDlg.h"
#include "EventProbabilityDlg.h"
#include "FunctionSelectDlg.h"
#include "GunBaseParamDlg.h"
#include "GunProductionKuniDlg.h"
#include "GunPurchaseMonthDlg.h"
#include "GunSalesDlg.h"
#include "TradeMonthDlg.h"
#include "TradePartnerDlg.h"
#include "MapLabelDlg.h"
#include "MessageTextDlg.h"
#include "ProvincePickWnd.h"
#include "ColorPalletDlg.h"
#include "ResourceUsageDlg.h"
#include "DialogDriver.h"
#include "ModalDriver.h"
#include "RouteTypeDlg.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include <functional>

using namespace Scenwright;

namespace {

// MFC windows and dialogs look up the application object through AfxGetApp(), and the CWinApp
// constructor is what registers it. This one adds no behaviour; it only has to exist.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(nullptr) {}
};
// A global, so it is constructed before a test body can create a window. MFC allows just one
// CWinApp object in a program.
CTestApp g_app;

// Stands in for the map's modal dialogs, so that a click which finishes a route gets its answer at
// once instead of waiting in a dialog for input. The object installs itself for its own lifetime,
// which makes the fixture member enough to cover a whole test.
class CRouteDialogs : public IScenwrightMapDialogs {
public:
    // The setter hands back the object that was installed before. The destructor puts it back, so
    // objects of this class must be destroyed in the reverse order of their creation.
    CRouteDialogs() { previous = SetScenwrightMapDialogs(this); }
    ~CRouteDialogs() override { SetScenwrightMapDialogs(previous); }
    // Answers as a confirmed dialog: the values in "route" are copied out and true is returned.
    // The counter lets a test prove how often the document asked.
    bool EditRouteType(CScenwrightDoc&, RouteTypeValues& v) override
    {
        ++routes;
        v = route;
        return true;
    }
    // Declines and leaves the values untouched. The label dialog itself is tested directly further
    // down, not through this interface.
    bool EditLabel(CScenwrightDoc&, LabelValues&) override { return false; }
    // Measuring text opens no dialog, so the real GDI function is used and label sizes match what
    // the drawing code will need.
    SIZE LabelTextExtent(const char* text, int height, bool bold, bool italic) override
    {
        return ScenwrightLabelTextExtentGdi(text, height, bold, italic);
    }
    IScenwrightMapDialogs* previous;
    RouteTypeValues route;
    int routes = 0;
};

// The real map view with a recorded table view.
class CTestViews : public IScenwrightViews {
public:
    CTableViewRecorder table{nullptr};
    // Null until SetUp has created the window, and null again before the window goes. MapViewCount
    // follows it, so the document sees 0 or 1 map views and is never given a dead pointer.
    CScenwrightView* view = nullptr;
    int TableViewCount() override { return 1; }
    IScenwrightTableView* TableView(int) override { return &table; }
    int MapViewCount() override { return view ? 1 : 0; }
    IScenwrightMapView* MapView(int) override { return view; }
};

// Every test gets its own document, frame and view. SetUp lays the castles out so that coordinates
// can be worked out by hand: castle i stands at map pixel (10 * i + 5, 40), for example castle 3
// at (35, 40).
class ScenwrightMapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CScenwrightDoc& d = *env.doc;
        // The document belongs to env. With the MFC default of TRUE it would delete itself once
        // its last view is removed, which happens when TearDown destroys the frame, and env would
        // be left with a dangling pointer.
        d.m_bAutoDelete = FALSE;
        d.SetViews(&views);
        // Castles on a row, no routes, labels out of the way.
        for (int i = 0; i < d.m_shiroCount; ++i) {
            // Castle positions are stored in 1/128 of a map pixel. Castle 1 gets x = 15 * 128 =
            // 1920 and y = 40 * 128 = 5120, which shows up at (15, 40) at zoom 1.
            d.m_shiro[i].x = (10 * i + 5) * 128;
            d.m_shiro[i].y = 40 * 128;
            // A castle number of -1 marks a free connection slot. With every slot freed, the first
            // route a test adds from a castle lands in slot 0.
            for (SHIRO_CONNECT& c : d.m_shiro[i].connect)
                c.shiro = -1;
        }
        // The waypoint vector and its separate count have to be cleared together, as do the castle
        // slots above that refer to routes.
        d.m_routePoint.clear();
        d.m_routePointCount = 0;
        d.m_labelCount = 0;
        // Given this context, CFrameWnd::Create makes the view itself, attaches it to the document
        // and gives it the ID AFX_IDW_PANE_FIRST. That is why the view is fetched by that ID
        // below.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CScenwrightView);
        context.m_pCurrentDoc = &d;
        // A CFrameWnd deletes itself when its window is destroyed, so it must be on the heap and
        // is never deleted here.
        frame = new CFrameWnd;
        // A failed ASSERT leaves SetUp early and the test body is skipped, but TearDown still
        // runs. The later members are then still null.
        ASSERT_TRUE(frame->Create(nullptr, "map view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 340),
                                  nullptr, nullptr, 0, &context));
        view = static_cast<CScenwrightView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        views.view = view;
        // MFC normally sends the initial update from the document template. There is no template
        // here, so it is called by hand, after views.view is set so that the document can already
        // find the view.
        view->OnInitialUpdate();
        PumpPending();
    }
    void TearDown() override
    {
        // Cleared first, so that a document notification during the destruction finds no map view.
        views.view = nullptr;
        if (frame)
            frame->DestroyWindow();
        // Handles the messages left over from the destruction here, so that they do not reach the
        // next test's windows.
        PumpPending();
    }
    // A client point of a map display point.
    CPoint Client(int x, int y) const
    {
        // The margin moves the map right and down, the scroll position moves it left and up. With
        // a scroll of (50, 40), display point (100, 80) lies at the margin plus (50, 40). The
        // result is valid only until the next scroll, so points are computed right where they are
        // used.
        const CPoint s = view->GetScrollPosition();
        return CPoint(x + view->m_margin.x - s.x, y + view->m_margin.y - s.y);
    }
    // SendMessage returns after the handler has run, so results can be checked on the next line.
    // Each coordinate is packed into 16 bits; a negative one such as -5 becomes 0xFFFB and is read
    // back as -5 by the sign extension in MFC.
    void Send(UINT message, WPARAM flags, CPoint p) { view->SendMessage(message, flags, MAKELPARAM(p.x, p.y)); }
    COLORREF Pixel(CPoint p)
    {
        // Pending messages are handled first, as they may still change the state. Then the whole
        // client area is repainted before RedrawWindow returns, so the pixel shows the current
        // document and not an older picture.
        PumpPending();
        ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
        // Reads from the window's own DC. A point outside the visible client area gives
        // CLR_INVALID, which equals none of the expected colours, so such a check fails instead of
        // passing by chance.
        HDC dc = ::GetDC(view->m_hWnd);
        const COLORREF c = ::GetPixel(dc, p.x, p.y);
        ::ReleaseDC(view->m_hWnd, dc);
        return c;
    }

    // env comes first because the other members serve its document. Members are destroyed in
    // reverse order, so the previous dialogs are back in place before the document goes away.
    CEditEnv env;
    CTestViews views;
    CRouteDialogs dialogs;
    CFrameWnd* frame = nullptr;
    CScenwrightView* view = nullptr;
};

// Samples single pixels along the middle row and middle column of one mark, which is enough to
// find each band of the bevel. A change in the mark's size or centring by one pixel moves the
// bands and fails the test.
TEST_F(ScenwrightMapViewTest, CastleMarkPixelsAndTheWhiteMargin)
{
    // At zoom 2, castle 1 moves from map pixel (15, 40) to display point (30, 80). A 10-pixel mark
    // around it fills x 25 to 34 and y 75 to 84; 35 and 85 are the exclusive edges.
    CScenwrightDoc& d = *env.doc;
    d.m_zoomNumerator = 2;   // a 10-pixel bevelled mark
    d.UpdateAllViews(nullptr);
    // Castle 1 at display (30, 80): the mark covers (25, 75) to (35, 85).
    const struct {
        // The two shadows are the base colour (255, 50, 50) divided by 2 and by 4 without rounding
        // up: (127, 25, 25) and (63, 12, 12). The light tones are fixed values of their own.
        int x, y;
        COLORREF color;
    } cases[] = {
        {25, 75, RGB(238, 170, 170)},   // the top-left pixel: inner light
        {30, 75, RGB(242, 140, 140)},   // top row: edge light
        {30, 76, RGB(238, 170, 170)},   // second row: inner light
        {25, 80, RGB(242, 140, 140)},   // left column
        {30, 80, RGB(255, 50, 50)},     // the base colour
        {30, 83, RGB(127, 25, 25)},     // next-to-last row: inner shadow
        {30, 84, RGB(63, 12, 12)},      // last row: outer shadow
        {33, 80, RGB(127, 25, 25)},
        {34, 80, RGB(63, 12, 12)},
    };
    // Every sample repaints the window, so the cases do not depend on each other. The coordinates
    // are printed because the colour alone would not tell which band is wrong.
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(Client(c.x, c.y)), c.color) << c.x << "," << c.y;
    // Left of the map the window is white.
    EXPECT_EQ(Pixel(Client(-3, 10)), RGB(255, 255, 255));
}

// Checks pens at points well away from the castles, where only the route can have left the colour.
TEST_F(ScenwrightMapViewTest, RoutePensAndWaypointCircles)
{
    CScenwrightDoc& d = *env.doc;
    // Castle 0 (5, 40) -> (5, 60) -> castle 2 (25, 40), a main road whose
    // last segment is invisible.
    AddTestRoute(d, 0, 2, 0, 0, 2, {{5, 60}});
    // Castle 5 (55, 40) -> castle 7 (75, 40) below, a waterway on a 1-pixel pen.
    d.UpdateAllViews(nullptr);
    // Halfway down the vertical segment from (5, 40) to (5, 60). The neighbour at x = 6 proves
    // that the pen is wider than one pixel.
    EXPECT_EQ(Pixel(Client(5, 50)), RGB(230, 215, 150));   // 4-pixel main road
    EXPECT_EQ(Pixel(Client(6, 50)), RGB(230, 215, 150));
    // The second segment runs from (5, 60) to (25, 40), so (15, 50) is its exact midpoint, which a
    // one-pixel line passes through.
    EXPECT_EQ(Pixel(Client(15, 50)), RGB(0, 0, 255));      // the invisible part: thin blue
    // The circle is sampled two pixels right of the waypoint (5, 60). Which of three rows the
    // outline touches depends on how the curve is rasterised, so one yellow pixel among them is
    // enough.
    bool circle = false;
    for (int y = 59; y <= 61; ++y)
        circle = circle || Pixel(Client(7, y)) == RGB(255, 255, 0);
    EXPECT_TRUE(circle);
    // Kept for looking at by eye; its result is not checked here.
    ZoSaveWindowScreenshot(frame->m_hWnd, "scenwright_mapview_pens.png");
}

// Sends raw mouse messages to the view and reads the result from the document, which covers the
// conversion from client point to 1/128 map units as well as the choice of action by edit mode.
TEST_F(ScenwrightMapViewTest, ClicksReachTheDocumentByMode)
{
    CScenwrightDoc& d = *env.doc;
    // A click in the margin does nothing, not even a capture.
    d.m_editMode = 3;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(-5, -5));
    // The view takes the mouse capture when a press starts a drag, so the absence of capture shows
    // that the margin click was dropped.
    EXPECT_NE(::GetCapture(), view->m_hWnd);
    // Mode 3: press on castle 1 and drag it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(15, 40));
    EXPECT_EQ(::GetCapture(), view->m_hWnd);
    // The castle follows the pointer during the move, before the button is released. (20, 45) on
    // the display is stored as 20 * 128 = 2560 and 45 * 128 = 5760.
    Send(WM_MOUSEMOVE, MK_LBUTTON, Client(20, 45));
    EXPECT_EQ(d.m_shiro[1].x, 20 * 128);
    EXPECT_EQ(d.m_shiro[1].y, 45 * 128);
    Send(WM_LBUTTONUP, 0, Client(20, 45));
    // A move without the button drops the item.
    Send(WM_MOUSEMOVE, 0, Client(22, 45));
    // This move reports a held button, but no new press came before it. The castle must stay at x
    // = 20 and not jump to 30.
    Send(WM_MOUSEMOVE, MK_LBUTTON, Client(30, 50));
    EXPECT_EQ(d.m_shiro[1].x, 20 * 128);

    // Mode 5: castle 0, a waypoint, castle 3.
    d.OnEditModeRoute();
    // Three clicks make a route: castle 0 at (5, 40) starts it, (50, 60) hits no castle and
    // becomes a waypoint, and castle 3 at (35, 40) ends it. Each press has its release, since mode
    // 5 works by clicks and not by dragging.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(5, 40));
    Send(WM_LBUTTONUP, 0, Client(5, 40));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(50, 60));
    Send(WM_LBUTTONUP, 0, Client(50, 60));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(35, 40));
    Send(WM_LBUTTONUP, 0, Client(35, 40));
    // The type is asked for once for the whole route, not once per click.
    EXPECT_EQ(dialogs.routes, 1);
    // Slot 0, because SetUp freed all the connections of castle 0.
    EXPECT_EQ(d.m_shiro[0].connect[0].shiro, 3);
    // The pool was empty and now holds 2 entries although one waypoint was clicked, so this count
    // must not be read as the number of clicks.
    EXPECT_EQ(d.m_routePointCount, 2);
    // CheckRoutes returns its complaints as text, so an empty string means that the route data is
    // consistent.
    EXPECT_EQ(CheckRoutes(d), "");
}

TEST_F(ScenwrightMapViewTest, RightDragScrollAndZoomKeepThePoint)
{
    CScenwrightDoc& d = *env.doc;
    // These points are plain client coordinates, not passed through Client(), as only the
    // pointer's movement matters for scrolling.
    view->ScrollToPosition(CPoint(50, 40));
    Send(WM_RBUTTONDOWN, MK_RBUTTON, CPoint(100, 100));
    Send(WM_MOUSEMOVE, MK_RBUTTON, CPoint(90, 95));
    // The map follows the pointer, so the scroll position moves the opposite way. The pointer went
    // by (-10, -5), and (50, 40) becomes (60, 45).
    EXPECT_EQ(view->GetScrollPosition(), CPoint(60, 45));
    Send(WM_RBUTTONUP, 0, CPoint(90, 95));

    view->ScrollToPosition(CPoint(100, 60));
    // The scroll position is scaled with the zoom, so the same map point stays in place: (100, 60)
    // * 2 = (200, 120).
    view->ChangeZoom(1);
    EXPECT_EQ(d.m_zoomNumerator, 2);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(200, 120));
    // Odd values show the rounding on the way back: 201 / 2 gives 100 and 121 / 2 gives 60, both
    // rounded down.
    view->ScrollToPosition(CPoint(201, 121));
    view->ChangeZoom(-1);
    EXPECT_EQ(d.m_zoomNumerator, 1);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 60));
}

TEST_F(ScenwrightMapViewTest, CastleTipOncePerCastleAndTheDragRectangle)
{
    CScenwrightDoc& d = *env.doc;
    // A move with no button held, over castle 2 at (25, 40). The view remembers the castle in
    // m_lastTipShiro, which is what keeps the tip from coming back at every small movement.
    Send(WM_MOUSEMOVE, 0, Client(25, 40));
    EXPECT_EQ(view->m_lastTipShiro, 2);
    EXPECT_TRUE(view->m_tip.IsActivated());
    // Once per castle: not again over the same castle, again after leaving it.
    view->m_tip.Disappear();
    // One pixel further is still on castle 2, so the remembered number matches and the hidden tip
    // stays hidden.
    Send(WM_MOUSEMOVE, 0, Client(26, 41));
    EXPECT_FALSE(view->m_tip.IsActivated());
    // Bare map resets the memory to -1. Without that reset, coming back to castle 2 would show no
    // tip.
    Send(WM_MOUSEMOVE, 0, Client(50, 70));
    EXPECT_EQ(view->m_lastTipShiro, -1);
    Send(WM_MOUSEMOVE, 0, Client(25, 40));
    EXPECT_TRUE(view->m_tip.IsActivated());

    // The drag rectangle sits on a province's display area, moved by the margin.
    d.m_kuniArea[0] = RECT{10, 5, 30, 25};
    // The row selection arrives in the document, which reaches the view through the
    // IScenwrightViews object set in SetUp.
    d.OnKuniAreaRowSelected(0);
    EXPECT_TRUE(view->m_dragRect.IsWindowVisible());
    CRect r;
    view->m_dragRect.GetRect(&r);
    // The expected edges have no scroll term because this test never scrolls the view.
    EXPECT_EQ(r.left, view->m_margin.x + 10);
    EXPECT_EQ(r.top, view->m_margin.y + 5);
    EXPECT_EQ(r.right, view->m_margin.x + 30);
}

TEST_F(ScenwrightMapViewTest, Screenshot)
{
    CScenwrightDoc& d = *env.doc;
    // Names drawn with GDI, routes straight, through waypoints, as arcs and
    // across the left and right edges, a label and a selected castle.
    for (int i = 0; i < d.m_shiroCount; ++i) {
        // Odd castles go to row 30 and even ones to row 55, so routes between neighbours run
        // diagonally. This replaces the single row from SetUp.
        d.m_shiro[i].y = (i % 2 ? 30 : 55) * 128;
        // The image is found through the castle's own nameImageIndex, which need not equal the
        // castle number.
        RenderNameImageGdi(d.m_shiroNameImage[d.m_shiro[i].nameImageIndex], d.m_shiro[i].name, RGB(255, 255, 255));
    }
    for (int i = 0; i < d.m_daimyouCount; ++i)
        RenderNameImageGdi(d.m_daimyouNameImage[d.m_daimyou[i].nameImageIndex], d.m_daimyou[i].name,
                           RGB(180, 220, 200));
    AddTestRoute(d, 0, 1, 0, 0, 0, {});
    AddTestRoute(d, 1, 2, 1, 0, 0, {{20, 15}});
    AddTestRoute(d, 2, 3, 3, 1, 0, {{27, 40}});
    AddTestRoute(d, 4, 5, 2, 0, 0, {{45, 75}, {55, 72}});
    // Castle 0 at x = 5 and castle 9 at x = 95 stand at opposite ends of the map. This is the
    // route drawn across the side edges, selected by the trailing 1.
    AddTestRoute(d, 0, 9, 0, 0, 0, {}, 1);
    // The count and the vector are separate and must agree, as the count alone does not create the
    // record.
    d.m_labelCount = 1;
    d.m_label.resize(1);
    LABEL_DATA& l = d.m_label[0];
    // Clears the fields that are not set below as well, so the picture does not depend on leftover
    // memory.
    std::memset(&l, 0, sizeof l);
    std::strcpy(l.text, "近江");
    l.size = 14;
    l.flags = 1 | 4;
    // -1 ties the label to no province.
    l.kuni = -1;
    l.x = 70 * 128;
    l.y = 12 * 128;
    // The label stores a palette index and not a colour, so its colour is set in palette entry 0
    // just below.
    l.palette = 0;
    d.m_palette[0].color = RGB(255, 255, 160);
    d.m_selectKind = 1;
    d.m_selectItem = 6;
    d.m_blink = true;
    d.m_zoomNumerator = 5;
    d.UpdateAllViews(nullptr);
    frame->MoveWindow(0, 0, 700, 560);
    // Leaves ten pixels of white margin in view: with this scroll position, map point 0 lands at
    // client position margin - (margin - 10) = 10.
    view->ScrollToPosition(CPoint(view->m_margin.x - 10, view->m_margin.y - 10));
    view->UpdateWindow();
    PumpPending();
    // Checks that the file was written; the picture's contents are not compared.
    EXPECT_TRUE(ZoSaveWindowScreenshot(frame->m_hWnd, "scenwright_mapview.png"));
}

bool Shot(CWnd& dlg, const char* name)
{
    // Moves the dialog to the top left corner of the screen without resizing it, then paints it
    // and handles the waiting messages. Because of that pumping, messages a test has posted to the
    // dialog are handled inside this call, so take the picture before posting.
    dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.UpdateWindow();
    PumpPending();
    return ZoSaveWindowScreenshot(dlg.m_hWnd, name);
}

// The control must exist in the dialog, as the result of GetDlgItem is used without a check.
bool Enabled(CWnd& dlg, int id) { return ::IsWindowEnabled(dlg.GetDlgItem(id)->m_hWnd) != FALSE; }
// BM_CLICK does what a mouse click does: radio buttons and check boxes change their state and the
// parent gets its WM_COMMAND before the call returns. After a click on IDOK the dialog window
// still exists until its modal loop ends.
void Click(CWnd& dlg, int id) { ::SendMessageW(dlg.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

TEST_F(ScenwrightMapViewTest, RouteTypeDialogEnablesTheLtChoiceOnlyForWaterways)
{
    CRouteTypeDlg dlg;
    bool before = true, after = false, saved = false;
    // The driver must exist before DoModal, which does not return until the dialog closes. The
    // lambda runs while the dialog is open and saves what it sees in locals, because the controls
    // are gone by the time of the checks below.
    ModalDriver driver([&](CDialog& d) {
        before = Enabled(d, 1101);
        // The click is handled at once, so the state of 1101 right before and right after it shows
        // that this button is what enables it.
        Click(d, 1011);
        after = Enabled(d, 1101);
        ::SendMessageW(d.GetDlgItem(1101)->m_hWnd, CB_SETCURSEL, 2, 0);
        Click(d, 1031);
        saved = Shot(d, "scenwright_route_type.png");
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(saved);
    // Kind 3 comes from button 1011, the 2 from the list line chosen in 1101, and vloop from check
    // box 1031.
    EXPECT_EQ(dlg.m_values.kind, 3);
    EXPECT_EQ(dlg.m_values.freeEdition, 2);
    EXPECT_EQ(dlg.m_values.vloop, 1);
}

TEST_F(ScenwrightMapViewTest, LabelDialogDefaultsAndTheEmptyTextRefused)
{
    CScenwrightDoc& d = *env.doc;
    CMapLabelDlg dlg(&d);
    dlg.m_values.size = 14;   // a new label
    int sizeIndex = -1, kuniLines = 0, where = -1;
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        sizeIndex = static_cast<int>(::SendMessageW(w.GetDlgItem(1050)->m_hWnd, CB_GETCURSEL, 0, 0));
        kuniLines = static_cast<int>(::SendMessageW(w.GetDlgItem(1061)->m_hWnd, CB_GETCOUNT, 0, 0));
        where = ::SendMessageW(w.GetDlgItem(1063)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
        w.SetDlgItemText(1046, "近江");
        // These two clicks together produce the flags 1 | 4 expected below.
        Click(w, 1051);
        Click(w, 1064);
        ::SendMessageW(w.GetDlgItem(1061)->m_hWnd, CB_SETCURSEL, 3, 0);
        saved = Shot(w, "scenwright_label.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(sizeIndex, 2);
    EXPECT_EQ(kuniLines, d.m_kuniCount + 1);
    EXPECT_EQ(where, 0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_values.text, "近江");
    EXPECT_EQ(dlg.m_values.size, 14);
    EXPECT_EQ(dlg.m_values.flags, 1 | 4);
    EXPECT_EQ(dlg.m_values.kuni, 2);

    // An empty text is refused and the dialog stays open (the fixture
    // records message boxes).
    CMapLabelDlg empty(&d);
    // Forgets earlier messages, so that the count of one below belongs to this dialog alone.
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver2([](CDialog& w) {
        // Both commands are posted, so the dialog's own loop handles them in this order. If IDOK
        // closed the dialog, DoModal would return IDOK; IDCANCEL proves that it was still open.
        w.PostMessage(WM_COMMAND, IDOK);
        w.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    // An ASSERT, because the next line reads entry 0.
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "ラベルが入力されていません");
}

TEST_F(ScenwrightMapViewTest, SelectionDialogsListTheirGeneralsAndHouses)
{
    CScenwrightDoc& d = *env.doc;
    // Castle 9 (S_9) has B_00001 and B_00004; province 7 (K8) has B_00002.
    CBushouSelectDlg byCastle(&d);
    byCastle.m_shiro = 9;
    int lines = -1, firstData = -1;
    bool okBefore = true, okAfter = false, saved = false;
    {
        // The inner block ends this driver's life before the next dialog gets its own.
        ModalDriver driver([&](CDialog& w) {
            lines = byCastle.m_grid.GetLineSize();
            firstData = byCastle.m_grid.GetLineData(1);
            okBefore = Enabled(w, IDOK);
            byCastle.m_grid.SelectCell(1, 0);
            NM_CELLCTRL n = {{byCastle.m_grid.m_hWnd, CBushouSelectDlg::IDC_GRID, 1}, 0, 1};
            // Sent by hand as the grid would send it. It is handled before the call returns, so
            // the OK button can be read straight after.
            w.SendMessage(WM_NOTIFY, CBushouSelectDlg::IDC_GRID, reinterpret_cast<LPARAM>(&n));
            okAfter = Enabled(w, IDOK);
            saved = Shot(w, "scenwright_bushou_select.png");
            Click(w, IDOK);
        });
        ASSERT_EQ(byCastle.DoModal(), IDOK);
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(firstData, 4);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(saved);
    EXPECT_EQ(byCastle.m_bushou, 4);

    CBushouSelectDlg byKuni(&d);
    // Setting the province instead of the castle switches the filter, which leaves the one general
    // of province 7.
    byKuni.m_kuni = 7;
    {
        ModalDriver driver([&](CDialog& w) {
            lines = byKuni.m_grid.GetLineSize();
            Click(w, IDCANCEL);
        });
        EXPECT_EQ(byKuni.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(lines, 1);

    // Houses: D_X alone has no castle. Mode 0 first: OK on, grid hidden.
    CDaimyouSelectDlg houses(&d);
    bool gridShown = true, okByVariable = false, okCastleless = true;
    saved = false;
    {
        ModalDriver driver([&](CDialog& w) {
            // The grid is already filled while it is hidden, so its line can be counted before the
            // mode changes.
            lines = houses.m_grid.GetLineSize();
            gridShown = houses.m_grid.IsWindowVisible() != FALSE;
            okByVariable = Enabled(w, IDOK);
            // Switches from mode 0 to choosing from the list. OK goes off because no house is
            // selected yet.
            Click(w, 1378);
            okCastleless = Enabled(w, IDOK);
            houses.m_grid.SelectCell(0, 0);
            saved = Shot(w, "scenwright_daimyou_select.png");
            Click(w, IDOK);
        });
        ASSERT_EQ(houses.DoModal(), IDOK);
    }
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(gridShown);
    EXPECT_TRUE(okByVariable);
    EXPECT_FALSE(okCastleless);
    EXPECT_TRUE(saved);
    EXPECT_EQ(houses.m_daimyou, 3);
}

TEST_F(ScenwrightMapViewTest, PaletteClampsSelectsAndCutsComments)
{
    CScenwrightDoc& d = *env.doc;
    // A byte copy of the whole palette, so that any change made by a plain OK would be found.
    COLOR_PALLET_DATA before[PALETTE_SIZE];
    std::memcpy(before, d.m_palette, sizeof before);
    // OK without changes copies the palette back and reports no change.
    {
        // The dialog gets a pointer to the document's palette and writes through it on OK, which
        // is why the checks read d.m_palette and not the dialog.
        CColorPalletDlg dlg;
        dlg.m_pPalette = d.m_palette;
        ModalDriver driver([](CDialog& w) { Click(w, IDOK); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(dlg.m_changed);
        EXPECT_EQ(std::memcmp(before, d.m_palette, sizeof before), 0);
    }
    CColorPalletDlg dlg;
    dlg.m_pPalette = d.m_palette;
    int sliderRed = -1;
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        // A click on swatch 5 selects entry 5.
        CRect r;
        // The swatch's rectangle comes in screen coordinates, while WM_LBUTTONDOWN carries client
        // ones, so it is converted. Two pixels inward keeps the point clear of the edge.
        w.GetDlgItem(1068)->GetWindowRect(&r);
        w.ScreenToClient(&r);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
        // Goes to the selected entry 5, so the swatch click has to come first. 999 is cut to 255.
        w.SetDlgItemText(1055, "999");
        // The slider runs the other way round: the largest red, 255, is position 0.
        sliderRed = static_cast<int>(::SendMessageW(w.GetDlgItem(1042)->m_hWnd, TBM_GETPOS, 0, 0));
        // 45 characters, of which 39 are kept. This field belongs to entry 0, although entry 5 is
        // the selected one.
        w.SetDlgItemText(1057, "123456789012345678901234567890123456789012345");
        saved = Shot(w, "scenwright_palette.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_selected, 5);
    EXPECT_EQ(sliderRed, 0);
    EXPECT_EQ(GetRValue(d.m_palette[5].color), 255);
    EXPECT_EQ(std::strlen(d.m_palette[0].comment), 39u);
    EXPECT_TRUE(dlg.m_changed);
}

TEST_F(ScenwrightMapViewTest, ResourceUsageShowsCountsAndLimits)
{
    CScenwrightDoc& d = *env.doc;
    CResourceUsageDlg dlg;
    dlg.m_pDoc = &d;
    CString castles, castleMax, waypointMax;
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        // The texts are read while the dialog is open, since its controls do not outlive DoModal.
        w.GetDlgItemText(1093, castles);
        w.GetDlgItemText(1103, castleMax);
        w.GetDlgItemText(1104, waypointMax);
        saved = Shot(w, "scenwright_resources.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Ten is the number of castles in the fixture's document; the other two values are limits and
    // not current counts.
    EXPECT_EQ(castles, "10");
    EXPECT_EQ(castleMax, "10000");
    EXPECT_EQ(waypointMax, "59999");
    EXPECT_TRUE(saved);
}

TEST_F(ScenwrightMapViewTest, MessageDialogsBreakLinesWithoutTheClipboard)
{
    // A private clipboard format stands for contents that are not text.
    const UINT format = ::RegisterClipboardFormatW(L"ScenwrightTestFormat");
    // The clipboard gets known contents first, so that the end of the test can tell whether the
    // dialog used it to insert the line break.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Clipboard memory must be movable. Once SetClipboardData has accepted the block it belongs to
    // the system, so it is not freed here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    ::SetClipboardData(format, block);
    ::CloseClipboard();

    CMessageTextDlg dlg;
    dlg.m_title = "イベントメッセージ設定";
    dlg.m_text = "ab";
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        // The caret is placed between "a" and "b" by an empty selection at 1. Enter then splits
        // the text, giving "a\r\nb".
        HWND edit = w.GetDlgItem(CMessageTextDlg::IDC_TEXT)->m_hWnd;
        ::SetFocus(edit);
        ::SendMessageW(edit, EM_SETSEL, 1, 1);
        saved = Shot(w, "scenwright_message_text.png");   // pumps: before the keys are posted
        ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);   // through the dialog's own loop
        w.PostMessage(WM_COMMAND, IDOK);                   // Enter's IDOK does nothing
        w.PostMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_text, "a\r\nb");
    EXPECT_TRUE(saved);
    // The private format is still there, so the line break was typed into the edit control and not
    // pasted.
    EXPECT_TRUE(::IsClipboardFormatAvailable(format));

    // The ending message keeps a lone LF; a double quote is refused.
    CEndingMessageDlg ending;
    ending.m_text = "x\ny";
    saved = false;
    ModalDriver driver2([&](CDialog& w) {
        saved = Shot(w, "scenwright_ending_message.png");
        w.PostMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
    });
    ASSERT_EQ(ending.DoModal(), IDOK);
    // Unlike the line break typed above, the lone LF is not turned into CR LF on its way through
    // the edit control.
    EXPECT_EQ(ending.m_text, "x\ny");
    EXPECT_TRUE(saved);
    CEndingMessageDlg quoted;
    quoted.m_text = "\"";
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver3([](CDialog& w) {
        // The refused OK leaves the dialog open for the cancel that follows, and the recorder must
        // then hold exactly one message.
        w.PostMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
        w.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(quoted.DoModal(), IDCANCEL);
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
}

TEST_F(ScenwrightMapViewTest, FunctionSelectEnablesOkWithALine)
{
    CFunctionSelectDlg dlg;
    int lines = 0;
    bool okBefore = true, okAfter = false, saved = false;
    ModalDriver driver([&](CDialog& w) {
        lines = dlg.m_grid.GetLineSize();
        okBefore = Enabled(w, IDOK);
        dlg.m_grid.SelectCell(15, 0);
        NM_CELLCTRL n = {{dlg.m_grid.m_hWnd, CFunctionSelectDlg::IDC_GRID, 1}, 0, 15};
        w.SendMessage(WM_NOTIFY, CFunctionSelectDlg::IDC_GRID, reinterpret_cast<LPARAM>(&n));
        okAfter = Enabled(w, IDOK);
        saved = Shot(w, "scenwright_function_select.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(lines, 52);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_text, "#城番号()");
}

// A grid's end-of-edit notification for a cell, as the grid sends it.
void EndEdit(CDialog& w, CCellCtrl& grid, UINT id, int line, int column)
{
    // First the test puts the new value into the cell with SetLineItem, then it calls this, since
    // the dialog's handler reads the finished cell. The code 2 means end of edit, where the
    // selection notification uses 1. The handler may refuse the value and has done so when this
    // returns.
    NM_CELLCTRL_EDITEND n;
    n.hdr = {grid.m_hWnd, id, 2};
    n.column = column;
    n.line = line;
    n.oldValue = 0;
    w.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&n));
}

TEST_F(ScenwrightMapViewTest, PaintColourClampsAndHelpText)
{
    CEventPaintColorDlg dlg;
    dlg.m_title = "イベント名称 : 疫病";
    dlg.m_color = RGB(10, 20, 30);
    int slider = -1;
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        // 300 is cut to 255. The slider is reversed here too, so it stands at 0, and only the red
        // part of the colour changes.
        w.SetDlgItemText(1045, "300");
        slider = static_cast<int>(::SendMessageW(w.GetDlgItem(1042)->m_hWnd, TBM_GETPOS, 0, 0));
        saved = Shot(w, "scenwright_paint_color.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(slider, 0);
    EXPECT_EQ(dlg.m_color, RGB(255, 20, 30));
    EXPECT_TRUE(saved);

    CChainRateHelpDlg help;
    help.m_text = CChainRateHelpDlg::s_explanation;
    saved = false;
    ModalDriver driver2([&](CDialog& w) {
        saved = Shot(w, "scenwright_chain_rate_help.png");
        Click(w, IDOK);
    });
    EXPECT_EQ(help.DoModal(), IDOK);
    EXPECT_TRUE(saved);
}

// Each column's title fits in its column (after the 3-pixel indent), and the
// columns in the grid's scrolling pane without a horizontal scroll.
void ExpectTitlesAndColumnsFit(CCellCtrl& grid)
{
    CClientDC dc(&grid);
    // Text widths depend on the selected font, so the cells' own font is used. The old one is
    // selected back before the DC is released.
    CFont* old = dc.SelectObject(&grid.CellFont());
    CCellPaneModel& pane = grid.ScrollPane();
    // One pixel for the left edge, then each column's width plus one for its separator. Columns of
    // 100 and 60 need 1 + 101 + 61 = 163 pixels.
    int total = 1;
    for (int c = 0; c < pane.GetColumnCountInPane(); ++c) {
        const CCellColumn* column = pane.Column(c);
        // The title is printed on failure, cast because a CString does not stream as text by
        // itself.
        EXPECT_LE(dc.GetTextExtent(column->m_Title).cx + 3, column->m_Width) << static_cast<const char*>(column->m_Title);
        total += column->m_Width + 1;
    }
    dc.SelectObject(old);
    CRect client;
    ::GetClientRect(::GetDlgItem(grid.m_hWnd, 3002), &client);
    EXPECT_LE(total, client.Width());
}

TEST_F(ScenwrightMapViewTest, EffectListInsertsDeletesAndRefusesAmounts)
{
    CEventEffectDlg dlg;
    dlg.m_title = "イベント名称 : 疫病";
    dlg.m_count = 3;
    const short kinds[3] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        dlg.m_kind[i] = kinds[i];
        dlg.m_rate[i] = static_cast<short>(100 * (i + 1));
    }
    CString dashes;
    bool saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        // Without a selection the new effect goes to the end. The grid may open with a selected
        // cell, so it is removed first.
        dlg.m_grid.UnselectCell();
        dlg.OnAddEffect();                  // no selection: appended
        dlg.m_grid.SelectCell(2, 0);
        dlg.OnAddEffect();                  // before the old line 2
        // Line 0 becomes "攻城軍撤退": its amounts show "---".
        dlg.m_grid.SetLineItem(0, 0, 0.0);
        EndEdit(w, dlg.m_grid, CEventEffectDlg::IDC_GRID, 0, 0);
        dlg.m_grid.GetLineItem(0, 1, dashes);
        dlg.m_grid.SetLineItem(0, 1, "5");  // refused
        EndEdit(w, dlg.m_grid, CEventEffectDlg::IDC_GRID, 0, 1);
        // Amounts are stored in hundredths and the rest is cut off: 12.345 becomes 1234, not 1235.
        dlg.m_grid.SetLineItem(1, 1, "12.345");
        EndEdit(w, dlg.m_grid, CEventEffectDlg::IDC_GRID, 1, 1);
        // Must run while the dialog is open, as it measures real windows.
        ExpectTitlesAndColumnsFit(dlg.m_grid);
        saved = Shot(w, "scenwright_event_effects.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_EQ(dlg.m_kind[2], 0);            // the inserted one
    EXPECT_EQ(dlg.m_kind[3], 4);
    EXPECT_EQ(dlg.m_kind[0], 0);
    EXPECT_EQ(dlg.m_rate[0], 100);          // kept in the arrays
    EXPECT_EQ(dashes, "---");
    EXPECT_EQ(dlg.m_rate[1], 1234);
    EXPECT_TRUE(dlg.m_modified);
    EXPECT_TRUE(saved);
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "このイベント効果では、変化率と乱数変動の設定は無効です");
}

TEST_F(ScenwrightMapViewTest, CorrelationOnlyWithLaterEvents)
{
    CScenwrightDoc& d = *env.doc;
    CEventCorrelationDlg dlg;
    dlg.m_pDoc = &d;
    dlg.m_event = 1;
    dlg.m_title = "イベント名称 : 飢饉";
    bool saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        dlg.m_grid.SetLineItem(0, 1, 2.0);
        EndEdit(w, dlg.m_grid, CEventCorrelationDlg::IDC_GRID, 0, 1);   // an earlier event: refused
        dlg.m_grid.SetLineItem(2, 1, 3.0);
        EndEdit(w, dlg.m_grid, CEventCorrelationDlg::IDC_GRID, 2, 1);
        saved = Shot(w, "scenwright_event_correlation.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The refused value must not reach the array, even though it was already in the cell.
    EXPECT_EQ(dlg.m_correlation[0], 0);
    EXPECT_EQ(dlg.m_correlation[2], 3);
    EXPECT_TRUE(saved);
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "自分より若い番号のイベントは相関設定できません");
}

TEST_F(ScenwrightMapViewTest, ProbabilityAreaSwitchCopyAndPeriod)
{
    CScenwrightDoc& d = *env.doc;
    CEventProbabilityDlg dlg;
    dlg.m_pDoc = &d;
    dlg.m_title = "イベント名称 : 疫病";
    // The first index is the month and the second the province. Two values far apart let the final
    // check notice a clearing that covers only part of the table.
    dlg.m_chance[0][0] = 500;
    dlg.m_chance[5][3] = 700;
    dlg.m_periodKind = 1;
    int lines = 0;
    bool copyBefore = true, copyAfter = false, toShown = true, fromShown = false, saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        lines = dlg.m_grid.GetLineSize();
        // Off as long as no province is selected; the notification sent below turns it on.
        copyBefore = Enabled(w, 1041);
        fromShown = w.GetDlgItem(1140)->IsWindowVisible() != FALSE;
        toShown = w.GetDlgItem(1145)->IsWindowVisible() != FALSE;
        // 12.345 in March of province 1 stores 1234.
        dlg.m_grid.SetLineItem(1, 4, "12.345");
        // The months start at column 2, so column 4 is March, month index 2.
        EndEdit(w, dlg.m_grid, CEventProbabilityDlg::IDC_GRID, 1, 4);
        // Copy province 0 to its region.
        dlg.m_grid.SelectCell(0, 2);
        NM_CELLCTRL n = {{dlg.m_grid.m_hWnd, CEventProbabilityDlg::IDC_GRID, 1}, 2, 0};
        w.SendMessage(WM_NOTIFY, CEventProbabilityDlg::IDC_GRID, reinterpret_cast<LPARAM>(&n));
        copyAfter = Enabled(w, 1041);
        // The answer must be waiting before the call, because the confirmation is asked inside it.
        ZoMsgBoxRecorder::PushAnswer(IDOK);
        dlg.OnCopyToRegion();
        saved = Shot(w, "scenwright_event_probability.png");
        // Switching to regions, confirmed, clears every chance.
        ZoMsgBoxRecorder::PushAnswer(IDOK);
        ::SendMessageW(w.GetDlgItem(1042)->m_hWnd, CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL does not notify the parent, so the handler is called directly.
        dlg.OnAreaKind();
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(lines, d.m_kuniCount);
    EXPECT_FALSE(copyBefore);
    EXPECT_TRUE(copyAfter);
    EXPECT_TRUE(fromShown);
    EXPECT_FALSE(toShown);
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_areaKind, 1);
    EXPECT_TRUE(dlg.m_modified);
    // The switch also wipes the copied and the typed values, so the results of the copy are
    // checked in a test of their own.
    bool allZero = true;
    for (const auto& month : dlg.m_chance)
        for (short v : month)
            allZero = allZero && v == 0;
    EXPECT_TRUE(allZero);
    // Two confirmations: one for the copy and one for the switch.
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 2u);
}

TEST_F(ScenwrightMapViewTest, ProbabilityChanceTypedAndCopiedToTheRegion)
{
    CScenwrightDoc& d = *env.doc;
    CEventProbabilityDlg dlg;
    dlg.m_pDoc = &d;
    dlg.m_chance[0][0] = 500;
    ModalDriver driver([&](CDialog& w) {
        dlg.m_grid.SetLineItem(0, 4, "12.345");   // March of province 0
        EndEdit(w, dlg.m_grid, CEventProbabilityDlg::IDC_GRID, 0, 4);
        dlg.m_grid.SelectCell(0, 2);
        // Pushed inside the lambda, which runs during DoModal. The Reset further down comes
        // earlier than this in time and cannot discard the answer.
        ZoMsgBoxRecorder::PushAnswer(IDOK);
        dlg.OnCopyToRegion();
        Click(w, IDOK);
    });
    ZoMsgBoxRecorder::Reset();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_chance[2][0], 1234);
    // Province 1 lies in the region of province 0.
    ASSERT_EQ(d.Map()->m_pKuni[1].Region, d.Map()->m_pKuni[0].Region);
    // The copy takes all months of the province: January with its preset 500 and March with the
    // value typed just before.
    EXPECT_EQ(dlg.m_chance[0][1], 500);
    EXPECT_EQ(dlg.m_chance[2][1], 1234);
}

TEST_F(ScenwrightMapViewTest, GunBaseEffectsStayWithinTheGamesRange)
{
    CGunBaseParamDlg dlg;
    // All four effects start with an accepted value, so the one message can only come from the
    // field changed below.
    dlg.m_effect[0] = dlg.m_effect[1] = dlg.m_effect[2] = dlg.m_effect[3] = 10;
    bool saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        w.SetDlgItemText(1073, "101");
        saved = Shot(w, "scenwright_gun_base.png");
        w.PostMessage(WM_COMMAND, IDOK);   // refused: the dialog stays
        w.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(saved);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);   // the range message; OK did not close
}

TEST_F(ScenwrightMapViewTest, GunProductionRefusesADuplicateProvince)
{
    CScenwrightDoc& d = *env.doc;
    CGunProductionKuniDlg dlg;
    dlg.m_pDoc = &d;
    const int before = d.m_teppouSeisanCount;   // K2 produces guns
    bool saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        dlg.m_grid.UnselectCell();
        dlg.OnInsert();                          // appended with province "---"
        // The dialog writes to the document at once, so the count already includes the new line
        // here.
        const int line = d.m_teppouSeisanCount - 1;
        dlg.m_grid.SetLineItem(line, 0, static_cast<double>(d.m_teppouSeisan[0].kuni + 1));
        EndEdit(w, dlg.m_grid, CGunProductionKuniDlg::IDC_GRID, line, 0);   // the same province: undone
        dlg.m_grid.SetLineItem(line, 0, 5.0);    // province 4
        EndEdit(w, dlg.m_grid, CGunProductionKuniDlg::IDC_GRID, line, 0);
        saved = Shot(w, "scenwright_gun_production.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // An ASSERT, because the next line reads the entry at the old count.
    ASSERT_EQ(d.m_teppouSeisanCount, before + 1);
    EXPECT_EQ(d.m_teppouSeisan[before].kuni, 4);
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "既に定義済みの国です");
    EXPECT_TRUE(saved);
    EXPECT_TRUE(d.IsModified());
}

TEST_F(ScenwrightMapViewTest, ProvincePickerCentresAndPicks)
{
    CScenwrightDoc& d = *env.doc;
    d.m_mapMinWidth = 200;
    CFrameWnd* parent = new CFrameWnd;
    ASSERT_TRUE(parent->Create(nullptr, "picker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 520, 420)));
    CProvincePickWnd picker;
    picker.m_pDoc = &d;
    CRect client;
    parent->GetClientRect(&client);
    ASSERT_TRUE(picker.CreateEx(WS_EX_CLIENTEDGE, 0x50320000, client, parent, CProvincePickWnd::ID));
    PumpPending();
    picker.UpdateWindow();
    // The 100 x 80 map fills the height less 20; the picture is centred.
    CRect inner;
    picker.GetClientRect(&inner);
    // Ten pixels stay free above and below the 80-pixel map. With an inner height of 340 the scale
    // would be 320 / 80 = 4.
    EXPECT_NEAR(picker.m_scale, (inner.Height() - 20) / 80.0, 1e-9);
    // What is left of the width is halved for centring, and the 10 is the same border as in the
    // height.
    EXPECT_EQ(picker.m_rcMap.left, (inner.Width() - picker.m_TotalSize.cx) / 2 + 10);
    EXPECT_TRUE(ZoSaveWindowScreenshot(parent->m_hWnd, "scenwright_province_picker.png"));
    // Province 1 covers map pixels 10..20 of the top row.
    const CPoint onKuni1(picker.m_rcMap.left + static_cast<int>(15 * picker.m_scale),
                         picker.m_rcMap.top + static_cast<int>(5 * picker.m_scale));
    // The point is map pixel (15, 5), scaled and moved to where the picture starts, so it hits
    // province 1 at whatever size the window gets.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onKuni1.x, onKuni1.y));
    EXPECT_EQ(picker.m_nClickedKuni, 1);
    // Outside every province: nothing changes.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(onKuni1.x, picker.m_rcMap.top + static_cast<int>(50 * picker.m_scale)));
    EXPECT_EQ(picker.m_nClickedKuni, 1);
    // The picker is a local object, so its window is destroyed before the object goes out of
    // scope. The parent frame deletes itself.
    picker.DestroyWindow();
    parent->DestroyWindow();
    PumpPending();
}

TEST_F(ScenwrightMapViewTest, MonthDialogsRefuseDuplicatesAndComputeRevenue)
{
    // A month list with 1 and 3 months.
    CFrameWnd* parent = new CFrameWnd;
    ASSERT_TRUE(parent->Create(nullptr, "months", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    // The dialogs below only read this grid through a pointer to look for month counts already in
    // use. Each line's data holds its month count.
    CCellCtrl months;
    months.SetColumn(0, 2, 100, "購入所要月数", 0);
    for (int i = 0; i < 2; ++i) {
        months.InsertLine(i, 0);
        months.SetLineData(i, i == 0 ? 1 : 3);
    }
    ASSERT_TRUE(months.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 100, 100), parent, 1));

    CGunPurchaseMonthDlg gun;
    gun.m_pGrid = &months;
    gun.m_insert = false;
    gun.m_line = 1;                        // changing the 3
    ZoMsgBoxRecorder::Reset();
    bool saved = false;
    ModalDriver driver([&](CDialog& w) {
        w.SetDlgItemText(1075, "1");       // listed on another line: refused
        Click(w, IDOK);
        w.SetDlgItemText(1075, "101");     // out of range: refused
        Click(w, IDOK);
        w.SetDlgItemText(1075, "3");       // its own value: accepted
        saved = Shot(w, "scenwright_gun_month.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(gun.DoModal(), IDOK);
    EXPECT_EQ(gun.m_months, 3);
    EXPECT_TRUE(saved);
    // Two refusals in the order of the entries; the accepted 3 adds no message.
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 2u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "この月数はすでに設定済みです");
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[1].text, "1～100の範囲で設定してください");

    CTradeMonthDlg trade;
    trade.m_pGrid = &months;
    trade.m_months = 3;
    trade.m_revenue = 500;
    CString profit;
    saved = false;
    ModalDriver driver2([&](CDialog& w) {
        w.GetDlgItemText(1077, profit);     // (500 - 1000) / 3, toward zero
        Click(w, 1088);                     // by profit per month
        w.SetDlgItemText(1075, "5");
        w.SetDlgItemText(1077, "200");
        saved = Shot(w, "scenwright_trade_month.png");
        Click(w, IDOK);
    });
    ASSERT_EQ(trade.DoModal(), IDOK);
    EXPECT_EQ(profit, "-166");
    // Worked back from the profit per month: 5 * 200 + 1000 = 2000.
    EXPECT_EQ(trade.m_revenue, 2000);
    EXPECT_TRUE(saved);
    parent->DestroyWindow();
    PumpPending();
}

TEST_F(ScenwrightMapViewTest, GunSalesMonthsMapClicksAndUniqueIds)
{
    CScenwrightDoc& d = *env.doc;
    TEPPOU_KOUNYUU_DATA& place = d.m_teppouKounyuu[0];
    // Every byte becomes 0xFF, which reads as -1, the mark for a province where nothing is sold.
    std::memset(place.months, -1, sizeof place.months);
    place.months[0] = 3;
    place.months[1] = 1;
    place.months[2] = 12;
    d.Map()->CalcPolygonRect();   // the test map's provinces get their extents
    CGunSalesDlg dlg;
    dlg.m_pDoc = &d;
    std::vector<int> listed;
    int afterDelete = -2;
    bool saved = false;
    ZoMsgBoxRecorder::Reset();
    ModalDriver driver([&](CDialog& w) {
        dlg.m_placeGrid.SelectCell(0, 0);
        dlg.SelectPlace(0);
        // The month lines are the different counts of the place in rising order, here 1, 3 and 12,
        // although the provinces hold 3, 1 and 12.
        for (int i = 0; i < dlg.m_monthGrid.GetLineSize(); ++i)
            listed.push_back(dlg.m_monthGrid.GetLineData(i));
        dlg.SelectMonth(1);                  // 3 months
        // A click is simulated by setting the picked province and calling the handler, so no map
        // coordinates are needed. The province takes the count of the selected line, or loses it
        // if it already has that count.
        dlg.m_picker.m_nClickedKuni = 2;     // 12 months: moved to 3
        dlg.OnMapClick();
        dlg.m_picker.m_nClickedKuni = 0;     // already 3: no longer sold there
        dlg.OnMapClick();
        saved = Shot(w, "scenwright_gun_sales.png");
        dlg.SelectMonth(2);                  // the last line (12 months) deleted
        dlg.OnDeleteMonth();
        afterDelete = dlg.m_monthLine;
        // A second place may not take the first one's ID.
        dlg.m_placeGrid.UnselectCell();
        dlg.OnInsertPlace();
        // (A new place may move the table: the first one is looked up again.)
        dlg.m_placeGrid.SetLineItem(1, 0, d.m_teppouKounyuu[0].id);
        // The ID is refused when the line is stored. The second place stays in the table but keeps
        // an ID of its own.
        dlg.StorePlaceLine(1);
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, (std::vector<int>{1, 3, 12}));
    EXPECT_EQ(d.m_teppouKounyuu[0].months[2], 3);
    EXPECT_EQ(d.m_teppouKounyuu[0].months[0], -1);
    EXPECT_EQ(afterDelete, 1);
    EXPECT_TRUE(saved);
    ASSERT_EQ(d.m_teppouKounyuuCount, 2);
    EXPECT_STRNE(d.m_teppouKounyuu[1].id, d.m_teppouKounyuu[0].id);
    ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
    EXPECT_EQ(ZoMsgBoxRecorder::Entries()[0].text, "既に使用されているIDです");
}

// The partner dialog's month lines carry the revenue: a line takes it from
// the last province with its count, a click gives a province the line's
// count and revenue or takes both away (-1), a changed line moves its
// provinces along, and a deleted line leaves revenue 0. Resized, the dialog
// stretches the map and keeps the close button at the right edge.
TEST_F(ScenwrightMapViewTest, TradePartnerMonthLinesCarryTheRevenue)
{
    CScenwrightDoc& d = *env.doc;
    // The test uses provinces up to number 3.
    ASSERT_GE(d.m_kuniCount, 4);
    ASSERT_TRUE(d.InsertTradingPartner(0));
    // This reference is used until the end, which works because no partner is added after this
    // point and the table stays where it is.
    TRADING_PARTNER_DATA& t = d.m_tradingPartner[0];
    const struct {
        int kuni, months, sales;
    } given[] = {{0, 3, 500}, {1, 3, 800}, {2, 12, 2000}};
    // Provinces 0 and 1 share 3 months with different revenues, so it shows which one the line
    // takes.
    for (const auto& g : given) {
        t.months[g.kuni] = static_cast<signed char>(g.months);
        t.sales[g.kuni] = g.sales;
    }
    d.Map()->CalcPolygonRect();
    CTradePartnerDlg dlg;
    dlg.m_pDoc = &d;
    int revenue = 0, profit = 0;
    std::vector<int> kuni3, kuniAfterEdit;
    CRect client, picker, close;
    // The driver is called for each dialog that opens, with its number: 0 for the partner dialog
    // and 1 for the month dialog opened from inside it.
    DialogDriver driver([&](CDialog& w, int n) {
        if (n == 1) {   // the month dialog: 3 months become 4 with revenue 1300
            w.SetDlgItemText(1075, "4");
            w.SetDlgItemText(1076, "1300");
            Click(w, IDOK);
            return;
        }
        dlg.m_placeGrid.SelectCell(0, 0);
        dlg.SelectPlace(0);
        // Province 1 is the last with 3 months, so the line shows 800, and the profit is (800 -
        // 1000) / 3 = -66.
        dlg.m_monthGrid.GetLineItem(0, 1, &revenue);
        dlg.m_monthGrid.GetLineItem(0, 2, &profit);
        dlg.SelectMonth(0);
        for (int k : {1, 3}) {               // 1 leaves the count, 3 joins it
            dlg.m_picker.m_nClickedKuni = k;
            dlg.OnMapClick();
        }
        // Province 1 had the line's count and loses both values; province 3 had none and gets 3
        // months with 800.
        kuni3 = {t.months[1], t.sales[1], t.months[3], t.sales[3]};
        // Returns only after the nested month dialog has closed, so the changed values can be read
        // on the next line.
        dlg.OnEditMonth();
        // Province 0 had revenue 500 and now takes the line's 1300, while province 2 on the
        // 12-month line stays as it was.
        kuniAfterEdit = {t.months[0], t.sales[0], t.months[3], t.sales[3], t.months[2], t.sales[2]};
        dlg.OnDeleteMonth();
        CRect frame;
        w.GetWindowRect(&frame);
        // Makes the dialog larger by 120 by 80 pixels. The size message is handled inside the
        // call, so the new positions can be read directly.
        w.SetWindowPos(nullptr, 0, 0, frame.Width() + 120, frame.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
        w.GetClientRect(&client);
        dlg.m_picker.GetWindowRect(&picker);
        w.GetDlgItem(IDOK)->GetWindowRect(&close);
        // Both rectangles come in screen coordinates and are converted, so that they can be
        // compared with the client area.
        w.ScreenToClient(&picker);
        w.ScreenToClient(&close);
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(DialogDriver::Count(), 2);
    // Map and button keep a distance of 5 pixels to the edges after the resize.
    EXPECT_EQ(picker.right, client.right - 5);
    EXPECT_EQ(picker.bottom, client.bottom - 5);
    EXPECT_EQ(close.right, client.right - 5);
    EXPECT_EQ(revenue, 800);
    EXPECT_EQ(profit, -66);
    EXPECT_EQ(kuni3, (std::vector<int>{-1, -1, 3, 800}));
    EXPECT_EQ(kuniAfterEdit, (std::vector<int>{4, 1300, 4, 1300, 12, 2000}));
    EXPECT_EQ(t.months[0], -1);
    // Deleting the line leaves revenue 0, whereas removing a province by a click leaves -1.
    EXPECT_EQ(t.sales[0], 0);
    EXPECT_EQ(t.months[3], -1);
    EXPECT_EQ(t.sales[3], 0);
    EXPECT_EQ(t.months[2], 12);
    EXPECT_TRUE(d.IsModified());
}

}  // namespace
