// Dispatching trade ships (dialog 171): the player's ports of a province,
// the partners they may reach, and the ships each port sends. OK books the
// voyages. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"
#include "TradeShipPlan.h"

#include <memory>

class CTradeShipSendDlg : public CDialog {
public:
    enum { IDD = 171 };
    enum { IDC_PORTS = 1047, IDC_PARTNERS = 1121, IDC_COUNT = 1122, IDC_SPIN = 1123, IDC_MAX = 1152,
           IDC_ALL = 1321, IDC_ALL_MAX = 1322, IDC_MONEY = 1051, IDC_SKILL = 1129 };

    explicit CTradeShipSendDlg(CWnd* pParent = nullptr);
    ~CTradeShipSendDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCountChange();
    void OnMax();
    void OnAll();
    void OnAllMax();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_Ports, m_Partners;
    CSpinButtonCtrl m_Spin;

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();

    std::unique_ptr<CTradeShipSendPlan> m_Plan;
    bool m_Ready = false;
    CGradationButton m_Buttons[5];
};
