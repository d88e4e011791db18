// The generals who surrendered at a castle the player's clan has taken
// (dialog 168): each is recruited, released, executed or kept prisoner
// before the dialog can close. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <vector>

class CSurrenderDlg : public CDialog {
public:
    enum { IDD = 168 };
    enum { IDC_LIST = 1007, IDC_TITLE = 1064 };

    explicit CSurrenderDlg(CWnd* pParent = nullptr);
    ~CSurrenderDlg() override;

    // Copies the generals' indexes into the dialog.
    void SetBushouList(int count, const int* bushou);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}  // every general must be dealt with

    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableActions(BOOL enable);

    std::vector<int> m_Bushou;
    CGradationButton m_Buttons[5];
};
