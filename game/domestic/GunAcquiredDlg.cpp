#include "GunAcquiredDlg.h"

#include "WordAssign.h"

CGunAcquiredDlg::CGunAcquiredDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGunAcquiredDlg::~CGunAcquiredDlg() = default;

BOOL CGunAcquiredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordTeppou("鉄砲入手"));
    SetDlgItemText(IDC_TITLE, ReplaceWordTeppou("鉄砲を入手しました"));
    SetDlgItemText(IDC_TEXT, m_Notice.text.c_str());
    SetDlgItemText(IDC_STOCK, m_Notice.stock.c_str());
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
