/*
 * Shows the player's trade voyages in a list that is filled once, when the dialog opens.
 * ListTradeVoyages supplies the rows with names and return dates already worked out, so the code
 * here just copies them into cells and changes no game data.
 */
#include "TradeShipListDlg.h"

#include "TradeShipPlan.h"
#include "WordAssign.h"
#include "World.h"

CTradeShipListDlg::CTradeShipListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTradeShipListDlg::~CTradeShipListDlg() = default;

BOOL CTradeShipListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordKouekisen("交易船一覧"));
    m_List.SubclassDlgItem(IDC_LIST, this);
    // Adds full-row selection to the styles already set instead of replacing them.
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, "派遣先", LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordKouekisen("交易船数"), LVCFMT_LEFT, 90);
    m_List.InsertColumn(2, "出発港", LVCFMT_LEFT, 100);
    m_List.InsertColumn(3, "帰港予定", LVCFMT_LEFT, 100);
    // A snapshot; the list control keeps its own copy of the texts, so the vector may end with
    // this method.
    const std::vector<TRADE_VOYAGE_ROW> rows = ListTradeVoyages(g_playerDaimyou);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int item = m_List.InsertItem(static_cast<int>(i), rows[i].partner);
        CString ships;
        ships.Format("%d", rows[i].ships);
        m_List.SetItemText(item, 1, ships);
        m_List.SetItemText(item, 2, rows[i].port);
        m_List.SetItemText(item, 3, rows[i].returns);
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
