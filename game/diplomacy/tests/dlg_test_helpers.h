// Helpers of the diplomacy dialogs' window tests: reading lists and
// labels, selecting rows, clicking buttons and taking screenshots.
#pragma once

#include "../../../controls/tests/WindowTestHelpers.h"
#include "AfxWin.h"

#include <gtest/gtest.h>

namespace DlgTest {

inline CString ListText(HWND list, int item, int sub)
{
    char buffer[64] = {};
    LVITEMA lv = {};
    lv.iSubItem = sub;
    lv.pszText = buffer;
    lv.cchTextMax = sizeof buffer;
    ::SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lv));
    return buffer;
}

// Lets the painted controls reach the screen before a capture: paint
// messages only (the modal driver's timer must not run again from here),
// with pauses longer than the window system's flush interval.
inline void FlushPaint()
{
    for (int i = 0; i < 3; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(60);
    }
}

inline void Shoot(HWND box, const char* file)
{
    ZoTest::BringToFront(box);
    FlushPaint();
    RECT r;
    ::GetWindowRect(box, &r);
    EXPECT_TRUE(ZoTest::SaveScreenPng(r, file));
}

inline void Select(HWND list, int item)
{
    LVITEMA lv = {};
    lv.stateMask = LVIS_SELECTED;
    lv.state = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&lv));
}

inline void Click(HWND box, int id)
{
    ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

inline CString ItemText(HWND box, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

inline void NotifyClick(HWND box, int id)
{
    NMHDR hdr = {};
    hdr.hwndFrom = ::GetDlgItem(box, id);
    hdr.idFrom = static_cast<UINT_PTR>(id);
    hdr.code = NM_CLICK;
    ::SendMessageA(box, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
}

}  // namespace DlgTest
