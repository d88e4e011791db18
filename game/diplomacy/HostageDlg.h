// The hostages the player's clan holds (dialog 242): raised as their clan's
// guest general or sent back. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CHostageDlg : public CDialog {
public:
    enum { IDD = 242 };
    enum { IDC_LIST = 1007, IDC_RAISE = 1235, IDC_RETURN = 1236 };

    explicit CHostageDlg(CWnd* pParent = nullptr);
    ~CHostageDlg() override;

    BOOL OnInitDialog() override;

    int m_SelectedRow = -1;
    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableActions(BOOL enable);
    void Raise();
    void Return();

    CGradationButton m_ReturnButton;
    CGradationButton m_RaiseButton;
    CGradationButton m_OkButton;
};
