/*
 * Keeps a table of panes and mirrors it into the native status bar control. SetIndicators fills
 * the table, UpdateParts turns the widths into part edges, and ShowPane sends one pane's text to
 * the control. During a command update, OnUpdateCmdUI offers the pane ids to the target's
 * handlers, whose Enable and SetText calls come back as EnablePane and SetPaneText. The window
 * must exist before SetIndicators, which measures text in the control's font.
 */
#include "AfxWin.h"
#include "WinText.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// A status-bar pane's user interface.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pBar->EnablePane(static_cast<int>(m_nIndex), bOn);
    }
    void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // Only the alignment and border bits are kept here. The control itself gets none of the CBRS
    // bits, as the mask for its style below lets through just WS_CHILD and WS_VISIBLE.
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_BOTTOM;
    const DWORD style = (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD | SBARS_SIZEGRIP | dwCtrlStyle;
    if (!CWnd::CreateEx(0, "msctls_statusbar32", nullptr, style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray[i], CString(), TRUE, 0};
        if (pane.id != ID_SEPARATOR) {
            pane.text = AfxLoadFrameworkString(pane.id);
            // An indicator without a string gets a blank, so it still has a measurable width.
            if (pane.text.IsEmpty() && pane.id != 0)
                pane.text = " ";
            const std::wstring wide = AfxWide(pane.text);
            SIZE size = {};
            ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            // 12 pixels of padding: text 30 pixels wide makes a pane of 42.
            pane.width = size.cx + 12;
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    // The parts must exist before ShowPane can put text into them.
    UpdateParts();
    for (int i = 0; i < GetCount(); ++i)
        ShowPane(i);
    return TRUE;
}

void CStatusBar::UpdateParts()
{
    // WM_SIZE can arrive before there are panes, and rights[0] below needs at least one.
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    CRect rc;
    GetClientRect(&rc);
    int total = 0;
    for (size_t i = 1; i < m_panes.size(); ++i)
        total += m_panes[i].width;
    // Room for the size grip at the right end.
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> rights(m_panes.size());
    // Pane 0 takes what the others leave. With a client width of 400, a grip of 17 and indicators
    // of 42 and 50, right is 291 and the edges become 291, 333 and -1, where -1 means up to the
    // window's right end.
    int right = rc.right - grip - total;
    rights[0] = std::max(right, 0);
    for (size_t i = 1; i < m_panes.size(); ++i) {
        right += m_panes[i].width;
        rights[i] = i + 1 == m_panes.size() ? -1 : right;
    }
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

void CStatusBar::ShowPane(int nIndex)
{
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const std::wstring text = pane.enabled ? AfxWide(pane.text) : std::wstring();
    SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.c_str()));
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins when an id occurs twice.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == nIDFind)
            return i;
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL /*bUpdate*/)
{
    if (nIndex < 0)
        return FALSE;
    // Lets a message be set before SetIndicators has run, by making pane 0 on demand.
    if (m_panes.empty() && nIndex == 0)
        m_panes.push_back(Pane{ID_SEPARATOR, CString(), TRUE, 0});
    if (nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text = lpszNewText != nullptr ? lpszNewText : "";
    // Unchanged text is not sent again, which spares a repaint.
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    ShowPane(nIndex);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    return pane.enabled ? pane.text : CString();
}

void CStatusBar::EnablePane(int nIndex, BOOL bEnable)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // Compares truth values, since any nonzero BOOL means enabled.
    if ((pane.enabled != FALSE) == (bEnable != FALSE))
        return;
    pane.enabled = bEnable;
    ShowPane(nIndex);
}

CSize CStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rc;
    GetWindowRect(&rc);
    // The huge width asks for the whole row; the height is the one the control has now.
    return CSize(32767, rc.Height());
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL /*bDisableIfNoHndler*/)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<size_t>(i)].id;
        if (id == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, FALSE);
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    // The base class handles the new size first, then the edges are computed from the new client
    // width.
    if (message == WM_SIZE)
        UpdateParts();
    return result;
}
