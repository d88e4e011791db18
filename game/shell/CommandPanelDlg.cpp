#include "CommandPanelDlg.h"

#include "GameFlow.h"

CCommandPanelDlg::CCommandPanelDlg() {}

BOOL CCommandPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL && HIWORD(wParam) == BN_CLICKED && GetParent()) {
        GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCommandPanelDlg::ShowCommands(const GamePhaseCommands& commands)
{
    for (int i = 0; i < 12; ++i) {
        CWnd* button = GetDlgItem(g_commandButtonIds[i]);
        if (!button)
            continue;
        const GamePhaseCommands::Button& b = commands.buttons[i];
        button->SetWindowText(b.text.c_str());
        button->ShowWindow(b.visible ? SW_SHOW : SW_HIDE);
        button->EnableWindow(b.enabled);
    }
    if (CWnd* w = GetDlgItem(IDC_AUTO))
        w->ShowWindow(commands.autoVisible ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_FUNDS_CAPTION, IDC_FUNDS_VALUE})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(commands.fundsVisible ? SW_SHOW : SW_HIDE);
}

void CCommandPanelDlg::ShowCaption(const GameCaption& caption)
{
    SetDlgItemText(IDC_CAPTION, caption.text.c_str());
}

void CCommandPanelDlg::ShowRanking(const std::vector<GameClanRow>& rows)
{
    CWnd* list = GetDlgItem(IDC_CLAN_LIST);
    if (!list)
        return;
    ::SendMessageA(list->m_hWnd, LB_RESETCONTENT, 0, 0);
    for (const GameClanRow& row : rows) {
        const std::string line = row.name + "  " + row.kokudaka;
        ::SendMessageA(list->m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

int CCommandPanelDlg::Width() const
{
    RECT r = {0, 0, 150, 0};
    MapDialogRect(&r);
    return r.right;
}
