// The display settings (dialog 266): the clouds on the national map and
// on the province map. Windows only.
#pragma once

#include "AfxWin.h"

class CDisplaySettingsDlg : public CDialog {
public:
    enum { IDD = 266, IDC_CLOUD_NATIONAL = 1367, IDC_CLOUD_PROVINCE = 1368 };
    explicit CDisplaySettingsDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_CloudNational = FALSE;
    BOOL m_CloudProvince = FALSE;
};
