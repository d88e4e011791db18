#include "AfxWin.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::AttachToFrame(CWnd* pParentWnd)
{
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->AddControlBar(this);
        m_pDockSite->RecalcLayout();
    }
}

CSize CControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rc;
    GetWindowRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

void CControlBar::OnBarStyleChange(DWORD /*dwOldStyle*/, DWORD /*dwNewStyle*/) {}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's controls speak to the frame: their commands enter its route.
    if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr) {
        m_pDockSite->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The toolbar's own tool tips stay with the toolbar control.
    if (header->hwndFrom != m_hWnd && ::GetParent(header->hwndFrom) == m_hWnd && m_pDockSite != nullptr &&
        m_pDockSite->GetSafeHwnd() != nullptr) {
        *pResult = m_pDockSite->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI) {
        if (m_pDockSite != nullptr && IsWindowVisible())
            OnUpdateCmdUI(m_pDockSite, static_cast<BOOL>(wParam));
        return 0;
    }
    if (message == WM_WINDOWPOSCHANGED) {
        // Moved or resized with its frame (maximized, restored, resized): the
        // bar and its controls paint anew. The system keeps the controls'
        // old pixels as still valid while the frame's own repaint may cover
        // them.
        const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) && IsWindowVisible())
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
