// CFrameWnd: a frame window with a menu, accelerators, control bars and a
// client pane (a view or a splitter); it keeps the active view and routes
// commands: the active view (and its document), the frame, the application.
//
// LoadFrame(id) takes from resource id the menu, the accelerators, the icon
// and the title (the first field of string id). FWS_ADDTOTITLE adds " - " and
// the active document's title to it. Control bars (CToolBar, CStatusBar,
// CDialogBar) lay themselves out along the frame's edges in RecalcLayout;
// commands 59392 and 59393 show and hide the toolbar and the status bar.
// Menus are updated as they open (a command without a handler is disabled),
// the bars when the application is idle (CWinApp::OnIdle).
#pragma once

#include "Afx.h"
#include "Wnd.h"

#include <vector>

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;
class CStatusBar;

// What a frame and its views are created for.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// Control-bar styles (the low word of a bar's style).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Sent to the frame's descendants when the application is idle: update
// the command user interface (wParam: disable elements without a handler).
#define WM_IDLEUPDATECMDUI 0x0363
// Sent to every view of a new frame: OnInitialUpdate.
#define WM_INITIALUPDATE 0x0364

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Active frame, view and document. An MDI frame's active frame is its
    // active child.
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CFrameWnd* GetParentFrame() const;

    // A view of the given class for the pane nID.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Views get OnInitialUpdate; the first becomes active; the frame shows.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

    // Status bar text: pane 0 of the status bar 59393.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of command nID (text before "\n" of its string), or the idle
    // text for 0; shown on the status bar.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Control bars.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The bars' update handlers through this frame (the application calls it
    // when idle).
    void OnIdleUpdateCmdUI();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    // Handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDropFiles(HDROP hDropInfo);
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // The shell's DDE conversation with the main frame (service: the
    // application's EnableShellOpen, topic "system").
    LRESULT OnDDEInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDEExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDETerminate(WPARAM wParam, LPARAM lParam);

    HMENU m_hMenuDefault = nullptr;   // the menu loaded with the frame
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    CString m_strTitle;               // from the resource string
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()

public:
    // The text last set with SetMessageText (shown again after a prompt).
    CString m_strLastMessage;
    BOOL m_bHasLastMessage = FALSE;
    // Shows a prompt without remembering it (menus and fly-by).
    void ShowPrompt(UINT nID);
    // Shows the remembered text again, else the idle text.
    void RestoreMessage();

    // While a print preview stands in for the frame's client: the preview
    // takes the client pane's place, gets the commands first and the keys
    // before the accelerators, and the frame keeps its menu put aside.
    CWnd* m_pPreviewPane = nullptr;

protected:
    friend class CPreviewView;
    CView* m_pViewActive = nullptr;
    // The pane the bars leave free (the view, the splitter or MDICLIENT).
    virtual HWND GetClientPane();
    void SetPaneText(LPCTSTR lpszText);
    CStatusBar* GetStatusBar();
};

// The frame a window lies in (the nearest CFrameWnd parent).
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);

// A string of the program's resources (the resource module first), empty
// when there is none.
CString AfxLoadFrameworkString(UINT nID);
// Field nIndex of a text of fields separated by "\n" (empty past the last).
CString AfxTextField(const CString& text, int nIndex);
