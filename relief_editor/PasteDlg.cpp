/*
 * Turns OK and Cancel into commands sent to m_pView. Neither handler calls the base class, so the
 * panel stays open until its window is destroyed from outside.
 */
#include "PasteDlg.h"

#include "ReliefwrightRes.h"

CPasteDlg::CPasteDlg(CWnd* pView) : m_pView(pView) {}

BOOL CPasteDlg::Create(CWnd* pView)
{
    m_pView = pView;
    return CDialog::Create(IDD_PASTE, pView);
}

void CPasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PASTE_OVERWRITE, m_nMode);
}

void CPasteDlg::OnOK()
{
    UpdateData(TRUE);
    // DDX_Radio gives -1 when no button is checked; that counts as 1, add.
    const int mode = m_nMode >= 0 && m_nMode <= 2 ? m_nMode : 1;
    m_pView->SendMessage(WM_COMMAND, ID_PASTE_OVERWRITE + mode, 0);
}

void CPasteDlg::OnCancel()
{
    m_pView->SendMessage(WM_COMMAND, ID_PASTE_CANCEL, 0);
}

void CPasteDlg::PostNcDestroy()
{
    m_bDestroyed = true;
}
