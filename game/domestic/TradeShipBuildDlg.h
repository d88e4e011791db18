// Building trade ships (dialog 173) in the player's ports of a province, at
// most 10 a port, within the funds. Windows only.
#pragma once

#include "ShipBuildDlg.h"
#include "TradeShipPlan.h"

#include <memory>

class CTradeShipBuildDlg : public CShipBuildDlg {
public:
    enum { IDD = 173 };
    enum { IDC_COUNT = 1122, IDC_SPIN = 1123, IDC_PRICE = 1265, IDC_TEXT = 1064 };

    explicit CTradeShipBuildDlg(CWnd* pParent = nullptr);
    ~CTradeShipBuildDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    DECLARE_MESSAGE_MAP()

protected:
    void FillRow(int row) override;

private:
    std::unique_ptr<CTradeShipBuildPlan> m_Plan;
};
