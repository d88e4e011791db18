// The prisoners the player's clan holds (dialog 238): recruited, released or
// executed. While it is open the recruit intention of every general is
// available to the general-list sort. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CPrisonerDlg : public CDialog {
public:
    enum { IDD = 238 };
    enum { IDC_LIST = 1007, IDC_TITLE = 1064 };

    explicit CPrisonerDlg(CWnd* pParent = nullptr);
    ~CPrisonerDlg() override;

    BOOL OnInitDialog() override;

    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableActions(BOOL enable);

    CGradationButton m_Buttons[4];
};
