// Helpers of the window tests: a top-level parent that records what its
// children report, a message pump that goes through PreTranslateMessage as
// the programs' loops do, key and mouse input, and screen captures.
#pragma once

#include "AfxWin.h"

#include <functional>
#include <string>
#include <vector>

namespace ZoTest {

struct Note {
    UINT code;
    int column;
    int line;
    int x;
    int y;
    double oldValue;
    std::string oldText;
};

class CTestParent : public CWnd {
public:
    std::vector<Note> notes;
    std::vector<std::pair<UINT, HWND>> commands;  // (id | code << 16, sender)
    std::function<void(const NMHDR*)> onNotify;

    BOOL CreateTop(const char* title, int width, int height);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::vector<UINT> Codes() const;
};

// Runs the messages waiting (and those arriving for ms milliseconds).
void Pump(int ms = 0);
// Posts a key press (WM_KEYDOWN, then WM_KEYUP) to the window with the focus.
// Fails the test when no window of this thread has the focus (the key would
// go nowhere).
void PressKey(UINT vk);
// Sends mouse messages to a window at a client point.
void Click(HWND wnd, UINT down, UINT up, CPoint p, WPARAM keys = 0);
// Reads a bitmap as 0xRRGGBB, top row first.
std::vector<DWORD> ReadBitmap(HBITMAP bitmap, int* width, int* height);
// What a window paints into its client area, as 0xRRGGBB: the window paints
// into a memory bitmap (WM_PRINTCLIENT), so windows covering it on the screen
// do not matter.
std::vector<DWORD> PaintedClient(HWND wnd, int* width, int* height);
// One pixel of PaintedClient as a COLORREF (0xBBGGRR, as GetPixel gives).
COLORREF PaintedPixel(HWND wnd, CPoint clientPoint);
// Runs the waiting paint messages a few times with short pauses, so that a
// screenshot shows the painted window.
void FlushPaint();
// The text of one cell (item, sub-item) of a list-view control.
CString ListText(HWND list, int item, int sub);
// Puts a top-level window in front so that a screenshot shows it.
void BringToFront(HWND wnd);
// The text of a dialog's control.
CString DlgItemText(HWND box, int id);
// Brings a window to the front, lets it paint and saves it as a PNG file
// (a failure fails the test).
void CaptureWindow(HWND box, const char* path);
// What the screen shows in a rectangle, as 0xRRGGBB, top row first.
std::vector<DWORD> ScreenPixels(const RECT& screenRect);
// Saves a screen rectangle as a PNG file (pictures for people); true on success.
bool SaveScreenPng(const RECT& screenRect, const char* path);

// Expects the dialog's picture control to show a picture of the given size
// whole: its client area has that size, lies inside the dialog's client area
// and no other visible control overlaps it.
void ExpectWholePicture(HWND box, int id, int width, int height);

// Opens the clipboard, waiting a little while another program holds it.
bool OpenClipboardFor(HWND owner);

// Drives the modal box that `show` opens on this thread: the box is caught as
// it is created (a CBT hook), and once it is visible and holds the keyboard
// focus, `look` sees it (the box and its focused control) and `key` is posted
// to the focused control. If the box does not get the focus, or does not
// close on the key, within `limitMs`, the test fails and the box is cancelled;
// a watchdog thread ends the process with a message should even that not
// bring `show` back. Returns what `show` returned.
int RunModalBox(const std::function<int()>& show, UINT key,
                const std::function<void(HWND box, HWND focus)>& look = nullptr, int limitMs = 15000);

// Acts on the next modal dialog that opens over `outer` once armed (found
// as the thread's active window other than `outer`) from a timer inside that
// dialog's own loop: for a dialog that a handler opens while RunModalBox
// drives the outer one (arm it and post the handler's message from `look`;
// `act` closes the inner dialog). Done() tells whether it acted.
class CInnerModal {
public:
    explicit CInnerModal(std::function<void(HWND inner)> act);
    ~CInnerModal();
    void Arm(HWND outer);
    bool Done() const { return m_done; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    HWND m_outer = nullptr;
    std::function<void(HWND)> m_act;
    bool m_done = false;
    UINT_PTR m_timer = 0;
};

}  // namespace ZoTest
