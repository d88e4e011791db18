// The about box (dialog 100): the product banner and "Version %s" with the
// version from string 103. Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"

class CGameAboutDlg : public CDialog {
public:
    enum { IDD = 100, IDC_BANNER = 1361, IDC_VERSION = 1362, IDS_VERSION = 103 };

    explicit CGameAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    ZoBmp::CControlBmp m_Banner;
};
