// Gun deployment (dialog 213): the clan's stock of guns handed to generals of
// the province, no general holding more guns than foot soldiers. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "GunPlans.h"
#include "ListCtrl.h"

#include <memory>

class CGunDeployDlg : public CDialog {
public:
    enum { IDD = 213 };
    enum { IDC_LIST = 1035, IDC_SHOWN = 1189, IDC_COUNT = 1191, IDC_SPIN = 1190, IDC_MAX = 1152,
           IDC_STOCK = 1192 };

    explicit CGunDeployDlg(CWnd* pParent = nullptr);
    ~CGunDeployDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCountChange();
    void OnMax();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;

    DECLARE_MESSAGE_MAP()

private:
    int RowOf(int item) const;
    void Select(int item);
    void ShowSelected();

    std::unique_ptr<CGunDeployPlan> m_Plan;
    int m_Selected = -1;  // list item
    bool m_Ready = false;
    CGradationButton m_OkButton, m_CancelButton, m_MaxButton;
};
