// Building trade ships (dialog 173) in the player's ports of a province, at
// most 10 a port, within the funds. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"
#include "TradeShipPlan.h"

#include <memory>

class CTradeShipBuildDlg : public CDialog {
public:
    enum { IDD = 173 };
    enum { IDC_LIST = 1047, IDC_COUNT = 1122, IDC_SPIN = 1123, IDC_MAX = 1152, IDC_ALL_MAX = 1322,
           IDC_MONEY = 1051, IDC_PRICE = 1265, IDC_TEXT = 1064 };

    explicit CTradeShipBuildDlg(CWnd* pParent = nullptr);
    ~CTradeShipBuildDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCountChange();
    void OnMax();
    void OnAllMax();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();

    std::unique_ptr<CTradeShipBuildPlan> m_Plan;
    int m_Selected = -1;
    bool m_Ready = false;
    CGradationButton m_Buttons[4];
};
