/*
 * Subclasses the edit control so that it works together with its parent pane. Keys typed while the
 * box is hidden go to the pane first, wheel turns are passed on to it, and focus changes make it
 * repaint. Most handlers still call Default, which gives the current message to the edit control's
 * own procedure.
 */
#include "CellEditBox.h"

BEGIN_MESSAGE_MAP(CCellEditBox, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_MOUSEWHEEL()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CCellEditBox::CCellEditBox() = default;
CCellEditBox::~CCellEditBox() = default;

BOOL CCellEditBox::PreTranslateMessage(MSG* pMsg)
{
    // TRUE marks the message as handled, so Tab never reaches the edit control.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

void CCellEditBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Hidden: the key was typed on the selected cell; the pane opens the
    // editor, and the character then lands in it.
    if (!IsWindowVisible()) {
        if (CWnd* pane = GetParent())
            pane->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    }
    Default();
}

void CCellEditBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Return is dropped here, so the edit control never receives it as a character.
    if (nChar == VK_RETURN)
        return;
    Default();
}

BOOL CCellEditBox::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (CWnd* pane = GetParent())
        pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    return static_cast<BOOL>(Default());
}

void CCellEditBox::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    CWnd* pane = GetParent();
    // Focus moving between the box and its own pane needs no repaint; any other move does.
    if (pane && (pNewWnd == nullptr || pNewWnd->m_hWnd != pane->m_hWnd))
        pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CCellEditBox::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    CWnd* pane = GetParent();
    if (pane && (pOldWnd == nullptr || pOldWnd->m_hWnd != pane->m_hWnd))
        pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
