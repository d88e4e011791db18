// The player invites guest generals from his vassal clans (dialog 241).
// Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CGuestGeneralDlg : public CHelpDialog {
public:
    enum { IDD = 241 };
    enum { IDC_LIST = 1234, IDC_TITLE = 1064, IDC_HINT = 1093 };

    explicit CGuestGeneralDlg(CWnd* pParent = nullptr);
    ~CGuestGeneralDlg() override;

    BOOL OnInitDialog() override;

    CListCtrl m_List;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGradationButton m_CloseButton;
};
