/*
 * Button clicks are handled here before the base class sees them, and other commands pass on to
 * it. Both cipher handlers go through one modal call and differ only in the mode byte.
 */
#include "UtilityDlg.h"

#include "ScenarioCipherDlg.h"

CUtilityDlg::CUtilityDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CUtilityDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ENCIPHER:
            OnEncipher();
            return TRUE;
        case IDC_DECIPHER:
            OnDecipher();
            return TRUE;
        case IDC_BENCHMARK:
            OnBenchmark();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CUtilityDlg::RunCipher(BYTE mode)
{
    CScenarioCipherDlg dlg(this);
    // The mode must be set first: DoModal returns only after the cipher dialog has closed.
    dlg.decipherMode = mode;
    dlg.DoModal();
}

void CUtilityDlg::OnEncipher() { RunCipher(0); }

void CUtilityDlg::OnDecipher() { RunCipher(1); }

void CUtilityDlg::OnBenchmark()
{
    m_Benchmark = 1;
    EndDialog(IDOK);
}
