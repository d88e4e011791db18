/*
 * Treats revenue and profit per month as two forms of one value: the mode picks the field that can
 * be edited, and OnOK brings m_revenue up to date before the dialog closes.
 */
#include "TradeMonthDlg.h"

#include "GunPurchaseMonthDlg.h"
#include "ScenwrightTradeMath.h"

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CTradeMonthDlg, CDialog)
    ON_COMMAND(1087, OnMode)
    ON_COMMAND(1088, OnMode)
END_MESSAGE_MAP()

void CTradeMonthDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1075, m_months);
    DDX_Text(pDX, 1076, m_revenue);
    DDX_Text(pDX, 1077, m_profit);
    DDX_Radio(pDX, 1087, m_mode);
}

BOOL CTradeMonthDlg::OnInitDialog()
{
    // Must come before the base call, whose UpdateData(FALSE) copies m_profit into its field.
    if (m_months != 0)
        m_profit = TradeProfit(m_revenue, m_months);
    CDialog::OnInitDialog();
    SetWindowText(m_insert ? "交易所要月数・収益挿入" : "交易所要月数・収益修正");
    GetDlgItem(1077)->EnableWindow(FALSE);
    return TRUE;
}

void CTradeMonthDlg::OnMode()
{
    UpdateData(TRUE);
    GetDlgItem(1076)->EnableWindow(m_mode == 0);
    GetDlgItem(1077)->EnableWindow(m_mode == 1);
}

void CTradeMonthDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_months < 1 || m_months > MONTH_COUNT_MAX) {
        CString text;
        text.Format("1～%dの範囲で月数を設定してください", MONTH_COUNT_MAX);
        AfxMessageBox(text, MB_OK);
        return;
    }
    if (m_mode == 1) {
        // The revenue must stay an int.
        if (!TradeRevenue(m_profit, m_months, m_revenue)) {
            AfxMessageBox("純利益が大きすぎます", MB_OK);
            return;
        }
        UpdateData(FALSE);
    }
    // An insert passes -1, as it has no line of its own; an edit passes its line, so that an
    // unchanged count is not taken for a duplicate.
    if (MonthListed(m_pGrid, m_months, m_insert ? -1 : m_line)) {
        AfxMessageBox("この月数はすでに設定済みです", MB_OK);
        return;
    }
    EndDialog(IDOK);
}
