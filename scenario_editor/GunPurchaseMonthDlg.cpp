/*
 * Asks for one delivery month count and accepts it only if it is in range and not yet in the
 * owner's list.
 */
#include "GunPurchaseMonthDlg.h"

#include "ScenwrightTradeMath.h"

// Compares the data words of the lines, not their text; without a grid nothing counts as listed.
bool MonthListed(CCellCtrl* grid, int months, int except)
{
    if (!grid)
        return false;
    for (int i = 0, n = grid->GetLineSize(); i < n; ++i)
        if (i != except && grid->GetLineData(i) == months)
            return true;
    return false;
}

void CGunPurchaseMonthDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1075, m_months);
}

BOOL CGunPurchaseMonthDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_insert ? "鉄砲購入所要月数挿入" : "鉄砲購入所要月数修正");
    return TRUE;
}

void CGunPurchaseMonthDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_months < 1 || m_months > Scenwright::MONTH_COUNT_MAX) {
        CString text;
        text.Format("1～%dの範囲で設定してください", Scenwright::MONTH_COUNT_MAX);
        AfxMessageBox(text, MB_OK);
        return;
    }
    // A changed line may keep its own count, so it is left out of the search; for a new one, -1
    // excludes no line.
    if (MonthListed(m_pGrid, m_months, m_insert ? -1 : m_line)) {
        AfxMessageBox("この月数はすでに設定済みです", MB_OK);
        return;
    }
    EndDialog(IDOK);
}
