// Helpers of the diplomacy dialogs' window tests: reading lists and
// labels, selecting rows, clicking buttons and taking screenshots.
#pragma once

#include "../../../controls/tests/WindowTestHelpers.h"
#include "AfxWin.h"

#include <gtest/gtest.h>

namespace DlgTest {

using ZoTest::FlushPaint;
using ZoTest::ListText;

// The picture is cut from the screen at the window's rectangle, so the box must be in front and
// fully painted first.
inline void Shoot(HWND box, const char* file)
{
    ZoTest::BringToFront(box);
    FlushPaint();
    RECT r;
    ::GetWindowRect(box, &r);
    EXPECT_TRUE(ZoTest::SaveScreenPng(r, file));
}

// Only the selected state of this row is touched, so repeated calls add up to a multiple
// selection.
inline void Select(HWND list, int item)
{
    LVITEMA lv = {};
    lv.stateMask = LVIS_SELECTED;
    lv.state = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&lv));
}

// SendMessage returns after the handler has run, so results can be checked at once.
inline void Click(HWND box, int id)
{
    ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

inline CString ItemText(HWND box, int id)
{
    // Longer texts are cut at 255 bytes, and a missing control gives an empty text.
    char text[256] = {};
    ::GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

// NM_CLICK travels as WM_NOTIFY with an NMHDR, unlike a button's WM_COMMAND.
inline void NotifyClick(HWND box, int id)
{
    NMHDR hdr = {};
    hdr.hwndFrom = ::GetDlgItem(box, id);
    hdr.idFrom = static_cast<UINT_PTR>(id);
    hdr.code = NM_CLICK;
    ::SendMessageA(box, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
}

}  // namespace DlgTest
