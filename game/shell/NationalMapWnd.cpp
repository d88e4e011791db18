/*
 * Puts the fitted national map into a scrolling MFC window and passes clicks on provinces to the
 * parent. The two overrides let FitMap measure the real client and set the real scroll sizes, so
 * creation and resizing run the same fit as the view without a window. Painting and clicking both
 * call UpdateFrameRect first, because the frame depends on the fit, the client size and the scroll
 * positions together. The timer only switches which of the two bitmaps Paint shows.
 */
#include "NationalMapWnd.h"

#include "MapWndPaint.h"

#include <algorithm>

using MapWndPaint::Fill;

BEGIN_MESSAGE_MAP(CNationalMapWnd, ZoWnd::CScrollWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNationalMapWnd::CNationalMapWnd() = default;

CNationalMapWnd::~CNationalMapWnd() = default;

// Before the window exists the base class's stand-alone size is used. The real client excludes
// scroll bars, which is why FitMap measures again after applying the scroll sizes.
SIZE CNationalMapWnd::ClientSize()
{
    if (!m_hWnd)
        return CNationalMapView::ClientSize();
    CRect r;
    GetClientRect(&r);
    return SIZE{r.Width(), r.Height()};
}

void CNationalMapWnd::ApplyScrollSizes(SIZE total)
{
    if (!m_hWnd)
        return CNationalMapView::ApplyScrollSizes(total);
    SetScrollSizes(CSize(total.cx, total.cy), CSize(64, 64), CSize(1, 1));
}

void CNationalMapWnd::ResetScrollSizes()
{
    SetScrollSizes(CSize(m_TotalArea.cx, m_TotalArea.cy), CSize(64, 64), CSize(1, 1));
}

// The base class has to succeed first. FitMap(-1) gives a picture with no province selected, and
// the timer starts after the first fit.
int CNationalMapWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (ZoWnd::CScrollWnd::OnCreate(cs) == -1)
        return -1;
    FitMap(-1);
    ResetScrollSizes();
    SetTimer(1, 300);
    return 0;
}

// Paint covers the whole client, picture and surroundings, so erasing first would only cause
// flicker.
BOOL CNationalMapWnd::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CNationalMapWnd::OnSize(UINT type, int cx, int cy)
{
    // Skips size messages that arrive during the scroll adjustment, so they do not start another
    // fit inside the running one.
    if (m_InAdjust)
        return;
    // The refit renders m_Bmp anew, so castles and other painting on it have to be repeated by the
    // owner. With m_NoRefit set, the picture and scale stay as they are.
    if (!m_NoRefit)
        FitMap(m_HighlightKuni);
    ZoWnd::CScrollWnd::OnSize(type, cx, cy);
    if (!m_NoRefit)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The phase flips on any timer id. It keeps its last value when m_Blink is cleared, which is
// harmless as Paint tests both flags.
void CNationalMapWnd::OnTimer(UINT_PTR id)
{
    if (m_Blink) {
        m_BlinkPhase = !m_BlinkPhase;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    ZoWnd::CScrollWnd::OnTimer(id);
}

// Centres a total area smaller than the client, otherwise shifts it by the scroll position. A 640
// x 250 total in a 640 x 480 client gets 115 pixels above it, so the frame is left 10, top 125,
// right 630, bottom 355.
void CNationalMapWnd::UpdateFrameRect()
{
    const SIZE c = ClientSize();
    const int sx = GetScrollPos(SB_HORZ), sy = GetScrollPos(SB_VERT);
    const int px = m_TotalArea.cx < c.cx ? (c.cx - m_TotalArea.cx) / 2 : 0;
    const int py = m_TotalArea.cy < c.cy ? (c.cy - m_TotalArea.cy) / 2 : 0;
    const int left = 10 - sx + px, top = 10 - sy + py;
    m_FrameRect = RECT{left, top, left + m_TotalArea.cx - 20, top + m_TotalArea.cy - 20};
}

void CNationalMapWnd::Paint(HDC target)
{
    const SIZE c = ClientSize();
    UpdateFrameRect();
    const int left = m_FrameRect.left, top = m_FrameRect.top;
    const int right = m_FrameRect.right, bottom = m_FrameRect.bottom;
    // Without a clean bitmap the blink falls back to m_Bmp instead of an empty frame.
    const bool clean = m_Blink && m_BlinkPhase && m_CleanBmp.GetHbmp();
    const ZoBmp::CControlBmp& picture = clean ? m_CleanBmp : m_Bmp;
    // The picture straight onto the window, the frame around it through a
    // buffer of its own: a repaint copies the map's pixels once.
    RECT shown = {left, top, left, top};
    // With no picture, shown stays empty, nothing is excluded from the clip, and the black fill
    // below covers the frame.
    if (picture.GetHbmp()) {
        shown.right = left + std::min(picture.GetWidth(), right - left);
        shown.bottom = top + std::min(picture.GetHeight(), bottom - top);
        MapWndPaint::Blit(target, picture, left, top);
    }
    // Saved so that the excluded rectangle does not stay in the caller's clip region. The picture
    // has to be drawn before the exclusion, which would otherwise clip it away.
    const int saved = ::SaveDC(target);
    ::ExcludeClipRect(target, shown.left, shown.top, shown.right, shown.bottom);
    MapWndPaint::Buffered(target, c.cx, c.cy, [&](HDC dc) {
        Fill(dc, 0, 0, c.cx, c.cy, RGB(128, 128, 128));
        const COLORREF shadow = RGB(64, 64, 64), edge = RGB(96, 96, 96);
        Fill(dc, right + 1, top + 5, right + 7, bottom + 7, shadow);
        Fill(dc, left + 5, bottom + 1, right + 7, bottom + 7, shadow);
        Fill(dc, right + 1, top + 5, right + 7, top + 6, edge);
        Fill(dc, right + 6, top + 5, right + 7, bottom + 7, edge);
        Fill(dc, left + 5, bottom + 1, left + 6, bottom + 7, edge);
        Fill(dc, left + 5, bottom + 6, right + 7, bottom + 7, edge);
        const COLORREF black = RGB(0, 0, 0);
        Fill(dc, left - 1, top - 1, right + 1, top, black);
        Fill(dc, left - 1, bottom, right + 1, bottom + 1, black);
        Fill(dc, left - 1, top - 1, left, bottom + 1, black);
        Fill(dc, right, top - 1, right + 1, bottom + 1, black);
        // Shows only where the picture is missing or smaller than the frame.
        Fill(dc, left, top, right, bottom, black);
    });
    ::RestoreDC(target, saved);
}

void CNationalMapWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CNationalMapWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CNationalMapWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // The frame of the current fit and scroll positions: a refit or a
    // scroll since the last paint must not move the click.
    UpdateFrameRect();
    const int kuni = KuniAt(point.x, point.y);
    if (kuni >= 0) {
        // Set before SendMessage, because the parent reads it while handling the message. A click
        // outside every province leaves the previous value.
        m_ClickedKuni = kuni;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
    ZoWnd::CScrollWnd::OnLButtonDown(flags, point);
}

void CNationalMapWnd::OnRButtonDown(UINT flags, CPoint point)
{
    UpdateFrameRect();
    const int kuni = KuniAt(point.x, point.y);
    if (kuni >= 0) {
        m_ClickedKuni = kuni;
        // May live on the stack, since SendMessage returns only after the parent has handled it.
        NMHDR nm = {};
        nm.hwndFrom = m_hWnd;
        nm.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        nm.code = static_cast<UINT>(NM_RCLICK);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
    }
    // Dragging starts even where no province was hit, so the margins can be used for scrolling
    // too.
    m_Drag.Start(*this, point);
    ZoWnd::CScrollWnd::OnRButtonDown(flags, point);
}

void CNationalMapWnd::OnRButtonUp(UINT flags, CPoint point)
{
    m_Drag.End();
    ZoWnd::CScrollWnd::OnRButtonUp(flags, point);
}

void CNationalMapWnd::OnMouseMove(UINT flags, CPoint point)
{
    // Redraws at once, so the picture follows the mouse during the drag.
    if (m_Drag.Move(*this, flags, point, m_TotalArea, ClientSize()))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ZoWnd::CScrollWnd::OnMouseMove(flags, point);
}
