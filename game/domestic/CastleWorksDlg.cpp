/*
 * Shows the castles of a CCastleWorksPlan in a list and turns clicks on the order button into plan
 * orders. The rows are inserted in plan order and not sorted here, so a list index serves directly
 * as a plan row. Selecting a castle shows its cost or that it is done, and a successful order
 * redraws that row and the money. The castles and the clan's funds stay untouched until OK applies
 * the plan.
 */
#include "CastleWorksDlg.h"

#include "DomesticLists.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CCastleWorksDlg, CHelpDialog)
    ON_BN_CLICKED(1052, OnOrder)
END_MESSAGE_MAP()

CCastleWorksDlg::CCastleWorksDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CCastleWorksDlg::~CCastleWorksDlg() = default;

BOOL CCastleWorksDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_OrderButton.SubclassDlgItem(IDC_ORDER, this);
    const CString word = ReplaceWordShirofushin("城普請");
    SetWindowText(word);
    SetDlgItemText(IDC_ORDER, word);
    // Made here and not in the constructor, because the caller sets m_Kuni between the two.
    m_Plan.reset(new CCastleWorksPlan(g_playerDaimyou, m_Kuni));
    SubclassRowList(this, m_List, IDC_LIST);
    m_List.InsertColumn(0, ReplaceWordShiro("城"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, "最大規模", LVCFMT_LEFT, 82);
    m_List.InsertColumn(2, "規模", LVCFMT_LEFT, 50);
    m_List.InsertColumn(3, "守備兵", LVCFMT_LEFT, 65);
    m_List.InsertColumn(4, ReplaceWordHyourou("兵糧"), LVCFMT_LEFT, 70);
    m_List.InsertColumn(5, "実行", LVCFMT_LEFT, 50);
    const std::vector<int>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        m_List.InsertItem(static_cast<int>(i), g_shiroInit[rows[i]].name);
        m_List.SetItemData(static_cast<int>(i), rows[i]);
        ShowRow(static_cast<int>(i));
    }
    ShowMoney();
    GetDlgItem(IDC_ORDER)->EnableWindow(FALSE);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CCastleWorksDlg::ShowRow(int row)
{
    const int castle = m_Plan->Rows()[row];
    const CShiro& s = g_shiro[castle];
    const bool done = m_Plan->IsDone(row);
    CString v;
    v.Format("%d", g_shiroInit[castle].maxLevel);
    m_List.SetItemText(row, 1, v);
    // A pending order has not raised the level yet, so one is added for display; a castle already
    // enlarged shows its level as it is. With a snapshot level of 3, both show 4.
    v.Format("%d", s.level + (done && s.level <= g_shiroSnapshot[castle].level ? 1 : 0));
    m_List.SetItemText(row, 2, v);
    v.Format("%d", s.shubihei * g_heiUnit);
    m_List.SetItemText(row, 3, v);
    v.Format("%d", s.hyourou);
    m_List.SetItemText(row, 4, v);
    m_List.SetItemText(row, 5, done ? "済" : "未");
}

void CCastleWorksDlg::ShowMoney()
{
    CString v;
    v.Format("%lld", m_Plan->MoneyLeft());
    SetDlgItemText(IDC_MONEY, v);
}

BOOL CCastleWorksDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0) {
        m_Selected = item;
        GetDlgItem(IDC_ORDER)->EnableWindow(TRUE);
        CString state;
        if (m_Plan->IsDone(m_Selected))
            state = "（実行済みです）";
        else
            state.Format("（必要資金 %d）", CCastleWorksPlan::Cost(m_Plan->Rows()[m_Selected]));
        SetDlgItemText(IDC_STATE, state);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCastleWorksDlg::OnOrder()
{
    // Order tells the player itself why it refuses, and the plan is then unchanged, so there is
    // nothing to redraw.
    if (m_Selected < 0 || !m_Plan->Order(m_Selected))
        return;
    ShowRow(m_Selected);
    SetDlgItemText(IDC_STATE, "（実行済みです）");
    ShowMoney();
}

void CCastleWorksDlg::OnOK()
{
    // The plan is written before the base class closes the dialog; Cancel does not come here, and
    // the plan is dropped with the dialog.
    m_Plan->Apply();
    CDialog::OnOK();
}
