#include "ClanSelectDlg.h"

#include "World.h"

CClanSelectDlg::CClanSelectDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CClanSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    m_Clans.clear();
    for (int i = 0; i < g_daimyouInitCount && i < DAIMYOU_MAX; ++i) {
        if (g_daimyou[i].code & DAIMYOU_CODE_NOT_PLAYABLE)
            continue;
        m_Clans.push_back(i);
        if (list)
            ::SendMessageA(list->m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_daimyou[i].name));
    }
    if (list && !m_Clans.empty())
        ::SendMessageA(list->m_hWnd, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void CClanSelectDlg::OnOK()
{
    CWnd* list = GetDlgItem(IDC_LIST);
    const int sel = list ? static_cast<int>(::SendMessageA(list->m_hWnd, LB_GETCURSEL, 0, 0)) : -1;
    if (sel < 0 || sel >= static_cast<int>(m_Clans.size()))
        return;
    m_Chosen = m_Clans[sel];
    EndDialog(IDOK);
}

BOOL CClanSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WATCH && HIWORD(wParam) == BN_CLICKED) {
        m_Chosen = -1;
        EndDialog(IDOK);
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
