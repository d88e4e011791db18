/*
 * Fits the shared ship-building dialog to trade ships: it supplies the texts, the columns, the row
 * contents and a CTradeShipBuildPlan. The base class handles the count and the MAX buttons through
 * a pointer to that plan, while this class owns it and applies it on OK.
 */
#include "TradeShipBuildDlg.h"

#include "ScenarioTables.h"
#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

// The handlers are the base class's, which has no message map of its own, so they are wired to the
// control numbers here.
BEGIN_MESSAGE_MAP(CTradeShipBuildDlg, CDialog)
    ON_EN_CHANGE(1122, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CTradeShipBuildDlg::CTradeShipBuildDlg(CWnd* pParent) : CShipBuildDlg(IDD, IDC_COUNT, IDC_SPIN, pParent) {}

CTradeShipBuildDlg::~CTradeShipBuildDlg() = default;

BOOL CTradeShipBuildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SubclassControls();
    SetWindowText(ReplaceWordKouekisen("交易船建造"));
    SetDlgItemText(IDC_TEXT, ReplaceWordKouekisen(ReplaceWordShiro("城（港）を選択し、新規建造交易船数を設定してください")));
    CString price;
    price.Format("(建造費 １隻%d）", g_kouekisenPrice);
    SetDlgItemText(IDC_PRICE, price);
    // Needs m_Kuni, which the caller sets after construction. The plan and the columns must exist
    // before SetUpPorts, which fills the rows.
    m_Plan.reset(new CTradeShipBuildPlan(g_playerDaimyou, m_Kuni));
    m_List.InsertColumn(0, ReplaceWordShiro("城（港）"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordKouekisen("既存交易船数"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(2, "建造可能船数", LVCFMT_LEFT, 120);
    m_List.InsertColumn(3, "新規建造船数", LVCFMT_LEFT, 120);
    SetUpPorts(m_Plan.get());
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CTradeShipBuildDlg::FillRow(int row)
{
    const int port = m_Plan->Ports()[static_cast<size_t>(row)];
    CString v;
    // Idle ships, then those at sea: a port owning 6 with 2 away shows "4 (2)".
    v.Format("%d (%d)", IdleShips(port), ShipsAtSea(port));
    m_List.SetItemText(row, 1, v);
    // Counted from the ships already owned, so planned ships do not lower it.
    v.Format("%d", 10 - g_shiro[port].kouekisen);
    m_List.SetItemText(row, 2, v);
    v.Format("%d", m_Plan->Ships(row));
    m_List.SetItemText(row, 3, v);
}

BOOL CTradeShipBuildDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0)
        SelectPort(item, m_Plan->Room(item));
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CTradeShipBuildDlg::OnOK()
{
    // Must run before the base call closes the dialog.
    m_Plan->Apply();
    CDialog::OnOK();
}
