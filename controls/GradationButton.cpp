/*
 * Draws a button by rendering its whole face into a bitmap and copying that to the screen in one
 * step, which avoids flicker. Each draw request builds the bitmap anew from the current size,
 * text, font and colours, so nothing is cached and a changed colour shows at the next draw. The
 * focus settings are static and shared by the buttons. Keyboard and mouse messages are adjusted
 * before the standard button handling sees them.
 */
#include "GradationButton.h"

#include "ZoWndGdi.h"

using ZoWnd::Fill;

bool CGradationButton::s_FocusDisp = true;
COLORREF CGradationButton::s_FocusFrameColor = 0;

BEGIN_MESSAGE_MAP(CGradationButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CGradationButton::CGradationButton()
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The default gradient comes from the system face colour: a channel of 180 becomes 200 at the
    // top and 144 at the bottom, and bright channels stop at 255.
    m_TopColor = ZoWnd::MapChannels(face, [](int c) { return std::min(c * 10 / 9, 255); });
    m_BottomColor = ZoWnd::MapChannels(face, [](int c) { return c * 4 / 5; });
    m_FocusedTopColor = m_TopColor;
    m_FocusedBottomColor = m_BottomColor;
}

CGradationButton::~CGradationButton() = default;

void CGradationButton::SetColor(COLORREF top, COLORREF bottom)
{
    m_TopColor = top;
    m_BottomColor = bottom;
}

void CGradationButton::SetFocusedColor(COLORREF top, COLORREF bottom)
{
    m_FocusedTopColor = top;
    m_FocusedBottomColor = bottom;
}

void CGradationButton::SetFocusDisp(bool on, COLORREF frameColor)
{
    s_FocusDisp = on;
    s_FocusFrameColor = frameColor;
}

void CGradationButton::CreateBmp(CBitmap& bitmap, COLORREF top, COLORREF bottom, bool pressed, bool /*focused*/)
{
    CRect wr;
    GetWindowRect(&wr);
    const int w = wr.Width(), h = wr.Height();
    CString text;
    GetWindowText(text);
    bitmap.DeleteObject();
    CClientDC screen(nullptr);
    // Made compatible with the screen, since a fresh memory DC holds a monochrome bitmap and would
    // give a monochrome result.
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    // A pressed face is shifted by one pixel right and down, so the top row and left column keep
    // this black until the bevel is drawn.
    Fill(dc, 0, 0, w, h, 0);
    const int d = pressed ? 1 : 0;
    // Dividing by h - 1 makes the last row reach the bottom colour exactly: from 200 to 100 over
    // 21 rows, row 10 gets 150.
    for (int y = 0; y < h; ++y) {
        // A face one pixel high takes the top colour.
        auto channel = [&](int t, int b) { return h > 1 ? t + (b - t) * y / (h - 1) : t; };
        const COLORREF c = RGB(channel(GetRValue(top), GetRValue(bottom)), channel(GetGValue(top), GetGValue(bottom)),
                               channel(GetBValue(top), GetBValue(bottom)));
        Fill(dc, d, y + d, w + d, y + 1 + d, c);
    }
    const COLORREF white = 0xFFFFFF;
    const COLORREF outerLight = pressed ? 0 : white;
    const COLORREF innerLight = pressed ? ZoWnd::MapChannels(top, [](int c) { return c / 2; }) : white;
    Fill(dc, 0, 0, w, 1, outerLight);
    Fill(dc, 0, 1, w - 1, 2, innerLight);
    Fill(dc, 0, 0, 1, h, outerLight);
    Fill(dc, 1, 0, 2, h - 1, innerLight);
    const COLORREF midShadow = ZoWnd::MapChannels(bottom, [](int c) { return c / 2; });
    const COLORREF darkShadow = ZoWnd::MapChannels(bottom, [](int c) { return c / 4; });
    if (!pressed) {
        Fill(dc, 1, h - 2, w, h - 1, midShadow);
        Fill(dc, w - 2, 1, w - 1, h, midShadow);
    }
    // Drawn last so that the dark shadow owns the corners it shares with the light lines.
    Fill(dc, 0, h - 1, w, h, darkShadow);
    Fill(dc, w - 1, 0, w, h, darkShadow);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    CRect layout(d, d, w + d, h + d);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (IsWindowEnabled()) {
        dc.SetTextColor(0);
        dc.DrawText(text, &layout, format);
    } else {
        // The white copy, one pixel right and down, goes first so that the grey text lies over it
        // and looks engraved.
        CRect engraved = layout;
        engraved.OffsetRect(1, 1);
        dc.SetTextColor(white);
        dc.DrawText(text, &engraved, format);
        dc.SetTextColor(RGB(128, 128, 128));
        dc.DrawText(text, &layout, format);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    // A bitmap can be selected into only one DC at a time, so it must be released here before
    // DrawItem selects it into its own.
    dc.SelectObject(oldBitmap);
}

void CGradationButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CWnd* focus = CWnd::GetFocus();
    const bool showFocus = s_FocusDisp && focus != nullptr && focus->m_hWnd == m_hWnd;
    const bool pressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CBitmap face;
    CreateBmp(face, showFocus ? m_FocusedTopColor : m_TopColor, showFocus ? m_FocusedBottomColor : m_BottomColor,
              pressed, showFocus);
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item = lpDrawItemStruct->rcItem;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(&face);
    dc->BitBlt(0, 0, item.Width(), item.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    if (showFocus) {
        CBrush frame(s_FocusFrameColor);
        dc->FrameRect(&item, &frame);
    }
}

BOOL CGradationButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter clicks this button itself instead of reaching the dialog's default button. The key is
    // consumed even when the button is already held down and no click is sent.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        if (!(GetState() & BST_PUSHED)) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                    reinterpret_cast<LPARAM>(m_hWnd));
        }
        return TRUE;
    }
    // The second press of a quick pair is turned into a plain press, so fast clicking counts as
    // separate clicks rather than a double click.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CGradationButton::OnMouseMove(UINT, CPoint)
{
    // Default passes on the message being handled, so the button's own press tracking continues.
    Default();
}

void CGradationButton::OnCaptureChanged(CWnd*)
{
    Default();
}
