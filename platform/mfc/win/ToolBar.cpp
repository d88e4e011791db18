#include "AfxWin.h"
#include "WinText.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// A toolbar button's user interface.
class CToolCmdUI : public CCmdUI {
public:
    HWND m_hToolBar = nullptr;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        SetStateBits(TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
    }
    void SetCheck(int nCheck) override
    {
        SetStateBits(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
                     nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    }

private:
    void SetStateBits(UINT mask, UINT bits)
    {
        LRESULT state = ::SendMessageW(m_hToolBar, TB_GETSTATE, m_nID, 0);
        if (state == -1)
            return;
        const UINT now = static_cast<UINT>(state);
        const UINT next = (now & ~mask) | bits;
        if (next != now)
            ::SendMessageW(m_hToolBar, TB_SETSTATE, m_nID, MAKELPARAM(next, 0));
    }
};

const int kGripperWidth = 8;

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect /*rcBorders*/, UINT nID)
{
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER |
                           CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED);
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_TOP;
    DWORD style = (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE |
                  CCS_NODIVIDER | dwCtrlStyle;
    if ((dwStyle & CBRS_TOOLTIPS) != 0)
        style |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, "ToolbarWindow32", nullptr, style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if ((m_dwStyle & CBRS_GRIPPER) != 0) {
        m_cxLeftBorder = kGripperWidth;
        SendMessage(TB_SETINDENT, kGripperWidth, 0);
    }
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    return LoadToolBar(MAKEINTRESOURCEA(nIDResource));
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    // The TOOLBAR resource: button width and height and the command of each
    // button. Two layouts exist: WORD version 1, width, height, count, ids;
    // or (windres) DWORD width, height, count, ids.
    HINSTANCE instance = AfxGetResourceHandle();
    AfxResName name(lpszResourceName);
    HRSRC resource = ::FindResourceW(instance, name.Get(), MAKEINTRESOURCEW(241));
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = ::SizeofResource(instance, resource);
    if (bytes == nullptr || size < 8)
        return FALSE;
    auto word = [bytes](size_t i) { return static_cast<UINT>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    auto dword = [bytes](size_t i) {
        return static_cast<UINT>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                 static_cast<UINT>(bytes[4 * i + 3]) << 24);
    };
    std::vector<UINT> ids;
    UINT width = 0, height = 0;
    if (word(0) == 1 && size == 8u + 2u * word(3)) {
        width = word(1);
        height = word(2);
        for (UINT i = 0; i < word(3); ++i)
            ids.push_back(word(4 + i));
    } else if (size >= 12 && size == 12u + 4u * dword(2)) {
        width = dword(0);
        height = dword(1);
        for (UINT i = 0; i < dword(2); ++i)
            ids.push_back(dword(3 + i));
    } else {
        return FALSE;
    }
    if (width == 0 || height == 0 || width > 256 || height > 256)
        return FALSE;
    m_sizeImage = CSize(static_cast<int>(width), static_cast<int>(height));
    m_sizeButton = CSize(static_cast<int>(width) + 7, static_cast<int>(height) + 7);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
    int images = 0;
    for (UINT id : ids)
        images += id != 0 ? 1 : 0;
    TBADDBITMAP bitmap = {instance, reinterpret_cast<UINT_PTR>(lpszResourceName)};
    if (IS_INTRESOURCE(lpszResourceName) && images > 0 &&
        SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap)) == -1)
        return FALSE;
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON b = {};
        if (lpIDArray == nullptr || lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = BTNS_SEP;
            b.iBitmap = 6;
        } else {
            b.iBitmap = image++;
            b.idCommand = static_cast<int>(lpIDArray[i]);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(b);
    }
    m_ids.assign(lpIDArray != nullptr ? lpIDArray : nullptr, lpIDArray != nullptr ? lpIDArray + nIDCount : nullptr);
    if (!buttons.empty() &&
        !SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b));
    return (b.fsStyle & BTNS_SEP) != 0 ? ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonState(UINT nID) const
{
    LRESULT state = SendMessage(TB_GETSTATE, nID);
    return state == -1 ? 0 : static_cast<UINT>(state);
}

CSize CToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int cx = LOWORD(size), cy = HIWORD(size);
    if (bHorz)
        return CSize(32767, cy + 4);
    return CSize(cx + 4, 32767);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_hToolBar = m_hWnd;
    state.m_pOther = this;
    const int count = GetCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetItemID(i);
        if (id == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_PAINT && (m_dwStyle & CBRS_GRIPPER) != 0) {
        // The gripper: two etched lines at the left end.
        HDC dc = ::GetDC(m_hWnd);
        CRect rc;
        GetClientRect(&rc);
        for (int x = 2; x <= 5; x += 3) {
            RECT line = {x, rc.top + 2, x + 3, rc.bottom - 2};
            ::DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
        }
        ::ReleaseDC(m_hWnd, dc);
    }
    return result;
}
