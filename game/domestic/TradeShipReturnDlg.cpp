/*
 * Reports the trade ships that have come home, with a picture and a grid of one line per entry in
 * m_Rows. The rows are read once while the dialog opens, so the caller must fill them beforehand.
 * Their cells arrive as finished text; no profit or count is worked out here.
 */
#include "TradeShipReturnDlg.h"

#include "BushouRows.h"
#include "ScenarioPicture.h"
#include "WordAssign.h"

CTradeShipReturnDlg::CTradeShipReturnDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CTradeShipReturnDlg::~CTradeShipReturnDlg() = default;

BOOL CTradeShipReturnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordKouekisen("交易船帰港"));
    SetDlgItemText(IDC_TEXT, ReplaceWordKouekisen("以下の交易船が派遣先から帰港しました"));
    ShowScenarioPicture(m_hWnd, IDC_PICTURE, m_Picture, PICTURE_KOUEKISEN_RETURN, &CPictureStore::LoadShip);
    // Columns and lines are put in while the grid has no window yet; CreateEx below makes it.
    m_Grid.SetSeparater(0);
    m_Grid.SetFontSize(0);
    m_Grid.SetStyle(7);
    m_Grid.SetColumn(0, 2, 110, "派遣先", 0);
    m_Grid.SetColumn(1, 2, 110, "帰還港", 0);
    m_Grid.SetColumn(2, 2, 70, "帰還船数", 0);
    m_Grid.SetColumn(3, 2, 70, "収益", 0);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int line = static_cast<int>(i);
        const GameTradeShipRow& row = m_Rows[i];
        // The line is inserted before its cells are set, in the column order above.
        m_Grid.InsertLine(line, 0);
        m_Grid.SetLineItem(line, 0, row.partner.c_str());
        m_Grid.SetLineItem(line, 1, row.port.c_str());
        m_Grid.SetLineItem(line, 2, row.ships.c_str());
        m_Grid.SetLineItem(line, 3, row.profit.c_str());
    }
    // The grid is not in the dialog template, so it is created here in the place that
    // TakePlaceholder gives.
    m_Grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    TakePlaceholder(*this, IDC_GRID_PLACE), this, IDC_GRID);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
