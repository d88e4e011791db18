/*
 * Runs a modal message box that sizes itself to its text. The caller fills in text, mode and style
 * before DoModal; initialisation then measures the text, resizes the window and places the
 * buttons, and painting relies on the measured size it left in the members. Each way of closing
 * ends in EndDialog with a result chosen by the mode. The box can also be dragged by its client
 * area, which matters in the styles that have no caption.
 */
#include "MsgBoxDlg.h"

#include "ZoWndGdi.h"

using ZoWnd::Fill;

BEGIN_MESSAGE_MAP(CMsgBoxDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(1, OnButton1)
    ON_BN_CLICKED(2, OnButton2)
END_MESSAGE_MAP()

CMsgBoxDlg::CMsgBoxDlg()
    : CDialog(1003),
      m_Mode(0),
      m_Style(0),
      m_TextWidth(0),
      m_TextHeight(0),
      m_FocusSecond(false),
      m_FirstShow(true),
      m_DragStart{-1, -1},
      m_DragWndRect{0, 0, 0, 0}
{
}

CMsgBoxDlg::~CMsgBoxDlg() = default;

BOOL CMsgBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Button1.SubclassDlgItem(1, this);
    m_Button2.SubclassDlgItem(2, this);
    m_Font.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_Font);
        const CSize size = ZoWnd::MeasureLines(dc, ZoWnd::SplitLines(m_Text));
        dc.SelectObject(old);
        m_TextWidth = size.cx;
        m_TextHeight = size.cy;
    }
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    if (m_Style != 0) {
        // Without caption and frame the window needs just the client size. The client rectangle
        // was read before the style change, so the sums below still work from the template's
        // layout.
        window.right = window.left + client.Width();
        window.bottom = window.top + client.Height();
        ModifyStyle(WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, SWP_FRAMECHANGED);
        ModifyStyleEx(WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);
    }
    CRect b1, b2;
    // The buttons' template positions are read before the window is resized; the layout below
    // shifts them from there.
    m_Button1.GetWindowRect(&b1);
    m_Button2.GetWindowRect(&b2);
    ScreenToClient(&b1);
    ScreenToClient(&b2);
    int width = m_TextWidth;
    const int needed = (m_Mode == 0 ? b1.Width() : b2.right - b1.left) + 40;
    if (width < needed)
        width = needed;
    // Leaves the text 15 pixels on either side, and 60 pixels of height for margins and buttons.
    // With a client width of 200 and text 250 wide, dx is 80 and the client becomes 280 wide.
    const int dx = width - (client.Width() - 30);
    const int dy = m_TextHeight - (client.Height() - 60);
    MoveWindow(window.left, window.top, window.Width() + dx, window.Height() + dy, FALSE);
    GetClientRect(&client);
    const int middle = client.Width() / 2;
    // Moving by the same dy as the window's height keeps the buttons at their distance from the
    // bottom.
    b1.OffsetRect(0, dy);
    b2.OffsetRect(0, dy);
    if (m_Mode == 0) {
        m_Button2.ShowWindow(SW_HIDE);
        m_Button1.MoveWindow(middle - b1.Width() / 2, b1.top, b1.Width(), b1.Height(), FALSE);
    } else {
        // The two buttons are centred as one block with their gap kept: a block 170 wide around a
        // middle of 140 runs from 55 to 225.
        const int d = b2.right - b1.left;
        const int left1 = middle - d / 2;
        const int right2 = middle + d / 2;
        m_Button1.MoveWindow(left1, b1.top, b1.Width(), b1.Height(), FALSE);
        m_Button2.MoveWindow(right2 - b2.Width(), b2.top, b2.Width(), b2.Height(), FALSE);
        if (m_Mode == 2) {
            m_Button1.SetWindowText("はい");
            m_Button2.SetWindowText("いいえ");
        }
    }
    return TRUE;
}

void CMsgBoxDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow && m_FirstShow) {
        m_FirstShow = false;
        // Posted rather than done directly, so it takes effect after the dialog has set its
        // initial focus. This message also moves the default-button mark, which a bare SetFocus
        // would not.
        if (m_FocusSecond && m_Mode != 0)
            PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_Button2.m_hWnd), TRUE);
    }
}

void CMsgBoxDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Style == 1 || m_Style == 2) {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        const COLORREF top = ZoWnd::MapChannels(face, [](int c) { return std::min(255, c * 10 / 9); });
        const COLORREF bottom = ZoWnd::MapChannels(face, [](int c) { return c * 7 / 10; });
        // At least 1, because the gradient below divides by it.
        const int h = std::max(1, client.Height());
        for (int y = client.top; y < client.bottom; ++y) {
            auto ch = [&](int t, int b) { return t + (b - t) * (y - client.top) / h; };
            Fill(dc, client.left, y, client.right, y + 1,
                 RGB(ch(GetRValue(top), GetRValue(bottom)), ch(GetGValue(top), GetGValue(bottom)),
                     ch(GetBValue(top), GetBValue(bottom))));
        }
        CBrush black(0);
        dc.FrameRect(&client, &black);
        Fill(dc, client.left + 1, client.top + 1, client.right - 1, client.top + 2, 0xFFFFFF);
        Fill(dc, client.left + 1, client.top + 1, client.left + 2, client.bottom - 1, 0xFFFFFF);
        CRect inner = client;
        inner.DeflateRect(2, 2);
        CBrush grey(0x505050);
        dc.FrameRect(&inner, &grey);
    }
    // The block is centred as a whole, while the lines inside it start at the same left edge.
    const int left = client.Width() / 2 - m_TextWidth / 2;
    const int top = 15;
    CFont* old = dc.SelectObject(&m_Font);
    dc.SetBkMode(TRANSPARENT);
    const std::vector<CString> lines = ZoWnd::SplitLines(m_Text);
    // The measured height is shared out evenly among the lines; an empty list must not reach the
    // division.
    const int lineHeight = lines.empty() ? 0 : m_TextHeight / static_cast<int>(lines.size());
    auto drawLines = [&](int ox, int oy) {
        for (size_t i = 0; i < lines.size(); ++i) {
            CRect r(left + ox, top + oy + lineHeight * static_cast<int>(i), left + ox + m_TextWidth,
                    top + oy + lineHeight * static_cast<int>(i + 1));
            // DT_NOPREFIX prints an ampersand as it is instead of underlining the next character.
            dc.DrawText(lines[i], &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    };
    if (m_Style == 2) {
        // The text starts at 15, so the panel leaves 4 pixels above and below it. Dark lines at
        // top and left and white ones at bottom and right make it look sunken.
        const int pl = client.left + 10, pr = client.right - 10, pt = 11, pb = m_TextHeight + 19;
        Fill(dc, pl, pt, pr, pb, 0xA0A0A0);
        Fill(dc, pl, pt, pr, pt + 1, 0);
        Fill(dc, pl, pt, pl + 1, pb, 0);
        Fill(dc, pr - 1, pt, pr, pb, 0xFFFFFF);
        Fill(dc, pl, pb - 1, pr, pb, 0xFFFFFF);
        dc.SetTextColor(0);
        // The black shadow goes first, so that the white text covers it.
        drawLines(1, 1);
        dc.SetTextColor(0xFFFFFF);
        drawLines(0, 0);
    } else {
        dc.SetTextColor(0);
        drawLines(0, 0);
    }
    dc.SelectObject(old);
}

// Remembers the mouse in screen coordinates and the window's place at the start. Each move is
// worked out from these two, so rounding or skipped messages cannot make the box drift.
void CMsgBoxDlg::OnLButtonDown(UINT, CPoint point)
{
    ClientToScreen(&point);
    m_DragStart = point;
    GetWindowRect(&m_DragWndRect);
    SetCapture();
}

void CMsgBoxDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // The drag ends at the first move that arrives without the left button, as no button-up
    // message is handled here.
    if (!(nFlags & MK_LBUTTON)) {
        if (m_DragStart.x >= 0)
            ReleaseCapture();
        m_DragStart = POINT{-1, -1};
        return;
    }
    if (m_DragStart.x < 0)
        return;
    ClientToScreen(&point);
    const int dx = point.x - m_DragStart.x, dy = point.y - m_DragStart.y;
    MoveWindow(m_DragWndRect.left + dx, m_DragWndRect.top + dy, m_DragWndRect.right - m_DragWndRect.left,
               m_DragWndRect.bottom - m_DragWndRect.top, TRUE);
}

void CMsgBoxDlg::OnButton1()
{
    EndDialog(m_Mode == 2 ? IDYES : IDOK);
}

void CMsgBoxDlg::OnButton2()
{
    EndDialog(m_Mode == 2 ? IDNO : IDCANCEL);
}

// Replaces CDialog's handler, which would close a yes/no box with IDOK instead of IDYES.
void CMsgBoxDlg::OnOK()
{
    OnButton1();
}

void CMsgBoxDlg::OnCancel()
{
    // Escape and closing answer like the second button.
    EndDialog(m_Mode == 2 ? IDNO : IDCANCEL);
}
