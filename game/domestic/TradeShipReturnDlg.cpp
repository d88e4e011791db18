#include "TradeShipReturnDlg.h"

#include "WordAssign.h"

CTradeShipReturnDlg::CTradeShipReturnDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTradeShipReturnDlg::~CTradeShipReturnDlg() = default;

BOOL CTradeShipReturnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordKouekisen("交易船帰港"));
    SetDlgItemText(IDC_TEXT, ReplaceWordKouekisen("以下の交易船が派遣先から帰港しました"));
    m_Grid.SubclassDlgItem(IDC_GRID, this);
    m_Grid.SetExtendedStyle(m_Grid.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_Grid.InsertColumn(0, "派遣先", LVCFMT_LEFT, 110);
    m_Grid.InsertColumn(1, "帰還港", LVCFMT_LEFT, 110);
    m_Grid.InsertColumn(2, "帰還船数", LVCFMT_LEFT, 70);
    m_Grid.InsertColumn(3, "収益", LVCFMT_LEFT, 70);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const GameTradeShipRow& row = m_Rows[i];
        const int item = m_Grid.InsertItem(static_cast<int>(i), row.partner.c_str());
        m_Grid.SetItemText(item, 1, row.port.c_str());
        m_Grid.SetItemText(item, 2, row.ships.c_str());
        m_Grid.SetItemText(item, 3, row.profit.c_str());
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
