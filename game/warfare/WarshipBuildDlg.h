// Ordering war ships (dialog 255) in the ports of the player's side in a
// province: at most 5 ships to an order, added to only in the month it was
// placed, within the funds. Windows only.
#pragma once

#include "GradationButton.h"
#include "HelpDialog.h"
#include "ListCtrl.h"
#include "WarshipPlan.h"

#include <memory>

class CWarshipBuildDlg : public CHelpDialog {
public:
    enum { IDD = 255 };
    enum { IDC_LIST = 1047, IDC_COUNT = 1124, IDC_SPIN = 1125, IDC_MAX = 1152, IDC_ALL_MAX = 1322,
           IDC_MONEY = 1051, IDC_PRICE = 1266, IDC_TEXT = 1092, IDC_LIMIT = 1093, IDC_WARNING = 1064 };

    explicit CWarshipBuildDlg(CWnd* pParent = nullptr);
    ~CWarshipBuildDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCountChange();
    void OnMax();
    void OnAllMax();
    // A click on a row (-1 none), as the list reports it.
    void SelectRow(int row);

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;
    int m_Selected = -1;
    std::unique_ptr<CWarshipBuildPlan> m_Plan;

    DECLARE_MESSAGE_MAP()

private:
    void FillCells();
    void Refresh();

    bool m_Ready = false;
    CGradationButton m_Buttons[4];
};
