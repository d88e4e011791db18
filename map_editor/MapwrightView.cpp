/*
 * Shows a document in a scrolling window and turns mouse input into tool clicks, item moves, hand
 * scrolling and zoom steps. Resizing records the client size and the margin, which painting and
 * mouse handling then use to convert between window and map positions. A map position is the
 * client point plus the scroll position minus the margin. Zooming and document updates both end in
 * new scroll sizes and a full repaint.
 */
#include "MapwrightView.h"

#include "GdiMapPainter.h"
#include "MapViewLayout.h"
#include "MapwrightApp.h"
#include "MapwrightDoc.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMapwrightView, CScrollView)

BEGIN_MESSAGE_MAP(CMapwrightView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(ID_ZOOM_UP, OnZoomUp)
    ON_COMMAND(ID_ZOOM_DOWN, OnZoomDown)
END_MESSAGE_MAP()

CMapwrightDoc* CMapwrightView::GetDocument() const
{
    return static_cast<CMapwrightDoc*>(CScrollView::GetDocument());
}

// The two half-window margins add one client size to the map: a map 1000 wide in a client area 600
// wide gives a scroll width of 1600 and a scroll range of 0 to 1000.
void CMapwrightView::UpdateScrollSizes()
{
    const CSize map = GetDocument()->GetViewSize();
    SetScrollSizes(MM_TEXT, CSize(map.cx + m_clientSize.cx, map.cy + m_clientSize.cy));
}

void CMapwrightView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
    // Scrolling by exactly the margin puts the map's top-left corner in the window's top-left
    // corner.
    ScrollToPosition(CPoint(m_clientSize.cx / 2, m_clientSize.cy / 2));
}

void CMapwrightView::OnUpdate(CView*, LPARAM, CObject*)
{
    UpdateScrollSizes();
    RedrawNow();
}

void CMapwrightView::RedrawNow()
{
    // RDW_UPDATENOW paints before the call returns, so hand scrolling follows the mouse instead of
    // waiting for the next WM_PAINT.
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMapwrightView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Both values must be stored before UpdateScrollSizes, which reads m_clientSize.
    m_clientSize = CSize(cx, cy);
    m_margin = CPoint(cx / 2, cy / 2);
    if (GetDocument())
        UpdateScrollSizes();
}

// Background erasing is skipped because OnDraw covers the whole client area with the map and white
// bands; erasing first would flicker.
BOOL CMapwrightView::OnEraseBkgnd(CDC*) { return FALSE; }

void CMapwrightView::OnDraw(CDC* pDC)
{
    CMapwrightDoc* doc = GetDocument();
    if (m_clientSize.cx <= 0 || m_clientSize.cy <= 0 || !doc)
        return;
    const CPoint scroll = GetScrollPosition();
    const MapViewWindow v = VisibleMapWindow(*doc, scroll, m_clientSize, m_margin);
    if (v.visible) {
        // Rendering comes before the bitmap is selected, and the labels and endpoints are drawn on
        // top before the copy to the screen. The painter's block ends first, so it is destroyed
        // while its DC still exists. The old bitmap is put back because a bitmap can be selected
        // into only one DC at a time.
        doc->RenderWindow(v.cells, v.display);
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        HGDIOBJ old = ::SelectObject(mem.m_hDC, doc->m_elvMap.GetHbmp());
        {
            CGdiMapPainter painter(&mem);
            doc->DrawLabelsAndEndpoints(painter, POINT{v.cells.left, v.cells.top});
        }
        pDC->BitBlt(v.dest.x, v.dest.y, v.display.cx, v.display.cy, &mem, 0, 0, SRCCOPY);
        ::SelectObject(mem.m_hDC, old);
        mem.DeleteDC();
    }
    // Everything outside the map is white.
    const CSize map = doc->GetViewSize();
    // Both rectangles are in scrolled coordinates, matching the origin CScrollView sets on the DC.
    const CRect visible(scroll.x, scroll.y, scroll.x + m_clientSize.cx, scroll.y + m_clientSize.cy);
    const CRect mapRect(m_margin.x, m_margin.y, m_margin.x + map.cx, m_margin.y + map.cy);
    const COLORREF white = RGB(255, 255, 255);
    // Each band's size is clamped at 0 for a side where the map reaches past the window. With a
    // margin of 300 and a scroll of 100 the top band is 200 high; with a scroll of 400 it would be
    // -100 and becomes 0.
    pDC->FillSolidRect(visible.left, visible.top, visible.Width(), std::max(0L, mapRect.top - visible.top), white);
    pDC->FillSolidRect(visible.left, mapRect.bottom, visible.Width(), std::max(0L, visible.bottom - mapRect.bottom), white);
    pDC->FillSolidRect(visible.left, visible.top, std::max(0L, mapRect.left - visible.left), visible.Height(), white);
    pDC->FillSolidRect(mapRect.right, visible.top, std::max(0L, visible.right - mapRect.right), visible.Height(), white);
}

BOOL CMapwrightView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CMapwrightView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintWindowPicture(pDC, pInfo);
}

void CMapwrightView::OnLButtonDown(UINT nFlags, CPoint point)
{
    POINT p;
    CMapwrightDoc* doc = GetDocument();
    if (ClientToMapDisplay(*doc, point, GetScrollPosition(), m_margin, &p))
        doc->ToolClick(MapwrightApp()->m_tool, p);
    Default();
}

void CMapwrightView::OnMouseMove(UINT nFlags, CPoint point)
{
    CMapwrightDoc* doc = GetDocument();
    // The button state in nFlags ends a hand scroll or a drag, even if the button was released
    // where this window got no message.
    if (!(nFlags & MK_RBUTTON))
        m_bHandScroll = false;
    if (!(nFlags & MK_LBUTTON))
        doc->m_dragKind = 0;
    if (m_bHandScroll) {
        // The offset is measured from where the drag began, not from the last move, so rounding or
        // clamping cannot build up. Starting at x 200 with scroll 400, a move to x 150 scrolls to
        // 450.
        ScrollToPosition(CPoint(m_handScrollPos.x + m_handStart.x - point.x,
                                m_handScrollPos.y + m_handStart.y - point.y));
        RedrawNow();
    } else {
        const CPoint s = GetScrollPosition();
        // Unlike a click, a move is passed on without a bounds check, so coordinates over the
        // margin can be negative.
        doc->MoveItem(POINT{point.x + s.x - m_margin.x, point.y + s.y - m_margin.y});
    }
    Default();
}

void CMapwrightView::OnRButtonDown(UINT, CPoint point)
{
    m_bHandScroll = true;
    m_handStart = point;
    m_handScrollPos = GetScrollPosition();
    ::SetCursor(MapwrightApp()->m_hCursorSizeAll);
    Default();
}

void CMapwrightView::OnRButtonUp(UINT, CPoint)
{
    m_bHandScroll = false;
    ::SetCursor(MapwrightApp()->m_hCursorArrow);
    Default();
}

BOOL CMapwrightView::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bHandScroll ? MapwrightApp()->m_hCursorSizeAll : MapwrightApp()->m_hCursorArrow);
    return TRUE;
}

BOOL CMapwrightView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Turning the wheel forward gives a positive delta, and the negation matches the -1 that
    // OnZoomUp sends.
    ZoomStep(-zDelta);
    return FALSE;
}

void CMapwrightView::ZoomStep(int direction)
{
    CMapwrightDoc* doc = GetDocument();
    // A hand scroll in progress is dropped because its saved start position belongs to the old
    // zoom.
    m_bHandScroll = false;
    SendMessage(WM_SETREDRAW, FALSE);
    // The kept point must be taken before StepZoom, while zoom and scroll position still agree.
    // The new scroll sizes must be set before scrolling, or the target would be clamped to the old
    // range. Redrawing is off meanwhile to hide the intermediate states, and must be on again
    // before UpdateAllViews repaints.
    const POINT kept = ZoomKeptPoint(*doc, GetScrollPosition());
    doc->StepZoom(direction);
    UpdateScrollSizes();
    ScrollToPosition(ZoomRestoredScroll(*doc, kept));
    SendMessage(WM_SETREDRAW, TRUE);
    doc->UpdateAllViews(nullptr);
}
