// Window tests: runs an action on the first modal dialog of this thread
// once it is shown and enabled (the test's own code is blocked in DoModal).
#pragma once

#include "AfxWin.h"

#include <functional>
#include <utility>

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(CDialog&)> act)
    {
        s_act = std::move(act);
        s_done = false;
        m_timer = ::SetTimer(nullptr, 0, 30, &Tick);
    }
    ~ModalDriver()
    {
        ::KillTimer(nullptr, m_timer);
        s_act = nullptr;
    }
    static bool Done() { return s_done; }

private:
    static BOOL CALLBACK Find(HWND h, LPARAM)
    {
        wchar_t cls[16] = {};
        ::GetClassNameW(h, cls, 16);
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (s_done || lstrcmpW(cls, L"#32770") != 0 || !wnd || !::IsWindowVisible(h) || !::IsWindowEnabled(h))
            return TRUE;
        s_done = true;
        s_act(static_cast<CDialog&>(*wnd));
        return FALSE;
    }
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ::EnumThreadWindows(::GetCurrentThreadId(), &Find, 0); }
    static inline std::function<void(CDialog&)> s_act;
    static inline bool s_done = false;
    UINT_PTR m_timer;
};
