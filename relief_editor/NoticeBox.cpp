/*
 * Shows a message box and resizes it before it appears. ShowNotice sets a CBT hook on its own
 * thread; BoxHook waits for the first dialog window, removes the hook and puts FittedBoxProc in
 * front of the box's procedure. On WM_INITDIALOG that procedure steps out again and FitToText
 * adjusts text, buttons and box. The hook handle and the saved procedure are globals, so the code
 * serves one notice at a time.
 */
#include "NoticeBox.h"

#include "AfxWin.h"

#include <algorithm>
#include <string>

namespace {

HHOOK g_hook = nullptr;

// The system box's text control.
const int kBoxText = 0xFFFF;

// EnumChildWindows callback: lParam points to the shift in pixels, and returning TRUE keeps the
// enumeration going past children that are not buttons.
BOOL CALLBACK MoveButton(HWND child, LPARAM lParam)
{
    wchar_t name[16] = {};
    ::GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Button") != 0)
        return TRUE;
    const POINT by = *reinterpret_cast<const POINT*>(lParam);
    // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates, hence the mapping.
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    ::SetWindowPos(child, nullptr, r.left + by.x, r.top + by.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Widens the box by what its text needs without breaking a line, within the
// work area, and fits its height to the lines; the buttons stay centred under
// the text.
void FitToText(HWND box)
{
    HWND text = ::GetDlgItem(box, kBoxText);
    if (text == nullptr)
        return;
    // The extra character is room for the terminating null; the count GetWindowTextW returns
    // leaves it out, so the resize cuts it off.
    std::wstring content(static_cast<size_t>(::GetWindowTextLengthW(text)) + 1, L'\0');
    content.resize(static_cast<size_t>(::GetWindowTextW(text, &content[0], static_cast<int>(content.size()))));
    HDC dc = ::GetDC(text);
    // Without the control's own font the text would be measured in the DC's default one.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing; with no DT_WORDBREAK the rectangle grows to the longest line.
    RECT need = {0, 0, 0, 0};
    ::DrawTextW(dc, content.c_str(), -1, &need, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);
    RECT now, outer, work;
    ::GetWindowRect(text, &now);
    ::GetWindowRect(box, &outer);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int room = (work.right - work.left) - (outer.right - outer.left);
    // The box only ever widens, at most to the work area's width. Text needing 700 pixels in a 400
    // pixel control, in a 480 pixel box on a 1920 pixel work area: room is 1440, dx is 300. dy may
    // be negative, as unwrapped lines take less height.
    const int dx = std::min(std::max(0, static_cast<int>(need.right - (now.right - now.left))), std::max(0, room));
    const int dy = static_cast<int>(need.bottom - (now.bottom - now.top));
    if (dx == 0 && dy == 0)
        return;
    // Half the added width keeps the buttons centred; the full dy keeps their distance from the
    // text.
    POINT by = {dx / 2, dy};
    ::EnumChildWindows(box, &MoveButton, reinterpret_cast<LPARAM>(&by));
    ::SetWindowPos(text, nullptr, 0, 0, now.right - now.left + dx, now.bottom - now.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int width = outer.right - outer.left + dx, height = outer.bottom - outer.top + dy;
    // The outer max wins, so a box too large for the work area keeps its left and top edges
    // visible.
    const int left = std::max(static_cast<int>(work.left),
                              std::min(static_cast<int>(outer.left - dx / 2), static_cast<int>(work.right) - width));
    const int top = std::max(static_cast<int>(work.top),
                             std::min(static_cast<int>(outer.top - dy / 2), static_cast<int>(work.bottom) - height));
    ::SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

WNDPROC g_boxProc = nullptr;

// The box's own procedure lays it out on WM_INITDIALOG; then it is fitted,
// before it shows.
LRESULT CALLBACK FittedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = g_boxProc;
    // The box's procedure must run first: the positions FitToText reads exist only after its
    // layout.
    const LRESULT result = ::CallWindowProcW(own, box, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        FitToText(box);
    }
    return result;
}

// Catches the box as it is created.
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        ::GetClassNameW(box, name, 16);
        // #32770 is the window class of system dialogs; other windows created meanwhile pass on to
        // the next hook.
        if (lstrcmpW(name, L"#32770") == 0) {
            ::UnhookWindowsHookEx(g_hook);
            // Cleared so that ShowNotice does not remove the hook a second time.
            g_hook = nullptr;
            g_boxProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FittedBoxProc)));
            return 0;
        }
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

int ShowNotice(const char* text)
{
    g_hook = ::SetWindowsHookExW(WH_CBT, &BoxHook, nullptr, ::GetCurrentThreadId());
    const int answer = AfxMessageBox(text, MB_OK);
    // Still set only when no dialog window was created.
    if (g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    return answer;
}
