// What the prisoner and surrender dialogs share: a list of generals and the
// action buttons (recruit, release, execute, keep) that act on its selected
// rows, enabled while a row is selected. Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <vector>

class CPrisonerListDlg : public CHelpDialog {
public:
    enum { IDC_LIST = 1007, IDC_TITLE = 1064 };

    CPrisonerListDlg(UINT idd, CWnd* pParent, std::vector<UINT> actions, std::vector<int> sortKeys);
    ~CPrisonerListDlg() override;

    BOOL OnInitDialog() override;

    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // After an action has removed the rows it handled.
    virtual void AfterAction() {}
    void EnableActions(BOOL enable);

private:
    std::vector<UINT> m_Actions;
    std::vector<int> m_SortKeys;
    std::vector<CGradationButton> m_Buttons;  // the actions, then OK
};
