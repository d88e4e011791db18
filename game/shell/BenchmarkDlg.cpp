#include "BenchmarkDlg.h"

#include "ClanRanking.h"
#include "DataExchange.h"
#include "GameUi.h"

CBenchmarkDlg::CBenchmarkDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CBenchmarkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_YearSpin.SubclassDlgItem(IDC_YEARS_SPIN, this);
    m_YearSpin.SetRange32(1, 1000);
    return TRUE;
}

void CBenchmarkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_YEARS, m_Years);
}

void CBenchmarkDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Fewer than one year would never reach its end and divide by no months.
    if (const char* refusal = CheckBenchmarkYears(m_Years)) {
        GameUi().Notice(refusal);
        return;
    }
    EndDialog(IDOK);
}
