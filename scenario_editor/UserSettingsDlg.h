// The user settings: the map magnification from which names are drawn and
// the line length of saved files.
#pragma once

#include "AfxWin.h"

class CUserSettingsDlg : public CDialog {
public:
    CUserSettingsDlg(CWnd* parent = nullptr);
    int m_rateIndex = -1;
    int m_lineLength = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
