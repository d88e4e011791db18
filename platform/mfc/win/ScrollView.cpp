/*
 * Scrolls a view over a larger drawing, with the position held by the window's scroll bars and not
 * by a member. SetScrollSizes stores the extents, and UpdateBars turns them into bar ranges, then
 * and after a resize. Bar and wheel messages become a target that passes through ScrollBy to
 * ScrollToPosition, which clamps it, stores it and moves the pixels. OnPrepareDC shifts the
 * viewport by the same position, so what is drawn next lines up with what was moved.
 */
#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalDev = CSize(std::max(0L, sizeTotal.cx), std::max(0L, sizeTotal.cy));
    m_pageDev = sizePage;
    // The defaults chain: a total of 1000 with no steps given has a page of 100 and a line of 10.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    m_lineDev = sizeLine;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Sizes may be set before the window exists; the bars then wait for OnSize.
    if (m_hWnd != nullptr) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::UpdateBars()
{
    // The client area without bars decides which bars are needed; a bar
    // takes room from the other direction.
    CRect rc;
    GetClientRect(&rc);
    int cx = rc.Width(), cy = rc.Height();
    const DWORD style = GetStyle();
    // Adding back the bars already shown makes the answer independent of their present state.
    // Otherwise the WM_SIZE caused by showing a bar could lead to a different choice.
    if ((style & WS_VSCROLL) != 0)
        cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if ((style & WS_HSCROLL) != 0)
        cy += ::GetSystemMetrics(SM_CYHSCROLL);
    bool horz = m_totalDev.cx > cx;
    bool vert = m_totalDev.cy > cy;
    if (horz)
        cy -= ::GetSystemMetrics(SM_CYHSCROLL);
    if (vert)
        cx -= ::GetSystemMetrics(SM_CXVSCROLL);
    horz = m_totalDev.cx > cx;
    vert = m_totalDev.cy > cy;
    CPoint pos = GetDeviceScrollPosition();
    // After the window grows, the old position may lie past the new end, so it is pulled back; a
    // direction without a bar returns to 0.
    pos.x = horz ? std::max<LONG>(0, std::min<LONG>(pos.x, m_totalDev.cx - cx)) : 0;
    pos.y = vert ? std::max<LONG>(0, std::min<LONG>(pos.y, m_totalDev.cy - cy)) : 0;

    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The last reachable position is nMax - nPage + 1: a total of 1000 in a client of 300 gives
    // 999 - 300 + 1 = 700.
    si.nMax = horz ? m_totalDev.cx - 1 : 0;
    si.nPage = horz ? static_cast<UINT>(cx) : 0;
    si.nPos = pos.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, horz);
    si.nMax = vert ? m_totalDev.cy - 1 : 0;
    si.nPage = vert ? static_cast<UINT>(cy) : 0;
    si.nPos = pos.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, vert);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CRect rc;
    GetClientRect(&rc);
    CPoint target(pt);
    // If the client exceeds the drawing, the upper bound is negative and the outer max yields 0.
    target.x = std::max<LONG>(0, std::min<LONG>(target.x, m_totalDev.cx - rc.Width()));
    target.y = std::max<LONG>(0, std::min<LONG>(target.y, m_totalDev.cy - rc.Height()));
    const CPoint old = GetDeviceScrollPosition();
    SetScrollPos(SB_HORZ, target.x);
    SetScrollPos(SB_VERT, target.y);
    // The position is read back because the bar may limit it; going from 100 to 140 moves the
    // picture up by 40.
    const CPoint now = GetDeviceScrollPosition();
    if (old != now)
        ScrollWindow(old.x - now.x, old.y - now.y);
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollBy(int nBar, int target)
{
    CPoint pt = GetDeviceScrollPosition();
    if (nBar == SB_HORZ)
        pt.x = target;
    else
        pt.y = target;
    ScrollToPosition(pt);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::PrintWindowPicture(CDC* pDC, CPrintInfo* pInfo)
{
    // OnPrepareDC leaves out this offset while printing, so it is set here before the base class
    // prints.
    const CPoint pos = GetDeviceScrollPosition();
    pDC->SetViewportOrg(-pos.x, -pos.y);
    CView::OnPrint(pDC, pInfo);
}

void CScrollView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    UpdateBars();
}

namespace {

// The new position for a scroll-bar code; false to leave it.
bool ScrollTarget(HWND hWnd, int nBar, UINT nSBCode, int pos, int line, int page, int max, int* target)
{
    switch (nSBCode) {
    case SB_LINEUP:
        *target = pos - line;
        return true;
    case SB_LINEDOWN:
        *target = pos + line;
        return true;
    case SB_PAGEUP:
        *target = pos - page;
        return true;
    case SB_PAGEDOWN:
        *target = pos + page;
        return true;
    case SB_TOP:
        *target = 0;
        return true;
    // Targets may fall outside the range, as the total does here; ScrollToPosition clamps them.
    case SB_BOTTOM:
        *target = max;
        return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message carries just 16 bits of the thumb position, so the full value is asked from
        // the bar.
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(hWnd, nBar, &si);
        *target = si.nTrackPos;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

void CScrollView::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    int target = 0;
    if (ScrollTarget(m_hWnd, SB_HORZ, nSBCode, GetDeviceScrollPosition().x, m_lineDev.cx, m_pageDev.cx, m_totalDev.cx, &target))
        ScrollBy(SB_HORZ, target);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    int target = 0;
    if (ScrollTarget(m_hWnd, SB_VERT, nSBCode, GetDeviceScrollPosition().y, m_lineDev.cy, m_pageDev.cy, m_totalDev.cy, &target))
        ScrollBy(SB_VERT, target);
}

BOOL CScrollView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if ((GetStyle() & WS_VSCROLL) == 0)
        return FALSE;
    // A notch is 120 and moves three lines: a delta of -240 with a line of 10 scrolls down by 60.
    ScrollBy(SB_VERT, GetDeviceScrollPosition().y - zDelta / WHEEL_DELTA * 3 * m_lineDev.cy);
    return TRUE;
}
