// One delivery month count of a gun-sales place, new or changed; a count
// may stand only once in the owner's month list.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CGunPurchaseMonthDlg : public CDialog {
public:
    enum { IDD = 164 };
    explicit CGunPurchaseMonthDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CCellCtrl* m_pGrid = nullptr;   // the owner's month list (data word = count)
    bool m_insert = true;
    int m_line = -1;                // the line being changed
    int m_months = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The same month count is already listed on a line other than except.
bool MonthListed(CCellCtrl* grid, int months, int except);
