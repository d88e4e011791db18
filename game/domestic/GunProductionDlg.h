// Gun production (dialog 208): the clan's producing provinces and the guns to
// produce this month within the capacity and the funds. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "GunPlans.h"
#include "ListCtrl.h"

#include <memory>

class CGunProductionDlg : public CDialog {
public:
    enum { IDD = 208 };
    enum { IDC_LIST = 1035, IDC_TEXT = 1064, IDC_COST = 1093, IDC_SHOWN = 1170, IDC_COUNT = 1172,
           IDC_SPIN = 1171, IDC_MAX = 1152, IDC_MONEY = 1051 };

    explicit CGunProductionDlg(CWnd* pParent = nullptr);
    ~CGunProductionDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCountChange();
    void OnMax();

    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();

    std::unique_ptr<CGunProductionPlan> m_Plan;
    bool m_Ready = false;
    CGradationButton m_OkButton, m_CancelButton, m_MaxButton;
};
