/*
 * Ties C++ window objects to Win32 windows and carries messages between them. A window is bound to
 * its object by a window property, set by Attach, and its procedure is replaced by AfxWndProc,
 * which looks the object up and calls WindowProc. From there OnWndMsg tries command routing,
 * reflection to the child control and the message map, and what stays unhandled goes to the
 * procedure the window had before. CreateEx binds through a hook, so that even the first messages
 * reach the object. When the last message has passed, the binding is undone and PostNcDestroy may
 * delete the object. The rest wraps window functions, converting text between CP932 and UTF-16.
 */
#include "AfxWin.h"
#include "TempMap.h"
#include "WinText.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The object attached to a window is kept in a window property, so that every
// module of the process (the programs and the libraries, each with its own
// copy of this code) finds the same object for a handle.
const wchar_t kWndProperty[] = L"ZoAfxWnd";

// The list is a local static, made on first use, so a cleanup can be added even while other static
// objects are still being constructed.
std::vector<void (*)()>& TempCleanups()
{
    static std::vector<void (*)()> list;
    return list;
}

// Window creation hook: the next window created on this thread is attached
// to g_wndInit before it receives its first message.
CWnd* g_wndInit = nullptr;
// One hook handle is kept and reused; which object is waiting for its window is told by g_wndInit
// alone.
HHOOK g_createHook = nullptr;

LRESULT CALLBACK CreateHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_wndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(hWnd, className, 16);
        // Input method windows are made by the system along with the first
        // window of a thread; they are not ours.
        if (lstrcmpiW(className, L"IME") != 0) {
            // The waiting object is cleared before the subclassing, so a window created meanwhile
            // is not bound to it as well. CreateEx also reads the cleared pointer as the sign that
            // the hook took the object.
            CWnd* wnd = g_wndInit;
            g_wndInit = nullptr;
            wnd->SubclassWindow(hWnd);
        }
    }
    // Other hooks in the chain must still see the event, whether or not a window was bound.
    return ::CallNextHookEx(g_createHook, code, wParam, lParam);
}

bool IsWindowAlive(void* h)
{
    return ::IsWindow(static_cast<HWND>(h)) != FALSE;
}

// Sets the handle without the window property, so such a wrapper is unknown to FromHandlePermanent
// and receives no messages from AfxWndProc.
void SetWndHandle(CWnd* wnd, void* h)
{
    wnd->m_hWnd = static_cast<HWND>(h);
}

}  // namespace

void AfxAddTempCleanup(void (*cleanup)())
{
    TempCleanups().push_back(cleanup);
}

// Runs the cleanups in the order of their adding and keeps the list, so they run again at the next
// call.
void AfxCleanupTemporaryObjects()
{
    for (auto fn : TempCleanups())
        fn();
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects carry special handle values for the order argument of SetWindowPos and stand for
// no real window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

// The value is stored without Attach, so the destructor finds no binding and destroys nothing.
CWnd::CWnd(HWND special) : m_hWnd(special) {}

CWnd::~CWnd()
{
    // Only the bound object destroys its window; a temporary wrapper goes away and leaves the
    // window alone. Messages sent during this destroy reach CWnd's own virtual functions, as the
    // derived part of the object is already gone.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // The destroy detached us unless the window was not ours to destroy.
        if (m_hWnd != nullptr)
            UnsubclassWindow();
    }
}

// ---------------------------------------------------------------- handle map

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // A window without the property gives null, and so does a handle that is no longer valid.
    return static_cast<CWnd*>(::GetPropW(hWnd, kWndProperty));
}

// Prefers the bound object and falls back to a wrapper from the temporary map, so the result for a
// live window need not be an object of the program's own class.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hWnd))
        return wnd;
    return AfxTempMap<CWnd>::Lookup(hWnd, &SetWndHandle, &IsWindowAlive);
}

BOOL CWnd::Attach(HWND hWnd)
{
    // One object holds at most one window, and one window at most one object. A second binding
    // would leave the first object with a handle whose messages go elsewhere.
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    if (!::SetPropW(hWnd, kWndProperty, this))
        return FALSE;
    // Stored after the property is set, so a failed Attach leaves the object empty.
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The property is removed only if it names this object; a wrapper that lets go must not cut
    // the real object's binding.
    if (hWnd != nullptr && FromHandlePermanent(hWnd) == this)
        ::RemovePropW(hWnd, kWndProperty);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The object is bound before the procedure changes, because AfxWndProc needs the property to
    // find it from its first message on.
    if (!Attach(hWnd))
        return FALSE;
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was in place already, it is not kept as the former procedure, or DefWindowProc
    // would call back into it without end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    // FALSE if the parent has no such control or the control is already bound to an object.
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure is put back while m_hWnd is still known; Detach clears it. With no former
    // procedure stored there is nothing to restore.
    if (m_pfnSuper != nullptr && m_hWnd != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::HookWindowCreate()
{
    // The hook is limited to the calling thread and is installed once, at the first creation.
    if (g_createHook == nullptr)
        g_createHook = ::SetWindowsHookExW(WH_CBT, &CreateHookProc, nullptr, ::GetCurrentThreadId());
    g_wndInit = this;
}

void CWnd::UnhookWindowCreate()
{
    // Just the waiting object is dropped; the hook stays for later windows and passes events on
    // while none is waiting.
    g_wndInit = nullptr;
}

// ---------------------------------------------------------------- window procedure

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object is looked up anew for each message, so a window that has been detached falls back
    // to default handling.
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);

    // A handler can cause further messages to the same window before it ends. Saving the outer
    // message lets its later call of Default still send the right one.
    MSG saved = wnd->m_currentMsg;
    wnd->m_currentMsg.hwnd = hWnd;
    wnd->m_currentMsg.message = message;
    wnd->m_currentMsg.wParam = wParam;
    wnd->m_currentMsg.lParam = lParam;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The handler may have detached or deleted the object. The property is asked first, and the
    // object's memory is touched only if it is still bound to this window.
    if (CWnd::FromHandlePermanent(hWnd) == wnd)
        wnd->m_currentMsg = saved;

    // WM_NCDESTROY is the last message of a window, so the binding ends here. The window is let go
    // first, since PostNcDestroy may delete the object and nothing may use it afterwards.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd) {
        wnd->UnsubclassWindow();
        wnd->PostNcDestroy();  // may delete the object
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // FALSE from OnWndMsg means unhandled, and the default result then takes the place of the
    // zero.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control must go on through its former procedure, or it would lose its own
    // drawing and input. Windows without one get the system's default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the message stored by AfxWndProc with its original parameters, so it belongs inside a
// handler. Arguments a handler has changed have no effect here.
LRESULT CWnd::Default()
{
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

namespace {

// The control a message from a child concerns, for reflection.
HWND ReflectTarget(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For a menu item the handle field holds a menu and not a window, so there is no control
        // to reflect to.
        return dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // This structure carries no window handle, just the control's ID, so the control is looked
        // up in the parent.
        return mis->CtlType != ODT_MENU ? ::GetDlgItem(parent, static_cast<int>(mis->CtlID)) : nullptr;
    }
    case WM_COMPAREITEM:
        return reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The control is in lParam. For the window's own scroll bars it is null, so those messages
        // are not reflected and go to the message map.
        return reinterpret_cast<HWND>(lParam);
    default:
        (void)wParam;
        return nullptr;
    }
}

}  // namespace

// Sets *pResult only when it returns TRUE; on FALSE the caller goes to the default procedure.
// Commands and notifications have routes of their own and never reach the message map lookup
// below.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    if (HWND child = ReflectTarget(m_hWnd, message, wParam, lParam)) {
        CWnd* control = FromHandlePermanent(child);
        // The control is offered its own message first, and if it handles it the parent's map is
        // not searched. The test against this keeps a window from reflecting to itself.
        if (control != nullptr && control != this && control->OnChildNotify(message, wParam, lParam, &result)) {
            *pResult = result;
            return TRUE;
        }
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    // Cleared again because a reflection that ended in FALSE may have left a value.
    result = 0;
    // An entry may itself report that it did not handle the message, which then counts as
    // unhandled.
    if (!entry->pfn(this, 0, wParam, lParam, &result))
        return FALSE;
    *pResult = result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // wParam packs the ID in its low word and the notification code in its high word.
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr) {
        // Menu items and accelerators come without a control and differ in the high word, so both
        // are set to one code. For these the map needs just one kind of entry.
        code = CN_COMMAND;  // menu item or accelerator
    } else {
        CWnd* child = FromHandlePermanent(control);
        LRESULT result = 0;
        // A bound control may deal with its own notification, and then the command is not routed
        // further.
        if (child != nullptr && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child != nullptr && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    // The handler gets the header and the place for its result together through this structure.
    AFX_NOTIFY notify = { pResult, header };
    // The high word marks the routed command as a notification and the low word is 0; the code
    // itself stays in the header.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(0, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    // Reflected messages are looked up under numbers shifted by WM_REFLECT_BASE, so a control
    // tells its own messages from those sent back by the parent. Commands and notifications also
    // match on their code, other messages with code 0.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + message, code, 0);
    if (entry == nullptr)
        return FALSE;
    LRESULT result = 0;
    BOOL handled = entry->pfn(this, 0, wParam, lParam, &result);
    // The caller's result is left alone if the entry declined.
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

// Offers the message to the target window first and then outwards through its parents, until one
// takes it. Windows without a bound object are passed over.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The stop window itself has had its turn before the test. A window that is not a child
        // ends the walk too, as GetParent would lead on to the owner of a popup.
        if (hWnd == hWndStop || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // With an application object, its PreTranslateMessage decides; without one the plain walk runs
    // up to the top window.
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// ---------------------------------------------------------------- message map

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    typedef CWnd ThisClass;
    // CWnd adds no entries, so this table holds just the end mark, and a search continues in the
    // map of CCmdTarget.
    static const AFX_MSGMAP_ENTRY entries[] = {
        { 0, 0, 0, 0, nullptr, nullptr }
    };
    (void)sizeof(ThisClass);
    static const AFX_MSGMAP map = { &CCmdTarget::GetThisMessageMap, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

// ---------------------------------------------------------------- creation

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The set keeps each name in a place of its own, so the returned pointer stays valid while
    // further names are added.
    static std::set<std::string> names;
    char name[96];
    // All properties go into the name, so equal requests share one class and different ones cannot
    // collide. The default style of PreCreateWindow, 8 + 2 + 1, appears as "b".
    wsprintfA(name, "Afx:%p:%x:%p:%p:%p", reinterpret_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
              reinterpret_cast<void*>(hCursor), reinterpret_cast<void*>(hbrBackground),
              reinterpret_cast<void*>(hIcon));
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    std::wstring wideName = AfxWide(name);
    WNDCLASSW wc = {};
    // Another module with its own copy of this set may have registered the name already;
    // registering again would fail.
    if (!::GetClassInfoW(AfxGetInstanceHandle(), wideName.c_str(), &wc)) {
        wc.style = nClassStyle;
        // The class starts with the system's procedure. AfxWndProc is put in by the creation hook,
        // and this one becomes the procedure that DefWindowProc calls.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = wideName.c_str();
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    return names.insert(name).first->c_str();
}

// A derived class may change the structure or return FALSE to stop the creation. Here just a
// missing class name is filled in.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object that already has a window is refused, without PostNcDestroy, since it is in use.
    if (m_hWnd != nullptr)
        return FALSE;
    AfxInitCommonControls();
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PostNcDestroy runs on this failure too, so an object that deletes itself there is not
    // leaked; the caller must not count on it afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Class and title are read from the structure and not from the parameters, as PreCreateWindow
    // may have replaced them.
    AfxResName className(cs.lpszClass);
    std::wstring title = AfxWide(cs.lpszName);
    // From here until the hook fires, the next window created is taken for this object, so no
    // other window may be made in between.
    HookWindowCreate();
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, className.Get(), title.c_str(), cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A null pointer means the hook bound the object. If creation failed after that, WM_NCDESTROY
    // has already called PostNcDestroy, so it is called here just for an object that never had a
    // window.
    bool hooked = g_wndInit == nullptr;
    UnhookWindowCreate();
    if (!hooked)
        PostNcDestroy();
    // The handle is tested first: on failure the object may be deleted, and m_hWnd is then not
    // read.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle becomes position and size: (10, 20, 110, 70) gives 10, 20, 100, 50. A child
    // window takes its ID through the menu parameter.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* /*pContext*/)
{
    // WS_CHILD is added, so this form is for child windows; others go through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    // Asked before the call, because a bound object may be deleted by PostNcDestroy while the
    // window goes. Afterwards members are touched for a mere wrapper only.
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL result = ::DestroyWindow(hWnd);
    if (!permanent)
        m_hWnd = nullptr;  // a wrapper of a window we do not own: forget the handle
    return result;
}

// ---------------------------------------------------------------- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        // The check for children comes first, so that no wrapper object is fetched for a window
        // with nothing below it.
        if (bDeep && ::GetTopWindow(child) != nullptr)
            CWnd::FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// ---------------------------------------------------------------- text

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, AfxWide(lpszString).c_str());
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One place more than the length, for the ending zero the function writes.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    int got = ::GetWindowTextW(m_hWnd, &buffer[0], length + 1);
    // The count really copied is used, since the length asked for before can be larger than the
    // text.
    rString = AfxNarrow(buffer.c_str(), got);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // With no room even for the ending zero, the buffer is left untouched.
    if (nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // The limit is in CP932 bytes, with one kept back for the zero: a buffer of 8 passes a limit
    // of 7.
    size_t n = Cp932CutLength(text, static_cast<size_t>(text.GetLength()), static_cast<size_t>(nMaxCount - 1));
    memcpy(lpszStringBuf, static_cast<LPCTSTR>(text), n);
    lpszStringBuf[n] = '\0';
    return static_cast<int>(n);
}

// Counts CP932 bytes by converting the text, so it agrees with what GetWindowText delivers. Two
// kanji are two UTF-16 units but 4 bytes here.
int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextW(m_hWnd, nID, AfxWide(lpszString).c_str());
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and 0 rather than the old
    // contents.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    if (CWnd* item = GetDlgItem(nID))
        return item->GetWindowText(lpStr, nMaxCount);
    // A missing control still leaves a terminated empty string, if the buffer has room for it.
    if (nMaxCount > 0)
        lpStr[0] = '\0';
    return 0;
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // A null font sends a null handle, which sets the control back to the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// ---------------------------------------------------------------- tree

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A window without an owner, such as a child, yields its parent instead.
    return FromHandle(owner != nullptr ? owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pOwnerWnd->GetSafeHwnd()));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // Gives a bound object or a wrapper, and null if the window has no such control. Callers such
    // as GetDlgItemText depend on the null.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the former ID.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

// ---------------------------------------------------------------- styles

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {

BOOL ModifyLong(HWND hWnd, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
    // Removing comes before adding, so a bit named in both ends up set: 0x50 without 0x10 and with
    // 0x01 gives 0x41.
    DWORD newStyle = (style & ~remove) | add;
    // FALSE means nothing had to change; the window is then neither written nor repositioned, even
    // with flags.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, index, static_cast<LONG>(newStyle));
    // Position, size and order stay as they are; the call is there to apply flags such as
    // SWP_FRAMECHANGED, without which a changed border may not show.
    if (flags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---------------------------------------------------------------- geometry

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null window gives a null handle, which is the same as HWND_TOP; add SWP_NOZORDER to keep
    // the order.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// A RECT is two points in a row, so each corner is converted in place as a POINT.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

// The count of 2 treats the rectangle as its two corner points.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // The function requires the structure's size to be set, so callers need not do it.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // The caller's structure is const, so the size goes into a copy.
    WINDOWPLACEMENT wp = *lpwndpl;
    wp.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &wp);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT area;
    // Without an alternate, the owner is the window to center on; for a child both are replaced
    // below.
    HWND center = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if ((GetStyle() & WS_CHILD) != 0) {
        // A child is placed in its parent's client coordinates, so the area must be the client
        // rectangle and not one on the screen.
        center = ::GetParent(m_hWnd);
        ::GetClientRect(center, &area);
    } else if (center != nullptr && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    // The middle of the area less half the width: an area from 0 to 800 and a width of 300 give
    // 250. A window larger than the area gets an edge outside it.
    int x = (area.left + area.right) / 2 - w / 2;
    int y = (area.top + area.bottom) / 2 - h / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

// ---------------------------------------------------------------- painting

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr, flags);
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

// The device context must be given back with ReleaseDC on the same window once the drawing is
// done.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC)
{
    // A null context releases nothing and returns 0, as a failed release does.
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                            lpRectUpdate, flags);
}

// ---------------------------------------------------------------- state

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::ReleaseCapture() { return ::ReleaseCapture(); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---------------------------------------------------------------- scroll bars

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // The size is filled in here, and the caller's structure is changed by that.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system function returns the thumb position, which can be 0, so it is not passed on as a
    // success flag.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The mask comes from the parameter and overwrites the one in the structure.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int limit = info.nMax;
    // The thumb covers a page, so its last position is lower than the maximum: 99 with a page of
    // 10 gives 90. A page of 0 or 1 takes nothing off.
    if (info.nPage > 1)
        limit -= static_cast<int>(info.nPage) - 1;
    return limit;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// ---------------------------------------------------------------- dialog helpers

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // Tests the IDs in rising order, so the range must be consecutive; 0 means that none is
    // checked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    }
    return 0;
}

// ---------------------------------------------------------------- menus and misc

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // A null menu takes the present one off the window.
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // No caption means the application's name.
    CString caption = lpszCaption != nullptr ? lpszCaption : AfxGetAppName();
    return ::MessageBoxW(m_hWnd, AfxWide(lpszText).c_str(), AfxWide(caption).c_str(), nType);
}

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
// The result of the default procedure is passed on, since it tells the system whether the
// background was erased.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
// The brush the default procedure chose must be returned, as the system paints the control's
// background with it.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
