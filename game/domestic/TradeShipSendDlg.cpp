/*
 * Two lists, one of ports and one of partners, feed a CTradeShipSendPlan that holds the whole
 * dispatch while the dialog is open. The plan is built in OnInitDialog for the player's clan and
 * m_Kuni, so the province has to be set before the dialog runs. Selections, typing and buttons
 * change the plan first and then call Refresh, which writes the plan back to the lists, the count,
 * the money and the button states. m_Ready keeps the dialog's own writes to the count field from
 * being taken for typing. Apply is called on OK alone.
 */
#include "TradeShipSendDlg.h"

#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CTradeShipSendDlg, CDialog)
    ON_EN_CHANGE(1122, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1321, OnAll)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CTradeShipSendDlg::CTradeShipSendDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTradeShipSendDlg::~CTradeShipSendDlg() = default;

BOOL CTradeShipSendDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[5] = {IDOK, IDCANCEL, IDC_MAX, IDC_ALL, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    SetWindowText(ReplaceWordKouekisen("交易船派遣"));
    SetDlgItemText(IDC_ALL_MAX, ReplaceWordKouekisen("全ての港の派遣先にし、出航交易船数をMAXにする"));
    SetDlgItemText(1363, ReplaceWordKouekisen("出航交易船数"));
    m_Plan.reset(new CTradeShipSendPlan(g_playerDaimyou, m_Kuni));

    SubclassRowList(this, m_Ports, IDC_PORTS);
    m_Ports.InsertColumn(0, ReplaceWordShiro("城（港）"), LVCFMT_LEFT, 120);
    m_Ports.InsertColumn(1, ReplaceWordKouekisen("待機中交易船"), LVCFMT_LEFT, 120);
    m_Ports.InsertColumn(2, "新規派遣先", LVCFMT_LEFT, 140);
    m_Ports.InsertColumn(3, ReplaceWordKouekisen("新規出航交易船数"), LVCFMT_LEFT, 150);
    const std::vector<int>& ports = m_Plan->Ports();
    for (size_t i = 0; i < ports.size(); ++i) {
        const int item = m_Ports.InsertItem(static_cast<int>(i), g_shiroInit[ports[i]].name);
        CString v;
        v.Format("%d", IdleShips(ports[i]));
        m_Ports.SetItemText(item, 1, v);
        // Rows go in at the plan's port order, and Refresh and OnNotify use the row number as the
        // plan's port index. Sorting this list would break that link.
        m_Ports.SetItemData(item, ports[i]);
    }

    SubclassRowList(this, m_Partners, IDC_PARTNERS);
    const struct { const char* title; int width; } columns[6] = {
        {"派遣先", 140}, {"所要月数", 80}, {"平均売上", 80}, {"純利益/月", 85}, {"交易可否", 80}, {"親密度", 60}};
    for (int c = 0; c < 6; ++c)
        m_Partners.InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
    const std::vector<int>& partners = m_Plan->Partners();
    for (size_t i = 0; i < partners.size(); ++i) {
        const CTradingPartner& p = g_tradingPartners[partners[i]];
        const int item = m_Partners.InsertItem(static_cast<int>(i), p.name);
        CString v;
        // Months and sales are kept per province, so m_Kuni must be a valid province index here.
        v.Format("%dヶ月", p.shoyouGessuu[m_Kuni]);
        m_Partners.SetItemText(item, 1, v);
        v.Format("%d", p.uriage[m_Kuni]);
        m_Partners.SetItemText(item, 2, v);
        m_Partners.SetItemText(item, 3, m_Plan->NetProfitText(partners[i]));
        m_Partners.SetItemText(item, 5, m_Plan->ClosenessText(partners[i]));
        // The item data carries the partner's table index, which may differ from the row. Column 4
        // is left to Refresh, as its mark is rewritten with the plan's state.
        m_Partners.SetItemData(item, partners[i]);
    }
    CString skill;
    skill.Format("%s 航海技術 %d", g_daimyou[g_playerDaimyou].name, g_daimyou[g_playerDaimyou].koukaiGijutsu);
    SetDlgItemText(IDC_SKILL, skill);
    SubclassCountSpin(this, m_Spin, IDC_SPIN, IDC_COUNT);
    Refresh();
    // Set last, so that text put into the count field during the set-up does not reach the plan.
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CTradeShipSendDlg::Refresh()
{
    // The old value is saved and put back rather than set to true, so the call from OnInitDialog
    // leaves the flag off.
    const bool ready = m_Ready;
    m_Ready = false;
    for (int row = 0; row < m_Ports.GetItemCount(); ++row) {
        const int partner = m_Plan->Partner(row);
        m_Ports.SetItemText(row, 2, partner >= 0 ? CString(g_tradingPartners[partner].name) : CString("---"));
        CString v;
        v.Format("%d", m_Plan->Ships(row));
        m_Ports.SetItemText(row, 3, v);
    }
    for (int i = 0; i < m_Partners.GetItemCount(); ++i)
        m_Partners.SetItemText(i, 4, m_Plan->TradeMark(static_cast<int>(m_Partners.GetItemData(i))));
    const int port = m_Plan->SelectedPort();
    if (port >= 0)
        SetDlgItemInt(IDC_COUNT, m_Plan->Ships(port), FALSE);
    ShowMoneyLeft(this, IDC_MONEY, m_Plan->MoneyLeft());
    // A selected port without a partner gives Partner(port) below 0, and the count, its spin and
    // Max stay disabled.
    const bool planned = port >= 0 && m_Plan->Partner(port) >= 0;
    for (int id : {IDC_COUNT, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(planned);
    for (int id : {IDC_ALL, IDC_ALL_MAX})
        GetDlgItem(id)->EnableWindow(m_Plan->SelectedPartner() >= 0);
    GetDlgItem(IDOK)->EnableWindow(m_Plan->Cost() != 0);
    m_Ready = ready;
}

BOOL CTradeShipSendDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const int port = NewlySelectedItem(lParam, IDC_PORTS);
    const int partner = NewlySelectedItem(lParam, IDC_PARTNERS);
    if (port >= 0) {
        m_Plan->SelectPort(port);
        m_Ready = false;
        // The flag is off here because a new range could change the spin's count field, and
        // OnCountChange would store that number for the port just selected.
        m_Spin.SetRange32(0, IdleShips(m_Plan->Ports()[port]));
        m_Ready = true;
        Refresh();
    } else if (partner >= 0) {
        m_Plan->SelectPartner(static_cast<int>(m_Partners.GetItemData(partner)));
        Refresh();
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CTradeShipSendDlg::OnCountChange()
{
    if (!m_Ready || m_Plan->SelectedPort() < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    // Text that is no number leaves the plan as it was; the Refresh below then writes the plan's
    // count over it.
    if (number)
        m_Plan->SetShips(value);
    Refresh();
}

void CTradeShipSendDlg::OnMax()
{
    m_Plan->Max();
    Refresh();
}

void CTradeShipSendDlg::OnAll()
{
    m_Plan->AllPorts();
    Refresh();
}

void CTradeShipSendDlg::OnAllMax()
{
    m_Plan->AllPortsMax();
    Refresh();
}

void CTradeShipSendDlg::OnOK()
{
    // The plan is applied before the base class closes the dialog; Cancel does not pass through
    // here.
    m_Plan->Apply();
    CDialog::OnOK();
}
