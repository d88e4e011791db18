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

// Drives the next modal dialogs of this thread one after another: each step
// fills the dialog that comes up and presses its button. A watchdog cancels
// a dialog left over after the steps.
class ModalSequence {
public:
    struct Step {
        std::function<void(HWND)> fill;
        int button;
    };
    explicit ModalSequence(std::vector<Step> steps)
    {
        s_steps = std::move(steps);
        s_next = 0;
        s_last = nullptr;
        s_ticks = 0;
        m_timer = ::SetTimer(nullptr, 0, 40, &Tick);
    }
    ~ModalSequence() { ::KillTimer(nullptr, m_timer); }
    static size_t Done() { return s_next; }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        wchar_t cls[16] = {};
        ::GetClassNameW(hWnd, cls, 16);
        if (::IsWindowVisible(hWnd) && std::wstring(cls) == L"#32770" && hWnd != s_last) {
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
        if (s_next < s_steps.size()) {
            const Step& step = s_steps[s_next++];
            s_last = dialog;
            if (step.fill)
                step.fill(dialog);
            ::PostMessageW(dialog, WM_COMMAND, step.button, 0);
        } else if (++s_ticks > 50) {
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    }
    UINT_PTR m_timer;
    static inline std::vector<Step> s_steps;
    static inline size_t s_next = 0;
    static inline HWND s_last = nullptr;
    static inline int s_ticks = 0;
};

// The file name box of the system's file dialogs.
constexpr int kFileNameBox = 1148;

inline void SetItem(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

}  // namespace ReliefWindowTest
