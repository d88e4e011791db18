/*
 * Shows a hint beside a screen point and takes it away again. Create makes the hidden window and
 * its font and must run before Activate, which measures the text, places the window and starts the
 * timer if a hiding flag is set. OnTimer checks the cursor and the time and ends in Disappear;
 * OnPaint draws with the font used for measuring.
 */
#include "TipWnd.h"

#include "ZoWndGdi.h"

namespace ZoWnd {

namespace {
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTick = 100;
}  // namespace

BEGIN_MESSAGE_MAP(CTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTipWnd::CTipWnd()
    : m_Flags(0),
      m_MousePos{-1, -1},
      m_TextWidth(0),
      m_TextHeight(0),
      m_AutoDisappearTime(3000),
      m_Elapsed(0),
      m_CheckAreaSize(8),
      m_Activated(false)
{
}

CTipWnd::~CTipWnd() = default;

BOOL CTipWnd::Create(CWnd* pParent)
{
    m_Text.Empty();
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    // WS_DISABLED keeps mouse and keyboard input away from the tip. The size is provisional, as
    // Activate sets the real one.
    const BOOL ok = CreateEx(WS_EX_TOPMOST, cls, "", WS_POPUP | WS_DISABLED, 0, 0, 50, 50,
                             pParent ? pParent->m_hWnd : nullptr, nullptr);
    m_Font.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    return ok;
}

void CTipWnd::Activate(const char* text, CPoint pos, DWORD flags, CPoint mousePos)
{
    m_Text = text;
    m_Flags = flags;
    m_MousePos = mousePos;
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_Font);
        const CSize size = MeasureLines(dc, SplitLines(m_Text));
        dc.SelectObject(old);
        m_TextWidth = size.cx;
        m_TextHeight = size.cy;
    }
    // Twice the margins of 4 and 2 pixels at which OnPaint starts the text.
    const int width = m_TextWidth + 8;
    const int height = m_TextHeight + 4;
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    int x = pos.x;
    // The tip goes above the point if it fits. With a height of 16, a point at y = 10 gives -6, so
    // the tip drops to 10, or to 26 with kBelowClearOfCursor unless it was moved left.
    int y = pos.y - height;
    bool movedLeft = false;
    if (pos.x + width > desktop.right) {
        x = pos.x - width;
        movedLeft = true;
    }
    if (y < 0) {
        y = pos.y;
        if ((flags & kBelowClearOfCursor) && !movedLeft)
            y += 16;
    }
    SetWindowPos(&CWnd::wndTopMost, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (flags & (kHideOnMouseMove | kHideAfterTime)) {
        // A tip activated again while showing gets its full time, and setting the same timer id
        // replaces the running timer.
        m_Elapsed = 0;
        SetTimer(kTimerId, kTick, nullptr);
    }
    m_Activated = true;
}

void CTipWnd::Disappear()
{
    // Cleared before the window test, so the call also works when no window exists.
    m_Activated = false;
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        KillTimer(kTimerId);
    }
}

void CTipWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId)
        return;
    if (m_Flags & kHideOnMouseMove) {
        POINT p;
        ::GetCursorPos(&p);
        // The axes are tested separately: with a size of 8, a move of 7 pixels both ways keeps the
        // tip.
        if (std::abs(p.x - m_MousePos.x) >= m_CheckAreaSize || std::abs(p.y - m_MousePos.y) >= m_CheckAreaSize) {
            Disappear();
            return;
        }
    }
    if (m_Flags & kHideAfterTime) {
        // Time is counted in ticks, so a limit of 250 ms takes effect on the third one, at 300.
        m_Elapsed += static_cast<int>(kTick);
        if (m_Elapsed >= m_AutoDisappearTime)
            Disappear();
    }
}

void CTipWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Fill(dc, client.left, client.top, client.right, client.bottom, 0xC4FFFF);
    CBrush black(0);
    dc.FrameRect(&client, &black);
    CFont* old = dc.SelectObject(&m_Font);
    dc.SetTextColor(0);
    dc.SetBkMode(TRANSPARENT);
    CRect r(4, 2, client.right, client.bottom);
    dc.DrawText(m_Text, &r, DT_LEFT | DT_NOPREFIX);
    dc.SelectObject(old);
}

}  // namespace ZoWnd
