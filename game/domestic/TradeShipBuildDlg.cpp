#include "TradeShipBuildDlg.h"

#include "ScenarioTables.h"
#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CTradeShipBuildDlg, CDialog)
    ON_EN_CHANGE(1122, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CTradeShipBuildDlg::CTradeShipBuildDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTradeShipBuildDlg::~CTradeShipBuildDlg() = default;

BOOL CTradeShipBuildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[4] = {IDOK, IDCANCEL, IDC_MAX, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    SetWindowText(ReplaceWordKouekisen("交易船建造"));
    SetDlgItemText(IDC_TEXT, ReplaceWordKouekisen(ReplaceWordShiro("城（港）を選択し、新規建造交易船数を設定してください")));
    CString price;
    price.Format("(建造費 １隻%d）", g_kouekisenPrice);
    SetDlgItemText(IDC_PRICE, price);
    m_Plan.reset(new CTradeShipBuildPlan(g_playerDaimyou, m_Kuni));
    SubclassRowList(this, m_List, IDC_LIST);
    m_List.InsertColumn(0, ReplaceWordShiro("城（港）"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordKouekisen("既存交易船数"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(2, "建造可能船数", LVCFMT_LEFT, 120);
    m_List.InsertColumn(3, "新規建造船数", LVCFMT_LEFT, 120);
    const std::vector<int>& ports = m_Plan->Ports();
    for (size_t i = 0; i < ports.size(); ++i) {
        const int item = m_List.InsertItem(static_cast<int>(i), g_shiroInit[ports[i]].name);
        CString v;
        v.Format("%d (%d)", IdleShips(ports[i]), ShipsAtSea(ports[i]));
        m_List.SetItemText(item, 1, v);
        v.Format("%d", 10 - g_shiro[ports[i]].kouekisen);
        m_List.SetItemText(item, 2, v);
        m_List.SetItemData(item, ports[i]);
    }
    SubclassCountSpin(this, m_Spin, IDC_SPIN, IDC_COUNT);
    Refresh();
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CTradeShipBuildDlg::Refresh()
{
    const bool ready = m_Ready;
    m_Ready = false;
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        CString v;
        v.Format("%d", m_Plan->Ships(row));
        m_List.SetItemText(row, 3, v);
    }
    ShowMoneyLeft(this, IDC_MONEY, m_Plan->MoneyLeft());
    if (m_Selected >= 0)
        SetDlgItemInt(IDC_COUNT, m_Plan->Ships(m_Selected), FALSE);
    for (int id : {IDC_COUNT, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(m_Selected >= 0);
    GetDlgItem(IDOK)->EnableWindow(m_Plan->Cost() != 0);
    m_Ready = ready;
}

BOOL CTradeShipBuildDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0) {
        m_Selected = item;
        m_Ready = false;
        m_Spin.SetRange32(0, CTradeShipBuildPlan::Room(m_Plan->Ports()[m_Selected]));
        m_Ready = true;
        Refresh();
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CTradeShipBuildDlg::OnCountChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    if (number)
        m_Plan->SetShips(m_Selected, value);
    Refresh();
}

void CTradeShipBuildDlg::OnMax()
{
    if (m_Selected < 0)
        return;
    m_Plan->Max(m_Selected);
    Refresh();
}

void CTradeShipBuildDlg::OnAllMax()
{
    m_Plan->AllMax();
    Refresh();
}

void CTradeShipBuildDlg::OnOK()
{
    m_Plan->Apply();
    CDialog::OnOK();
}
