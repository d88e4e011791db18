/*
 * Lets the user move and resize a rectangle through a child window shaped like its outline.
 * Changes to the rectangle, the knobs or the edge go through one path that stores the rectangle,
 * rebuilds two regions from it, then moves and reshapes the window; painting fills those same
 * regions. Hit testing turns a mouse position into a state number, which picks the cursor and,
 * once the button goes down, the edges that follow the mouse. The stored rectangle may be inverted
 * while a drag lasts, so code that measures it normalises it first.
 */
#include "DragRectWnd.h"

namespace ZoWnd {

namespace {
constexpr UINT_PTR kBlinkTimer = 1;
// Cursor slots: arrow, NW-SE, NE-SW, W-E, N-S, four-way.
constexpr int kCursorOfState[10] = {0, 1, 4, 2, 3, 3, 2, 4, 1, 5};
}  // namespace

BEGIN_MESSAGE_MAP(CDragRectWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CDragRectWnd::CDragRectWnd()
    : m_hCursor{},
      m_LimitRect(0, 0, 0, 0),
      m_CursorState(0),
      m_DragState(0),
      m_LastPoint{0, 0},
      m_Color(0x0000FF),
      m_BlinkColor{0x0000FF, 0x0000FF},
      m_BlinkPhase(0),
      m_KnobSize(5),
      m_BlackEdge(true),
      m_KnobDisp(true),
      m_DragEnabled(true),
      m_UpdateFlags(0)
{
}

CDragRectWnd::~CDragRectWnd() = default;

// Knobs sit centred on the outline, so the window exceeds the rectangle by half a knob on each
// side. At knob size 5, hs is 3, and a rectangle from 10 to 110 gets a window from 7 to 114 before
// the parent's scrolling is taken off.
CRect CDragRectWnd::WindowArea() const
{
    CRect r = m_Rect;
    r.NormalizeRect();
    const int hs = (m_KnobSize + 2) / 2;
    CRect area(r.left - hs, r.top - hs, r.right + hs + 1, r.bottom + hs + 1);
    if (CWnd* parent = GetParent())
        area.OffsetRect(-parent->GetScrollPos(SB_HORZ), -parent->GetScrollPos(SB_VERT));
    return area;
}

BOOL CDragRectWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // OnCreate runs inside CWnd::Create and builds the regions from m_Rect, so it must be set
    // before that call.
    m_Rect = rect;
    m_Rect.NormalizeRect();
    // The parent's scroll positions are needed for the area before the
    // window exists: compute from the parent directly.
    CRect area = m_Rect;
    const int hs = (m_KnobSize + 2) / 2;
    area = CRect(area.left - hs, area.top - hs, area.right + hs + 1, area.bottom + hs + 1);
    if (pParentWnd && pParentWnd->m_hWnd)
        area.OffsetRect(-pParentWnd->GetScrollPos(SB_HORZ), -pParentWnd->GetScrollPos(SB_VERT));
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, area, pParentWnd, nID, pContext);
}

// Cells of a 3 by 3 grid, i from left to right and j from top to bottom. A middle knob is dropped
// when its side is too short: at knob size 5 the side needs at least 18 pixels. Painting and hit
// testing both ask here, which keeps them in step.
bool CDragRectWnd::KnobExists(int i, int j, int w, int h) const
{
    if (i == 1 && j == 1)
        return false;
    if (i == 1 && w < 2 * m_KnobSize + 8)
        return false;
    if (j == 1 && h < 2 * m_KnobSize + 8)
        return false;
    return true;
}

// Works in window coordinates, where the outline starts hs pixels in. At knob size 5 and a width
// of 100, the middle knob covers x 50 to 57, centred on the outline's midpoint at 53.
CRect CDragRectWnd::KnobRect(int i, int j, int w, int h) const
{
    const int s = m_KnobSize + 2;
    const int x = w * i / 2, y = h * j / 2;
    return CRect(x, y, x + s, y + s);
}

// Builds the full shape in m_WindowRgn and the coloured part in m_DrawRgn; what the first has
// beyond the second is the black edge. At knob size 5 and a width of 100, the full shape runs from
// x 2 to 105 around a hole from 5 to 102, a band three pixels wide with the coloured line in its
// middle.
void CDragRectWnd::BuildRegions()
{
    CRect r = m_Rect;
    r.NormalizeRect();
    const int w = r.Width(), h = r.Height();
    const int hs = (m_KnobSize + 2) / 2;
    m_WindowRgn.DeleteObject();
    m_DrawRgn.DeleteObject();
    m_WindowRgn.CreateRectRgn(hs - 1, hs - 1, w + hs + 2, h + hs + 2);
    if (w >= 4 && h >= 4) {
        CRgn hole;
        hole.CreateRectRgn(hs + 2, hs + 2, w + hs - 1, h + hs - 1);
        m_WindowRgn.CombineRgn(&m_WindowRgn, &hole, RGN_DIFF);
    }
    m_DrawRgn.CreateRectRgn(hs, hs, w + hs + 1, h + hs + 1);
    if (w >= 2 && h >= 2) {
        CRgn hole;
        hole.CreateRectRgn(hs + 1, hs + 1, w + hs, h + hs);
        m_DrawRgn.CombineRgn(&m_DrawRgn, &hole, RGN_DIFF);
    }
    if (m_KnobDisp) {
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (!KnobExists(i, j, w, h))
                    continue;
                const CRect k = KnobRect(i, j, w, h);
                CRgn square;
                square.CreateRectRgnIndirect(&k);
                m_WindowRgn.CombineRgn(&m_WindowRgn, &square, RGN_OR);
                // Cutting the whole square and then putting back its inner part leaves a one-pixel
                // rim around the knob and hides the line beneath it.
                m_DrawRgn.CombineRgn(&m_DrawRgn, &square, RGN_DIFF);
                CRgn inner;
                inner.CreateRectRgn(k.left + 1, k.top + 1, k.right - 1, k.bottom - 1);
                m_DrawRgn.CombineRgn(&m_DrawRgn, &inner, RGN_OR);
            }
        }
    }
}

// Stores the rectangle as given, inverted or not, and fits the window to it without repainting;
// that is left to the callers. Before the window exists only the members change.
void CDragRectWnd::PresetRect(CRect rect)
{
    m_Rect = rect;
    BuildRegions();
    if (m_hWnd) {
        const CRect area = WindowArea();
        MoveWindow(area.left, area.top, area.Width(), area.Height(), FALSE);
        // The window takes ownership of the region it is given.
        CRgn shape;
        // The window gets a copy, because OnPaint still needs the member regions.
        shape.CreateRectRgn(0, 0, 0, 0);
        shape.CopyRgn(m_BlackEdge ? &m_WindowRgn : &m_DrawRgn);
        SetWindowRgn(static_cast<HRGN>(shape.Detach()), FALSE);
    }
}

void CDragRectWnd::RepaintNow()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int CDragRectWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hCursor[0] = ::LoadCursorA(nullptr, IDC_ARROW);
    m_hCursor[1] = ::LoadCursorA(nullptr, IDC_SIZENWSE);
    m_hCursor[2] = ::LoadCursorA(nullptr, IDC_SIZENESW);
    m_hCursor[3] = ::LoadCursorA(nullptr, IDC_SIZEWE);
    m_hCursor[4] = ::LoadCursorA(nullptr, IDC_SIZENS);
    m_hCursor[5] = ::LoadCursorA(nullptr, IDC_SIZEALL);
    m_CursorState = 0;
    m_DragState = 0;
    BuildRegions();
    CRgn shape;
    shape.CreateRectRgn(0, 0, 0, 0);
    shape.CopyRgn(m_BlackEdge ? &m_WindowRgn : &m_DrawRgn);
    SetWindowRgn(static_cast<HRGN>(shape.Detach()), FALSE);
    return 0;
}

void CDragRectWnd::SetRect(CRect rect)
{
    m_UpdateFlags = 0;
    rect.NormalizeRect();
    if (rect != m_Rect) {
        PresetRect(rect);
        RepaintNow();
    }
}

void CDragRectWnd::GetRect(CRect* rect) const
{
    *rect = m_Rect;
    rect->NormalizeRect();
}

void CDragRectWnd::SetColor(COLORREF color)
{
    // Both blink slots take the colour too, so a timer message still in the queue cannot bring an
    // old one back.
    m_Color = m_BlinkColor[0] = m_BlinkColor[1] = color;
    m_BlinkPhase = 0;
    if (m_hWnd)
        KillTimer(kBlinkTimer);
}

void CDragRectWnd::SetBlinkColor(COLORREF a, COLORREF b, int ms)
{
    m_BlinkColor[0] = a;
    m_BlinkColor[1] = b;
    m_Color = a;
    m_BlinkPhase = 0;
    if (m_hWnd)
        SetTimer(kBlinkTimer, static_cast<UINT>(ms), nullptr);
}

void CDragRectWnd::SetKnobSize(int size)
{
    m_KnobSize = size;
    if (m_hWnd) {
        PresetRect(m_Rect);
        RepaintNow();
    }
}

void CDragRectWnd::EnableBlackEdgeDisp(bool on)
{
    m_BlackEdge = on;
    if (m_hWnd) {
        PresetRect(m_Rect);
        RepaintNow();
    }
}

void CDragRectWnd::EnableKnobDisp(bool on)
{
    m_KnobDisp = on;
    if (m_hWnd) {
        PresetRect(m_Rect);
        RepaintNow();
    }
}

int CDragRectWnd::HitTest(CPoint p)
{
    int state = 0;
    if (m_DragEnabled) {
        CRect r = m_Rect;
        r.NormalizeRect();
        const int w = r.Width(), h = r.Height();
        const int hs = (m_KnobSize + 2) / 2;
        bool found = false;
        // Knobs are tested in the reverse of the order BuildRegions adds them, so where they
        // overlap on a small rectangle the one drawn on top wins.
        for (int j = 2; j >= 0 && !found; --j) {
            for (int i = 2; i >= 0; --i) {
                if (!KnobExists(i, j, w, h))
                    continue;
                if (KnobRect(i, j, w, h).PtInRect(p)) {
                    // Numbers the knobs row by row and skips the centre: the bottom right one, i =
                    // 2 and j = 2, gives 9 and drops to 8.
                    state = i + 3 * j + 1;
                    if (state >= 5)
                        --state;
                    found = true;
                    break;
                }
            }
        }
        // With the black edge off, only the knobs can be grabbed.
        if (!found && m_BlackEdge) {
            if (CRect(hs + 2, hs + 2, w + hs - 1, h + hs - 1).PtInRect(p))
                state = 0;
            else if (CRect(hs - 1, hs - 1, w + hs + 2, h + hs + 2).PtInRect(p))
                state = 9;
        }
    }
    m_CursorState = state;
    ::SetCursor(m_hCursor[kCursorOfState[state]]);
    return state;
}

BOOL CDragRectWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_CursorState != 0) {
        ::SetCursor(m_hCursor[kCursorOfState[m_CursorState]]);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CDragRectWnd::OnLButtonDown(UINT, CPoint point)
{
    const int state = HitTest(point);
    if (state != 0) {
        m_DragState = state;
        // The window itself moves during the drag, which shifts client coordinates, so the drag is
        // measured in screen coordinates.
        ClientToScreen(&point);
        m_LastPoint = point;
        SetCapture();
    }
}

void CDragRectWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_DragState == 0) {
        HitTest(point);
        return;
    }
    ClientToScreen(&point);
    int dx = point.x - m_LastPoint.x;
    int dy = point.y - m_LastPoint.y;
    CRect r = m_Rect;
    // An all-zero limit rectangle, the initial value, means no limit.
    const bool limited = !m_LimitRect.IsRectNull();
    // The update flags name the moved edges: 1 left, 2 top, 4 right, 8 bottom. They add up until
    // SetRect clears them.
    switch (m_DragState) {
    case 1: r.left += dx; r.top += dy; m_UpdateFlags |= 3; break;
    case 2: r.top += dy; m_UpdateFlags |= 2; break;
    case 3: r.right += dx; r.top += dy; m_UpdateFlags |= 6; break;
    case 4: r.left += dx; m_UpdateFlags |= 1; break;
    case 5: r.right += dx; m_UpdateFlags |= 4; break;
    case 6: r.left += dx; r.bottom += dy; m_UpdateFlags |= 9; break;
    case 7: r.bottom += dy; m_UpdateFlags |= 8; break;
    case 8: r.right += dx; r.bottom += dy; m_UpdateFlags |= 12; break;
    case 9:
        // The step is shortened before it is applied, so a rectangle that fits the limit keeps its
        // size instead of being squeezed by the clamping below.
        if (limited) {
            if (r.left + dx < m_LimitRect.left) dx = m_LimitRect.left - r.left;
            if (r.top + dy < m_LimitRect.top) dy = m_LimitRect.top - r.top;
            if (r.right + dx > m_LimitRect.right) dx = m_LimitRect.right - r.right;
            if (r.bottom + dy > m_LimitRect.bottom) dy = m_LimitRect.bottom - r.bottom;
        }
        r.OffsetRect(dx, dy);
        m_UpdateFlags |= 15;
        break;
    default: break;
    }
    m_LastPoint.x += dx;
    m_LastPoint.y += dy;
    if (limited) {
        // Takes the cut-off part back from the reference point as well. With the right edge at
        // 195, the limit at 200 and a mouse step of 10, the edge ends at 200 and the point
        // advances by only 5, so the edge waits until the mouse has come back to it.
        auto clampEdge = [&](LONG& edge, LONG lo, LONG hi, LONG& last) {
            if (edge < lo) { last += lo - edge; edge = lo; }
            if (edge > hi) { last += hi - edge; edge = hi; }
        };
        clampEdge(r.left, m_LimitRect.left, m_LimitRect.right, m_LastPoint.x);
        clampEdge(r.right, m_LimitRect.left, m_LimitRect.right, m_LastPoint.x);
        clampEdge(r.top, m_LimitRect.top, m_LimitRect.bottom, m_LastPoint.y);
        clampEdge(r.bottom, m_LimitRect.top, m_LimitRect.bottom, m_LastPoint.y);
    }
    if (r != m_Rect) {
        CWnd* parent = GetParent();
        CRgn old;
        // The old shape must be read before PresetRect replaces it. It is relative to the window,
        // so it is shifted to the parent's client coordinates for the parent to repaint what the
        // outline uncovers.
        old.CreateRectRgn(0, 0, 0, 0);
        const bool hadShape = ::GetWindowRgn(m_hWnd, static_cast<HRGN>(old.m_hObject)) != ERROR;
        if (hadShape && parent) {
            CRect wr;
            GetWindowRect(&wr);
            parent->ScreenToClient(&wr);
            old.OffsetRgn(wr.left, wr.top);
        }
        PresetRect(r);
        if (hadShape && parent)
            parent->RedrawWindow(nullptr, &old, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RepaintNow();
        Notify(0);
    }
}

// Clears the state first, so that a capture loss from here on cannot end the drag twice. An edge
// dragged past its opposite leaves the rectangle inverted; normalising swaps the edges, hence all
// four flags.
void CDragRectWnd::EndDrag()
{
    m_DragState = 0;
    CRect n = m_Rect;
    n.NormalizeRect();
    if (n != m_Rect) {
        m_UpdateFlags |= 15;
        PresetRect(n);
    }
    Notify(1);
}

void CDragRectWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_DragState == 0)
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED at once, so the drag must already be over or the
    // parent would be notified twice.
    EndDrag();
    ReleaseCapture();
}

void CDragRectWnd::OnCaptureChanged(CWnd*)
{
    if (m_DragState != 0)
        EndDrag();
}

void CDragRectWnd::Notify(UINT code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The record can live on the stack, as SendMessage returns only after the parent has handled
    // it.
    NM_DRAGRECT rec;
    rec.hdr.hwndFrom = m_hWnd;
    rec.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    rec.hdr.code = code;
    CRect n = m_Rect;
    n.NormalizeRect();
    rec.rect = n;
    parent->SendMessage(WM_NOTIFY, rec.hdr.idFrom, reinterpret_cast<LPARAM>(&rec));
}

void CDragRectWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SelectClipRgn(&m_DrawRgn);
    dc.FillSolidRect(&client, m_Color);
    if (m_BlackEdge) {
        CRgn edge;
        edge.CreateRectRgn(0, 0, 0, 0);
        edge.CombineRgn(&m_WindowRgn, &m_DrawRgn, RGN_DIFF);
        dc.SelectClipRgn(&edge);
        dc.FillSolidRect(&client, 0);
    }
    dc.SelectClipRgn(nullptr);
}

BOOL CDragRectWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole shape, so erasing first would only add flicker.
    return TRUE;
}

void CDragRectWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBlinkTimer)
        return;
    m_BlinkPhase ^= 1;
    m_Color = m_BlinkColor[m_BlinkPhase];
    RepaintNow();
}

}  // namespace ZoWnd
