// One voyage month count of a trade partner with its revenue, typed as the
// revenue or as the net profit per month.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CTradeMonthDlg : public CDialog {
public:
    enum { IDD = 166 };
    explicit CTradeMonthDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CCellCtrl* m_pGrid = nullptr;   // the owner's month list (data word = count)
    bool m_insert = true;
    int m_line = -1;
    int m_months = 1;
    int m_revenue = 1000;
    int m_profit = 0;
    int m_mode = 0;                 // 0 by revenue, 1 by profit per month

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnMode();
    DECLARE_MESSAGE_MAP()
};
