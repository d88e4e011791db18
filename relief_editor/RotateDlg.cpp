/*
 * Moves one whole-number angle between the edit field and the dialog's member.
 */
#include "RotateDlg.h"

#include "ReliefwrightRes.h"

CRotateDlg::CRotateDlg(CWnd* pParent) : CDialog(IDD_ROTATE, pParent) {}

void CRotateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ROTATE_ANGLE, m_nAngle);
}
