#include "WindowMove.h"

bool MoveWindowBy(HWND window, int dx, int dy)
{
    RECT rect;
    if (!IsWindow(window) || !GetWindowRect(window, &rect))
        return false;
    // Screen coordinates to the parent's client coordinates (a window without
    // parent stays in screen coordinates).
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW) != FALSE;
}
