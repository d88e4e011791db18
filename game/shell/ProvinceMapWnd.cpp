/*
 * Puts the province view into a scrolling child window and turns its messages into view state. The
 * base class renders into m_Bmp and calls back through ApplyScrollSizes and ApplyScrollPos, so the
 * same view code drives real scroll bars once the window exists. Paint only composes the finished
 * bitmap with its frame, shadow and checker, placed by the current scroll positions. Left clicks
 * run the view's HitTest and notify the parent, while scrolling and right-button dragging store
 * the view centre through StoreCentre.
 */
#include "ProvinceMapWnd.h"

#include "MapWndPaint.h"

#include <algorithm>

using MapWndPaint::Fill;

BEGIN_MESSAGE_MAP(CProvinceMapWnd, ZoWnd::CScrollWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CProvinceMapWnd::CProvinceMapWnd()
{
    // The checker of the frame where the map does not reach: 2 x 2 cells,
    // top-left and bottom-right light.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 100;
    // The negative height makes the bitmap top-down, so p[y * 100 + x] is row y counted from the
    // top.
    bi.bmiHeader.biHeight = -100;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_Checker = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_Checker && bits) {
        DWORD* p = static_cast<DWORD*>(bits);
        // Equal parity of x and y gives the light value: (0,0) and (1,1) are light, (1,0) and
        // (0,1) dark. The even side length lets copies laid side by side continue the pattern
        // without a seam.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                p[y * 100 + x] = ((x & 1) == (y & 1)) ? 0xC0C0C0 : 0x606060;
    }
}

CProvinceMapWnd::~CProvinceMapWnd()
{
    if (m_Checker)
        ::DeleteObject(m_Checker);
}

SIZE CProvinceMapWnd::Client() const
{
    CRect r;
    GetClientRect(&r);
    return SIZE{r.Width(), r.Height()};
}

SIZE CProvinceMapWnd::ApplyScrollSizes(SIZE total)
{
    // The view can be shown before the window is created; the base class then answers with its
    // stand-alone client size.
    if (!m_hWnd)
        return CProvinceMapView::ApplyScrollSizes(total);
    SetScrollSizes(CSize(total.cx, total.cy), CSize(64, 64), CSize(1, 1));
    // The size is read after the scroll sizes are set, because a bar that appears or disappears
    // changes the client area.
    return Client();
}

void CProvinceMapWnd::ApplyScrollPos(bool horizontal, int pos)
{
    if (!m_hWnd)
        return CProvinceMapView::ApplyScrollPos(horizontal, pos);
    SetScrollPos(horizontal ? SB_HORZ : SB_VERT, pos, TRUE);
}

void CProvinceMapWnd::ShowKuni(int kuni)
{
    // The view sets scroll sizes and positions one after another; with redrawing on, the
    // intermediate states could flicker on the screen.
    if (m_hWnd)
        SetRedraw(FALSE);
    ShowKuniView(kuni);
    if (m_hWnd)
        SetRedraw(TRUE);
}

int CProvinceMapWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (ZoWnd::CScrollWnd::OnCreate(cs) == -1)
        return -1;
    // The same 100 x 100 as the initial m_TotalArea, so bars and view agree until a province is
    // shown.
    SetScrollSizes(CSize(100, 100), CSize(64, 64), CSize(1, 1));
    return 0;
}

BOOL CProvinceMapWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;   // the paint covers the whole client
}

void CProvinceMapWnd::Paint(HDC target)
{
    const SIZE c = Client();
    const int sx = GetScrollPos(SB_HORZ), sy = GetScrollPos(SB_VERT);
    // An area smaller than the client is centred: a width of 400 in a client of 640 gives px =
    // 120. A larger area gets 0 and is placed by the scroll position alone.
    const int px = m_TotalArea.cx < c.cx ? (c.cx - m_TotalArea.cx) / 2 : 0;
    const int py = m_TotalArea.cy < c.cy ? (c.cy - m_TotalArea.cy) / 2 : 0;
    // The frame starts 14 pixels inside the area; with px = 120 and sx = 0 its left edge is at
    // 134.
    const int left = 14 - sx + px, top = 14 - sy + py;
    const int right = left + m_FrameSize.cx, bottom = top + m_FrameSize.cy;
    // Kept in client pixels, so it has to be worked out again whenever the scroll position or
    // client size changes.
    m_FrameRect = RECT{left, top, right, bottom};
    MapWndPaint::Buffered(target, c.cx, c.cy, [&](HDC dc) {
        Fill(dc, 0, 0, c.cx, c.cy, RGB(128, 128, 128));
        const COLORREF shadow = RGB(64, 64, 64), edge = RGB(96, 96, 96);
        // The shadow is an L to the right of and below the frame. The edge lines come after both
        // fills, which would otherwise paint over them.
        Fill(dc, right + 2, top + 4, right + 8, bottom + 8, shadow);
        Fill(dc, left + 4, bottom + 2, right + 8, bottom + 8, shadow);
        Fill(dc, right + 2, top + 4, right + 8, top + 5, edge);
        Fill(dc, right + 7, top + 4, right + 8, bottom + 8, edge);
        Fill(dc, left + 4, bottom + 2, left + 5, bottom + 8, edge);
        Fill(dc, left + 4, bottom + 7, right + 8, bottom + 8, edge);
        auto frame = [dc](int l, int t, int r, int b, COLORREF col) {
            Fill(dc, l, t, r, t + 1, col);
            Fill(dc, l, b - 1, r, b, col);
            Fill(dc, l, t, l + 1, b, col);
            Fill(dc, r - 1, t, r, b, col);
        };
        // Both borders lie outside the frame rectangle, black two pixels out and white one, so
        // they take no room from the map.
        frame(left - 2, top - 2, right + 2, bottom + 2, RGB(0, 0, 0));
        frame(left - 1, top - 1, right + 1, bottom + 1, RGB(255, 255, 255));
        // The checker where the map does not cover the frame.
        const int ml = left + m_MapOffset.x, mt = top + m_MapOffset.y;
        const bool haveMap = m_Bmp.GetHbmp() != nullptr;
        // Without a bitmap the map rectangle is empty and the checker fills the whole frame.
        const int mr = haveMap ? ml + m_Bmp.GetWidth() : ml, mb = haveMap ? mt + m_Bmp.GetHeight() : mt;
        // The clip is the frame minus the map. It also cuts off the last tiles, which can run up
        // to 99 pixels past the right and bottom edges.
        HRGN clip = ::CreateRectRgn(left, top, right, bottom);
        if (haveMap) {
            HRGN map = ::CreateRectRgn(ml, mt, mr, mb);
            ::CombineRgn(clip, clip, map, RGN_DIFF);
            ::DeleteObject(map);
        }
        ::SelectClipRgn(dc, clip);
        if (m_Checker) {
            HDC mem = ::CreateCompatibleDC(dc);
            HGDIOBJ old = ::SelectObject(mem, m_Checker);
            // Tiling starts at the frame's corner, not the client's, so the pattern moves with the
            // map when scrolling.
            for (int y = top; y < bottom; y += 100)
                for (int x = left; x < right; x += 100)
                    ::BitBlt(dc, x, y, 100, 100, mem, 0, 0, SRCCOPY);
            ::SelectObject(mem, old);
            ::DeleteDC(mem);
        }
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
        MapWndPaint::Blit(dc, m_Bmp, ml, mt);
    });
}

void CProvinceMapWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CProvinceMapWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    // WM_PRINTCLIENT carries the target DC in wParam, so the same painting works without
    // BeginPaint.
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CProvinceMapWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // HitTest fills the clicked castle or province first; SendMessage then returns only after the
    // parent has handled the click.
    if (HitTest(point.x, point.y) != 0) {
        CWnd* parent = GetParent();
        if (parent)
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
    ZoWnd::CScrollWnd::OnLButtonDown(flags, point);
}

void CProvinceMapWnd::StoreCentre()
{
    const SIZE c = Client();
    StoreViewCenter(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT), c.cx, c.cy);
}

void CProvinceMapWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    StoreCentre();
    m_SkipFrames = 2;
    ZoWnd::CScrollWnd::OnHScroll(code, pos, bar);
}

void CProvinceMapWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    StoreCentre();
    m_SkipFrames = 2;
    ZoWnd::CScrollWnd::OnVScroll(code, pos, bar);
}

void CProvinceMapWnd::OnRButtonDown(UINT flags, CPoint point)
{
    m_Drag.Start(*this, point);
    ZoWnd::CScrollWnd::OnRButtonDown(flags, point);
}

void CProvinceMapWnd::OnRButtonUp(UINT flags, CPoint point)
{
    m_Drag.End();
    ZoWnd::CScrollWnd::OnRButtonUp(flags, point);
}

void CProvinceMapWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (m_Drag.Move(*this, flags, point, m_TotalArea, Client())) {
        // Stored after the drag has moved the view, so the centre matches the new position. The
        // redraw below paints at once, letting the map follow the pointer.
        StoreCentre();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_SkipFrames = 2;
    }
    ZoWnd::CScrollWnd::OnMouseMove(flags, point);
}
