// The month's income report of the player's clan (dialog 142): income and
// upkeep items, the funds' balance and the corps. Windows only.
#pragma once

#include "AfxWin.h"
#include "HelpDialog.h"
#include "DisplayBoard.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CIncomeReportDlg : public CHelpDialog {
public:
    enum { IDD = 142 };
    enum { IDC_TITLE = 1167, IDC_INCOME = 1296, IDC_UPKEEP = 1297, IDC_BALANCE = 1298, IDC_NOTE = 1091,
           IDC_CORPS = 1144 };

    explicit CIncomeReportDlg(CWnd* pParent = nullptr);
    ~CIncomeReportDlg() override;

    BOOL OnInitDialog() override;

    GameIncomeReport m_Report;

    CDisplayBoard m_Title, m_Income, m_Upkeep, m_Balance;
    CListCtrl m_Corps;

private:
    CFont m_TitleFont, m_ItemFont, m_BalanceFont;
    CGradationButton m_OkButton;
};
