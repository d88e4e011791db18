/*
 * Lets the player set how many provisions to buy for the castles of a province. The amounts live
 * in m_Plan: the edit handlers and the slider pass their value to it, and Refresh writes the
 * plan's answer back to the controls. Writing an edit field raises its change message again, so
 * m_Ready switches the handlers off while the code itself writes. OnOK hands the purchase to the
 * plan's Apply.
 */
#include "ProvisionDlg.h"

#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

namespace {

// These act on the selected castle, so they stay disabled until Select has a row.
const int kControls[] = {CProvisionDlg::IDC_TOTAL, CProvisionDlg::IDC_ONES, CProvisionDlg::IDC_TENS,
                         CProvisionDlg::IDC_ONES_SPIN, CProvisionDlg::IDC_TENS_SPIN, CProvisionDlg::IDC_SLIDER};

}  // namespace

BEGIN_MESSAGE_MAP(CProvisionDlg, CHelpDialog)
    ON_EN_CHANGE(1060, OnOnesChange)
    ON_EN_CHANGE(1058, OnTensChange)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CProvisionDlg::CProvisionDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CProvisionDlg::~CProvisionDlg() = default;

BOOL CProvisionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    SetWindowText(ReplaceWordHyourou(ReplaceWordShiro("城兵糧補充")));
    SetDlgItemText(1009, ReplaceWordHyourou("兵糧"));
    // Built here and not in the constructor, because the caller sets m_Kuni after constructing the
    // dialog.
    m_Plan.reset(new CProvisionPlan(g_playerDaimyou, m_Kuni));
    SubclassRowList(this, m_List, IDC_LIST);
    m_List.InsertColumn(0, ReplaceWordShiro("城"), LVCFMT_LEFT, 80);
    m_List.InsertColumn(1, "規模", LVCFMT_LEFT, 50);
    m_List.InsertColumn(2, "守備兵", LVCFMT_LEFT, 60);
    m_List.InsertColumn(3, ReplaceWordHyourou("兵糧"), LVCFMT_LEFT, 70);
    // List row i is plan row i. Select and Refresh use one index for both, so the list must keep
    // this order.
    const std::vector<int>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const CShiro& s = g_shiro[rows[i]];
        const int item = m_List.InsertItem(static_cast<int>(i), g_shiroInit[rows[i]].name);
        CString v;
        v.Format("%d", s.level);
        m_List.SetItemText(item, 1, v);
        // The garrison is stored in units of g_heiUnit and shown as a head count.
        v.Format("%d", s.shubihei * g_heiUnit);
        m_List.SetItemText(item, 2, v);
        v.Format("%d", s.hyourou);
        m_List.SetItemText(item, 3, v);
        m_List.SetItemData(item, rows[i]);
    }
    m_OnesSpin.SubclassDlgItem(IDC_ONES_SPIN, this);
    m_OnesSpin.SetBuddy(GetDlgItem(IDC_ONES));
    m_TensSpin.SubclassDlgItem(IDC_TENS_SPIN, this);
    m_TensSpin.SetBuddy(GetDlgItem(IDC_TENS));
    m_Slider.SubclassDlgItem(IDC_SLIDER, this);
    for (int id : kControls)
        GetDlgItem(id)->EnableWindow(FALSE);
    SetDlgItemText(IDC_MAX_TEXT, "");
    Refresh();
    // Until now the handlers ignored the change messages raised while the controls were being set
    // up.
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CProvisionDlg::Select(int row)
{
    m_Selected = row;
    for (int id : kControls)
        GetDlgItem(id)->EnableWindow(TRUE);
    const int ones = m_Plan->OnesRange(row);
    const bool showOnes = CProvisionPlan::ShowOnes(ones);
    GetDlgItem(IDC_ONES_SPIN)->ShowWindow(showOnes ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_ONES_LABEL)->ShowWindow(showOnes ? SW_SHOW : SW_HIDE);
    // Handlers are off while the ranges change, so nothing the controls report meanwhile is taken
    // as input for the newly selected castle.
    m_Ready = false;
    m_OnesSpin.SetRange32(0, ones);
    m_TensSpin.SetRange32(0, m_Plan->TensRange(row));
    m_Slider.SetRange(0, ones, TRUE);
    m_Ready = true;
    CString max;
    max.Format("Max %d", CProvisionPlan::Maximum(m_Plan->Rows()[row]));
    SetDlgItemText(IDC_MAX_TEXT, max);
    Refresh();
}

void CProvisionDlg::Refresh()
{
    CString v;
    v.Format("%lld", m_Plan->MoneyLeft());
    SetDlgItemText(IDC_MONEY, v);
    // Without a selection just the money is updated, as the other fields belong to a castle.
    if (m_Selected < 0)
        return;
    const int amount = m_Plan->Amount(m_Selected);
    // The earlier value is put back instead of a plain true, so a caller that had the handlers off
    // keeps them off.
    const bool ready = m_Ready;
    m_Ready = false;
    SetDlgItemInt(IDC_ONES, amount, FALSE);
    // The ones field holds the whole amount, not its last digit: 57 shows as 57 here and as 5 in
    // the tens field.
    SetDlgItemInt(IDC_TENS, amount / 10, FALSE);
    m_Slider.SetPos(amount);
    m_Ready = ready;
    // Stock plus planned amount; it also replaces the list's provisions cell, so that column shows
    // the result of the plan.
    v.Format("%d", g_shiro[m_Plan->Rows()[m_Selected]].hyourou + amount);
    SetDlgItemText(IDC_TOTAL, v);
    m_List.SetItemText(m_Selected, 3, v);
}

BOOL CProvisionDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A negative result means no new selection; the message goes on to the base class in either
    // case.
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0)
        Select(item);
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CProvisionDlg::OnOnesChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_ONES, &number, FALSE));
    // An empty or unreadable field leaves the plan as it was, and Refresh then puts the planned
    // amount back.
    if (number)
        m_Plan->SetAmount(m_Selected, value);
    Refresh();
}

void CProvisionDlg::OnTensChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_TENS, &number, FALSE));
    if (number)
        m_Plan->SetTens(m_Selected, value);
    // Also brings the ones field and the slider in line with the new amount.
    Refresh();
}

void CProvisionDlg::OnHScroll(UINT, UINT, CScrollBar*)
{
    if (!m_Ready || m_Selected < 0)
        return;
    // The slider runs over the same range as the ones field, so its position is the whole amount.
    m_Plan->SetAmount(m_Selected, m_Slider.GetPos());
    Refresh();
}

void CProvisionDlg::OnOK()
{
    // Comes before the base call, which closes the dialog. Cancelling does not pass here, so the
    // plan is dropped unapplied.
    m_Plan->Apply();
    CDialog::OnOK();
}
