/*
 * Edits one purchase plan per market, with the list choosing which market the spin works on. A
 * selection sets the spin's range, an edit or a maximum button changes the plan, and each path
 * ends in Refresh, which redraws the figures from the plan. Cutting one market to the funds
 * depends on the plans of the others, so the plan object holds the truth and the controls only
 * mirror it.
 */
#include "GunPurchaseDlg.h"

#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CGunPurchaseDlg, CDialog)
    ON_EN_CHANGE(1188, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CGunPurchaseDlg::CGunPurchaseDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGunPurchaseDlg::~CGunPurchaseDlg() = default;

BOOL CGunPurchaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[4] = {IDOK, IDCANCEL, IDC_MAX, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    SetWindowText(ReplaceWordTeppouKounyuu("鉄砲購入"));
    SetDlgItemText(1064, ReplaceWordTeppouKounyuu("鉄砲購入地を選択し、購入数を設定してください"));
    m_Plan.reset(new CGunPurchasePlan(g_playerDaimyou));
    SubclassRowList(this, m_List, IDC_LIST);
    CString price;
    price.Format("価格/%d挺", g_heiUnit);
    m_List.InsertColumn(0, ReplaceWordTeppouKounyuu("鉄砲購入地"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordChou(price), LVCFMT_LEFT, 100);
    m_List.InsertColumn(2, "購入所要月数", LVCFMT_LEFT, 120);
    m_List.InsertColumn(3, "購入可能数", LVCFMT_LEFT, 110);
    m_List.InsertColumn(4, "購入数", LVCFMT_LEFT, 100);
    const std::vector<int>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int m = rows[i];
        const int item = m_List.InsertItem(static_cast<int>(i), g_teppouKounyuu[m].name);
        CString v;
        v.Format("%d", CGunPurchasePlan::UnitPrice(m));
        m_List.SetItemText(item, 1, v);
        v.Format("%d", m_Plan->Months(m));
        m_List.SetItemText(item, 2, v);
        // A market with an order under way shows the guns already ordered in brackets instead of a
        // supply and a plan. Refresh skips these rows, so the bracketed text stays.
        if (m_Plan->Running(m)) {
            m_List.SetItemText(item, 3, "調達中");
            v.Format("(%d)", g_daimyou[g_playerDaimyou].teppouOrders[m].amount * g_heiUnit);
            m_List.SetItemText(item, 4, v);
        } else {
            v.Format("%d", m_Plan->Amount(m) * g_heiUnit);
            m_List.SetItemText(item, 3, v);
            m_List.SetItemText(item, 4, "0");
        }
        // The market number travels with the row, because row positions follow the delivery time
        // and not the market table.
        m_List.SetItemData(item, m);
    }
    SubclassCountSpin(this, m_Spin, IDC_SPIN, IDC_COUNT);
    Refresh();
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

int CGunPurchaseDlg::Market() const
{
    // Returns -1 until a row has been selected; callers must test for it before using the result
    // as a market index.
    return m_Selected >= 0 ? static_cast<int>(m_List.GetItemData(m_Selected)) : -1;
}

void CGunPurchaseDlg::Refresh()
{
    // The previous state is saved and restored instead of being set to true, because OnInitDialog
    // calls this while the flag must still be down. Moving the spin below would otherwise re-enter
    // OnCountChange.
    const bool ready = m_Ready;
    m_Ready = false;
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        const int m = static_cast<int>(m_List.GetItemData(i));
        if (m_Plan->Running(m))
            continue;
        CString v;
        v.Format("%d", m_Plan->Plan(m) * g_heiUnit);
        m_List.SetItemText(i, 4, v);
    }
    const int m = Market();
    CString shown;
    shown.Format("%d", m >= 0 ? m_Plan->Plan(m) * g_heiUnit : 0);
    SetDlgItemText(IDC_SHOWN, shown);
    if (m >= 0)
        m_Spin.SetPos32(m_Plan->Plan(m));
    ShowMoneyLeft(this, IDC_MONEY, m_Plan->MoneyLeft());
    GetDlgItem(IDOK)->EnableWindow(m_Plan->Cost() != 0);
    for (int id : {IDC_SHOWN, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(m >= 0);
    m_Ready = ready;
}

BOOL CGunPurchaseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0) {
        m_Selected = item;
        m_Ready = false;
        // The range has to change before Refresh moves the spin, since SetPos32 limits a position
        // to the current range. Going from a market with 5 to one with a plan of 12 would
        // otherwise stop at 5.
        m_Spin.SetRange32(0, m_Plan->Amount(Market()));
        m_Ready = true;
        Refresh();
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CGunPurchaseDlg::OnCountChange()
{
    if (!m_Ready || Market() < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    if (number)
        m_Plan->SetPlan(Market(), value);
    // This also runs when the entry is not a number, so the display returns to the plan that was
    // kept.
    Refresh();
}

void CGunPurchaseDlg::OnMax()
{
    if (Market() < 0)
        return;
    m_Plan->Max(Market());
    Refresh();
}

void CGunPurchaseDlg::OnAllMax()
{
    // No selection is needed here, as the whole list is filled.
    m_Plan->AllMax();
    Refresh();
}

void CGunPurchaseDlg::OnOK()
{
    m_Plan->Apply();
    CDialog::OnOK();
}
