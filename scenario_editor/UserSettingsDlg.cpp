#include "UserSettingsDlg.h"

#include "ScenwrightDoc.h"
#include "resource.h"

CUserSettingsDlg::CUserSettingsDlg(CWnd* parent) : CDialog(IDD_USER_SETTINGS, parent) {}

BOOL CUserSettingsDlg::OnInitDialog()
{
    static const char* const rates[] = {"1/10", "1/5", "1/2", "1倍", "2倍", "5倍", "10倍", "20倍"};
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NAME_RATE));
    for (const char* r : rates)
        combo->AddString(r);
    return CDialog::OnInitDialog();
}

void CUserSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_NAME_RATE, m_rateIndex);
    DDX_Text(pDX, IDC_LINE_LENGTH, m_lineLength);
    // Shorter lines than the minimum are refused: the writer breaks a line
    // only where the readers join it back, so it cannot hold to any length.
    DDV_MinMaxInt(pDX, m_lineLength, Scenwright::MIN_LINE_LENGTH, Scenwright::MAX_LINE_LENGTH);
}
