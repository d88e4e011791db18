/*
 * Creates dialogs from resource templates and runs them modeless or through a message loop of its
 * own. DoModal disables the owner, creates the window and pumps messages while WF_CONTINUEMODAL is
 * set; EndDialog stores the result and clears that flag, and DoModal then does the clean-up. Both
 * routes go through CreateFromTemplate, which hooks window creation so that this object is
 * attached before WM_INITDIALOG arrives. OnWndMsg turns that message into OnInitDialog and
 * afterwards centres a dialog whose template left its place open.
 */
#include "AfxWin.h"
#include "WinText.h"

namespace {

// Everything is handled by the subclassed window procedure in front of the
// dialog manager, so the dialog procedure itself handles nothing.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

}  // namespace

// The dialog manager turns Esc into IDCANCEL, and Enter into IDOK when no other button is the
// default, so these handlers serve the keyboard as well as the buttons.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// Keeps the pointer and not a copy, so the name must stay valid until DoModal has used it.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // Destroys the window only if the permanent map still ties the handle to this object. Derived
    // parts are already gone here, so messages sent during destruction reach CDialog's own
    // versions of the virtual methods.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

namespace {

// Whether a dialog template (plain or extended) leaves the dialog's place to
// the framework: position 0, 0, no child style and no centring or absolute
// alignment style of its own.
bool TemplateWantsCentre(const void* data, DWORD size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Builds little-endian values byte by byte, so the data needs no alignment: 0x34, 0x12 gives
    // 0x1234.
    auto word = [&](DWORD at) { return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8); };
    auto dword = [&](DWORD at) { return static_cast<DWORD>(word(at) | static_cast<DWORD>(word(at + 2)) << 16); };
    DWORD style = 0, at = 0;
    // The size checks cover the fixed header up to its height field: 26 bytes for the extended
    // form, 18 for the plain one. Anything shorter counts as not wanting to be centred.
    if (size >= 26 && word(0) == 1 && word(2) == 0xFFFF) {  // DLGTEMPLATEEX
        style = dword(12);
        at = 18;
    } else if (size >= 18) {
        style = dword(0);
        at = 10;
    } else {
        return false;
    }
    // Coordinates are signed: 0xFFF6 means -10, which counts as a chosen place.
    const short x = static_cast<short>(word(at)), y = static_cast<short>(word(at + 2));
    return x == 0 && y == 0 && (style & (WS_CHILD | DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0;
}

}  // namespace

BOOL CDialog::CreateFromTemplate(LPCTSTR lpszTemplateName, HWND hWndParent)
{
    if (lpszTemplateName == nullptr || m_hWnd != nullptr)
        return FALSE;
    AfxInitCommonControls();
    AfxResName name(lpszTemplateName);
    LPCWSTR dialogType = MAKEINTRESOURCEW(5);  // RT_DIALOG
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceW(instance, name.Get(), dialogType);
    // The program's own module is the second choice. instance changes along with resource because
    // LoadResource and SizeofResource need the module the resource was found in.
    if (resource == nullptr) {
        instance = AfxGetInstanceHandle();
        resource = ::FindResourceW(instance, name.Get(), dialogType);
    }
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const void* dialogTemplate = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (dialogTemplate == nullptr)
        return FALSE;
    // Must be set before the window is created: WM_INITDIALOG is sent inside the create call, and
    // OnWndMsg reads this flag then.
    m_bAutoCenter = TemplateWantsCentre(dialogTemplate, ::SizeofResource(instance, resource));
    HookWindowCreate();
    HWND hWnd = ::CreateDialogIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(dialogTemplate), hWndParent,
                                             &AfxDlgProc, 0);
    UnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

// Tries the given parent, then the main window's last active pop-up, then the active window. The
// result is raised to its top-level window, so a view passed as parent leads to its whole frame
// being disabled, not just the view.
HWND CDialog::PreModalOwner() const
{
    HWND owner = m_pParentWnd->GetSafeHwnd();
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main != this)
            owner = main->GetSafeHwnd();
        // Without a parent the box belongs to the main window's screen in
        // front (its last active pop-up), which gets the activation back.
        if (owner != nullptr) {
            owner = ::GetAncestor(owner, GA_ROOT);
            owner = ::GetLastActivePopup(owner);
        }
    }
    if (owner == nullptr)
        owner = ::GetActiveWindow();
    if (owner != nullptr)
        owner = ::GetAncestor(owner, GA_ROOT);
    return owner;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = PreModalOwner();
    bool ownerDisabled = false;
    // An owner that is already disabled, for instance by an outer modal dialog, is left out, so
    // that closing this one does not enable it too early.
    if (owner != nullptr && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        ownerDisabled = true;
    }
    m_nModalResult = -1;
    // Set before creation so that EndDialog called from OnInitDialog can clear it; the loop is
    // then skipped and the result kept.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplate(m_lpszTemplateName, owner)) {
        if (ContinueModal())
            RunModalLoop();
        if (m_hWnd != nullptr)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL | WF_MODALLOOP);
    // The owner is enabled before the dialog is destroyed. Windows cannot activate a disabled
    // window and would bring some other window to the front instead.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    if (m_hWnd != nullptr)
        DestroyWindow();
    return m_nModalResult;
}

// The caller must have set WF_CONTINUEMODAL; without it the loop ends at once and returns the
// stored result.
int CDialog::RunModalLoop()
{
    m_nFlags |= WF_MODALLOOP;
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    MSG msg;
    while (ContinueModal()) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle: show the dialog once its initialisation is through.
            if (!shown) {
                shown = true;
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                continue;
            }
            AfxCleanupTemporaryObjects();
            // Checked again right before blocking: if the dialog has ended meanwhile, WaitMessage
            // could sleep until some unrelated message came.
            if (!ContinueModal())
                break;
            ::WaitMessage();
            continue;
        }
        // WM_QUIT is posted again so that the outer message loop sees it too. m_nModalResult is
        // left as it was.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP);
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template name doubles as the help ID unless one is set already: Create(130,
    // parent) makes it 130, while a string name leaves it alone.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    HWND parent = pParentWnd->GetSafeHwnd();
    if (parent == nullptr && AfxGetMainWnd() != this)
        parent = AfxGetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(lpszTemplateName, parent);
}

void CDialog::EndDialog(int nResult)
{
    // WF_CONTINUEMODAL alone covers a call during initialisation, before the loop runs. The window
    // is not destroyed here, so handlers may still use it until DoModal takes over.
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) {
        m_nModalResult = nResult;
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
    } else if (m_hWnd != nullptr) {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets the dialog manager set the first focus. An override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    // When the transfer or validation of the fields fails, the dialog stays open for correction.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // A child dialog leaves keyboard navigation to its top-level dialog.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || (GetStyle() & WS_CHILD) != 0)
        return FALSE;
    // IsDialogMessageW translates and dispatches what it handles, so a TRUE result tells the loop
    // not to dispatch the message again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_INITDIALOG)
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    RECT before = {}, after = {};
    ::GetWindowRect(m_hWnd, &before);
    // Position and style are recorded before initialisation, so that any change made by it can be
    // told apart from the template's state. A dialog moved by even one pixel keeps its place.
    const DWORD styleBefore = GetStyle();
    BOOL handled = TRUE;
    if (FindMessageEntry(WM_INITDIALOG, 0, 0) == nullptr)
        *pResult = OnInitDialog();
    else
        handled = CWnd::OnWndMsg(message, wParam, lParam, pResult);
    // The handler may have destroyed the window, so the handle is tested again.
    if (m_hWnd != nullptr && m_bAutoCenter) {
        ::GetWindowRect(m_hWnd, &after);
        if (::EqualRect(&before, &after) && GetStyle() == styleBefore && (styleBefore & WS_VISIBLE) == 0)
            CenterWindow();
    }
    return handled;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // With lParam 1, wParam is the control's handle; with 0, as in the two methods below, it is a
    // direction: 0 for next, 1 for previous.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
// The ID is in the low word only; the high word holds DC_HASDEFID when there is a default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
