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
void PressKey(UINT vk);
// Sends mouse messages to a window at a client point.
void Click(HWND wnd, UINT down, UINT up, CPoint p, WPARAM keys = 0);
// Reads a device context's selected bitmap or a screen area as 0xRRGGBB.
std::vector<DWORD> ReadBitmap(HBITMAP bitmap, int* width, int* height);
COLORREF ScreenPixel(HWND wnd, CPoint clientPoint);
// Saves a screen rectangle as a PNG file; true on success.
bool SaveScreenPng(const RECT& screenRect, const char* path);

}  // namespace ZoTest
