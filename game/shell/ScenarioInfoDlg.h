// The scenario information (dialog 190): title and the counts of castles,
// clans, generals and trade partners, filled by the caller. Windows only.
#pragma once

#include "AfxWin.h"

class CScenarioInfoDlg : public CDialog {
public:
    enum { IDD = 190, IDC_TITLE = 1164, IDC_CASTLES = 1014, IDC_CLANS = 1005, IDC_GENERALS = 1167,
           IDC_PARTNERS = 1168, IDC_CASTLES_LABEL = 1243, IDC_CLANS_LABEL = 1336, IDC_GENERALS_LABEL = 1353 };

    explicit CScenarioInfoDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString m_Title;
    CString m_Castles;
    CString m_Clans;
    CString m_Generals;
    CString m_Partners;
};
