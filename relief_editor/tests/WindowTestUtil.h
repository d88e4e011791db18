// Helpers of the editor's window tests: message pumping, recorded message
// boxes and a driver for modal dialogs.
#pragma once

#include "AfxWin.h"

#include <functional>
#include <string>
#include <vector>

namespace ReliefWindowTest {

// Records the message boxes while alive.
class Messages {
public:
    Messages()
    {
        Log().clear();
        AfxSetMessageBoxHandler(&Record);
    }
    ~Messages() { AfxSetMessageBoxHandler(nullptr); }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

private:
    static int Record(LPCTSTR text, UINT, UINT)
    {
        Log().push_back(text ? text : "");
        return IDOK;
    }
};

inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Drives the next modal dialog of this thread: once it is up, runs fill on it
// and presses the button; a watchdog cancels it after two seconds so that a
// lost step fails the test instead of hanging it.
class ModalDriver {
public:
    ModalDriver(std::function<void(HWND)> fill, int button)
    {
        s_fill = std::move(fill);
        s_button = button;
        s_ticks = 0;
        s_done = false;
        m_timer = ::SetTimer(nullptr, 0, 30, &Tick);
    }
    ~ModalDriver() { ::KillTimer(nullptr, m_timer); }
    static bool Done() { return s_done; }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        wchar_t cls[16] = {};
        ::GetClassNameW(hWnd, cls, 16);
        if (::IsWindowVisible(hWnd) && std::wstring(cls) == L"#32770") {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dialog = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        if (!s_done) {
            s_done = true;
            if (s_fill)
                s_fill(dialog);
            ::PostMessageW(dialog, WM_COMMAND, s_button, 0);
        } else if (++s_ticks > 60) {
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    }
    UINT_PTR m_timer;
    static inline std::function<void(HWND)> s_fill;
    static inline int s_button = IDOK;
    static inline int s_ticks = 0;
    static inline bool s_done = false;
};

inline void SetItem(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

}  // namespace ReliefWindowTest
