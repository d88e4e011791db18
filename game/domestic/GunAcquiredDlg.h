// The notice of guns delivered at the month end (dialog 210). Windows only.
#pragma once

#include "AfxWin.h"
#include "GameUi.h"
#include "GradationButton.h"

class CGunAcquiredDlg : public CDialog {
public:
    enum { IDD = 210 };
    enum { IDC_TITLE = 1349, IDC_TEXT = 1277, IDC_STOCK = 1064 };

    explicit CGunAcquiredDlg(CWnd* pParent = nullptr);
    ~CGunAcquiredDlg() override;

    BOOL OnInitDialog() override;

    GameGunNotice m_Notice;

private:
    CGradationButton m_OkButton;
};
