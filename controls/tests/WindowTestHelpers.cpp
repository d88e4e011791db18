/*
 * Lets tests operate real windows and check what they show. CTestParent records what its children
 * report, the input helpers send or post messages and pump the queue, and the pixel helpers return
 * rows from the top as 0xRRGGBB values. RunModalBox drives a dialog that blocks the test: a hook
 * finds the box, a timer inspects it and presses a key, and a watchdog thread steps in if that
 * fails, with one BoxDriver as their shared state. CInnerModal acts once on a further window that
 * becomes active over an outer one.
 */
#include "WindowTestHelpers.h"

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace ZoTest {

BOOL CTestParent::CreateTop(const char* title, int width, int height)
{
    // A window class takes a system colour as its brush in the form of the colour index plus one.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, cls, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, width, height,
                    nullptr, nullptr);
}

BOOL CTestParent::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The callback runs before the note is stored, so it does not yet find the current
    // notification in notes. It gets the sender's own structure, of which only the code is kept.
    if (onNotify)
        onNotify(hdr);
    notes.push_back(Note{hdr->code, 0, 0, 0, 0, 0.0, std::string()});
    *pResult = 0;
    return TRUE;
}

BOOL CTestParent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The whole wParam is kept: the id in the low word and the notification code in the high word.
    // Code 1 from id 5 is recorded as 0x10005.
    commands.emplace_back(static_cast<UINT>(wParam), reinterpret_cast<HWND>(lParam));
    return TRUE;
}

std::vector<UINT> CTestParent::Codes() const
{
    std::vector<UINT> codes;
    for (const Note& n : notes)
        codes.push_back(n.code);
    return codes;
}

// Dispatches the messages of this thread for about ms milliseconds, looking again every 10 ms. The
// time is tested after the queue is emptied, so 0 still handles everything that is waiting.
void Pump(int ms)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (ms <= 0 || ::GetTickCount() >= end)
            break;
        ::Sleep(10);
    }
}

void PressKey(UINT vk)
{
    // GetFocus sees only windows of the calling thread, so it returns null while another program
    // has the keyboard.
    HWND focus = ::GetFocus();
    if (focus == nullptr) {
        ADD_FAILURE() << "key " << vk << " not pressed: no window of this thread has the keyboard focus"
                      << " (another program took the foreground?)";
        return;
    }
    // The low word of lParam is the repeat count and bits 16 to 23 hold the scan code; the key-up
    // message also sets bits 30 and 31. For Enter, with scan code 0x1C, that makes 0x001C0001 and
    // 0xC01C0001.
    const UINT scan = ::MapVirtualKeyW(vk, 0);
    ::PostMessageW(focus, WM_KEYDOWN, vk, 1 | (scan << 16));
    Pump();
    // Asked again because handling the key may have moved the focus or closed the window.
    focus = ::GetFocus();
    if (focus != nullptr)
        ::PostMessageW(focus, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    Pump();
}

// Sends the messages directly to wnd, with p in its client coordinates. The down message carries
// the flag of its button and the up message does not, since the button is released by then. An up
// of 0 sends the down message alone.
void Click(HWND wnd, UINT down, UINT up, CPoint p, WPARAM keys)
{
    const LPARAM lp = MAKELPARAM(p.x, p.y);
    ::SendMessageW(wnd, down, keys | (down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON), lp);
    if (up)
        ::SendMessageW(wnd, up, keys, lp);
    Pump();
}

// Returns the pixels of a bitmap from the top row down. The bitmap must not be selected into a DC,
// as GetDIBits requires.
std::vector<DWORD> ReadBitmap(HBITMAP bitmap, int* width, int* height)
{
    BITMAP bm = {};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::GetDIBits(dc, bitmap, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    // The fourth byte has no defined meaning in this format, so it is cleared to let pixels
    // compare equal by colour.
    for (DWORD& p : px)
        p &= 0xFFFFFF;
    return px;
}

// Has the window paint into a memory bitmap through WM_PRINTCLIENT, so the result does not depend
// on other windows covering it. The window has to answer that message.
std::vector<DWORD> PaintedClient(HWND wnd, int* width, int* height)
{
    RECT r = {};
    ::GetClientRect(wnd, &r);
    // A bitmap cannot have a side of 0, so an empty client area is returned as at least one pixel
    // each way.
    const int w = r.right > 0 ? r.right : 1, h = r.bottom > 0 ? r.bottom : 1;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::SendMessageW(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    ::GdiFlush();
    // Copied out here because the memory behind bits goes away with the bitmap.
    std::vector<DWORD> px(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + static_cast<size_t>(w) * h);
    for (DWORD& p : px)
        p &= 0xFFFFFF;
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(bmp);
    *width = w;
    *height = h;
    return px;
}

COLORREF PaintedPixel(HWND wnd, CPoint p)
{
    int w = 0, h = 0;
    const std::vector<DWORD> px = PaintedClient(wnd, &w, &h);
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
        return CLR_INVALID;
    // The pixel has red in the high byte while a COLORREF has it in the low one: 0x102030 comes
    // back as 0x302010. Each call paints the whole window, so PaintedClient suits checks of many
    // points better.
    const DWORD c = px[static_cast<size_t>(p.y) * w + p.x];
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The system may refuse the foreground to a program, and the result is not checked. The redraw
// finishes before the call returns.
void BringToFront(HWND wnd)
{
    ::SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(wnd);
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Copies what the screen shows at this moment, including other windows that lie over the
// rectangle.
std::vector<DWORD> ScreenPixels(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(mem, old);
    int bw = 0, bh = 0;
    // The bitmap was deselected above because ReadBitmap needs it free of any DC.
    std::vector<DWORD> px = ReadBitmap(bmp, &bw, &bh);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return px;
}

bool SaveScreenPng(const RECT& r, const char* path)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    const std::vector<DWORD> px = ScreenPixels(r);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        // The casts keep the lowest byte: 0x102030 gives 0x10, 0x20 and 0x30 in the order red,
        // green, blue.
        rgb[i * 3] = static_cast<unsigned char>(px[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
    }
    return stbi_write_png(path, w, h, 3, rgb.data(), w * 3) != 0;
}

// Checks that a picture control holds a bitmap, has the expected client size, lies within the box
// and is not overlapped by a visible sibling. The ASSERT leaves only this function, so the calling
// test carries on after it.
void ExpectWholePicture(HWND box, int id, int width, int height)
{
    HWND picture = ::GetDlgItem(box, id);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_NE(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << id;
    RECT inner;
    ::GetClientRect(picture, &inner);
    EXPECT_EQ(inner.right, width) << id;
    EXPECT_EQ(inner.bottom, height) << id;
    // Brings a control's screen rectangle into the client coordinates of the box; the 2 stands for
    // its two corner points.
    auto place = [box](HWND w) {
        RECT r;
        ::GetWindowRect(w, &r);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT p = place(picture);
    RECT client;
    ::GetClientRect(box, &client);
    EXPECT_TRUE(p.left >= 0 && p.top >= 0 && p.right <= client.right && p.bottom <= client.bottom) << id;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        RECT both;
        const RECT r = place(c);
        // IntersectRect reports only a common area, so controls that merely touch along an edge
        // pass.
        if (c != picture && ::IsWindowVisible(c) && ::IntersectRect(&both, &r, &p))
            ADD_FAILURE() << "control " << ::GetDlgCtrlID(c) << " overlaps picture " << id;
    }
}

// Another program may hold the clipboard for a moment, so it is tried 100 times with 20 ms
// between, about 2 seconds. After true the caller has to close the clipboard.
bool OpenClipboardFor(HWND owner)
{
    for (int i = 0; i < 100; ++i) {
        if (::OpenClipboard(owner))
            return true;
        ::Sleep(20);
    }
    return false;
}

// --- modal boxes ------------------------------------------------------------------

namespace {

// State of one RunModalBox call, living on its stack. The watchdog thread shares it, so box and
// watchdogFired are atomic; limit and done are set before that thread starts, and the other fields
// are used only by the test's thread.
struct BoxDriver {
    UINT key = 0;
    std::function<void(HWND, HWND)> look;
    DWORD limit = 0;
    DWORD start = 0;
    std::atomic<HWND> box{nullptr};
    bool looked = false;
    DWORD keyTick = 0;
    bool cancelled = false;
    DWORD cancelTick = 0;
    std::atomic<bool> watchdogFired{false};
    HANDLE done = nullptr;
};

// Hook and timer callbacks have no parameter for user data, so they find the driver here. A value
// other than null also marks a run in progress.
BoxDriver* g_driver = nullptr;

// Catches the box as the dialog manager creates it.
LRESULT CALLBACK CatchBox(int code, WPARAM wParam, LPARAM lParam)
{
    // Only the first dialog is taken, so dialogs opened later by look do not replace it. The
    // window is just being created at this point, which is why DriveBox waits until it is visible.
    if (code == HCBT_CREATEWND && g_driver != nullptr && g_driver->box == nullptr) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        const CBT_CREATEWNDW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        wchar_t cls[16] = {};
        ::GetClassNameW(wnd, cls, 16);
        if ((create->lpcs->style & WS_CHILD) == 0 && std::wstring(cls) == L"#32770")
            g_driver->box = wnd;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CancelBox(BoxDriver& d, const char* why)
{
    // The failure is reported once; further calls only post the cancel command again.
    if (!d.cancelled) {
        ADD_FAILURE() << why;
        d.cancelled = true;
    }
    d.cancelTick = ::GetTickCount();
    ::PostMessageW(d.box, WM_COMMAND, IDCANCEL, 0);
}

// Runs inside the box's modal loop every 50 ms until the box is gone.
void CALLBACK DriveBox(HWND, UINT, UINT_PTR, DWORD)
{
    BoxDriver* d = g_driver;
    if (d == nullptr)
        return;
    HWND box = d->box;
    if (box == nullptr || !::IsWindow(box))
        return;  // not made yet, or already closing
    // Differences of unsigned ticks stay right when the counter wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms.
    const DWORD now = ::GetTickCount();
    if (d->cancelled) {
        // The cancel is repeated after more than a second for as long as the box stays open. The
        // empty reason is not reported, because cancelled is already set.
        if (now - d->cancelTick > 1000)
            CancelBox(*d, "");
        return;
    }
    if (!d->looked) {
        HWND focus = ::GetFocus();
        // The key needs a target, so the box must be visible and the focus on it or on one of its
        // children.
        const bool ready = ::IsWindowVisible(box) && focus != nullptr && (focus == box || ::IsChild(box, focus));
        if (!ready) {
            if (now - d->start > d->limit) {
                CancelBox(*d, ::IsWindowVisible(box) ? "the box never got the keyboard focus"
                                                     : "the box was never shown");
            } else if (::IsWindowVisible(box)) {
                // Another program may hold the foreground; the box takes it
                // back and its dialog manager restores the focused control.
                ::SetForegroundWindow(box);
            }
            return;
        }
        // Set before look runs, because a dialog opened there dispatches this timer too and would
        // otherwise start look again.
        d->looked = true;
        // A look that runs dialogs of its own comes back here from their
        // loops: its time counts towards the key's limit.
        d->keyTick = now;
        if (d->look)
            d->look(box, focus);
        const UINT scan = ::MapVirtualKeyW(d->key, 0);
        ::PostMessageW(focus, WM_KEYDOWN, d->key, 1 | (scan << 16));
        d->keyTick = now;
        return;
    }
    if (now - d->keyTick > d->limit)
        CancelBox(*d, "the box did not close on the key");
}

// Covers the case where the box's thread no longer dispatches messages and the timer therefore
// stands still.
DWORD WINAPI WatchBox(void* param)
{
    BoxDriver* d = static_cast<BoxDriver*>(param);
    // Showing the box and closing it may each take the limit, with 5 seconds to spare: a limit of
    // 3000 waits 11 seconds.
    if (::WaitForSingleObject(d->done, d->limit * 2 + 5000) == WAIT_OBJECT_0)
        return 0;
    d->watchdogFired = true;
    std::fprintf(stderr, "watchdog: the modal box did not return; cancelling it\n");
    std::fflush(stderr);
    if (HWND box = d->box)
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    if (::WaitForSingleObject(d->done, 5000) == WAIT_OBJECT_0)
        return 0;
    std::fprintf(stderr, "watchdog: the modal box is stuck; ending the test process\n");
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return 0;
}

}  // namespace

// Runs show, which blocks until its box closes, while look and the key are delivered from within
// the box's message loop. Returns what show returned, or -1 if a run is already in progress.
int RunModalBox(const std::function<int()>& show, UINT key, const std::function<void(HWND, HWND)>& look, int limitMs)
{
    if (g_driver != nullptr) {
        ADD_FAILURE() << "RunModalBox does not nest";
        return -1;
    }
    BoxDriver d;
    d.key = key;
    d.look = look;
    d.limit = static_cast<DWORD>(limitMs);
    d.start = ::GetTickCount();
    d.done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_driver = &d;
    // Hook, timer and watchdog must be in place before show is called, since control comes back
    // only after the box has closed. The hook is limited to this thread.
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, CatchBox, nullptr, ::GetCurrentThreadId());
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DriveBox);
    HANDLE watchdog = ::CreateThread(nullptr, 0, WatchBox, &d, 0, nullptr);
    // EXPECT rather than ASSERT, so that the function goes on to its cleanup after a failure.
    EXPECT_NE(hook, nullptr);
    EXPECT_NE(timer, 0u);

    const int result = show();

    ::SetEvent(d.done);
    // The thread uses d and its event, so it must have ended before the event is closed and d
    // leaves the stack.
    if (watchdog != nullptr) {
        ::WaitForSingleObject(watchdog, INFINITE);
        ::CloseHandle(watchdog);
    }
    ::KillTimer(nullptr, timer);
    if (hook != nullptr)
        ::UnhookWindowsHookEx(hook);
    g_driver = nullptr;
    ::CloseHandle(d.done);
    EXPECT_FALSE(d.watchdogFired) << "the box had to be cancelled by the watchdog";
    EXPECT_NE(d.box.load(), nullptr) << "no box was shown";
    // A cancelled box has already been reported, so it gets no second failure here.
    if (!d.cancelled) {
        EXPECT_TRUE(d.looked) << "the box closed before it was driven";
    }
    return result;
}

// Dispatches paint messages only, so queued input and timers stay where they are, including the
// timer that drives a box. Three rounds with pauses also catch repaints that arrive a little
// later.
void FlushPaint()
{
    for (int i = 0; i < 3; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(60);
    }
}

CString DlgItemText(HWND box, int id)
{
    // Texts longer than 255 characters are cut to the buffer.
    char text[256] = {};
    ::GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

void CaptureWindow(HWND box, const char* path)
{
    BringToFront(box);
    FlushPaint();
    RECT r;
    ::GetWindowRect(box, &r);
    EXPECT_TRUE(SaveScreenPng(r, path));
}

// The message carries a bare pointer to the buffer, so the list must belong to this process. Texts
// are cut at 127 characters.
CString ListText(HWND list, int item, int sub)
{
    char buffer[128] = {};
    LVITEMA lv = {};
    lv.iSubItem = sub;
    lv.pszText = buffer;
    lv.cchTextMax = sizeof buffer;
    ::SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lv));
    return buffer;
}

namespace {
// The object armed last, through which the timer callback reaches its data.
CInnerModal* s_innerModal = nullptr;
}  // namespace

CInnerModal::CInnerModal(std::function<void(HWND)> act) : m_act(std::move(act)) {}

void CInnerModal::Arm(HWND outer)
{
    m_outer = outer;
    s_innerModal = this;
    // A timer without a window is dispatched by whichever message loop this thread runs, including
    // that of a modal dialog.
    m_timer = ::SetTimer(nullptr, 0, 100, &CInnerModal::Tick);
}

CInnerModal::~CInnerModal()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    // Another object may have been armed since, and its entry must stay.
    if (s_innerModal == this)
        s_innerModal = nullptr;
}

void CALLBACK CInnerModal::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    CInnerModal* self = s_innerModal;
    if (!self || self->m_done)
        return;
    HWND w = ::GetActiveWindow();
    // The outer window is active until the inner one opens, so the timer simply tries again at the
    // next tick.
    if (!w || w == self->m_outer || !::IsWindowVisible(w))
        return;
    // Marked done and stopped before the action, which may run a message loop of its own and would
    // otherwise be started again. The zero also tells the destructor that no timer is left.
    self->m_done = true;
    ::KillTimer(nullptr, self->m_timer);
    self->m_timer = 0;
    self->m_act(w);
}

}  // namespace ZoTest
