/*
 * Ties the two cloud check boxes to BOOL members, which carry the settings in and out of the
 * dialog.
 */
#include "DisplaySettingsDlg.h"

#include "DataExchange.h"

CDisplaySettingsDlg::CDisplaySettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CDisplaySettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CLOUD_NATIONAL, m_CloudNational);
    DDX_Check(pDX, IDC_CLOUD_PROVINCE, m_CloudProvince);
}
