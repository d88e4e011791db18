/*
 * Collects the sink amount, its area and the keep-land choice.
 */
#include "SinkDlg.h"

#include "ReliefwrightRes.h"

CSinkDlg::CSinkDlg(CWnd* pParent) : CDialog(IDD_SINK, pParent) {}

BOOL CSinkDlg::OnInitDialog()
{
    // Set before the base call, so its data exchange already checks the whole-grid button.
    if (!m_bHasSelection)
        m_nArea = 1;
    CDialog::OnInitDialog();
    if (!m_bHasSelection)
        GetDlgItem(IDC_SINK_SELECTION)->EnableWindow(FALSE);
    return TRUE;
}

void CSinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SINK_AMOUNT, m_nAmount);
    DDX_Radio(pDX, IDC_SINK_SELECTION, m_nArea);
    int keep = m_bKeepLand ? 1 : 0;
    DDX_Check(pDX, IDC_SINK_KEEP_LAND, keep);
    m_bKeepLand = keep != 0;
}
