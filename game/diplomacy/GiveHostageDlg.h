// The player's clan gives a hostage (dialog 240): one of its heirs not yet
// of age, or a made-up heir when it has none. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CGiveHostageDlg : public CDialog {
public:
    enum { IDD = 240 };
    enum { IDC_REQUEST = 1064, IDC_TITLE = 1093, IDC_LIST = 1231 };

    explicit CGiveHostageDlg(CWnd* pParent = nullptr);
    ~CGiveHostageDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter does nothing

    int m_DemandingDaimyou = -1;
    int m_Chosen = -1;  // reserve index, -1 a made-up heir
    CListCtrl m_List;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGradationButton m_RefuseButton;
};
