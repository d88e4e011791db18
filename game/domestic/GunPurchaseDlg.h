// Gun purchase (dialog 212): the gun markets that serve the player's clan,
// fewest delivery months first, and the guns to buy from each within its
// supply and the funds. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "GunPlans.h"
#include "ListCtrl.h"

#include <memory>

class CGunPurchaseDlg : public CDialog {
public:
    enum { IDD = 212 };
    enum { IDC_LIST = 1035, IDC_SHOWN = 1186, IDC_COUNT = 1188, IDC_SPIN = 1187, IDC_MAX = 1152,
           IDC_ALL_MAX = 1322, IDC_MONEY = 1051 };

    explicit CGunPurchaseDlg(CWnd* pParent = nullptr);
    ~CGunPurchaseDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCountChange();
    void OnMax();
    void OnAllMax();

    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;

    DECLARE_MESSAGE_MAP()

private:
    int Market() const;
    void Refresh();

    std::unique_ptr<CGunPurchasePlan> m_Plan;
    int m_Selected = -1;  // list item
    bool m_Ready = false;
    CGradationButton m_Buttons[4];
};
