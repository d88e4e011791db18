/*
 * Creates, activates and destroys a document's frame window inside an MDI frame, mostly by sending
 * messages to the MDICLIENT window between the two. LoadFrame asks that client to make the window,
 * and activation comes back through OnMDIActivate, which swaps the menu, tells the view and
 * refreshes the main title. GetMDIFrame climbs from child to client to main frame, and the menu
 * and title updates depend on it. Default message handling goes to DefMDIChildProcW instead of the
 * ordinary window procedure.
 */
#include "AfxWin.h"
#include "WinText.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The direct parent of an MDI child is MDICLIENT, so the main frame is two steps up. A handle
    // with no permanent object, or an object of another class, gives null.
    HWND client = ::GetParent(m_hWnd);
    CWnd* frame = CWnd::FromHandlePermanent(client != nullptr ? ::GetParent(client) : nullptr);
    if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(frame);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The parent has to be an MDI frame because its m_hWndMDIClient receives the create message
    // below.
    CWnd* parent = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    if (parent == nullptr || !parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    CMDIFrameWnd* main = static_cast<CMDIFrameWnd*>(parent);
    m_nIDHelp = nIDResource;
    m_strTitle = AfxTextField(AfxLoadFrameworkString(nIDResource), 0);
    // The template's menu and accelerators come with the child.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr &&
        pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        auto* tmpl = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
        m_hMenuShared = tmpl->m_hMenuShared;
        m_hAccelShared = tmpl->m_hAccelTable;
    }
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    // The structure holds bare pointers, so both wide strings need names that live until
    // SendMessageW returns.
    const std::wstring className = AfxWide(cls);
    const std::wstring title = AfxWide(m_strTitle);
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = className.c_str();
    mcs.szTitle = title.c_str();
    mcs.hOwner = AfxGetInstanceHandle();
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    // WS_CHILD always ends up set and WS_MAXIMIZE cleared: WS_VISIBLE | WS_MAXIMIZE becomes
    // WS_VISIBLE | WS_CHILD.
    mcs.style = (dwDefaultStyle & ~(WS_MAXIMIZE | WS_CHILD)) | WS_CHILD;
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    // MDICLIENT creates the window while it handles the message, so the hook brackets just this
    // send. The return test expects m_hWnd to hold the new handle by then.
    HookWindowCreate();
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(main->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    UnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this procedure: it does the MDI part of sizing, focus, system commands and
    // menu keys.
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The result is a constant, since no member may be read after this call.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    HWND client = ::GetParent(m_hWnd);
    // The object is gone afterwards (PostNcDestroy).
    ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // -1 is the declared default and stands for a plain SW_SHOW.
    if (nCmdShow == -1)
        nCmdShow = SW_SHOW;
    ShowWindow(nCmdShow);
    MDIActivate();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;  // the MDI frame translates the accelerators
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    // The caption is written only when it differs, which spares a redraw on repeated updates. The
    // main frame's title is refreshed even without a document.
    if (bAddToTitle && doc != nullptr) {
        CString current;
        GetWindowText(current);
        if (current != doc->GetTitle())
            SetWindowText(doc->GetTitle());
    }
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd* main = GetMDIFrame();
    if (main == nullptr)
        return;
    // Order of choice: the caller's menu, the template's menu, then the main frame's own.
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuShared;
    if (menu == nullptr)
        menu = main->m_hMenuDefault;
    // WM_MDISETMENU also names the pop-up that lists the children; the bar must be redrawn by hand
    // afterwards.
    if (menu != nullptr && ::GetMenu(main->m_hWnd) != menu) {
        ::SendMessageW(main->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                       reinterpret_cast<LPARAM>(CMDIFrameWnd::FindWindowMenu(menu)));
        ::DrawMenuBar(main->m_hWnd);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* /*pDeactivateWnd*/)
{
    Default();
    CMDIFrameWnd* main = GetMDIFrame();
    // When child A gives way to child B, A is told of B and leaves the menu alone, while B
    // installs its own. Only a deactivation with no successor restores the frame's menu.
    if (bActivate) {
        OnUpdateFrameMenu(nullptr);
        if (CView* view = GetActiveView())
            view->OnActivateFrame(WA_ACTIVE, this);
    } else if (pActivateWnd == nullptr && main != nullptr) {
        // The last child goes: the frame's own menu comes back.
        HMENU menu = main->m_hMenuDefault;
        if (menu != nullptr && ::GetMenu(main->m_hWnd) != menu) {
            ::SendMessageW(main->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                           reinterpret_cast<LPARAM>(CMDIFrameWnd::FindWindowMenu(menu)));
            ::DrawMenuBar(main->m_hWnd);
        }
    }
    if (main != nullptr)
        main->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    // DefMDIChildProcW has to see WM_SIZE too, as it keeps the state of maximized children in
    // step.
    Default();
    CFrameWnd::OnSize(nType, cx, cy);
}

int CMDIChildWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return static_cast<int>(Default());
}
