// Provisions for the player's castles of a province (dialog 146): one unit of
// money per unit of provisions up to each castle's maximum; a besieged castle
// is supplied by water while no war ships blockade it. OK buys. Windows only.
#pragma once

#include "AfxWin.h"
#include "HelpDialog.h"
#include "CastlePlans.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <memory>

class CProvisionDlg : public CHelpDialog {
public:
    enum { IDD = 146 };
    enum { IDC_LIST = 1047, IDC_TOTAL = 1056, IDC_ONES = 1060, IDC_TENS = 1058, IDC_ONES_SPIN = 1059,
           IDC_TENS_SPIN = 1057, IDC_SLIDER = 1108, IDC_MAX_TEXT = 1109, IDC_ONES_LABEL = 1276,
           IDC_MONEY = 1051 };

    explicit CProvisionDlg(CWnd* pParent = nullptr);
    ~CProvisionDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOnesChange();
    void OnTensChange();
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;
    CSpinButtonCtrl m_OnesSpin, m_TensSpin;
    CSliderCtrl m_Slider;

    DECLARE_MESSAGE_MAP()

private:
    void Select(int row);
    void Refresh();

    std::unique_ptr<CProvisionPlan> m_Plan;
    int m_Selected = -1;
    bool m_Ready = false;
    CGradationButton m_OkButton, m_CancelButton;
};
