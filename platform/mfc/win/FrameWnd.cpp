/*
 * Runs a frame window: its creation with menu and view, the layout of its bars, status messages,
 * command routing, closing and DDE requests. Creation passes a CCreateContext from LoadFrame
 * through Create to OnCreate, which makes the view and lays out the client area. Most of the later
 * work turns on three pieces of state: the active view, the list of control bars and the preview
 * pane, which while set replaces the client pane and gets commands and keys first. Idle updates
 * refresh title, menu and bars, and the frame deletes itself after its last window message.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <algorithm>
#include <dde.h>
#include <cstring>

// Asks the resource module, the application's instance and the executable in turn; the first that
// has a non-empty string wins, and an empty result means that none had.
CString AfxLoadFrameworkString(UINT nID)
{
    const HINSTANCE modules[] = {AfxGetResourceHandle(), AfxGetInstanceHandle(), ::GetModuleHandleW(nullptr)};
    for (HINSTANCE module : modules) {
        wchar_t* text = nullptr;
        // A buffer size of 0 makes LoadStringW hand out a pointer into the resource instead of
        // copying. That text has no terminating zero, so its length n must go along.
        int n = ::LoadStringW(module, nID, reinterpret_cast<LPWSTR>(&text), 0);
        if (n > 0)
            return AfxNarrow(text, n);
    }
    return CString();
}

// Fields count from 0: in "A\nB\nC" index 1 gives "B", index 2 runs to the end of the text, and
// index 3 gives an empty string.
CString AfxTextField(const CString& text, int nIndex)
{
    const char* p = text;
    for (int i = 0; i < nIndex; ++i) {
        p = std::strchr(p, '\n');
        if (p == nullptr)
            return CString();
        ++p;
    }
    const char* end = std::strchr(p, '\n');
    return end != nullptr ? CString(p, static_cast<int>(end - p)) : CString(p);
}

// The search starts at the parent, so a frame is not found as its own parent.
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    for (HWND h = ::GetParent(pWnd->m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(wnd);
        // For a window that is not a child, GetParent returns the owner, which would lead out of
        // this window tree. The test comes after the frame check so that a top-level frame is
        // still found.
        if ((::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

namespace {

// A menu item's user interface.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int nCheck) override
    {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(LPCTSTR lpszText) override
    {
        // ModifyMenu replaces the item's flags as well, so its grey and check state is read first
        // and passed on; otherwise a new text would reset it.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    }
};

// Returns 0 for an id without a key, which OnUpdateKeyIndicator shows as off.
UINT KeyOfIndicator(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    case ID_INDICATOR_KANA:
        return VK_KANA;
    default:
        return 0;
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// For the bar commands the command id is also the bar's child window id: OnBarCheck and
// OnUpdateControlBarMenu find the bar by it.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_SETFOCUS()
    ON_WM_DROPFILES()
    ON_WM_ERASEBKGND()
    AFX_MSG_ENTRY(WM_EXITMENULOOP, self->RestoreMessage())
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_DDE_INITIATE, OnDDEInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, OnDDEExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, OnDDETerminate)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Bars are not owned by the frame. OnDestroy normally empties this list; bars still in it lose
    // their pointer here.
    for (CControlBar* bar : m_listControlBars)
        bar->m_pDockSite = nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by the caller stays. The colour plus 1 is how Windows takes a system colour
    // in place of a brush handle.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                           reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU menu = nullptr;
    // For a child window the menu argument of window creation means the child id, so no menu is
    // loaded.
    if (lpszMenuName != nullptr && (dwStyle & WS_CHILD) == 0)
        menu = ::LoadMenuW(AfxGetResourceHandle(), AfxResName(lpszMenuName).Get());
    m_strTitle = lpszWindowName;
    // CW_USEDEFAULT in left also leaves the size to the system. Otherwise it comes from the edges:
    // left 10, top 20, right 110, bottom 70 make 100 by 50.
    const bool byDefault = rect.left == CW_USEDEFAULT;
    const int x = rect.left, y = rect.top;
    const int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, pParentWnd->GetSafeHwnd(), menu,
                  pContext)) {
        // Only locals are used from here on: when OnCreate refuses, the window is destroyed and
        // PostNcDestroy has already deleted the frame.
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;
    }
    // Kept so that OnUpdateFrameMenu can bring this menu back after another one was shown.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

// One resource id serves for the title (first field of its string), icon, menu and accelerators.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    const CString title = AfxTextField(AfxLoadFrameworkString(nIDResource), 0);
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                      reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1), icon);
    if (!Create(cls, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    // With a context the document is still to be filled, and its creator calls InitialUpdateFrame
    // later. Without one nobody else would send the initial update.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    CCreateContext* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // For an MDI child the creation parameter is an MDICREATESTRUCT, and the context travels in
    // its lParam.
    if ((lpcs->dwExStyle & WS_EX_MDICHILD) != 0 && lpcs->lpCreateParams != nullptr)
        context = reinterpret_cast<CCreateContext*>(static_cast<MDICREATESTRUCTW*>(lpcs->lpCreateParams)->lParam);
    if (Default() == -1)
        return -1;
    // Returning -1 makes Windows destroy the window and fail its creation.
    if (!OnCreateClient(lpcs, context))
        return -1;
    // The view was created with an empty rectangle and gets its size only here.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply starts with no pane.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The id decides the view's place: RecalcLayout stretches the child with AFX_IDW_PANE_FIRST over
// the space the bars leave. The view is not deleted by the frame.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    if (object == nullptr)
        return nullptr;
    if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return nullptr;
    }
    CWnd* view = static_cast<CWnd*>(object);
    // A failed Create deletes the view (its PostNcDestroy).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return view;
}

namespace {

// The first view with the id of the first pane below hWnd, depth first.
CView* FindFirstPaneView(HWND hWnd)
{
    // Each child is tested before its own children. A first pane that is not a view, such as a
    // nested splitter, is searched inside.
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST && wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CView)))
            return static_cast<CView*>(wnd);
        if (CView* inner = FindFirstPaneView(child))
            return inner;
    }
    return nullptr;
}

}  // namespace

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible)
{
    CView* view = GetActiveView();
    if (view == nullptr) {
        view = FindFirstPaneView(m_hWnd);
        // Set without notice, because the view is told once below, after the frame is shown.
        if (view != nullptr)
            SetActiveView(view, FALSE);
    }
    if (bMakeVisible) {
        // The views prepare themselves before the frame becomes visible. With bMakeVisible FALSE
        // neither the initial update nor the activation happens here, and the caller has to see to
        // them.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        ActivateFrame();
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    OnUpdateFrameTitle(TRUE);
    // A main frame other than this one may show the active document in its title too.
    if (CWnd* main = AfxGetMainWnd()) {
        if (main != this && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            static_cast<CFrameWnd*>(main)->OnUpdateFrameTitle(TRUE);
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means no particular wish: a visible frame keeps its size and position, a hidden one is
    // shown normally.
    if (nCmdShow == -1)
        nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CFrameWnd* CFrameWnd::GetParentFrame() const
{
    return AfxGetParentFrame(this);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // Stored before the calls, so that both handlers already find the new view as the active one.
    // The old view is told first, then the new one; either may be null.
    m_pViewActive = pViewNew;
    if (bNotify && old != nullptr)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

// With the frame title "Editor" and the document "Map1", FWS_PREFIXTITLE gives "Map1 - Editor",
// otherwise "Editor - Map1". Null or empty leaves the frame title alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString title = m_strTitle;
    if (lpszDocName != nullptr && *lpszDocName != '\0') {
        if ((GetStyle() & FWS_PREFIXTITLE) != 0)
            title = CString(lpszDocName) + " - " + m_strTitle;
        else if (!m_strTitle.IsEmpty())
            title = m_strTitle + " - " + lpszDocName;
        else
            title = lpszDocName;
    }
    CString current;
    GetWindowText(current);
    // This runs at every idle update; setting an unchanged title would redraw the caption each
    // time.
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && doc != nullptr)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Null asks for the menu the frame was created with. The comparison keeps idle updates from
    // redrawing the menu bar.
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (menu != nullptr && ::GetMenu(m_hWnd) != menu) {
        ::SetMenu(m_hWnd, menu);
        ::DrawMenuBar(m_hWnd);
    }
}

// ---------------------------------------------------------------- status text

CStatusBar* CFrameWnd::GetStatusBar()
{
    CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        return nullptr;
    return static_cast<CStatusBar*>(bar);
}

// Without a status bar the text is dropped.
void CFrameWnd::SetPaneText(LPCTSTR lpszText)
{
    if (CStatusBar* status = GetStatusBar())
        status->SetPaneText(0, lpszText);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    if (nID == 0 || nID == AFX_IDS_IDLEMESSAGE) {
        rMessage = AfxLoadFrameworkString(AFX_IDS_IDLEMESSAGE);
        return;
    }
    // Entries of the MDI window list have no string of their own and share one text.
    if (nID >= AFX_IDM_FIRST_MDICHILD) {
        rMessage = AfxLoadFrameworkString(AFX_IDS_MDICHILD);
        return;
    }
    // A command's string holds the status prompt before the newline and the tooltip after it;
    // OnNotify uses the second part.
    rMessage = AfxTextField(AfxLoadFrameworkString(nID), 0);
}

// The text is remembered, unlike that of ShowPrompt, so RestoreMessage can bring it back after a
// menu or toolbar prompt has covered it.
void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    m_strLastMessage = lpszText;
    m_bHasLastMessage = TRUE;
    SetPaneText(lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    // Asking for the idle message also forgets the remembered text; otherwise RestoreMessage would
    // show that again.
    if (nID == 0 || nID == AFX_IDS_IDLEMESSAGE) {
        m_bHasLastMessage = FALSE;
        m_strLastMessage.Empty();
        RestoreMessage();
        return;
    }
    CString text;
    GetMessageString(nID, text);
    SetMessageText(text);
}

void CFrameWnd::ShowPrompt(UINT nID)
{
    CString text;
    GetMessageString(nID, text);
    SetPaneText(text);
}

void CFrameWnd::RestoreMessage()
{
    if (m_bHasLastMessage) {
        SetPaneText(m_strLastMessage);
        return;
    }
    CString idle;
    GetMessageString(0, idle);
    SetPaneText(idle);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A text in lParam goes before the string id in wParam.
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Windows sends this pair when the menu has closed.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        RestoreMessage();
        return;
    }
    // These items have no command string, so the idle message stands in for one.
    if ((nFlags & (MF_SEPARATOR | MF_POPUP | MF_SYSMENU)) != 0 || nItemID == 0)
        ShowPrompt(0);
    else
        ShowPrompt(nItemID);
}

// ---------------------------------------------------------------- control bars

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar is listed once. The list order matters: RecalcLayout places bars on the same side in
    // this order, the first one outermost.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

// Bars whose window does not exist yet, or no longer does, are passed over.
CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* bar : m_listControlBars) {
        if (bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

// Moves a bar to a side by changing its alignment bits and laying out anew. A side named by
// nDockBarID is taken without asking the docking styles; only the default case weighs what bar and
// frame allow. When no side fits, the bar keeps its style.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT /*lpRect*/)
{
    if (pBar == nullptr)
        return;
    DWORD side = 0;
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        side = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        side = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        side = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        side = CBRS_ALIGN_RIGHT;
        break;
    default: {
        // The bar's present side when allowed, else the first side both allow.
        const DWORD allowed = pBar->m_dwDockStyle & (m_dwDockStyle != 0 ? m_dwDockStyle : CBRS_ALIGN_ANY);
        // A frame docking style of 0 sets no limit, so the bar's own style decides alone.
        const DWORD present = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        if ((present & allowed) != 0)
            side = present & allowed;
        else {
            const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
            for (DWORD s : order) {
                if ((allowed & s) != 0) {
                    side = s;
                    break;
                }
            }
        }
        break;
    }
    }
    if (side != 0) {
        // Keeps the lowest set bit: for 6 (binary 110), 5 ^ 6 is 3, and 6 & 3 leaves 2.
        side &= (side - 1) ^ side;  // one side
        const DWORD old = pBar->m_dwStyle;
        pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
        if (old != pBar->m_dwStyle)
            pBar->OnBarStyleChange(old, pBar->m_dwStyle);
    }
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL /*bDelay*/)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // Hidden bars take no space, so the other bars and the pane have to move either way.
    RecalcLayout();
}

HWND CFrameWnd::GetClientPane()
{
    return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
}

// The free rectangle rc shrinks with each bar placed, and the pane gets the rest. In a client area
// of 800 by 600, a status bar 20 high and a toolbar 30 high leave 550 rows from y = 30; a right
// bar 100 wide then makes the pane 700 by 550.
void CFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The bottom bars span the whole width, then the top bars, then the sides.
    const DWORD passes[] = {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD side : passes) {
        for (CControlBar* bar : m_listControlBars) {
            if (bar->GetSafeHwnd() == nullptr || !bar->IsWindowVisible() || (bar->m_dwStyle & side) == 0)
                continue;
            const bool horz = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM;
            CSize size = bar->CalcFixedLayout(TRUE, horz);
            if (side == CBRS_ALIGN_BOTTOM) {
                bar->MoveWindow(rc.left, rc.bottom - size.cy, rc.Width(), size.cy);
                rc.bottom -= size.cy;
            } else if (side == CBRS_ALIGN_TOP) {
                bar->MoveWindow(rc.left, rc.top, rc.Width(), size.cy);
                rc.top += size.cy;
            } else if (side == CBRS_ALIGN_LEFT) {
                // In a very small window the top and bottom bars can use up more than the height,
                // so a negative rest becomes 0.
                bar->MoveWindow(rc.left, rc.top, size.cx, std::max(0, rc.Height()));
                rc.left += size.cx;
            } else {
                bar->MoveWindow(rc.right - size.cx, rc.top, size.cx, std::max(0, rc.Height()));
                rc.right -= size.cx;
            }
        }
    }
    // While a preview is open it fills the space in place of the client pane, which is left where
    // it was.
    if (HWND pane = m_pPreviewPane != nullptr ? m_pPreviewPane->GetSafeHwnd() : GetClientPane())
        ::MoveWindow(pane, rc.left, rc.top, std::max(0L, rc.right - rc.left), std::max(0L, rc.bottom - rc.top),
                     TRUE);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // A child frame has no menu bar of its own, and during a preview the frame's menu and title
    // are left alone.
    if ((GetStyle() & WS_CHILD) == 0 && m_pPreviewPane == nullptr) {
        OnUpdateFrameMenu(nullptr);
        OnUpdateFrameTitle(TRUE);
    }
    // Works on a copy, because an update handler may add or remove bars and so change the list.
    for (CControlBar* bar : std::vector<CControlBar*>(m_listControlBars)) {
        if (bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible())
            bar->OnUpdateCmdUI(this, TRUE);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* bar = GetControlBar(nID);
    // FALSE says the command was not handled here, so it travels on to other targets.
    if (bar == nullptr)
        return FALSE;
    ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (bar == nullptr) {
        // The id falls in the range but no such bar is here; another handler may know the item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    const UINT vk = KeyOfIndicator(pCmdUI->m_nID);
    // The low bit of GetKeyState is the toggle state, so the pane lights while the lock is on, not
    // while the key is held down.
    pCmdUI->Enable(vk != 0 && (::GetKeyState(static_cast<int>(vk)) & 1) != 0);
}

// ---------------------------------------------------------------- messages

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // A print preview takes the commands, and leaves only the frame's own
    // (its bars' indicators) to it.
    if (m_pPreviewPane != nullptr)
        return m_pPreviewPane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
               CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The active view (and its document), the frame, then the application
    // (a frame inside another frame leaves the application to it).
    if (CView* view = GetActiveView()) {
        // The first target that handles a command ends the search, so a view can override what the
        // frame or the application would do.
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if ((GetStyle() & WS_CHILD) == 0) {
        if (CWinApp* app = AfxGetApp()) {
            if (app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

// Answers two notices from the bars, tooltip text and hot buttons, and passes the rest to CWnd.
BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        UINT id = static_cast<UINT>(header->idFrom);
        // The tool may be named by its window handle instead of a command id; the control's id
        // then picks the string.
        if ((info->uFlags & TTF_IDISHWND) != 0)
            id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        const CString full = AfxLoadFrameworkString(id);
        const int newline = full.Find('\n');
        // The tooltip control reads the text through the pointer after this call has returned, so
        // the buffer must outlive it. It is shared, and the next request overwrites it.
        static std::wstring tip;
        tip = AfxWide(newline >= 0 ? full.Mid(newline + 1) : full);
        info->lpszText = const_cast<LPWSTR>(tip.c_str());
        info->hinst = nullptr;
        *pResult = 0;
        return TRUE;
    }
    if (header->code == TBN_HOTITEMCHANGE) {
        CWnd* from = CWnd::FromHandlePermanent(header->hwndFrom);
        // Prompts appear just for bars with CBRS_FLYBY: the hot button's prompt on entering, the
        // remembered or idle message on leaving.
        if (from != nullptr && from->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
            (static_cast<CControlBar*>(from)->m_dwStyle & CBRS_FLYBY) != 0) {
            auto* hot = reinterpret_cast<NMTBHOTITEM*>(lParam);
            if ((hot->dwFlags & HICF_LEAVING) != 0)
                RestoreMessage();
            else
                ShowPrompt(static_cast<UINT>(hot->idNew));
        }
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_pPreviewPane != nullptr)
        return m_pPreviewPane->PreTranslateMessage(pMsg);
    // Only a top-level frame translates its accelerators; a child frame leaves the keys alone.
    // During a preview they are off here, as the pane has already taken the message.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
        (GetStyle() & WS_CHILD) == 0)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

// Brings each item up to date just before the popup opens, by routing its id through the frame's
// command targets.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    Default();
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CMenuCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // A popup yields -1 and a separator 0, neither of which is a command.
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators, pop-ups, system commands and the window list.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1) || state.m_nID >= 0xF000)
            continue;
        state.DoUpdate(this, TRUE);
        // An update may add or remove items (the recent files): go on after them.
        const UINT count = pPopupMenu->GetMenuItemCount();
        // Keeps the index on the last item dealt with. If item 3 of 10 grows into four, the count
        // is 13 and the index becomes 6, so the loop goes on at 7, the item that followed it.
        if (count != state.m_nIndexMax) {
            if (count < state.m_nIndexMax) {
                // With two items fewer, index 5 becomes 3 and the loop goes on at 4. The minimum
                // keeps the unsigned index from wrapping below 0.
                state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
            } else {
                state.m_nIndex += count - state.m_nIndexMax;
            }
            state.m_nIndexMax = count;
        }
    }
}

void CFrameWnd::OnSize(UINT nType, int /*cx*/, int /*cy*/)
{
    // A minimized frame has no client area worth dividing; the layout is done when it is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // The print preview goes first, whatever becomes of the frame.
    if (m_pPreviewPane != nullptr)
        m_pPreviewPane->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    // Closing the main frame ends the program, so all documents are asked first, and one refusal
    // keeps everything open.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc != nullptr) {
        // The document may ask about saving and can refuse to let this frame go.
        if (!doc->CanCloseFrame(this))
            return;
        // With its last frame gone the document would have no windows, so it is closed instead and
        // takes this frame with it. The frame may be deleted by then, hence the return without
        // DestroyWindow.
        if (doc->m_bAutoDelete && AfxGetDocumentHost()->IsLastFrame(doc, this)) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The bars are cut loose before their windows go, so none of them turns to a frame that is
    // being taken down.
    for (CControlBar* bar : m_listControlBars)
        bar->m_pDockSite = nullptr;
    m_listControlBars.clear();
    Default();
}

void CFrameWnd::OnNcDestroy()
{
    Default();
    CWinApp* app = AfxGetApp();
    // Losing the main window ends the message loop. The pointer is cleared first, because the
    // object is about to be deleted.
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
}

// The frame owns itself: it must be created with new, and nothing may touch it once its window is
// destroyed.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    // The frame keeps no focus for itself, so that keys reach the active view.
    if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
        m_pViewActive->SetFocus();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // Flat bars show the frame through: the face colour of the bars.
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    // The index 0xFFFFFFFF asks for the number of files.
    const UINT count = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    std::vector<CString> names;
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminating zero, hence the extra character in the buffer.
        const UINT length = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        ::DragQueryFileW(hDropInfo, i, &name[0], length + 1);
        names.push_back(AfxNarrow(name.c_str(), static_cast<int>(length)));
    }
    ::DragFinish(hDropInfo);
    // All names have been copied and the drop handle released by now, so opening a file may take
    // its time or show dialogs.
    if (CWinApp* app = AfxGetApp()) {
        for (const CString& name : names)
            app->OpenDocumentFile(name);  // a success flag only
    }
}

// ---------------------------------------------------------------- DDE

namespace {

// Compares without regard to case. Atom 0 is the wildcard of DDE: a client that names no service
// or topic reaches every server.
bool AtomIs(ATOM atom, const std::wstring& name)
{
    if (atom == 0)
        return true;  // any
    wchar_t text[256] = {};
    return ::GlobalGetAtomNameW(atom, text, 256) != 0 && ::lstrcmpiW(text, name.c_str()) == 0;
}

}  // namespace

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam)
{
    CWinApp* app = AfxGetApp();
    // Only the main frame answers, and only when the application has set a service name; otherwise
    // each frame would open a conversation of its own.
    if (app == nullptr || app->m_pMainWnd != this || app->m_strDdeService.IsEmpty())
        return 0;
    const std::wstring service = AfxWide(app->m_strDdeService);
    if (!AtomIs(LOWORD(lParam), service) || !AtomIs(HIWORD(lParam), L"system"))
        return 0;
    // These atoms are not deleted here: in the DDE handshake the window that receives the
    // acknowledgement takes care of them.
    const ATOM serviceAtom = ::GlobalAddAtomW(service.c_str());
    const ATOM topicAtom = ::GlobalAddAtomW(L"system");
    ::SendMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   MAKELPARAM(serviceAtom, topicAtom));
    return 0;
}

// Unpacks the command text, lets the application carry it out, and reports success or refusal to
// the client in an acknowledgement.
LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam)
{
    HWND client = reinterpret_cast<HWND>(wParam);
    UINT_PTR unused = 0;
    UINT_PTR data = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &data);
    HGLOBAL commands = reinterpret_cast<HGLOBAL>(data);
    CString command;
    if (const void* text = commands != nullptr ? ::GlobalLock(commands) : nullptr) {
        // The block carries no mark of its encoding; by DDE convention it follows from whether the
        // client's window is Unicode.
        if (::IsWindowUnicode(client))
            command = AfxNarrow(static_cast<const wchar_t*>(text));
        else
            command = static_cast<const char*>(text);
        ::GlobalUnlock(commands);
    }
    CWinApp* app = AfxGetApp();
    // Only the open command is carried out; anything else is refused.
    const BOOL done = app != nullptr && !command.IsEmpty() && app->OnDDECommand(command.GetBuffer(0));
    DDEACK ack = {};
    ack.fAck = done ? 1 : 0;
    // The acknowledgement travels as a 16-bit word, so the bit fields are read as one. The command
    // block goes back with it, for the client to free.
    const WORD status = *reinterpret_cast<WORD*>(&ack);
    ::PostMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, status, data));
    return 0;
}

// DDE expects each side to answer a terminate with its own. The frame keeps no record of
// conversations, so nothing else has to be undone.
LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM /*lParam*/)
{
    ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return 0;
}
