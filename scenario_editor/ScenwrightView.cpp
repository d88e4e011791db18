/*
 * Shows the scenario map in a scrolling window and turns mouse input into edits of the document.
 * The scrolled content is the zoomed map with a margin of half the window on each side, so window
 * point plus scroll position minus m_margin gives a position on the map; OnDraw, Click and
 * OnMouseMove all rest on this. OnSize keeps the margin and client size current. What a click does
 * depends on the document's m_editMode, and the state of a left-button drag lives in the document,
 * where a start of -1 means none.
 */
#include "ScenwrightView.h"

#include "AfxRes.h"
#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"
#include "ScenwrightMapDialogsWin.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CScenwrightView, CScrollView)

BEGIN_MESSAGE_MAP(CScenwrightView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_NOTIFY(0, CScenwrightView::DRAG_RECT_ID, OnDragRectChanged)
    ON_NOTIFY(1, CScenwrightView::DRAG_RECT_ID, OnDragRectChanged)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CScenwrightDoc* CScenwrightView::GetDocument() const
{
    return static_cast<CScenwrightDoc*>(CScrollView::GetDocument());
}

int CScenwrightView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CScenwrightMapDialogsWin::InstallDefault();
    // Created without WS_VISIBLE, so it stays hidden until SetDragRect gives it a real position
    // and shows it.
    m_dragRect.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), this, DRAG_RECT_ID);
    m_dragRect.SetBlinkColor(RGB(255, 224, 224), RGB(192, 144, 144), 300);
    m_tip.Create(this);
    m_tip.SetMouseMoveCheckAreaSize(8);
    return 0;
}

// Adds one whole client size, half for each side. A map 1000 wide in a window 400 wide gives 1400,
// so the scroll runs from 0 to 1000 and either edge of the map can reach the middle of the window.
void CScenwrightView::UpdateScrollSizes()
{
    CScenwrightDoc* doc = GetDocument();
    const SIZE map = doc ? doc->GetViewSize() : SIZE{0, 0};
    SetScrollSizes(MM_TEXT, CSize(map.cx + m_clientSize.cx, map.cy + m_clientSize.cy));
}

void CScenwrightView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
    // Scrolling by half the window passes the margin, so the map's top left corner starts in the
    // window's corner.
    ScrollToPosition(CPoint(m_clientSize.cx / 2, m_clientSize.cy / 2));
    SetTimer(BLINK_TIMER, 350, nullptr);
}

void CScenwrightView::OnUpdate(CView*, LPARAM, CObject*)
{
    UpdateScrollSizes();
    Invalidate(FALSE);
}

void CScenwrightView::Redraw()
{
    if (m_hWnd) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// The drag rectangle lives in the scrolled content: the map starts at the margin.
POINT CScenwrightView::MapOrigin() const { return POINT{m_margin.x, m_margin.y}; }

void CScenwrightView::SetDragRect(const RECT& limit, const RECT& rect)
{
    if (!m_dragRect.m_hWnd)
        return;
    m_dragRect.SetLimitRect(CRect(limit));
    m_dragRect.SetRect(CRect(rect));
    m_dragRect.ShowWindow(SW_SHOW);
}

void CScenwrightView::HideDragRect()
{
    if (m_dragRect.m_hWnd)
        m_dragRect.ShowWindow(SW_HIDE);
}

void CScenwrightView::EnableDragRect(bool on)
{
    m_dragRect.EnableKnobDisp(on);
    m_dragRect.EnableDrag(on);
}

// Modes 1 and 8 are the ones with an area rectangle. Its place depends on margin and zoom, so
// OnSize and ChangeZoom call this after changing either.
void CScenwrightView::PlaceDragRectForMode()
{
    CScenwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->m_editMode == 1)
        doc->SetKuniAreaDragRect(doc->m_areaKuni);
    else if (doc->m_editMode == 8)
        doc->SetMainMapAreaDragRect();
}

void CScenwrightView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Both values are stored before the calls below: UpdateScrollSizes reads the client size, and
    // MapOrigin hands out the margin.
    m_clientSize = CSize(cx, cy);
    m_margin = CPoint(cx / 2, cy / 2);
    if (GetDocument()) {
        PlaceDragRectForMode();
        UpdateScrollSizes();
    }
}

// OnDraw covers the whole client area, map and surroundings, so erasing first would just add
// flicker.
BOOL CScenwrightView::OnEraseBkgnd(CDC*) { return FALSE; }

void CScenwrightView::OnDraw(CDC* pDC)
{
    CScenwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    const COLORREF white = RGB(255, 255, 255);
    const CPoint scroll = GetScrollPosition();
    if (!doc->Map() || doc->MapWidth() <= 0) {
        pDC->FillSolidRect(scroll.x, scroll.y, m_clientSize.cx, m_clientSize.cy, white);
        return;
    }
    if (m_clientSize.cx <= 0 || m_clientSize.cy <= 0)
        return;
    const Scenwright::Zoom z = doc->GetZoom();
    int x0 = scroll.x - m_margin.x, y0 = scroll.y - m_margin.y;
    int w = m_clientSize.cx, h = m_clientSize.cy;
    // A negative start means part of the margin is in view, so the visible map shrinks by that
    // much. With scroll 100, margin 200 and a window 400 wide, x0 goes from -100 to 0 and w from
    // 400 to 300.
    if (x0 < 0) {
        w += x0;
        x0 = 0;
    }
    if (y0 < 0) {
        h += y0;
        y0 = 0;
    }
    int left, top, width, height;
    if (z.divisor == 1) {
        // Two extra cells make up for cells cut by the window's edges: 300 pixels at factor 4 ask
        // for 77 cells where 75 would fit exactly.
        width = (w + 2 * z.factor) / z.factor;
        height = (h + 2 * z.factor) / z.factor;
        left = x0 / z.factor;
        top = y0 / z.factor;
    } else {
        width = w * z.divisor;
        height = h * z.divisor;
        left = x0 * z.divisor;
        top = y0 * z.divisor;
    }
    // Cuts the request at the map's far edges. Scrolled past the map, the result is zero or less
    // and the drawing below is skipped.
    width = std::min(width, doc->MapWidth() - left);
    height = std::min(height, doc->MapHeight() - top);
    if (width > 0 && height > 0) {
        const int dw = width * z.factor / z.divisor, dh = height * z.factor / z.divisor;
        ZoDulMap::CCtrlDulMap& map = *doc->Map();
        map.SetBrightType(3, 0);
        map.DrawMap(left, top, width, height, dw, dh);
        // Overlay and labels come after DrawMap, which would paint over them, and before BitBlt,
        // so the window receives the finished picture in one copy. Both get the same top left cell
        // as the map.
        doc->DrawMapOverlay(POINT{left, top});
        doc->DrawLabels(POINT{left, top});
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        // The bitmap belongs to the map object: it is selected out again before the DC goes and is
        // not deleted here.
        HGDIOBJ old = ::SelectObject(mem.m_hDC, map.GetHbmp());
        pDC->BitBlt(left * z.factor / z.divisor + m_margin.x, top * z.factor / z.divisor + m_margin.y, dw, dh, &mem, 0,
                    0, SRCCOPY);
        ::SelectObject(mem.m_hDC, old);
        mem.DeleteDC();
    }
    // Everything around the map is white.
    const SIZE view = doc->GetViewSize();
    // The map's rectangle is taken out of the clip region so that the fill leaves it untouched;
    // saving and restoring the DC undoes that for later drawing.
    const int saved = ::SaveDC(pDC->m_hDC);
    ::ExcludeClipRect(pDC->m_hDC, m_margin.x, m_margin.y, m_margin.x + view.cx, m_margin.y + view.cy);
    pDC->FillSolidRect(scroll.x, scroll.y, m_clientSize.cx, m_clientSize.cy, white);
    ::RestoreDC(pDC->m_hDC, saved);
}

BOOL CScenwrightView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CScenwrightView::Click(CPoint point)
{
    CScenwrightDoc* doc = GetDocument();
    if (!doc || !doc->Map())
        return;
    const Scenwright::Zoom z = doc->GetZoom();
    if (z.factor <= 0)
        return;
    const CPoint scroll = GetScrollPosition();
    const int x = point.x + scroll.x - m_margin.x, y = point.y + scroll.y - m_margin.y;
    // Integer division truncates toward zero: a point just left of the map
    // must not count as column 0.
    if (x < 0 || y < 0)
        return;
    // Turns zoomed pixels into map cells: x 103 at factor 4 is column 25.
    const int mx = x * z.divisor / z.factor, my = y * z.divisor / z.factor;
    if (mx >= doc->MapWidth() || my >= doc->MapHeight())
        return;
    // With the mouse captured, the button's release reaches OnLButtonUp even outside the window.
    // If SetListItemFromMap then takes the click, the edit mode does not act on it.
    SetCapture();
    if (doc->SetListItemFromMap(x, y, mx, my))
        return;
    switch (doc->m_editMode) {
    case 1: doc->BeginKuniAreaDrag(POINT{x, y}); break;
    case 2: doc->SelectMapItem(POINT{x, y}); break;
    case 3: doc->BeginMoveAt(x, y); break;
    case 4: doc->InsertShiroAt(x, y, mx, my); break;
    case 5: doc->OnRouteClick(x, y); break;
    case 6: doc->InsertRoutePointAt(x, y); break;
    case 7: doc->EditRouteTypeAt(x, y); break;
    case 8: doc->BeginMainMapAreaDrag(POINT{x, y}); break;
    case 9: doc->AddLabelAt(x, y); break;
    case 10: doc->EditLabelAt(x, y); break;
    default: break;
    }
}

void CScenwrightView::OnLButtonDown(UINT, CPoint point)
{
    Click(point);
    Default();
}

// Windows sends this in place of the second button-down, so handling it as a click keeps fast
// clicking from losing every other press.
void CScenwrightView::OnLButtonDblClk(UINT, CPoint point)
{
    Click(point);
    Default();
}

void CScenwrightView::OnLButtonUp(UINT, CPoint)
{
    CScenwrightDoc* doc = GetDocument();
    if (doc) {
        if ((doc->m_areaDragStart.x >= 0 && doc->m_editMode == 1) ||
            (doc->m_mainAreaDragStart.x >= 0 && doc->m_editMode == 8))
            doc->ForEachMapView([](IScenwrightMapView& v) { v.EnableDragRect(true); });
        doc->m_areaDragStart = POINT{-1, -1};
        doc->m_mainAreaDragStart = POINT{-1, -1};
    }
    // Releases the capture if this window holds it, leaving another window's capture alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CScenwrightView::OnRButtonDown(UINT, CPoint point)
{
    m_bRightDrag = true;
    m_rightDragStart = point;
    // The starting scroll position is kept with the starting point, so OnMouseMove can work out
    // each position from the start without adding up rounding or limits.
    m_rightDragScroll = GetScrollPosition();
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    Default();
}

void CScenwrightView::OnRButtonUp(UINT, CPoint)
{
    m_bRightDrag = false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    Default();
}

void CScenwrightView::OnMouseMove(UINT nFlags, CPoint point)
{
    CScenwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    const CPoint scroll = GetScrollPosition();
    const int x = point.x + scroll.x - m_margin.x, y = point.y + scroll.y - m_margin.y;
    if (!(nFlags & MK_RBUTTON))
        m_bRightDrag = false;
    // A move without the left button ends a drag whose release never arrived here, for instance
    // because the capture was lost.
    if (!(nFlags & MK_LBUTTON)) {
        if (doc->m_areaDragStart.x >= 0 || doc->m_areaDragStart.y >= 0)
            doc->ForEachMapView([](IScenwrightMapView& v) { v.EnableDragRect(true); });
        if (doc->m_mainAreaDragStart.x >= 0 || doc->m_mainAreaDragStart.y >= 0)
            doc->ForEachMapView([](IScenwrightMapView& v) { v.EnableDragRect(true); });
        doc->m_moveKind = 0;
        doc->m_areaDragStart = POINT{-1, -1};
        doc->m_mainAreaDragStart = POINT{-1, -1};
    }
    if (m_bRightDrag) {
        // The map follows the pointer: from scroll 500, moving from x 200 to 150 gives 550.
        const CPoint target(m_rightDragScroll.x + m_rightDragStart.x - point.x,
                            m_rightDragScroll.y + m_rightDragStart.y - point.y);
        ScrollToPosition(target);
        // ScrollToPosition stops at the ends of the range, so the real position is compared and
        // nothing is repainted when the map could not move.
        const CPoint now = GetScrollPosition();
        if (now != scroll) {
            Invalidate(FALSE);
            UpdateWindow();
        }
        return;
    }
    doc->DragOnMap(x, y);
    if (m_tip.m_hWnd && m_tip.IsActivated())
        return;
    const int shiro = doc->HitTestShiro(POINT{x, y});
    // Remembering the last castle shows the tip once on arrival; it can appear again after the
    // pointer has been elsewhere.
    if (shiro >= 0 && shiro != m_lastTipShiro && shiro < doc->m_shiroCount) {
        int present = 0, toAppear = 0;
        doc->CountBushouInShiro(shiro, present, toAppear);
        CString text;
        text.Format("[%s]\n開始時配備済武将 %d\n開始時未登場武将 %d", doc->m_shiro[shiro].name, present, toAppear);
        CPoint screen = point;
        ClientToScreen(&screen);
        if (m_tip.m_hWnd)
            m_tip.Activate(text, CPoint(screen.x, screen.y + 8), 3, screen);
        SetFocus();
    }
    m_lastTipShiro = shiro;
}

BOOL CScenwrightView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    ChangeZoom(zDelta);
    return FALSE;
}

void CScenwrightView::ChangeZoom(int direction)
{
    CScenwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    // A right drag is ended because its stored scroll position belongs to the old zoom.
    m_bRightDrag = false;
    // Redrawing is off while zoom, scroll range and position change, so no half-changed state
    // shows. Turning it on again does not repaint, hence the RedrawMapView at the end.
    SendMessage(WM_SETREDRAW, FALSE);
    const Scenwright::Zoom before = doc->GetZoom();
    const CPoint scroll = GetScrollPosition();
    // The margin is half the window, so the scroll position equals the map point at the window's
    // centre. Scaling it keeps that point in place: 300 at factor 1 becomes 600 at factor 2.
    const int sx = scroll.x * before.divisor / before.factor, sy = scroll.y * before.divisor / before.factor;
    doc->StepZoom(direction);
    UpdateScrollSizes();
    const Scenwright::Zoom after = doc->GetZoom();
    ScrollToPosition(CPoint(sx / after.divisor * after.factor, sy / after.divisor * after.factor));
    PlaceDragRectForMode();
    SendMessage(WM_SETREDRAW, TRUE);
    doc->RedrawMapView();
}

void CScenwrightView::OnTimer(UINT_PTR nIDEvent)
{
    CScenwrightDoc* doc = GetDocument();
    // With nothing selected there is nothing to blink, so the timer runs on without repainting.
    if (nIDEvent != BLINK_TIMER || !doc || doc->m_selectKind == 0)
        return;
    doc->m_blink = !doc->m_blink;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CScenwrightView::OnDragRectChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    CScenwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    const auto* n = reinterpret_cast<const ZoWnd::NM_DRAGRECT*>(header);
    // The rectangle arrives in content coordinates; taking off the margin gives map coordinates,
    // the reverse of what MapOrigin is for.
    RECT r = n->rect;
    ::OffsetRect(&r, -m_margin.x, -m_margin.y);
    const int flags = static_cast<int>(m_dragRect.GetUpdateFlags());
    // A negative index means that area is not being edited; if both are set, the province's area
    // takes the change.
    if (doc->m_areaKuni >= 0)
        doc->OnKuniAreaDragged(r, flags);
    else if (doc->m_mainAreaEdit >= 0)
        doc->OnMainMapAreaDragged(r, flags);
}
