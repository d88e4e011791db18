// Window tests: acts on the program's own dialogs of this thread as they
// come up, one after the other (nested ones included), while the test's own
// code is blocked in DoModal: act(dialog, n) sees the n-th once it is shown
// and enabled.
#pragma once

#include "AfxWin.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class DialogDriver {
public:
    explicit DialogDriver(std::function<void(CDialog&, int)> act)
    {
        s_act = std::move(act);
        s_seen.clear();
        m_timer = ::SetTimer(nullptr, 0, 30, &Tick);
    }
    ~DialogDriver()
    {
        ::KillTimer(nullptr, m_timer);
        s_act = nullptr;
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;
    // The dialogs seen so far.
    static int Count() { return static_cast<int>(s_seen.size()); }

private:
    static BOOL CALLBACK Find(HWND h, LPARAM)
    {
        wchar_t cls[16] = {};
        ::GetClassNameW(h, cls, 16);
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (lstrcmpW(cls, L"#32770") != 0 || !wnd || !::IsWindowVisible(h) || !::IsWindowEnabled(h) ||
            std::find(s_seen.begin(), s_seen.end(), h) != s_seen.end())
            return TRUE;
        s_seen.push_back(h);
        if (s_act)
            s_act(static_cast<CDialog&>(*wnd), static_cast<int>(s_seen.size()) - 1);
        return FALSE;
    }
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ::EnumThreadWindows(::GetCurrentThreadId(), &Find, 0); }
    static inline std::function<void(CDialog&, int)> s_act;
    static inline std::vector<HWND> s_seen;
    UINT_PTR m_timer;
};
