// The exchange of prisoners with another clan (dialog 239). Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CPrisonerSwapDlg : public CHelpDialog {
public:
    enum { IDD = 239 };
    enum { IDC_UPPER = 1227, IDC_UPPER_LABEL = 1225, IDC_LOWER = 1228, IDC_LOWER_LABEL = 1229 };

    explicit CPrisonerSwapDlg(CWnd* pParent = nullptr);
    ~CPrisonerSwapDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_PartnerDaimyou = -1;
    CListCtrl m_Upper;  // the player's generals the partner holds
    CListCtrl m_Lower;  // the partner's generals the player holds

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGradationButton m_OkButton;
    CGradationButton m_CancelButton;
};
