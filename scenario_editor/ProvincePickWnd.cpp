/*
 * Draws the document's map, scaled, into an off-screen bitmap, shows it in a scrolling child
 * window and turns mouse positions back into provinces. RenderMap sets the scale and the bitmap,
 * and OnPaint then places the picture and records its rectangle. KuniAt relies on both, so a hit
 * test fits the screen only once a paint has followed the last rendering. The map object belongs
 * to the document and is pointed at this window's bitmap just while it draws. A timer flips the
 * phase that chooses between the plain and the blink bitmap.
 */
#include "ProvincePickWnd.h"

#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CProvincePickWnd, ZoWnd::CScrollWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CProvincePickWnd::CProvincePickWnd() { m_memDC = ::CreateCompatibleDC(nullptr); }

BOOL CProvincePickWnd::CreateOver(CWnd& dlg, int placeholder, CScenwrightDoc* doc)
{
    // Must be set before CreateEx, which sends WM_CREATE before it returns: OnCreate renders the
    // map from m_pDoc.
    m_pDoc = doc;
    CRect r;
    dlg.GetDlgItem(placeholder)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return CreateEx(WS_EX_CLIENTEDGE, 0x50320000, r, &dlg, ID);
}

CProvincePickWnd::~CProvincePickWnd()
{
    if (m_memDC)
        ::DeleteDC(m_memDC);
}

int CProvincePickWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1)
        return -1;
    RenderMap(-1);
    SetScrollSizes(m_TotalSize, CSize(64, 64), CSize(1, 1));
    // The timer starts with the window and keeps running; OnTimer ignores its ticks while m_bBlink
    // is off.
    SetTimer(BLINK_TIMER, 300, nullptr);
    return 0;
}

void CProvincePickWnd::RenderMap(int selectedKuni)
{
    m_nSelectedKuni = selectedKuni;
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    const int mw = m_pDoc ? m_pDoc->MapWidth() : 0, mh = m_pDoc ? m_pDoc->MapHeight() : 0;
    if (!map || mw <= 0 || mh <= 0 || !m_hWnd)
        return;
    const int minWidth = std::max(1, m_pDoc->m_mapMinWidth);
    int dw = 0, dh = 0;
    // Scroll bars that appear or vanish change the client: at most two passes.
    for (int pass = 0; pass < 2; ++pass) {
        CRect before;
        GetClientRect(&before);
        // The 20 pixels are the 10-pixel margin that OnPaint leaves on each side. The floor of 1
        // keeps the scale above zero in a tiny window.
        const double aw = std::max(1L, before.Width() - 20L), ah = std::max(1L, before.Height() - 20L);
        // The smaller ratio wins, so the whole map fits. With a client of 420 x 320 and a map of
        // 800 x 400, the ratios are 0.5 across and 0.75 down; the scale becomes 0.5 and the
        // picture 400 x 200.
        if (ah / mh > aw / mw) {
            m_scale = aw / mw;
            dw = static_cast<int>(aw);
            dh = static_cast<int>(mh * m_scale);
        } else {
            m_scale = ah / mh;
            dh = static_cast<int>(ah);
            dw = static_cast<int>(mw * m_scale);
        }
        // Below the minimum width the picture outgrows the window and has to scroll. In the same
        // example a minimum of 600 gives scale 0.75, a picture of 600 x 300 and a scroll size of
        // 620 x 320.
        if (dw < minWidth) {
            dw = minWidth;
            m_scale = static_cast<double>(minWidth) / mw;
            dh = static_cast<int>(mh * m_scale);
        }
        SetScrollSizes(CSize(dw + 20, dh + 20), CSize(64, 64), CSize(1, 1));
        CRect after;
        GetClientRect(&after);
        if (after == before)
            break;
    }
    // Changes hit testing only, since dw and dh are already fixed. KuniAt divides by this doubled
    // scale and then doubles the result, so the two must change together.
    if (map->m_OldForm)
        m_scale *= 2;
    map->SetExternalBmp(&m_bmpMap);
    map->SetSelectedKuni(selectedKuni);
    map->SetBrightType(3, 0);
    map->DrawMap(0, 0, mw, mh, dw, dh);
    map->SetInternalBmp();
    // The old rectangle no longer fits the new picture; the next OnPaint sets it again.
    m_rcMap.SetRectEmpty();
}

// Changes m_bmpMap alone: the blink bitmap stays as it is, and nothing shows until the window is
// next painted.
void CProvincePickWnd::PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief)
{
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    if (!map)
        return;
    map->SetExternalBmp(&m_bmpMap);
    map->PaintKuni(kuni, color, drawLines, brightType, relief);
    map->SetInternalBmp();
}

void CProvincePickWnd::OnSize(UINT nType, int cx, int cy)
{
    CScrollWnd::OnSize(nType, cx, cy);
    if (m_InAdjust)
        return;
    // RenderMap changes the scroll sizes, so the base class handles the same size once more
    // afterwards.
    RenderMap(m_nSelectedKuni);
    CScrollWnd::OnSize(nType, cx, cy);
    Repaint();
}

void CProvincePickWnd::Repaint() { ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CProvincePickWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int sx = GetScrollPos(SB_HORZ), sy = GetScrollPos(SB_VERT);
    // Centres a picture smaller than the client. A client 700 wide and a total of 620 give an
    // offset of 40, so the map starts at 50 after its margin.
    const int ox = client.Width() > m_TotalSize.cx ? (client.Width() - m_TotalSize.cx) / 2 : 0;
    const int oy = client.Height() > m_TotalSize.cy ? (client.Height() - m_TotalSize.cy) / 2 : 0;
    m_rcMap = CRect(ox - sx + 10, oy - sy + 10, ox - sx + 10 + m_TotalSize.cx - 20, oy - sy + 10 + m_TotalSize.cy - 20);
    CRect frame = m_rcMap;
    frame.InflateRect(1, 1);
    const CRect right(frame.right, frame.top + 6, frame.right + 6, frame.bottom + 6);
    const CRect below(frame.left + 6, frame.bottom, frame.right + 6, frame.bottom + 6);
    // The grey fill skips the picture and its shadow. As OnEraseBkgnd paints nothing, those areas
    // go straight from old to new content without a grey flash.
    const int saved = ::SaveDC(dc.m_hDC);
    for (const CRect* r : {static_cast<const CRect*>(&frame), &right, &below})
        ::ExcludeClipRect(dc.m_hDC, r->left, r->top, r->right, r->bottom);
    dc.FillSolidRect(&client, RGB(128, 128, 128));
    ::RestoreDC(dc.m_hDC, saved);
    dc.FillSolidRect(&right, RGB(64, 64, 64));
    dc.FillSolidRect(&below, RGB(64, 64, 64));
    const COLORREF edge = RGB(96, 96, 96);
    dc.FillSolidRect(right.left, right.top, right.Width(), 1, edge);
    dc.FillSolidRect(right.right - 1, right.top, 1, right.Height(), edge);
    dc.FillSolidRect(below.left, below.top, 1, below.Height(), edge);
    dc.FillSolidRect(below.left, below.bottom - 1, below.Width(), 1, edge);
    dc.FillSolidRect(frame.left, frame.top, frame.Width(), 1, 0);
    dc.FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, 0);
    dc.FillSolidRect(frame.left, frame.top, 1, frame.Height(), 0);
    dc.FillSolidRect(frame.right - 1, frame.top, 1, frame.Height(), 0);
    // Falls back to the plain map when no blink bitmap has been made.
    const ZoBmp::CControlBmp& image = m_bBlink && m_bBlinkPhase && m_bmpBlink.GetHbmp() ? m_bmpBlink : m_bmpMap;
    if (image.GetHbmp()) {
        HGDIOBJ old = ::SelectObject(m_memDC, image.GetHbmp());
        ::BitBlt(dc.m_hDC, m_rcMap.left, m_rcMap.top, m_rcMap.Width(), m_rcMap.Height(), m_memDC, 0, 0, SRCCOPY);
        ::SelectObject(m_memDC, old);
    }
}

int CProvincePickWnd::KuniAt(CPoint p) const
{
    if (!m_pDoc || m_scale <= 0)
        return -1;
    int x = static_cast<int>((p.x - m_rcMap.left) / m_scale), y = static_cast<int>((p.y - m_rcMap.top) / m_scale);
    if (m_pDoc->Map() && m_pDoc->Map()->m_OldForm) {
        x *= 2;
        y *= 2;
    }
    // The casts above round towards zero, so a point just left of or above the picture would count
    // as coordinate 0 without this test.
    if (p.x < m_rcMap.left || p.y < m_rcMap.top)
        return -1;
    return m_pDoc->DetectKuni(POINT{x, y});
}

void CProvincePickWnd::OnLButtonDown(UINT, CPoint point)
{
    const int kuni = KuniAt(point);
    if (kuni >= 0) {
        // Stored before the message goes out: SendMessage returns only after the parent has
        // handled it, and the parent can read the province here.
        m_nClickedKuni = kuni;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
    Default();
}

void CProvincePickWnd::OnRButtonDown(UINT, CPoint point)
{
    const int kuni = KuniAt(point);
    if (kuni >= 0) {
        m_nClickedKuni = kuni;
        NMHDR n = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(NM_RCLICK)};
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
    }
    m_bRightDrag = true;
    m_rightDragStart = point;
    m_rightDragScroll = CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CProvincePickWnd::OnRButtonUp(UINT, CPoint) { m_bRightDrag = false; }

void CProvincePickWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_RBUTTON))
        m_bRightDrag = false;
    if (!m_bRightDrag)
        return;
    CRect client;
    GetClientRect(&client);
    // The position is worked out from where the drag began, not from the last move, so small
    // errors do not add up. A drag begun at x 200 with scroll 50 and now at 170 scrolls to 80.
    if (client.Width() < m_TotalSize.cx)
        SetScrollPos(SB_HORZ, m_rightDragScroll.x + m_rightDragStart.x - point.x, TRUE);
    if (client.Height() < m_TotalSize.cy)
        SetScrollPos(SB_VERT, m_rightDragScroll.y + m_rightDragStart.y - point.y, TRUE);
    Repaint();
}

void CProvincePickWnd::OnTimer(UINT_PTR)
{
    if (!m_bBlink)
        return;
    m_bBlinkPhase = !m_bBlinkPhase;
    Repaint();
}
