/*
 * Runs the main window of an MDI program around an MDICLIENT window, which it messages to find,
 * activate and arrange the children. MDIGetActive is the hub: menu, title, commands, accelerators
 * and the active document start from the child it returns and fall back to the frame when there is
 * none. OnCreateClient stores the client's handle, which those messages need. LoadFrame keeps the
 * frame's first menu in m_hMenuDefault, to which the bar returns when no child is active.
 */
#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Taken before a child can replace the menu; CMDIChildWnd::OnMDIActivate puts this handle back
    // when the last child goes.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

HMENU CMDIFrameWnd::FindWindowMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    const int count = ::GetMenuItemCount(hMenu);
    // The search runs from the right end of the bar, so if two pop-ups hold window commands the
    // rightmost one wins.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenu, i);
        if (popup == nullptr)
            continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            // A nested sub-menu reports the id 0xFFFFFFFF, which lies outside the range and is
            // passed over.
            const UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return popup;
        }
    }
    return nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* /*pContext*/)
{
    CLIENTCREATESTRUCT ccs = {};
    // The children are listed in this pop-up; with no window commands in the menu it is null and
    // there is no list.
    ccs.hWindowMenu = FindWindowMenu(::GetMenu(m_hWnd));
    // Children are numbered upwards from 0xFF00, so the third one gets 0xFF02. OnCommand relies on
    // this range.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES lets children have any combination of window styles; without it
    // MDICLIENT limits them to a few.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL |
                                            WS_VSCROLL | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProcW needs the client's handle to do the MDI work. Messages that come before
    // OnCreateClient has stored it pass null.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL maximized = FALSE;
    HWND active = m_hWndMDIClient != nullptr
                      ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                              reinterpret_cast<LPARAM>(&maximized)))
                      : nullptr;
    // The flag is written even when the result is null: FALSE without an active window, but the
    // true state if the active window is not a CMDIChildWnd.
    if (pbMaximized != nullptr)
        *pbMaximized = active != nullptr && maximized;
    CWnd* wnd = CWnd::FromHandlePermanent(active);
    if (wnd == nullptr || !wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(wnd);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

// The first 0 means starting from the active child, the second means the next one and not the
// previous.
void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::OnWindowCascade()
{
    MDICascade();
}

void CMDIFrameWnd::OnWindowTile()
{
    MDITile(MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // With no active child there is nothing to arrange, so cascade and tile are greyed.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // Never null: the frame stands in for a missing child.
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* child = MDIGetActive();
    // The child makes the choice because its template's menu comes before the frame's default.
    if (child != nullptr) {
        child->OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (menu != nullptr && ::GetMenu(m_hWnd) != menu) {
        ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                       reinterpret_cast<LPARAM>(FindWindowMenu(menu)));
        ::DrawMenuBar(m_hWnd);
    }
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
    // With a maximized child Windows adds the child's caption to the frame's by itself, so adding
    // the document here would show its name twice.
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && doc != nullptr && !maximized)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The active child routes through its view, the document and itself
    // (a print preview takes the commands first).
    if (CMDIChildWnd* child = m_pPreviewPane == nullptr ? MDIGetActive() : nullptr) {
        if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    // Reached when the child declines the command, so a handler in the child, its view or its
    // document wins over one in the frame.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// lParam is 0 for menu and accelerator commands, so a control's notification still reaches the
// base class whatever its id. FALSE leaves an item such as 0xFF02 unhandled here, for
// DefFrameProcW to activate that child.
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window list's items belong to MDICLIENT.
    if (lParam == 0 && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages can be accelerators, so the rest leave before the active child is
    // looked up.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (m_pPreviewPane != nullptr)
        return CFrameWnd::PreTranslateMessage(pMsg);
    CMDIChildWnd* child = MDIGetActive();
    // The child's table comes first, then the frame's, then the MDI system keys such as Ctrl+F4;
    // the first match consumes the key. Even the child's accelerators are sent to the frame
    // window, and OnCmdMsg routes them back to the child.
    if (child != nullptr && child->m_hAccelShared != nullptr &&
        ::TranslateAcceleratorW(m_hWnd, child->m_hAccelShared, pMsg))
        return TRUE;
    if (m_hAccelTable != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}
