// CWnd: a C++ object attached to a window handle. Messages of attached
// windows go through one window procedure that looks them up in the object's
// message map; unhandled messages go to the window's original procedure.
#pragma once

#include "Afx.h"
#include "SafeThis.h"
#include "CmdTarget.h"

#include <commctrl.h>

// Ties C++ objects to Win32 windows, mostly through thin members that mirror the API and act on
// m_hWnd. A message enters at AfxWndProc, is offered to the object through WindowProc and
// OnWndMsg, and is matched against the message map, whose ON_WM entries unpack wParam and lParam
// into typed handler arguments. What no handler takes goes to DefWindowProc and so to the
// procedure saved in m_pfnSuper. A window joins the scheme by Attach, by subclassing, or by a
// creation hook set on the thread just before the window is made. Wrappers from FromHandle are
// temporary and last only until idle cleanup.
class CDC;
class CMenu;
class CScrollBar;
class CFont;
class CRgn;
struct CCreateContext;

// Window flags kept in CWnd::m_nFlags.
#define WF_MODALLOOP 0x0001     // a modal loop runs for this window
// A separate bit from WF_MODALLOOP, so a running loop that is to go on has both, 0x0003. Set and
// clear the bits singly in m_nFlags, or the other state is lost.
#define WF_CONTINUEMODAL 0x0002 // the modal loop goes on

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // Null until a window is attached. The object and the window have separate lifetimes, so code
    // holding a CWnd pointer can't take this to be valid.
    HWND m_hWnd = nullptr;
    // Lets a CWnd be passed where Win32 wants an HWND. It reads the member directly, so a pointer
    // that may be null has to go through GetSafeHwnd instead.
    operator HWND() const { return m_hWnd; }
    // Accepts a null object pointer and answers with a null handle. The test goes through
    // AfxSafeThis because a compiler may assume that this is never null and drop a direct
    // comparison.
    HWND GetSafeHwnd() const { return AfxSafeThis(this) != nullptr ? m_hWnd : nullptr; }
    // Compares handles, not objects: two wrappers of one window are equal, and so are two objects
    // with no window.
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
    bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

    // Special insert-after windows for SetWindowPos.
    static const CWnd wndTop;
    // SetWindowPos takes a CWnd pointer, so the special handle values need objects whose address
    // can be passed, as in &wndBottom. They stand for a place in the Z order and have no window
    // behind them.
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Handle map.
    static CWnd* FromHandle(HWND hWnd);          // a temporary object for foreign windows
    // Use this when the pointer is to be kept beyond the current message, because a wrapper made
    // by FromHandle can be deleted by AfxCleanupTemporaryObjects.
    static CWnd* FromHandlePermanent(HWND hWnd); // only objects attached by Attach/Create
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // For a child window nIDorHMenu carries the control ID cast to HMENU; for other windows it is
    // a menu handle. A derived class that overrides this form hides the rectangle overload below
    // unless it adds a using declaration.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // The structure is passed by non-const reference so that an override can change the style,
    // class or size before the window is made.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // A posted message is handled after this returns, so anything lParam points to must outlive
    // the call. Inside CWnd members the plain name means this member; the API function needs the
    // :: prefix.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers a message to PreTranslateMessage of its window and then of each
    // parent up to and including the top-level window.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // Text (CP932).
    void SetWindowText(LPCTSTR lpszString);
    // Sizes are in bytes, and a CP932 character can take two: ten kanji need a buffer of 21 with
    // the terminator.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Zero is both a valid value and the failure result, so only lpTrans tells them apart. Signed
    // values come back in a UINT: -5 reads as 4294967291 until cast to int.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // Tree.
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* WindowFromPoint(POINT point);
    static CWnd* GetDesktopWindow();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // Styles.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Geometry.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Client rectangles start at 0,0, so right and bottom are the width and height. GetWindowRect
    // gives screen coordinates, which must be converted with the parent's ScreenToClient before
    // they are used to move a child.
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    // After success the system owns hRgn, so the caller must not delete or reuse it. The region is
    // relative to the window's upper-left corner, not to its client area.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    // With the default flags painting is finished before the call returns, whereas InvalidateRect
    // only marks the area for a later WM_PAINT. Null for both rectangle and region means the whole
    // client area.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    // Pair with ReleaseDC on the same window and thread, or the device context stays in use.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                       LPRECT lpRectUpdate, UINT flags);

    // State.
    BOOL ShowWindow(int nCmdShow);
    // Returns the earlier state, not success: nonzero means that the window was disabled before
    // the call.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // Timers.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Scroll bars.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    // Windows caps the position at nMax - nPage + 1 once a page size is set: a range of 0 to 99
    // with a page of 10 reaches 90 at most.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);

    // Dialog helpers.
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The class keyword in the parameter names the type in place, so no forward declaration is
    // needed above.
    virtual void DoDataExchange(class CDataExchange* pDX);

    // Menus.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // Files dropped from the shell.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Message processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether the message was handled, and the answer for Windows travels in
    // pResult. They are separate because 0 is a valid answer from a handler.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Lets the control that sent a notification to its parent handle it first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();
    // Default processing of the message being handled.
    LRESULT Default();

    // Handlers: each does the default processing.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The handlers aren't virtual. A derived class redefines one by name, and its version runs for
    // a message only if that class also lists the matching ON_WM entry in its own message map.
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // Here pt is in screen coordinates, unlike the client coordinates of the button and move
    // handlers.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // Windows uses the returned brush after the handler ends and doesn't delete it, so it must be
    // kept alive by its owner.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    UINT OnGetDlgCode();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnDropFiles(HDROP hDropInfo);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnEnable(BOOL bEnable);
    void OnCancelMode();
    void OnNcPaint();
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()

public:
    UINT m_nFlags = 0;

protected:
    // Must not hold AfxWndProc itself, or default processing would call back into the object
    // without end. Windows of classes from AfxRegisterWndClass need care here, since they start
    // out with our procedure.
    WNDPROC m_pfnSuper = nullptr;   // the window's procedure before we attached
    // Handlers get unpacked arguments, so the raw ones are kept here. Handling can nest, for
    // example when a handler sends a message to its own window; the outer message must be back in
    // place before Default() is called for it.
    MSG m_currentMsg = {};          // the message being handled, for Default()
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CWinApp;
    friend class CDialog;
    // Hooks the next window created on this thread to this object.
    void HookWindowCreate();
    // Static because the hook belongs to the thread, not to an object. Hooking is needed since
    // WM_NCCREATE and WM_CREATE arrive before CreateWindowEx returns the handle. A hook left in
    // place would catch an unrelated window created later.
    static void UnhookWindowCreate();

private:
    // Explicit and private, so an HWND never turns into a CWnd silently and outside code has to
    // use Attach or FromHandle.
    explicit CWnd(HWND special);  // wndTop and friends
    void FinishSubclass(HWND hWnd);
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Offers a message taken from the queue to the PreTranslateMessage chain.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Deletes the temporary wrapper objects made by FromHandle (run when idle).
void AfxCleanupTemporaryObjects();

// Registers (once) a window class with the given styles, cursor, background
// and icon, calling our window procedure; returns its CP932 name.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// ON_WM_xxx entries: each calls the handler of the same name.
#define AFX_PT_LPARAM CPoint((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam))
// The entries rely on AFX_MSG_ENTRY to supply self, wParam, lParam and pResult. Those with a
// meaningful answer store it in *pResult; here -1 from OnCreate makes window creation fail and 0
// lets it go on.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, *pResult = (LRESULT)self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, self->OnPaint())
// CDC and CMenu are only forward declared above, so a source file that uses an entry calling their
// FromHandle must include their full definitions.
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, *pResult = (LRESULT)self->OnEraseBkgnd(CDC::FromHandle((HDC)wParam)))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, self->OnSize((UINT)wParam, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)))
// The cast through short keeps the sign. A window 10 pixels left of the primary monitor has the
// low word 0xFFF6, which becomes -10 and not 65526. AFX_PT_LPARAM does the same for mouse
// positions.
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, self->OnMove((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, self->OnTimer((UINT_PTR)wParam))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, self->OnRButtonDown((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, self->OnRButtonUp((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, self->OnRButtonDblClk((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, self->OnMButtonDown((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, self->OnMButtonUp((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove((UINT)wParam, AFX_PT_LPARAM))
// The low word holds the key flags and the high word the signed rotation: 0xFF88 becomes -120, one
// notch towards the user.
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, *pResult = (LRESULT)self->OnMouseWheel( \
    (UINT)LOWORD(wParam), (short)HIWORD(wParam), AFX_PT_LPARAM))
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, self->OnNcMouseMove((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY(WM_NCLBUTTONDOWN, self->OnNcLButtonDown((UINT)wParam, AFX_PT_LPARAM))
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, *pResult = self->OnNcHitTest(AFX_PT_LPARAM))
// For lParam 0x401E0001 the handler gets nRepCnt 1 and nFlags 0x401E. The low byte of nFlags is
// the scan code, and 0x4000 means that the key was already down, as in auto-repeat.
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, self->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, self->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, self->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, self->OnSysKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
// A null pScrollBar means the window's own scroll bar, since lParam is 0 then. nPos has only 16
// bits; for larger ranges read the position with GetScrollInfo. The reinterpret_cast compiles with
// CScrollBar only forward declared, where a static_cast would not.
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(wParam), HIWORD(wParam), \
    lParam != 0 ? reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam)) : nullptr))
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(wParam), HIWORD(wParam), \
    lParam != 0 ? reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam)) : nullptr))
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, *pResult = (LRESULT)self->OnSetCursor( \
    CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)))
// nID is passed on unmasked, and Windows uses its low four bits internally. Compare nID & 0xFFF0:
// a title bar drag sends 0xF012, which masks to SC_MOVE, 0xF010.
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand((UINT)wParam, lParam))
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, *pResult = (LRESULT)self->OnQueryDragIcon())
// When the menu closes, nFlags is 0xFFFF and hSysMenu is null; test for that before reading the
// flags as bits.
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, self->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam))
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup( \
    CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), (BOOL)HIWORD(lParam)))
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELP, *pResult = (LRESULT)self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))
// Win32 sends a separate message for each kind of control, so kind turns the message back into the
// nCtlColor argument of the single handler.
#define AFX_CTLCOLOR_ENTRY(msg, kind) AFX_MSG_ENTRY(msg, *pResult = (LRESULT)self->OnCtlColor( \
    CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), kind))
// Expands to seven entries placed side by side with no separators, so one line in a message map
// routes every colour message listed here to OnCtlColor.
#define ON_WM_CTLCOLOR() \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, *pResult = (LRESULT)self->OnGetDlgCode())
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow((BOOL)wParam, (UINT)lParam))
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(wParam), \
    CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, *pResult = (LRESULT)self->OnMouseActivate( \
    CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
// The position is in screen coordinates. When the menu is opened from the keyboard lParam is -1,
// so both words are 0xFFFF and pos is (-1, -1); the handler must then choose a place itself.
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle((HWND)wParam), AFX_PT_LPARAM))
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, self->OnDropFiles((HDROP)wParam))
// OnDrawItem returns nothing, so the entry itself answers TRUE to tell Windows that the message
// was processed. The argument is two statements, so AFX_MSG_ENTRY can't use it as an expression.
// The next entry works the same way.
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *pResult = TRUE)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem((int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); *pResult = TRUE)
// The handler gets the system's own structure, so changes made through the pointer alter the
// coming move, size or Z order.
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, self->OnEnable((BOOL)wParam))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, self->OnCancelMode())
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, self->OnNcPaint())
// Both MDI children involved get the same pair of handles, the deactivated one in wParam and the
// activated one in lParam. Comparing lParam with the receiver's handle gives TRUE in the child
// gaining activation and FALSE in the one losing it.
#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, self->OnMDIActivate( \
    (HWND)lParam == self->m_hWnd, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam)))
