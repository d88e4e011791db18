/*
 * Gives a window scroll bars whose positions count lines, while its sizes are kept in pixels.
 * SetScrollSizes stores the sizes and AdjustScrollBar decides which bars are needed and sets their
 * ranges; a size change runs it again. Scroll messages pass through ScrollAxis to
 * SetScrollPosition, which shifts the picture and has the uncovered strip painted. A derived class
 * must paint its content offset by position times line size.
 */
#include "ScrollWnd.h"

namespace ZoWnd {

namespace {

// Keeps a line size of zero or less from being used as a divisor.
int Positive(int v) { return v > 0 ? v : 1; }

}  // namespace

BEGIN_MESSAGE_MAP(CScrollWnd, CWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CScrollWnd::CScrollWnd()
    : m_TotalSize(0, 0),
      m_PageSize(10, 10),
      m_LineSize(1, 1),
      m_InAdjust(false),
      m_ScrollRect(0, 0, 10000, 10000),
      m_HorzShowMode(0),
      m_VertShowMode(0)
{
}

CScrollWnd::~CScrollWnd() = default;

BOOL CScrollWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CScrollWnd::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext*)
{
    return CWnd::CreateEx(dwExStyle, nullptr, "", dwStyle, rect, pParentWnd, nID);
}

// Without a window the sizes are only stored.
void CScrollWnd::SetScrollSizes(CSize total, CSize page, CSize line)
{
    m_TotalSize = total;
    m_PageSize = page;
    m_LineSize = line;
    AdjustScrollBar();
}

void CScrollWnd::AdjustScrollBar()
{
    if (m_hWnd == nullptr)
        return;
    // Showing or hiding a bar changes the client area and sends WM_SIZE at once. The flag keeps
    // OnSize from starting this method again inside itself.
    m_InAdjust = true;
    ShowScrollBar(SB_BOTH, FALSE);
    bool horzShown = false;
    bool vertShown = false;
    if (m_HorzShowMode == 1) {
        ShowScrollBar(SB_HORZ, TRUE);
        horzShown = true;
    }
    // Mode 0 shows a bar when needed. Mode 1 keeps the horizontal bar visible, disabled when the
    // content fits, but acts like 0 for the vertical one. Other values keep the bar hidden.
    const bool horzMay = m_HorzShowMode == 0 || m_HorzShowMode == 1;
    const bool vertMay = m_VertShowMode == 0 || m_VertShowMode == 1;
    CRect client;
    // A bar takes room from the other direction, so the client area is measured again after each
    // one shown. Content of 100 by 100 in a 100 by 90 window needs the vertical bar, which then
    // makes the horizontal one necessary too. Bars are only added here, so the loop settles within
    // three passes.
    for (int guard = 0; guard < 8; ++guard) {
        GetClientRect(&client);
        if (client.Width() < m_TotalSize.cx && horzMay) {
            EnableScrollBar(SB_HORZ, ESB_ENABLE_BOTH);
            if (!horzShown) {
                ShowScrollBar(SB_HORZ, TRUE);
                horzShown = true;
                continue;
            }
        } else if (m_HorzShowMode == 1) {
            if (!horzShown) {
                ShowScrollBar(SB_HORZ, TRUE);
                horzShown = true;
                continue;
            }
            EnableScrollBar(SB_HORZ, ESB_DISABLE_BOTH);
        }
        if (client.Height() < m_TotalSize.cy && vertMay && !vertShown) {
            ShowScrollBar(SB_VERT, TRUE);
            vertShown = true;
            continue;
        }
        break;
    }
    GetClientRect(&client);
    const int lx = Positive(m_LineSize.cx);
    const int ly = Positive(m_LineSize.cy);
    auto setAxis = [&](int bar, int total, int extent, int line, bool shown) {
        if (extent < total) {
            SCROLLINFO si = {};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE;
            si.nMin = 0;
            si.nMax = (total + line - 1) / line - 1;
            si.nPage = static_cast<UINT>(extent / line);
            SetScrollInfo(bar, &si, TRUE);
            // Setting a range can make Windows show the bar, so a bar that should be hidden is
            // hidden again.
            if (!shown)
                ShowScrollBar(bar, FALSE);
        } else {
            // Content that fits goes back to the start; otherwise it could stay scrolled with no
            // bar to return it.
            SetScrollPos(bar, 0, TRUE);
        }
    };
    setAxis(SB_HORZ, m_TotalSize.cx, client.Width(), lx, horzShown);
    setAxis(SB_VERT, m_TotalSize.cy, client.Height(), ly, vertShown);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_InAdjust = false;
}

void CScrollWnd::SetScrollPosition(CPoint pos)
{
    if (m_hWnd == nullptr)
        return;
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    SetScrollPos(SB_HORZ, pos.x, TRUE);
    SetScrollPos(SB_VERT, pos.y, TRUE);
    // Windows limits positions to the range, so the real ones are read back and the picture moves
    // by what actually changed. From 3 to 5 with line size 15, it moves up 30 pixels.
    const int newX = GetScrollPos(SB_HORZ);
    const int newY = GetScrollPos(SB_VERT);
    if (oldX == newX && oldY == newY)
        return;
    ScrollWindow((oldX - newX) * m_LineSize.cx, (oldY - newY) * m_LineSize.cy, &m_ScrollRect, &m_ScrollRect);
    // Paints the uncovered strip now instead of waiting for the next paint message.
    UpdateWindow();
}

// Works out the wanted position without limiting it, which SetScrollPosition leaves to Windows.
// The left and right codes have the same values as the up and down ones, so one switch serves both
// bars.
void CScrollWnd::ScrollAxis(int bar, UINT code, UINT pos)
{
    const bool horz = bar == SB_HORZ;
    int p = GetScrollPos(bar);
    int minPos = 0, maxPos = 0;
    GetScrollRange(bar, &minPos, &maxPos);
    // Page size in lines: 75 pixels with line size 15 is 5.
    const int step = horz ? m_PageSize.cx / Positive(m_LineSize.cx) : m_PageSize.cy / Positive(m_LineSize.cy);
    switch (code) {
    case SB_LINELEFT: --p; break;          // SB_LINEUP
    case SB_LINERIGHT: ++p; break;         // SB_LINEDOWN
    case SB_PAGELEFT: p -= step; break;    // SB_PAGEUP
    case SB_PAGERIGHT: p += step; break;   // SB_PAGEDOWN
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = static_cast<int>(pos); break;
    case SB_LEFT: p = 0; break;            // SB_TOP
    case SB_RIGHT: p = maxPos; break;      // SB_BOTTOM
    // Other codes, such as the end of scrolling, leave the position unchanged, so nothing moves.
    default: break;
    }
    if (horz)
        SetScrollPosition(CPoint(p, GetScrollPos(SB_VERT)));
    else
        SetScrollPosition(CPoint(GetScrollPos(SB_HORZ), p));
}

void CScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollAxis(SB_HORZ, nSBCode, nPos);
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollAxis(SB_VERT, nSBCode, nPos);
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!m_InAdjust)
        AdjustScrollBar();
}

}  // namespace ZoWnd
