// Castle works (dialog 145): the player orders the enlargement of castles of
// the province by one step each, once per castle and phase; OK carries it out
// and pays. Windows only.
#pragma once

#include "AfxWin.h"
#include "HelpDialog.h"
#include "CastlePlans.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <memory>

class CCastleWorksDlg : public CHelpDialog {
public:
    enum { IDD = 145 };
    enum { IDC_LIST = 1047, IDC_ORDER = 1052, IDC_STATE = 1053, IDC_MONEY = 1051 };

    explicit CCastleWorksDlg(CWnd* pParent = nullptr);
    ~CCastleWorksDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOrder();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;

    DECLARE_MESSAGE_MAP()

private:
    void ShowRow(int row);
    void ShowMoney();

    std::unique_ptr<CCastleWorksPlan> m_Plan;
    int m_Selected = -1;
    CGradationButton m_OkButton, m_CancelButton, m_OrderButton;
};
