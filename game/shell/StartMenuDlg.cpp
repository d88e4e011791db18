#include "StartMenuDlg.h"

#include "ScenarioReader.h"

namespace {
enum { IDC_NEW = 1100, IDC_LOAD = 1101, IDC_QUIT = 1102, IDC_BENCHMARK = 1103 };
}

CStartMenuDlg::CStartMenuDlg(CWnd* parent) : CDialog(IDD, parent) {}

bool CStartMenuDlg::ReadScenario()
{
    CScenarioReader reader;
    return reader.LoadScenario() == 0;
}

BOOL CStartMenuDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NEW:
    case IDC_BENCHMARK:
        if (ReadScenario()) {
            m_Result = LOWORD(wParam) == IDC_NEW ? NEW_GAME : BENCHMARK;
            EndDialog(IDOK);
        }
        return TRUE;
    case IDC_LOAD:
        m_Result = LOAD;
        EndDialog(IDOK);
        return TRUE;
    case IDC_QUIT:
        m_Result = QUIT;
        EndDialog(IDOK);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
