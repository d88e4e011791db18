// The document/view framework under Wine: one MDI program with a toolbar, a
// status bar, a dialog bar and split child frames, driven by commands sent by
// id, mouse messages and answered message boxes.
#include "AfxWin.h"
#include "FileUtil.h"
#include "MemoryPrinter.h"
#include "PreviewCheck.h"
#include "Screenshot.h"
#include "WinText.h"
#include "docview_ids.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <dde.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Command handlers of the view, document, child frame, main frame and application append their own
// names here, so a test can send one id and read back who took it. The fixture below builds a
// fresh main frame for each test around one lasting application object and one document template,
// and clears this list in SetUp. A test clears it again before a command it wants to judge alone,
// since entries pile up in the order the handlers ran.
std::vector<std::string> g_ran;

// Pixels as 0xRRGGBB, top row first, of a width x height bitmap that `draw`
// paints.
std::vector<DWORD> PaintedPixels(int width, int height, const std::function<void(HDC)>& draw)
{
    // The negative height makes the bitmap top-down, and 32 bits a pixel leave no padding between
    // rows. That is why callers may index the result as y * width + x; in a bitmap 10 wide, pixel
    // (3, 2) is entry 23.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    draw(dc);
    ::GdiFlush();
    // The bitmap owns the memory behind `bits`, so the pixels are copied out before it is deleted.
    // GDI may hold drawing calls back in a batch, hence the flush before this direct read. The
    // loop then clears the fourth byte, which is no part of the colour and would spoil
    // comparisons.
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
    for (DWORD& p : pixels)
        p &= 0xFFFFFF;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return pixels;
}

// What the screen shows in a rectangle, as the author sees it (nothing is
// repainted first).
std::vector<DWORD> ScreenPixels(const CRect& r)
{
    // The rectangle must be in screen coordinates, as GetWindowRect gives them. The copy takes
    // whatever is on top there, so a window covering the area would be read instead.
    return PaintedPixels(r.Width(), r.Height(), [&](HDC dc) {
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(dc, 0, 0, r.Width(), r.Height(), screen, r.left, r.top, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    });
}

// A COLORREF keeps red in its lowest byte, while the pixel lists here keep it in the highest.
// RGB(255, 0, 0) is 0x0000FF as a COLORREF and comes out as 0xFF0000.
DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }


// A document with one string as its whole content, which Serialize writes and reads as the only
// item of the file. Its handlers answer commands that reach the document after the view has passed
// them on.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    // The preview test looks for ink in two neighbouring character cells, so the default text
    // needs at least two visible characters.
    CString m_text = "本文";
    void Serialize(CArchive& ar) override
    {
        // Both branches must handle the same items in the same order, or files saved by one could
        // not be read by the other. A read that fails here is what makes opening the damaged file
        // fail.
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    // This also serves ID_ROUTE_ALL, but the view is asked first and takes that id, so "doc"
    // appears only for ID_ROUTE_DOC as long as a view is active.
    void OnRouteDoc() { g_ran.push_back("doc"); }
    void OnToolChecked() { g_ran.push_back("checked"); }
    // One handler serves two places: the menu item gets its check mark when the pop-up opens, and
    // the toolbar button its checked state when the program is idle.
    void OnUpdateToolChecked(CCmdUI* ui) { ui->SetCheck(1); }
    void OnBarPush() { g_ran.push_back("bar"); }
    // Having a handler at all keeps the button enabled. Its SetCheck(0) is there to show that a
    // plain push button's pressed look, set by the program, survives the update.
    void OnUpdateBarPush(CCmdUI* ui) { ui->SetCheck(0); }
    DECLARE_MESSAGE_MAP()
};
// ID_TOOL_FREE and IDC_BAR_PUSH_FREE are left out of this map and of the maps of the other
// classes. The tests expect them greyed for want of a handler, so adding an entry for either would
// break them.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_ROUTE_DOC, OnRouteDoc)
    ON_COMMAND(ID_ROUTE_ALL, OnRouteDoc)
    ON_COMMAND(ID_TOOL_CHECKED, OnToolChecked)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CHECKED, OnUpdateToolChecked)
    ON_COMMAND(IDC_BAR_PUSH, OnBarPush)
    ON_UPDATE_COMMAND_UI(IDC_BAR_PUSH, OnUpdateBarPush)
END_MESSAGE_MAP()

class CTestView : public CScrollView {
    DECLARE_DYNCREATE(CTestView)
public:
    // Static, so a test can set it without having a view and new views see it too. TearDown puts
    // it back to 1, or a later print test would get too many pages.
    static UINT s_pageCount;         // pages the view says it has
    // This counts OnDraw calls on a printing DC, while m_pagesPrinted lists the page numbers given
    // to OnPrint. Together they tell how often pages were drawn and which ones.
    int m_printedPages = 0;
    std::vector<UINT> m_pagesPrinted;
    // A print or preview run should raise each of these once. The preview test reads m_begun while
    // the preview is open and m_ended after it has closed.
    int m_begun = 0, m_ended = 0;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page range has to be in place before DoPreparePrinting, which sets the job up from
        // what pInfo holds.
        pInfo->SetMaxPage(s_pageCount);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_begun; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_ended; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The number is noted before the base class draws the page, which leads to OnDraw, so the
        // list keeps the order in which pages were asked for.
        m_pagesPrinted.push_back(pInfo->m_nCurPage);
        CScrollView::OnPrint(pDC, pInfo);
    }
    void OnInitialUpdate() override
    {
        // Only the total size is given, so the page step becomes a tenth of it and the line step a
        // tenth of the page: 2000 gives 200 and 20 across, 1500 gives 150 and 15 down. In MM_TEXT
        // one unit is one pixel. The sizes are set before the base class does its first update
        // with them.
        SetScrollSizes(MM_TEXT, CSize(2000, 1500));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override
    {
        if (pDC->IsPrinting())
            ++m_printedPages;
        // A red square at a fixed place that the scroll and preview tests probe by pixel. The fill
        // leaves out the right and bottom edge, so it covers 100 to 109 both ways.
        CRect mark(100, 100, 110, 110);
        pDC->FillSolidRect(&mark, RGB(255, 0, 0));
        CTestDoc* doc = static_cast<CTestDoc*>(GetDocument());
        // A view without a document still draws its mark and merely leaves out the text.
        if (doc != nullptr) {
            pDC->SetBkMode(TRANSPARENT);
            pDC->TextOut(8, 8, doc->m_text);
        }
    }
    // The active view comes first on the command route, so it takes ID_ROUTE_ALL before the
    // document, child, main frame and application can.
    void OnRouteView() { g_ran.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CScrollView)
UINT CTestView::s_pageCount = 1;
BEGIN_MESSAGE_MAP(CTestView, CScrollView)
    ON_COMMAND(ID_ROUTE_VIEW, OnRouteView)
    ON_COMMAND(ID_ROUTE_ALL, OnRouteView)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
public:
    // Two rows in one column, each pane holding a CTestView on the same document. The splitter is
    // a member, so it lives as long as the child frame.
    CSplitterWnd m_split;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The splitter window must exist before its panes, and a static splitter needs a view in
        // each pane; the chain stops at the first failure, and the false result makes the frame's
        // creation fail. Passing pContext on ties both views to the new document. The base method
        // is not called, because it would put a single view straight into the frame.
        return m_split.CreateStatic(this, 2, 1) &&
               m_split.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(100, 120), pContext) &&
               m_split.CreateView(1, 0, RUNTIME_CLASS(CTestView), CSize(100, 100), pContext);
    }
    // Reached for ID_ROUTE_CHILD after the view and the document have declined it.
    void OnRouteChild() { g_ran.push_back("child"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_COMMAND(ID_ROUTE_CHILD, OnRouteChild)
    ON_COMMAND(ID_ROUTE_ALL, OnRouteChild)
END_MESSAGE_MAP()

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The bars are members, so their C++ objects last as long as the frame that is their parent.
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CDialogBar m_wndBar;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class goes first, since the bars need the frame and its client window to be
        // there. Returning -1 makes Windows give up the window, so LoadFrame fails and SetUp stops
        // the test.
        if (CMDIFrameWnd::OnCreate(lpcs) == -1 ||
            !ZoCreateFrameBars(this, m_wndToolBar, m_wndStatusBar, IDR_MAINFRAME))
            return -1;
        // The frame is the dialog bar's parent, so a click on one of its buttons reaches the frame
        // as WM_COMMAND and travels the normal route. That is how IDC_BAR_PUSH gets to the
        // document.
        m_wndBar.Create(this, IDD_TESTBAR, WS_VISIBLE | CBRS_RIGHT, 1);
        return 0;
    }
    // This takes ID_ROUTE_ALL when no child is open and also while the print preview covers the
    // view.
    void OnRouteMain() { g_ran.push_back("main"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ROUTE_MAIN, OnRouteMain)
    ON_COMMAND(ID_ROUTE_ALL, OnRouteMain)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(nullptr) {}
    // The application is the last stop of the route, so its own id works with or without an open
    // document.
    void OnRouteApp() { g_ran.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
// CWinApp brings the handlers for New and Open, but these entries connect them to their commands.
// NewDoc sends ID_FILE_NEW and would create nothing without its entry.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_ROUTE_APP, OnRouteApp)
    ON_COMMAND(ID_ROUTE_ALL, OnRouteApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CTestApp g_app;

// The shell's side of a DDE conversation: records the acknowledgements.
struct DdeClient {
    // Static because a window procedure has no object to store into. Each entry holds the window
    // that answered and the raw lParam, whose meaning depends on the message being answered.
    static std::vector<std::pair<HWND, LPARAM>> acks;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // In a DDE acknowledgement wParam is the window of the answering side, which lets the test
        // check that the main frame replied.
        if (message == WM_DDE_ACK) {
            acks.emplace_back(reinterpret_cast<HWND>(wParam), lParam);
            return 0;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    static HWND Create()
    {
        // A second call would fail to register the class again, but creating the window would
        // still work, since it finds the class by name. The window has no size and is never shown;
        // it only has to receive messages.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DocViewDdeClient";
        ::RegisterClassW(&wc);
        return ::CreateWindowW(L"DocViewDdeClient", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    // Executes a command; the acknowledgement's fAck.
    static bool Execute(HWND client, HWND server, const wchar_t* command)
    {
        // The terminating null travels with the command. "[a]" has three characters, so it takes
        // (3 + 1) * 2 = 8 bytes.
        const size_t bytes = (wcslen(command) + 1) * sizeof(wchar_t);
        // DDE passes the text as a global memory handle, which has to be moveable. For an execute
        // command the client stays the owner and frees it once the answer has come.
        HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
        std::memcpy(::GlobalLock(data), command, bytes);
        ::GlobalUnlock(data);
        // The answer to the initiate message, or to an earlier command, must not be taken for the
        // answer to this one.
        acks.clear();
        ::PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client), reinterpret_cast<LPARAM>(data));
        // Client and server run on the same thread, so the posted command is handled only because
        // this loop pumps messages. It gives up after 100 rounds of 5 ms, about half a second.
        for (int i = 0; i < 100 && acks.empty(); ++i) {
            PumpPending();
            ::Sleep(5);
        }
        // No answer counts as a refusal. The memory is left alone in this case, because the server
        // might still read it.
        if (acks.empty())
            return false;
        // The answer to an execute command packs a status word and the command's handle into
        // lParam. They are unpacked first, then the packing is freed, then the command memory
        // itself.
        UINT_PTR status = 0, handle = 0;
        ::UnpackDDElParam(WM_DDE_ACK, acks.back().second, &status, &handle);
        ::FreeDDElParam(WM_DDE_ACK, acks.back().second);
        ::GlobalFree(reinterpret_cast<HGLOBAL>(handle));
        // 0x8000 is the fAck bit of the status word: set when the server carried the command out,
        // clear when it refused. The lower bits do not matter here.
        return (status & 0x8000) != 0;
    }
};
std::vector<std::pair<HWND, LPARAM>> DdeClient::acks;

// Binary mode keeps line ends as they are, so two results can be compared byte for byte. A file
// that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs each test against a new main frame, while g_app and the document template stay for the
// whole process. SetUp must finish before the helpers are used, because they go through m_main and
// s_template. TearDown closes the frame unless the test has done so.
class DocViewTest : public ::testing::Test {
protected:
    // Created by the first SetUp and then kept, because g_app outlives the tests; adding one for
    // each test would register the same document type again and again.
    static CMultiDocTemplate* s_template;

    void SetUp() override
    {
        // The names and the registry key come before LoadStdProfileSettings, which reads the
        // recent file list, here with room for four entries, from the place they define.
        if (s_template == nullptr) {
            g_app.SetDefaultNames();
            g_app.SetRegistryKey("ZoDocViewTest");
            g_app.LoadStdProfileSettings(4);
            s_template = new CMultiDocTemplate(IDR_TESTTYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                               RUNTIME_CLASS(CTestView));
            g_app.AddDocTemplate(s_template);
        }
        g_ran.clear();
        // The frame must come from the heap: a framework frame deletes itself when its window is
        // destroyed, so nothing here deletes it.
        m_main = new CMainFrame;
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAINFRAME));
        // The application needs to know its main window for opening documents and for ending. The
        // pointer becomes null when that window is gone, which TearDown relies on.
        g_app.m_pMainWnd = m_main;
        m_main->DragAcceptFiles();
        m_main->MoveWindow(0, 0, 900, 640);
        m_main->ShowWindow(SW_SHOW);
        m_main->UpdateWindow();
        PumpPending();
    }
    void TearDown() override
    {
        // A changed document would ask to be saved when the frame closes, and with nobody to
        // answer the message box the test run would hang.
        for (CDocument* doc : Docs())
            doc->SetModifiedFlag(FALSE);
        // A test may already have closed the frame, and m_main would then point to a deleted
        // object. The application's pointer shows whether the window still exists.
        if (g_app.m_pMainWnd != nullptr)
            m_main->SendMessage(WM_CLOSE);
        PumpPending();
        // The seam points to a printer that lives inside a test body, so it must not be left for
        // the next test.
        AfxSetPrinterSeam(nullptr);
        CTestView::s_pageCount = 1;
    }
    // Returns a copy of the list, so a caller may close documents while walking through it.
    // GetNextDoc moves `pos` on before the document is used.
    static std::vector<CDocument*> Docs()
    {
        std::vector<CDocument*> docs;
        for (POSITION pos = s_template->GetFirstDocPosition(); pos != nullptr;)
            docs.push_back(s_template->GetNextDoc(pos));
        return docs;
    }
    CTestDoc* NewDoc()
    {
        // Goes through the menu command instead of calling the template, so the command route and
        // the application's map are used as well. The cast holds because the only template makes
        // CTestDoc objects; with no active child the result is null.
        m_main->SendMessage(WM_COMMAND, ID_FILE_NEW);
        PumpPending();
        return static_cast<CTestDoc*>(m_main->GetActiveDocument());
    }
    void Idle()
    {
        // The tests have no running message loop, so the idle work that enables and checks bar
        // buttons happens only when OnIdle is called. Waiting messages are handled first, so that
        // it sees the final state.
        PumpPending();
        g_app.OnIdle(0);
    }
    CString MainTitle() const
    {
        CString title;
        m_main->GetWindowText(title);
        return title;
    }
    int ChildCount() const
    {
        int n = 0;
        // The MDI client can hold windows of its own besides the child frames. Only those with a
        // permanent framework object are counted.
        for (HWND h = ::GetWindow(m_main->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            n += CWnd::FromHandlePermanent(h) != nullptr ? 1 : 0;
        return n;
    }

    // Not owned by the fixture: the frame deletes itself, so the pointer is valid only until its
    // window closes.
    CMainFrame* m_main = nullptr;
};
CMultiDocTemplate* DocViewTest::s_template = nullptr;

}  // namespace

// Sends the same ids first without and then with an open document, which shows both who answers
// and who answers first. The pass without a document has to come first, because NewDoc adds the
// child for the rest of the test.
TEST_F(DocViewTest, CommandsRouteViewDocumentChildMainApplication)
{
    struct Case {
        UINT id;
        const char* ranWithChild;
        const char* ranWithoutChild;
    } cases[] = {
        {ID_ROUTE_VIEW, "view", ""},   {ID_ROUTE_DOC, "doc", ""},    {ID_ROUTE_CHILD, "child", ""},
        {ID_ROUTE_MAIN, "main", "main"}, {ID_ROUTE_APP, "app", "app"}, {ID_ROUTE_ALL, "view", "main"},
    };
    for (const Case& c : cases) {
        g_ran.clear();
        m_main->SendMessage(WM_COMMAND, c.id);
        // With no child open nobody handles the view, document or child ids, so the list may be
        // empty; it is checked before front() is read.
        EXPECT_EQ(g_ran.empty() ? std::string() : g_ran.front(), c.ranWithoutChild) << c.id;
    }
    ASSERT_NE(NewDoc(), nullptr);
    for (const Case& c : cases) {
        g_ran.clear();
        m_main->SendMessage(WM_COMMAND, c.id);
        // Exactly one entry means the route stops at the first handler. ID_ROUTE_ALL is mapped by
        // five classes and must still leave only "view".
        ASSERT_EQ(g_ran.size(), 1u) << c.id;
        EXPECT_EQ(g_ran.front(), c.ranWithChild) << c.id;
    }
    // The dialog bar's buttons enter the same route.
    g_ran.clear();
    ::SendMessageW(m_main->m_wndBar.GetDlgItem(IDC_BAR_PUSH)->m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(g_ran, std::vector<std::string>{"bar"});
}

TEST_F(DocViewTest, UpdateUiOfMenusBarsAndIndicators)
{
    ASSERT_NE(NewDoc(), nullptr);
    // Menu items as their pop-up opens: no handler anywhere means disabled.
    HMENU menu = ::GetMenu(m_main->m_hWnd);
    // These positions hold for the document type's menu, which is in place while a child is open.
    // Without a document the frame's own menu has the View pop-up at position 1.
    HMENU edit = ::GetSubMenu(menu, 1);
    HMENU view = ::GetSubMenu(menu, 2);
    // The framework updates a pop-up's items when this message announces that it is about to open.
    // The menus are never shown; sending the message is enough.
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 2);
    EXPECT_TRUE(::GetMenuState(edit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(edit, ID_ROUTE_VIEW, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(edit, ID_TOOL_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);

    // The bars when idle.
    ::SendMessageW(m_main->m_wndBar.GetDlgItem(IDC_BAR_PUSH)->m_hWnd, BM_SETSTATE, TRUE, 0);
    // The button was set to its pressed look just before this idle pass, so that the check further
    // down can tell whether the pass changed it.
    Idle();
    const UINT checked = m_main->m_wndToolBar.GetButtonState(ID_TOOL_CHECKED);
    EXPECT_TRUE(checked & TBSTATE_CHECKED);
    EXPECT_TRUE(checked & TBSTATE_ENABLED);
    EXPECT_FALSE(m_main->m_wndToolBar.GetButtonState(ID_TOOL_FREE) & TBSTATE_ENABLED);
    EXPECT_TRUE(m_main->m_wndToolBar.GetButtonState(ID_FILE_SAVE) & TBSTATE_ENABLED);

    // Push buttons without a handler go grey, as IDC_BAR_PUSH_FREE and IDC_BAR_MANUAL show.
    // IDC_BAR_AUTO, the combo box and the edit field have no handler either, yet must stay usable.
    struct Control {
        UINT id;
        bool enabled;
    } controls[] = {
        {IDC_BAR_PUSH, true},  {IDC_BAR_PUSH_FREE, false}, {IDC_BAR_AUTO, true},
        {IDC_BAR_MANUAL, false}, {IDC_BAR_COMBO, true},    {IDC_BAR_EDIT, true},
    };
    for (const Control& c : controls)
        EXPECT_EQ(m_main->m_wndBar.GetDlgItem(c.id)->IsWindowEnabled() != FALSE, c.enabled) << c.id;
    // SetCheck(0) of its handler leaves the push state the program set.
    EXPECT_TRUE(::SendMessageW(m_main->m_wndBar.GetDlgItem(IDC_BAR_PUSH)->m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED);

    // Indicators follow the lock keys.
    struct Indicator {
        UINT id;
        int vk;
        const char* text;
    } indicators[] = {{ID_INDICATOR_CAPS, VK_CAPITAL, "CAP"}, {ID_INDICATOR_NUM, VK_NUMLOCK, "NUM"},
                      {ID_INDICATOR_SCRL, VK_SCROLL, "SCRL"}, {ID_INDICATOR_KANA, VK_KANA, "ｶﾅ"}};
    for (const Indicator& i : indicators) {
        // The lowest bit tells whether the key is switched on. The test reads the state instead of
        // setting it, so it works whatever the keyboard's state is; a key that is off must leave
        // its pane empty.
        const bool on = (::GetKeyState(i.vk) & 1) != 0;
        const int pane = m_main->m_wndStatusBar.CommandToIndex(i.id);
        EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(pane), on ? i.text : "") << i.id;
    }

    // Without a document the document's commands lose their handler.
    m_main->GetActiveDocument()->OnCloseDocument();
    // Bar buttons change only on an idle pass, so one is needed after closing before the greyed
    // state can be read.
    Idle();
    EXPECT_FALSE(m_main->m_wndBar.GetDlgItem(IDC_BAR_PUSH)->IsWindowEnabled());
    EXPECT_FALSE(m_main->m_wndToolBar.GetButtonState(ID_FILE_SAVE) & TBSTATE_ENABLED);
}

// Works out the greyed icon with the toolbar's own GreyedImages, lets the toolbar paint itself
// into a bitmap, and searches the disabled button for that icon. Searching avoids fixing the exact
// place where the icon is drawn.
TEST_F(DocViewTest, DisabledToolbarButtonsShowTheirIconGreyed)
{
    ASSERT_NE(NewDoc(), nullptr);
    Idle();
    CToolBar& tools = m_main->m_wndToolBar;
    ASSERT_FALSE(tools.GetButtonState(ID_TOOL_FREE) & TBSTATE_ENABLED);
    // The greyed form of the button's own image: its fifth in the bitmap.
    HBITMAP strip = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(strip, nullptr);
    BITMAP bm = {};
    ::GetObjectW(strip, sizeof(bm), &bm);
    // Copying the strip gives plain 32-bit pixels whatever format the resource has. It needs a
    // second DC, because a DC holds one bitmap at a time and `dc` already has the target.
    const std::vector<DWORD> source = PaintedPixels(bm.bmWidth, bm.bmHeight, [&](HDC dc) {
        HDC from = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(from, strip);
        ::BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, from, 0, 0, SRCCOPY);
        ::SelectObject(from, old);
        ::DeleteDC(from);
    });
    ::DeleteObject(strip);
    const DWORD key = 0xFF00FF, light = Rgb(::GetSysColor(COLOR_3DHILIGHT)), dark = Rgb(::GetSysColor(COLOR_3DSHADOW));
    // 16 is the width of one image in the strip. Pixels of the key colour stay as the key and mean
    // that the button's face shows through.
    const std::vector<DWORD> greyed = CToolBar::GreyedImages(source, bm.bmWidth, bm.bmHeight, 16, light, dark, key);

    // The button as the toolbar paints it: the greyed image somewhere in it,
    // the face around its lines.
    CRect button;
    tools.GetItemRect(tools.CommandToIndex(ID_TOOL_FREE), &button);
    CRect client;
    tools.GetClientRect(&client);
    // WM_PRINTCLIENT makes the toolbar paint into the given DC, so windows lying over it on the
    // screen do not matter.
    const std::vector<DWORD> painted = PaintedPixels(client.Width(), client.Height(), [&](HDC dc) {
        tools.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
    // One pixel in from the button's corner lies outside the icon, so it gives the plain face
    // colour to compare with.
    const DWORD face = painted[static_cast<size_t>(button.top + 1) * client.Width() + button.left + 1];
    int inked = 0;
    // Walks the 16 x 15 pixels of the fifth image, which starts at column 4 * 16 = 64. For i = 35
    // the row is 2 and the column 64 + 3 = 67. Requiring more than 20 dark pixels keeps a nearly
    // blank image from matching an empty button.
    for (int i = 0; i < 16 * 15; ++i)
        inked += greyed[static_cast<size_t>(i / 16) * bm.bmWidth + 4 * 16 + i % 16] == dark ? 1 : 0;
    ASSERT_GT(inked, 20);
    bool found = false;
    // Tries each position where the whole 16 x 15 image still fits inside the button and stops at
    // the first match. The limits also keep the reads within the button.
    for (int oy = button.top; oy + 15 <= button.bottom && !found; ++oy) {
        for (int ox = button.left; ox + 16 <= button.right && !found; ++ox) {
            bool same = true;
            for (int y = 0; y < 15 && same; ++y)
                for (int x = 0; x < 16 && same; ++x) {
                    DWORD want = greyed[static_cast<size_t>(y) * bm.bmWidth + 4 * 16 + x];
                    // Where the greyed image has the key colour the button must show its face;
                    // elsewhere it must show the image's own colour.
                    same = painted[static_cast<size_t>(oy + y) * client.Width() + ox + x] == (want == key ? face : want);
                }
            found = same;
        }
    }
    EXPECT_TRUE(found) << "no greyed icon in the disabled button";
}

TEST_F(DocViewTest, DockedBarRepaintsWhenTheFrameIsMaximizedAndRestored)
{
    ASSERT_NE(NewDoc(), nullptr);
    Idle();
    // Starting from the restored state makes the first maximize in the loop a real change of size.
    m_main->ShowWindow(SW_RESTORE);
    ::UpdateWindow(m_main->m_hWnd);
    PumpPending();
    for (int show : {SW_MAXIMIZE, SW_RESTORE, SW_MAXIMIZE}) {
        m_main->ShowWindow(show);
        // Gives the paint messages about 100 ms to arrive by themselves. Forcing a repaint here
        // would hide a bar that failed to repaint on its own.
        for (int i = 0; i < 5; ++i) {
            PumpPending();
            ::Sleep(20);
        }
        // The bar's push button on the screen: its text and edges, not one
        // flat colour.
        CRect r;
        m_main->m_wndBar.GetDlgItem(IDC_BAR_PUSH)->GetWindowRect(&r);
        const std::vector<DWORD> shown = ScreenPixels(r);
        // An unpainted button is a single colour, while a painted one has text and edges. For a
        // button of 80 x 25 = 2000 pixels, the commonest colour must cover fewer than 1800.
        std::map<DWORD, size_t> colours;
        for (DWORD p : shown)
            ++colours[p];
        size_t most = 0;
        for (const auto& c : colours)
            most = std::max(most, c.second);
        EXPECT_LT(most, shown.size() * 9 / 10) << "show " << show;
    }
    m_main->ShowWindow(SW_RESTORE);
    PumpPending();
}

TEST_F(DocViewTest, TooltipsPromptsAndBarToggles)
{
    // Built by hand in the form a tooltip would send, so no mouse has to hover. The handler
    // answers by filling in lpszText.
    NMTTDISPINFOW tip = {};
    tip.hdr.hwndFrom = m_main->m_wndToolBar.m_hWnd;
    tip.hdr.idFrom = ID_FILE_NEW;
    tip.hdr.code = TTN_GETDISPINFOW;
    m_main->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip.lpszText, nullptr);
    EXPECT_STREQ(AfxNarrow(tip.lpszText), "新規作成");

    // With flags 0 the message says that the mouse has come onto idNew, and with HICF_LEAVING that
    // it has left. The same structure is used for both, so the flags are set again before each
    // later message.
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = m_main->m_wndToolBar.m_hWnd;
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_FILE_OPEN;
    m_main->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "既存の文書を開きます");
    hot.dwFlags = HICF_LEAVING;
    m_main->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "準備完了");
    // After a prompt the text the program set comes back.
    m_main->SetMessageText("城を選んでください");
    hot.dwFlags = 0;
    m_main->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hot));
    hot.dwFlags = HICF_LEAVING;
    m_main->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "城を選んでください");

    // Menu items show their prompts while selected.
    HMENU fileMenu = ::GetSubMenu(::GetMenu(m_main->m_hWnd), 0);
    m_main->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_STRING), reinterpret_cast<LPARAM>(fileMenu));
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "新しい文書を作成します");
    // A flags word of 0xFFFF without a menu handle is how Windows says that the menu has closed,
    // so the earlier text must return.
    m_main->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "城を選んでください");

    // The gripper drags the toolbar to the nearest side, where it stands upright.
    CToolBar& tools = m_main->m_wndToolBar;
    CRect before;
    tools.GetWindowRect(&before);
    EXPECT_GT(before.Width(), before.Height());
    // A point just inside the bar's top left corner, where the gripper is. The hit test is sent
    // first and its answer passed on with the button press, as Windows does with a real click.
    CPoint grip(before.left + 3, before.top + 5);
    tools.SendMessage(WM_NCLBUTTONDOWN, tools.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)),
                      MAKELPARAM(grip.x, grip.y));
    CRect frame;
    m_main->GetClientRect(&frame);
    // Four pixels from the left edge at half height, so the left side is the nearest. The mouse
    // release is read in the toolbar's own coordinates, so the point goes from frame to screen to
    // toolbar.
    CPoint drop(4, frame.Height() / 2);
    m_main->ClientToScreen(&drop);
    tools.ScreenToClient(&drop);
    tools.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    CRect after;
    tools.GetWindowRect(&after);
    m_main->ScreenToClient(&after);
    EXPECT_EQ(after.left, 0);
    EXPECT_GT(after.Height(), after.Width());
    EXPECT_TRUE(tools.GetBarStyle() & CBRS_ALIGN_LEFT);
    m_main->DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
    tools.GetWindowRect(&after);
    EXPECT_GT(after.Width(), after.Height());

    // 59392 and 59393 hide and show the bars; the menu shows their state.
    HMENU view = ::GetSubMenu(::GetMenu(m_main->m_hWnd), 1);
    // Each bar has the same id as the command that toggles it, so one number finds the bar, sends
    // the command and names the menu item. Sending it twice leaves the bar visible again.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        CControlBar* bar = m_main->GetControlBar(id);
        ASSERT_NE(bar, nullptr);
        m_main->SendMessage(WM_COMMAND, id);
        EXPECT_FALSE(bar->IsWindowVisible());
        m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
        EXPECT_FALSE(::GetMenuState(view, id, MF_BYCOMMAND) & MF_CHECKED);
        m_main->SendMessage(WM_COMMAND, id);
        EXPECT_TRUE(bar->IsWindowVisible());
    }
}

TEST_F(DocViewTest, NewOpenSaveAndCloseDocuments)
{
    // A file left by an earlier run must not take part in this one.
    std::remove("docview_a.tdc");
    CTestDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->GetTitle(), "TestDoc1");
    EXPECT_STREQ(MainTitle(), "DocTest - TestDoc1");
    doc->m_text = "保存する本文";
    doc->SetModifiedFlag();
    // With a path given, the document is saved straight away without a file dialog. Saving also
    // has to take the new name as title and clear the modified flag.
    ASSERT_TRUE(doc->DoSave("docview_a.tdc"));
    EXPECT_STREQ(doc->GetTitle(), "docview_a.tdc");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(MainTitle(), "DocTest - docview_a.tdc");

    // Save through the command, then close answered Cancel, No and Yes.
    doc->m_text = "二度目";
    doc->SetModifiedFlag();
    m_main->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    // Kept to prove later that closing with No leaves the file as it was.
    const std::string saved = ReadAll("docview_a.tdc");
    {
        doc->SetModifiedFlag();
        // The closer answers the message boxes that appear while it is in scope, with the listed
        // answers. Cancel must leave the document open.
        MessageBoxCloser closer({IDCANCEL});
        m_main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_NE(closer.LastText().Find("docview_a.tdc"), -1);
        EXPECT_EQ(Docs().size(), 1u);
    }
    {
        // The cancelled close left the document marked as changed, so setting the text is enough
        // to make the next close ask again.
        doc->m_text = "捨てる変更";
        MessageBoxCloser closer({IDNO});
        m_main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_TRUE(Docs().empty());
        EXPECT_EQ(ReadAll("docview_a.tdc"), saved);
        EXPECT_EQ(ChildCount(), 0);
    }
    // Opening the file again; a second open activates it instead.
    ASSERT_NE(g_app.OpenDocumentFile("docview_a.tdc"), nullptr);
    ASSERT_NE(g_app.OpenDocumentFile("docview_a.tdc"), nullptr);
    ASSERT_EQ(Docs().size(), 1u);
    // Closing destroyed the earlier document, so the old pointer is dead and the new one is
    // fetched from the template.
    doc = static_cast<CTestDoc*>(Docs().front());
    EXPECT_STREQ(doc->m_text, "二度目");
    {
        doc->m_text = "三度目";
        doc->SetModifiedFlag();
        MessageBoxCloser closer({IDYES});
        m_main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_TRUE(Docs().empty());
    }
    // This document is on the stack, so automatic deletion must be off or the framework could
    // delete it. It reads the file without template or window, which checks the file itself.
    CTestDoc check;
    check.m_bAutoDelete = FALSE;
    ASSERT_TRUE(check.OnOpenDocument("docview_a.tdc"));
    EXPECT_STREQ(check.m_text, "三度目");
}

TEST_F(DocViewTest, FailedSaveAndOpenKeepFilesAndLeaveNoWindow)
{
    CTestDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->DoSave("docview_locked.tdc"));
    const std::string before = ReadAll("docview_locked.tdc");
    // Another program holds the file without sharing: the save fails.
    HANDLE held = ::CreateFileW(L"docview_locked.tdc", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle was opened with share mode 0, so other attempts to open the file fail until it is
    // closed.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    doc->m_text = "書けない";
    doc->SetModifiedFlag();
    {
        MessageBoxCloser closer;
        m_main->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_NE(closer.LastText().Find("docview_locked.tdc"), -1);
    }
    ::CloseHandle(held);
    // A save that fails must leave the old file whole and the document marked as changed, so the
    // user can try again.
    EXPECT_EQ(ReadAll("docview_locked.tdc"), before);
    EXPECT_TRUE(doc->IsModified());
    // ReadAll gives an empty string for a missing file, so this expects no content to be left
    // under the temporary name.
    EXPECT_EQ(ReadAll(SafeWriteTempPath("docview_locked.tdc").c_str()), "");

    // Damaged and missing files: one message each, no window left.
    { std::ofstream("docview_damaged.tdc", std::ios::binary) << "\xFF\x10"; }
    // The first document stays open, so the count before the attempts is the one to compare with,
    // not zero.
    const int children = ChildCount();
    // The two paths fail at different points: the damaged file opens but cannot be read, and the
    // missing one cannot be opened.
    for (const char* path : {"docview_damaged.tdc", "docview_missing.tdc"}) {
        MessageBoxCloser closer;
        EXPECT_EQ(g_app.OpenDocumentFile(path), nullptr);
        EXPECT_EQ(closer.Count(), 1) << path;
        EXPECT_EQ(ChildCount(), children) << path;
        EXPECT_EQ(Docs().size(), 1u) << path;
    }
}

TEST_F(DocViewTest, MdiMenusWindowListAndTitles)
{
    const HMENU noDocument = ::GetMenu(m_main->m_hWnd);
    EXPECT_EQ(noDocument, m_main->m_hMenuDefault);
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_NE(NewDoc(), nullptr);
    EXPECT_EQ(::GetMenu(m_main->m_hWnd), s_template->m_hMenuShared);
    // The window menu lists both children.
    HMENU window = CMDIFrameWnd::FindWindowMenu(s_template->m_hMenuShared);
    ASSERT_NE(window, nullptr);
    int listed = 0;
    // Entries for children have ids from AFX_IDM_FIRST_MDICHILD upwards and separators have id 0.
    // A submenu would report the largest possible number and be counted too, so this works only
    // while the window menu has none.
    for (int i = 0; i < ::GetMenuItemCount(window); ++i)
        listed += ::GetMenuItemID(window, i) >= AFX_IDM_FIRST_MDICHILD ? 1 : 0;
    EXPECT_EQ(listed, 2);
    EXPECT_STREQ(MainTitle(), "DocTest - TestDoc2");
    CString childTitle;
    m_main->MDIGetActive()->GetWindowText(childTitle);
    EXPECT_STREQ(childTitle, "TestDoc2");
    m_main->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    m_main->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    // Closing the program asks about each changed document; Cancel keeps it.
    for (CDocument* doc : Docs())
        doc->SetModifiedFlag();
    {
        // No answers for the first document and Cancel for the second. Cancel stops the whole
        // exit, so even the document answered with No must stay open.
        MessageBoxCloser closer({IDNO, IDCANCEL});
        m_main->SendMessage(WM_COMMAND, ID_APP_EXIT);
        EXPECT_EQ(closer.Count(), 2);
    }
    ASSERT_EQ(g_app.m_pMainWnd, m_main);
    EXPECT_EQ(ChildCount(), 2);
    // Without this the two closes below would each bring up a message box that nobody answers.
    for (CDocument* doc : Docs())
        doc->SetModifiedFlag(FALSE);
    // Closing the children brings the frame's own menu back.
    m_main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    m_main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Idle();
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(::GetMenu(m_main->m_hWnd), noDocument);
    EXPECT_STREQ(MainTitle(), "DocTest");
}

TEST_F(DocViewTest, SplitterBarDragAndNextPane)
{
    ASSERT_NE(NewDoc(), nullptr);
    CTestChild* child = static_cast<CTestChild*>(m_main->MDIGetActive());
    ASSERT_NE(child, nullptr);
    CSplitterWnd& split = child->m_split;
    int top = 0, min = 0;
    split.GetRowInfo(0, top, min);
    // Drag the bar 40 pixels down.
    const int barY = top + 2;
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, barY));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, barY + 40));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, barY + 40));
    int after = 0;
    split.GetRowInfo(0, after, min);
    // The press was two pixels inside the bar, and that offset must not count: a row of 120 has to
    // become exactly 160.
    EXPECT_EQ(after, top + 40);

    // F6 and Shift+F6 through the accelerators: next and previous pane.
    CView* first = child->GetActiveView();
    EXPECT_EQ(first, split.GetPane(0, 0));
    // A key press made by hand goes through the accelerator table as in the message loop. For the
    // other direction the command is sent instead, because the Shift state comes from the keyboard
    // and not from the message.
    MSG key = {split.GetPane(0, 0)->m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
    EXPECT_TRUE(m_main->PreTranslateMessage(&key));
    EXPECT_EQ(child->GetActiveView(), split.GetPane(1, 0));
    m_main->SendMessage(WM_COMMAND, ID_PREV_PANE);
    EXPECT_EQ(child->GetActiveView(), split.GetPane(0, 0));
    // A click in a pane makes it the active view.
    split.GetPane(1, 0)->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_main->m_hWnd),
                                     MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(child->GetActiveView(), split.GetPane(1, 0));
}

TEST_F(DocViewTest, ScrollViewStepsAndDrawsAtItsPosition)
{
    ASSERT_NE(NewDoc(), nullptr);
    CTestView* view = static_cast<CTestView*>(m_main->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    int mode = 0;
    SIZE total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(page.cx, 200);
    EXPECT_EQ(page.cy, 150);
    EXPECT_EQ(line.cx, 20);
    EXPECT_EQ(line.cy, 15);
    EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);

    // The steps add up from the sizes checked above: one line is 15, and a page after it gives 15
    // + 150 = 165.
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollPosition().y, 15);
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(view->GetScrollPosition().y, 165);
    // Line down and line right have the same code, so this moves one horizontal line step of 20.
    view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollPosition().x, 20);
    view->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    // A view that sets its bar itself moves the drawing with it.
    view->SetScrollPos(SB_VERT, 30);
    EXPECT_EQ(view->GetScrollPosition().y, 30);
    // A target far outside must stop at the last position that still fills the window. With a
    // client width of 600 the x position would be 2000 - 600 = 1400.
    view->ScrollToPosition(CPoint(100000, 100000));
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(2000 - client.Width(), 1500 - client.Height()));

    // The mark at (100, 100) appears at minus the scroll position.
    view->ScrollToPosition(CPoint(50, 60));
    CDC screen;
    // This DC comes from GetDC and has to be released, not deleted, so it is detached from the CDC
    // at the end before the destructor can delete it.
    screen.Attach(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.m_hDC, 200, 200);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    // OnPrepareDC shifts the origin by the scroll position, so it must run before OnDraw. The
    // origin is set back to zero afterwards because GetPixel would be shifted as well.
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    dc.SetViewportOrg(0, 0);
    // Scrolled by (50, 60), the mark's corner moves from (100, 100) to (50, 40), so (55, 45) is
    // inside it. The point (105, 105), where it would be without scrolling, must stay white.
    EXPECT_EQ(dc.GetPixel(55, 45), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(105, 105), RGB(255, 255, 255));
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screen.Detach());
}

TEST_F(DocViewTest, DroppedFilesAndRecentFiles)
{
    for (const char* path : {"docview_drop1.tdc", "docview_drop2.tdc"}) {
        CTestDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // A drop of two files opens them in drop order.
    std::wstring names;
    for (const char* path : {"docview_drop1.tdc", "docview_drop2.tdc"}) {
        wchar_t full[MAX_PATH];
        ::GetFullPathNameW(AfxWide(path).c_str(), MAX_PATH, full, nullptr);
        // The list holds full paths, each ended by a null, and one more null after the last ends
        // the list.
        names += full;
        names += L'\0';
    }
    names += L'\0';
    // One memory block holds the header and then the names. pFiles is the distance from the start
    // of the block to the names, and fWide says they are wide characters.
    HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(::GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(drop);
    // The receiver of a drop frees its memory, so the test does not free it.
    m_main->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    ASSERT_EQ(Docs().size(), 2u);
    EXPECT_STREQ(Docs()[0]->GetTitle(), "docview_drop1.tdc");
    EXPECT_STREQ(Docs()[1]->GetTitle(), "docview_drop2.tdc");

    // The recent list, most recent first, fills the file menu.
    CRecentFileList& recent = *g_app.m_pRecentFileList;
    // The second file was opened last and therefore comes first in the list.
    EXPECT_NE(recent[0].Find("docview_drop2.tdc"), -1);
    EXPECT_NE(recent[1].Find("docview_drop1.tdc"), -1);
    HMENU file = ::GetSubMenu(::GetMenu(m_main->m_hWnd), 0);
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    wchar_t text[MAX_PATH] = {};
    ::GetMenuStringW(file, ID_FILE_MRU_FILE1 + 1, text, MAX_PATH, MF_BYCOMMAND);
    // The menu text starts with the entry's number as its access key, so the second entry begins
    // with "&2 ".
    EXPECT_NE(AfxNarrow(text).Find("&2 "), -1);
    EXPECT_NE(AfxNarrow(text).Find("docview_drop1.tdc"), -1);

    // An entry whose file went away: one message, the entry goes.
    for (CDocument* doc : Docs())
        doc->OnCloseDocument();
    std::remove("docview_drop2.tdc");
    {
        MessageBoxCloser closer;
        // This id stands for the first entry, the file just deleted. Once that entry is removed,
        // the other file moves up to position 0.
        m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        EXPECT_EQ(closer.Count(), 1);
    }
    EXPECT_EQ(recent[0].Find("docview_drop2.tdc"), -1);
    EXPECT_NE(recent[0].Find("docview_drop1.tdc"), -1);
}

TEST_F(DocViewTest, PrintingThroughThePrinterSeam)
{
    CTestDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnSaveDocument("docview_print.tdc"));
    CMemoryPrinter printer;
    // From here on print jobs go to the object in memory, which records job names and counts
    // pages, so no real printer is needed.
    AfxSetPrinterSeam(&printer);
    // /p: open, print on the default printer, and end the program.
    CCommandLineInfo info;
    // The second argument says whether the parameter is a switch, the third whether it is the
    // last. This is the command line "/p docview_print.tdc" in two steps.
    info.ParseParam("p", TRUE, FALSE);
    info.ParseParam("docview_print.tdc", FALSE, TRUE);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
    // False does not mean failure here: it tells the program to end instead of going on to its
    // message loop.
    EXPECT_FALSE(g_app.ProcessShellCommand(info));
    ASSERT_EQ(printer.m_jobs.size(), 1u);
    EXPECT_EQ(printer.m_jobs[0], "docview_print.tdc");
    EXPECT_EQ(printer.m_pages, 1);
    auto* view = static_cast<CTestView*>(m_main->MDIGetActive()->GetActiveView());
    EXPECT_EQ(view->m_printedPages, 1);

    // No printer: one message and nothing else.
    printer.m_present = false;
    MessageBoxCloser closer;
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(closer.Count(), 1);
    EXPECT_EQ(printer.m_jobs.size(), 1u);
}

// Follows one preview from opening through paging and zooming to closing, then checks printing
// from it and closing the program during it. The steps build on each other, since page, zoom and
// counts carry over, so a new step must leave them as the next one expects.
TEST_F(DocViewTest, PrintPreviewPagesZoomAndRestore)
{
    CTestDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    auto* view = static_cast<CTestView*>(m_main->MDIGetActive()->GetActiveView());
    CTestView::s_pageCount = 3;
    CMemoryPrinter printer;
    printer.m_present = false;
    AfxSetPrinterSeam(&printer);
    m_main->SetMessageText("前の文");
    Idle();
    // Taken after an idle pass, so the bars are settled. The same picture must come back each time
    // the preview closes.
    const FrameLook before = TakeFrameLook(m_main);
    const CView* const activeBefore = m_main->GetActiveView();

    // No printer: A4 at the screen's resolution, without a message.
    MessageBoxCloser closer;
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = CPreviewView::FromFrame(m_main);
    ASSERT_NE(preview, nullptr);
    Idle();
    EXPECT_EQ(closer.Count(), 0);
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(preview->GetPage().paper,
              PreviewA4Portrait(::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY)).paper);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(preview->GetPageCount(), 3u);
    EXPECT_EQ(view->m_begun, 1);
    // The menu, the toolbar, the dialog bar and the MDI client give way to
    // the preview and its bar; the status bar shows the page.
    EXPECT_EQ(::GetMenu(m_main->m_hWnd), nullptr);
    EXPECT_FALSE(m_main->m_wndToolBar.IsWindowVisible());
    EXPECT_FALSE(m_main->m_wndBar.IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(m_main->m_hWndMDIClient));
    EXPECT_TRUE(m_main->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(preview->IsWindowVisible());
    EXPECT_TRUE(preview->GetBar().IsWindowVisible());
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "ページ 1");
    // Commands meant for the view, the document, the child or the
    // application wait until the preview is closed; the frame keeps its own.
    g_ran.clear();
    m_main->SendMessage(WM_COMMAND, ID_ROUTE_ALL);
    // The main frame handles the id although a view is open, because the preview stands in front
    // of the view.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"main"}));

    // Page 1 on its sheet: the view's mark at (100, 100)-(110, 110) in page
    // units, scaled to the sheet.
    CRect printable = preview->GetPrintableRectOnScreen(0);
    PreviewPixels shot = PaintPreview(preview);
    EXPECT_GT(shot.Inked(printable), 0);
    // Screen pixels for one page unit. If 800 units are shown 400 pixels wide, the scale is 0.5
    // and the middle of the mark at 105 lies 52 pixels from the printable edge.
    const double scale = static_cast<double>(printable.Width()) / preview->GetPage().printable.Width();
    const uint32_t mark = shot.At(printable.left + static_cast<int>(105 * scale),
                                  printable.top + static_cast<int>(105 * scale));
    // Shrinking the page may blend the mark with the paper around it, so mostly red is enough
    // here.
    EXPECT_GT((mark >> 16) & 0xFF, 200u) << std::hex << mark;
    EXPECT_LT((mark >> 8) & 0xFF, 80u) << std::hex << mark;
    EXPECT_EQ(shot.At(printable.left + static_cast<int>(300 * scale), printable.top + static_cast<int>(300 * scale)),
              0xFFFFFFu);
    // Both characters of the document's text at (8, 8), in the DC's own font
    // (a character is about 16 page units wide).
    const auto pageRect = [&](int l, int t, int r, int b) {
        return CRect(printable.left + static_cast<int>(l * scale), printable.top + static_cast<int>(t * scale),
                     printable.left + static_cast<int>(r * scale), printable.top + static_cast<int>(b * scale));
    };
    // The text starts at 8, so the first character lies at about 8 to 24 and the second at about
    // 24 to 40. The two areas are checked apart so that one missing character is noticed.
    EXPECT_GT(shot.Inked(pageRect(4, 0, 24, 50)), 0);
    EXPECT_GT(shot.Inked(pageRect(24, 0, 48, 50)), 0);
    // Outside the sheet: the window's ground, and the sheet's shadow.
    const CRect sheet = preview->GetLayout().sheets[0];
    const COLORREF ground = ::GetSysColor(COLOR_APPWORKSPACE);
    EXPECT_EQ(shot.At(2, 2), static_cast<uint32_t>(GetRValue(ground) << 16 | GetGValue(ground) << 8 | GetBValue(ground)));
    EXPECT_EQ(shot.At(sheet.right + 1, sheet.bottom + 1), 0x404040u);

    // Next and Previous, with their buttons enabled only where they lead.
    HWND next = ::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_NEXT);
    HWND prev = ::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_PREV);
    EXPECT_TRUE(::IsWindowEnabled(next));
    EXPECT_FALSE(::IsWindowEnabled(prev));
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "ページ 2");
    EXPECT_GT(PaintPreview(preview).Inked(preview->GetPrintableRectOnScreen(0)), 0);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    // Already on page 3 of 3, so this one must change nothing. The third Previous below does the
    // same at page 1.
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    Idle();
    EXPECT_FALSE(::IsWindowEnabled(next));
    EXPECT_TRUE(::IsWindowEnabled(prev));
    EXPECT_GT(PaintPreview(preview).Inked(preview->GetPrintableRectOnScreen(0)), 0);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    // Going back to pages 2 and 1 added no entries, so pages already drawn are shown again without
    // asking the view.
    EXPECT_EQ(view->m_pagesPrinted, (std::vector<UINT>{1, 2, 3}));  // each page drawn once

    // Two pages side by side, then the zoom steps (one page while zoomed).
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_STREQ(m_main->m_wndStatusBar.GetPaneText(0), "ページ 1-2");
    shot = PaintPreview(preview);
    EXPECT_GT(shot.Inked(preview->GetPrintableRectOnScreen(1)), 0);
    Idle();
    HWND numPage = ::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_NUMPAGE);
    wchar_t label[32] = {};
    ::GetWindowTextW(numPage, label, 32);
    // The button names what it will switch to, so with two pages showing it offers one page.
    EXPECT_EQ(AfxNarrow(label), AfxLoadFrameworkString(AFX_IDS_PREVIEW_ONEPAGE));
    // Measured while two pages fit the window, as the base for judging the largest zoom.
    const int fitWidth = preview->GetLayout().sheets[0].Width();
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    Idle();
    EXPECT_TRUE(ZoSaveWindowScreenshot(m_main->m_hWnd, "docview_preview_zoom.png"));
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    // Three steps in must stop at the highest zoom, and two steps out must then reach 0. The test
    // therefore fits at most three zoom steps.
    EXPECT_EQ(preview->GetZoom(), kPreviewZoomSteps - 1);
    EXPECT_EQ(preview->GetPagesShown(), 1);
    EXPECT_GT(preview->GetLayout().sheets[0].Width(), 2 * fitWidth);
    Idle();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_ZOOMIN)));
    ::GetWindowTextW(numPage, label, 32);
    EXPECT_EQ(AfxNarrow(label), AfxLoadFrameworkString(AFX_IDS_PREVIEW_TWOPAGE));  // one page shows
    EXPECT_GT(PaintPreview(preview).Inked(preview->GetPrintableRectOnScreen(0)), 0);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoom(), 0);
    // Zooming shows one page for a time but does not forget the choice of two.
    EXPECT_EQ(preview->GetPagesShown(), 2);
    Idle();
    EXPECT_TRUE(ZoSaveWindowScreenshot(m_main->m_hWnd, "docview_preview.png"));

    // Escape with the focus on the preview's bar closes it: the frame is as it was.
    MSG escape = {::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_CLOSE), WM_KEYDOWN, VK_ESCAPE, 0};
    // Goes through the application, as a key from the real message loop would, because the focus
    // is on the preview's bar and not on its view.
    EXPECT_TRUE(g_app.PreTranslateMessage(&escape));
    EXPECT_EQ(CPreviewView::FromFrame(m_main), nullptr);
    PumpPending();
    EXPECT_EQ(TakeFrameLook(m_main), before);
    EXPECT_EQ(m_main->GetActiveView(), activeBefore);
    EXPECT_EQ(view->m_ended, 1);
    EXPECT_FALSE(doc->IsModified());
    g_ran.clear();
    m_main->SendMessage(WM_COMMAND, ID_ROUTE_ALL);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view"}));

    // Print leaves the preview and prints every page.
    printer.m_present = true;
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(CPreviewView::FromFrame(m_main), nullptr);
    m_main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(CPreviewView::FromFrame(m_main), nullptr);
    PumpPending();
    EXPECT_EQ(printer.m_jobs.size(), 1u);
    EXPECT_EQ(printer.m_pages, 3);
    EXPECT_EQ(TakeFrameLook(m_main), before);
    // So does a print command sent while it shows: the view's pages, not the preview's.
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CPreviewView::FromFrame(m_main), nullptr);
    PumpPending();
    EXPECT_EQ(printer.m_jobs.size(), 2u);
    // The count runs over both jobs: three pages from the first and three from this one.
    EXPECT_EQ(printer.m_pages, 6);

    // Closing the program during a preview closes the preview first.
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(CPreviewView::FromFrame(m_main), nullptr);
    CTestView::s_pageCount = 1;
    m_main->SendMessage(WM_CLOSE);
    PumpPending();
    // The frame is gone, and with it what m_main points to. The null pointer tells TearDown not to
    // close it again.
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(closer.Count(), 0);
}

TEST_F(DocViewTest, CommandLineDdeAndShellRegistration)
{
    CCommandLineInfo none;
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
    // An empty command line means a new document, so one is open before the DDE part begins and
    // the counts below start from 1.
    EXPECT_TRUE(g_app.ProcessShellCommand(none));
    EXPECT_EQ(Docs().size(), 1u);

    CTestDoc saved;
    saved.m_bAutoDelete = FALSE;
    ASSERT_TRUE(saved.OnSaveDocument("docview_dde.tdc"));
    // The shell's conversation: initiate, open, a refused command.
    g_app.EnableShellOpen();
    HWND client = DdeClient::Create();
    ASSERT_NE(client, nullptr);
    DdeClient::acks.clear();
    // DDE names the service and topic by global atoms. SendMessage returns only after the frame
    // has handled them, so they can be deleted right afterwards.
    const ATOM service = ::GlobalAddAtomW(AfxWide(g_app.m_strDdeService).c_str());
    const ATOM topic = ::GlobalAddAtomW(L"System");
    m_main->SendMessage(WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client), MAKELPARAM(service, topic));
    ::GlobalDeleteAtom(service);
    ::GlobalDeleteAtom(topic);
    // The answer to an initiate message is sent, not posted, so it is already here without
    // pumping.
    ASSERT_EQ(DdeClient::acks.size(), 1u);
    EXPECT_EQ(DdeClient::acks[0].first, m_main->m_hWnd);
    EXPECT_TRUE(DdeClient::Execute(client, m_main->m_hWnd, L"[open(\"docview_dde.tdc\")]"));
    EXPECT_EQ(Docs().size(), 2u);
    // The print command is refused, and refusing must not open the file either: the document count
    // stays at 2.
    EXPECT_FALSE(DdeClient::Execute(client, m_main->m_hWnd, L"[print(\"docview_dde.tdc\")]"));
    EXPECT_EQ(Docs().size(), 2u);
    ::DestroyWindow(client);

    g_app.RegisterShellFileTypes(TRUE);
    struct Key {
        const wchar_t* key;
        const wchar_t* contains;
    } keys[] = {
        {L"Software\\Classes\\.tdc", L"DocTest.Document"},
        {L"Software\\Classes\\DocTest.Document", L"DocTest Document"},
        {L"Software\\Classes\\DocTest.Document\\DefaultIcon", L",1"},
        {L"Software\\Classes\\DocTest.Document\\shell\\open\\command", L"/dde"},
        {L"Software\\Classes\\DocTest.Document\\shell\\open\\ddeexec", L"[open(\"%1\")]"},
        {L"Software\\Classes\\DocTest.Document\\shell\\print\\command", L"/p \"%1\""},
        {L"Software\\Classes\\DocTest.Document\\shell\\printto\\command", L"/pt \"%1\" \"%2\" \"%3\" \"%4\""},
    };
    // A null value name reads the key's default value, and `size` is in bytes. Only a part of each
    // value is compared, because the commands and the icon also contain the program's own path.
    for (const Key& k : keys) {
        wchar_t value[512] = {};
        DWORD size = sizeof(value);
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, k.key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size),
                  ERROR_SUCCESS);
        EXPECT_NE(std::wstring(value).find(k.contains), std::wstring::npos);
    }
}

TEST_F(DocViewTest, Screenshot)
{
    CTestDoc* first = NewDoc();
    ASSERT_NE(first, nullptr);
    first->m_text = "一つ目の文書";
    // The text was set directly, so the views have to be told before they draw it.
    first->UpdateAllViews(nullptr);
    CTestDoc* second = NewDoc();
    ASSERT_NE(second, nullptr);
    second->m_text = "二つ目の文書";
    second->UpdateAllViews(nullptr);
    m_main->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    m_main->SetMessageText("分割した子ウィンドウが二つ");
    Idle();
    // Draws the frame and its children at once, so the picture does not catch a half-painted
    // window.
    m_main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpPending();
    // Only the saving is checked here; what the picture shows is for a person to judge.
    EXPECT_TRUE(ZoSaveWindowScreenshot(m_main->m_hWnd, "docview_mdi.png"));
}
