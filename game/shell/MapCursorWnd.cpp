/*
 * Paints a plain bar and relays mouse input to its parent, converted to the parent's client
 * coordinates; it keeps no drag state itself.
 */
#include "MapCursorWnd.h"

BEGIN_MESSAGE_MAP(CMapCursorWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CMapCursorWnd::CMapCursorWnd() = default;

CMapCursorWnd::~CMapCursorWnd() = default;

void CMapCursorWnd::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::EndPaint(m_hWnd, &ps);
}

BOOL CMapCursorWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    // IDC_SIZENS
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32645)));
    // TRUE ends the WM_SETCURSOR handling, so the default cursor does not replace this one.
    return TRUE;
}

void CMapCursorWnd::Forward(UINT message, UINT flags, CPoint point)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    POINT p = point;
    ::ClientToScreen(m_hWnd, &p);
    ::ScreenToClient(parent->m_hWnd, &p);
    // The short casts keep negative coordinates intact in the 16-bit halves, as when the pointer
    // is above the parent's client area.
    parent->SendMessage(message, flags, MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)));
}

void CMapCursorWnd::OnLButtonDown(UINT flags, CPoint point)
{
    Forward(WM_LBUTTONDOWN, flags, point);
    CWnd::OnLButtonDown(flags, point);
}

void CMapCursorWnd::OnMouseMove(UINT flags, CPoint point)
{
    Forward(WM_MOUSEMOVE, flags, point);
    CWnd::OnMouseMove(flags, point);
}
