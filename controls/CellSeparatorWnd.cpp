/*
 * Draws a raised bar and passes its mouse messages to the parent grid in the grid's coordinates.
 * The bar keeps no drag position; it only holds the mouse capture from button down to button up,
 * so moves still arrive when the pointer leaves the narrow bar.
 */
#include "CellSeparatorWnd.h"

#include "ZoWndGdi.h"

BEGIN_MESSAGE_MAP(CCellSeparatorWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CCellSeparatorWnd::CCellSeparatorWnd() : m_Capture(false), m_Cursor(nullptr) {}
CCellSeparatorWnd::~CCellSeparatorWnd() = default;

int CCellSeparatorWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_Cursor = ::LoadCursorA(nullptr, IDC_SIZEWE);
    return 0;
}

BOOL CCellSeparatorWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_Cursor);
    // TRUE keeps the class cursor from replacing the sizing cursor.
    return TRUE;
}

void CCellSeparatorWnd::Forward(UINT message, UINT nFlags, CPoint point)
{
    CWnd* grid = GetParent();
    if (!grid)
        return;
    // The grid expects its own client coordinates, so the point is converted before it is packed.
    MapWindowPoints(grid, &point, 1);
    grid->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CCellSeparatorWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    Forward(WM_LBUTTONDOWN, nFlags, point);
    // Capture is taken after forwarding, so the bar ends up with the mouse even if the grid's
    // handler captured it.
    SetCapture();
    m_Capture = true;
}

void CCellSeparatorWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    Forward(WM_MOUSEMOVE, nFlags, point);
    // Ends the capture when a move arrives with the button already up, as happens if the button-up
    // message never came here.
    if (!(nFlags & MK_LBUTTON) && m_Capture) {
        ReleaseCapture();
        m_Capture = false;
    }
}

void CCellSeparatorWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    Forward(WM_LBUTTONUP, nFlags, point);
    if (m_Capture) {
        ReleaseCapture();
        m_Capture = false;
    }
}

void CCellSeparatorWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    using ZoWnd::Fill;
    Fill(dc, l, t, l + 1, b, ::GetSysColor(COLOR_3DLIGHT));
    Fill(dc, l, t, r, t + 1, ::GetSysColor(COLOR_3DLIGHT));
    Fill(dc, l + 1, t + 1, l + 2, b - 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(dc, l + 1, t + 1, r - 1, t + 2, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // Drawn after the light edges, so the dark ones take the shared corners.
    Fill(dc, r - 1, t, r, b, ::GetSysColor(COLOR_3DDKSHADOW));
    Fill(dc, l, b - 1, r, b, ::GetSysColor(COLOR_3DDKSHADOW));
    Fill(dc, r - 2, t + 1, r - 1, b - 1, ::GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, l + 1, b - 2, r - 1, b - 1, ::GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, l + 2, t + 2, r - 2, b - 2, ::GetSysColor(COLOR_BTNFACE));
}
