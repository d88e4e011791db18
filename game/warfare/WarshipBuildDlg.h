// Ordering war ships (dialog 255) in the ports of the player's side in a
// province: at most 5 ships to an order, added to only in the month it was
// placed, within the funds. Windows only.
#pragma once

#include "ShipBuildDlg.h"
#include "WarshipPlan.h"

#include <memory>

class CWarshipBuildDlg : public CShipBuildDlg {
public:
    enum { IDD = 255 };
    enum { IDC_COUNT = 1124, IDC_SPIN = 1125, IDC_PRICE = 1266, IDC_TEXT = 1092, IDC_LIMIT = 1093,
           IDC_WARNING = 1064 };

    explicit CWarshipBuildDlg(CWnd* pParent = nullptr);
    ~CWarshipBuildDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnHelpInfo(HELPINFO* info);
    // A click on a row (-1 none), as the list reports it.
    void SelectRow(int row);

    std::unique_ptr<CWarshipBuildPlan> m_Plan;

    DECLARE_MESSAGE_MAP()

protected:
    void FillRow(int row) override;
};
