// The retreat dialog (城から退却, dialog 152): the player picks generals shut
// in a besieged castle to leave it for neighbouring castles of his side.
// Windows only.
#pragma once

#include "CellCtrl.h"
#include "GradationButton.h"
#include "HelpDialog.h"

class CRetreatDlg : public CHelpDialog {
public:
    enum { IDD = 152, IDC_TEXT = 1064, IDC_PLACE = 1295, IDC_GRID = 2007 };

    explicit CRetreatDlg(CWnd* pParent = nullptr);
    ~CRetreatDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_Shiro = -1;
    CCellCtrl m_Grid;

private:
    CGradationButton m_OkButton;
    CGradationButton m_CancelButton;
};
