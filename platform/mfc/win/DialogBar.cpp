/*
 * Builds a control bar from a dialog template and keeps its controls in step with the command
 * handlers. Create edits a copy of the template so that the window becomes a child of the frame,
 * remembers its size for CalcFixedLayout and attaches the bar. OnUpdateCmdUI then walks the child
 * windows and passes a CDlgCmdUI for them to the update handlers, with KindOf deciding which may
 * be checked or disabled automatically.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

enum class ControlKind { other, pushButton, manualCheck, autoCheck, groupBox };

ControlKind KindOf(HWND control)
{
    wchar_t name[16] = {};
    ::GetClassNameW(control, name, 16);
    if (lstrcmpiW(name, L"Button") != 0)
        return ControlKind::other;
    // Button types are numbers within the masked bits, not separate flags, so they are compared
    // whole. BS_AUTOCHECKBOX and the other automatic types end in the default case.
    switch (::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        return ControlKind::pushButton;
    case BS_CHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
        return ControlKind::manualCheck;
    case BS_GROUPBOX:
        return ControlKind::groupBox;
    default:
        return ControlKind::autoCheck;
    }
}

// A dialog-bar control's user interface.
class CDlgCmdUI : public CCmdUI {
public:
    HWND m_hControl = nullptr;
    ControlKind m_kind = ControlKind::other;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        // Both sides are reduced to true or false, since any non-zero BOOL means enabled. Calling
        // EnableWindow only on a change spares needless repaints during repeated updates.
        if ((::IsWindowEnabled(m_hControl) != FALSE) != (bOn != FALSE))
            ::EnableWindow(m_hControl, bOn);
    }
    void SetCheck(int nCheck) override
    {
        // A push button keeps the pushed state its program set (BM_SETSTATE).
        if (m_kind == ControlKind::pushButton || m_kind == ControlKind::groupBox || m_kind == ControlKind::other)
            return;
        if (::SendMessageW(m_hControl, BM_GETCHECK, 0, 0) != nCheck)
            ::SendMessageW(m_hControl, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    }
    void SetText(LPCTSTR lpszText) override
    {
        const std::wstring text = AfxWide(lpszText);
        wchar_t current[256] = {};
        ::GetWindowTextW(m_hControl, current, 256);
        if (text != current)
            ::SetWindowTextW(m_hControl, text.c_str());
    }
};

}  // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_dwStyle = nStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Without a side in nStyle the bar goes to the top.
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_TOP;
    HINSTANCE instance = AfxGetResourceHandle();
    AfxResName name(lpszTemplateName);
    HRSRC resource = ::FindResourceW(instance, name.Get(), MAKEINTRESOURCEW(5));
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = ::SizeofResource(instance, resource);
    // 18 bytes is the fixed part of a plain template; it also covers the extended form's style
    // field, at bytes 12 to 15.
    if (data == nullptr || size < 18)
        return FALSE;
    // A child of the frame whatever the template says.
    std::vector<BYTE> copy(data, data + size);
    const bool extended = copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
    DWORD style = 0;
    const size_t styleAt = extended ? 12 : 0;
    std::memcpy(&style, &copy[styleAt], sizeof(style));
    style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_BORDER);
    // WS_VISIBLE comes from nStyle here because m_dwStyle has dropped it. One already in the
    // template stays.
    style |= WS_CHILD | ((nStyle & WS_VISIBLE) != 0 ? WS_VISIBLE : 0);
    std::memcpy(&copy[styleAt], &style, sizeof(style));
    AfxInitCommonControls();
    HookWindowCreate();
    HWND hWnd = ::CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                             pParentWnd->GetSafeHwnd(), &DialogBarProc, 0);
    UnhookWindowCreate();
    if (hWnd == nullptr || m_hWnd != hWnd)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    CRect rc;
    GetWindowRect(&rc);
    // Taken before the bar is attached to the frame, while the window still has its template's
    // size.
    m_sizeDefault = CSize(rc.Width(), rc.Height());
    // Makes room for the etched line, 2 pixels wide, that WindowProc draws.
    if ((m_dwStyle & CBRS_BORDER_LEFT) != 0)
        m_cxLeftBorder = 2;
    AttachToFrame(pParentWnd);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    // 32767 means as long as the frame allows. A template of 200 by 40 pixels gives 32767 by 40
    // when horizontal, and 202 by 32767 when vertical with a left border.
    if (bHorz)
        return CSize(32767, m_sizeDefault.cy);
    return CSize(m_sizeDefault.cx + m_cxLeftBorder, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CDlgCmdUI state;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The mask turns the -1 of static controls into 0xFFFF, which is skipped like 0, as
        // neither names a command.
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child)) & 0xFFFF;
        if (id == 0 || id == 0xFFFF)
            continue;
        state.m_hControl = child;
        state.m_kind = KindOf(child);
        if (state.m_kind == ControlKind::groupBox)
            continue;
        state.m_nID = id;
        state.m_pOther = CWnd::FromHandle(child);
        // Edit fields, lists and automatic check boxes work without a command handler, so a
        // missing one must not disable them.
        const bool disables = state.m_kind == ControlKind::pushButton || state.m_kind == ControlKind::manualCheck;
        state.DoUpdate(pTarget, bDisableIfNoHndler && disables);
    }
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT || message == WM_ERASEBKGND) {
        // The base class paints first; drawn earlier, the edge would be painted over.
        LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_PAINT && (m_dwStyle & CBRS_BORDER_LEFT) != 0) {
            HDC dc = ::GetDC(m_hWnd);
            CRect rc;
            GetClientRect(&rc);
            RECT edge = {0, 0, 2, rc.bottom};
            ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT);
            ::ReleaseDC(m_hWnd, dc);
        }
        return result;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
