/*
 * Lets the player spread a province's undeployed guns over its generals, working on a
 * CGunDeployPlan that is applied only on OK. Selecting a row loads its range and planned number
 * into the spin; edits and the maximum button change the plan, and ShowSelected then refreshes the
 * stock and the row. m_Ready is lowered while the code moves the spin itself, so that
 * OnCountChange takes only the player's edits.
 */
#include "GunDeployDlg.h"

#include "DomesticLists.h"
#include "ListCompare.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>


BEGIN_MESSAGE_MAP(CGunDeployDlg, CDialog)
    ON_EN_CHANGE(1191, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
END_MESSAGE_MAP()

CGunDeployDlg::CGunDeployDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGunDeployDlg::~CGunDeployDlg() = default;

BOOL CGunDeployDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_MaxButton.SubclassDlgItem(IDC_MAX, this);
    SetWindowText(ReplaceWordTeppou(ReplaceWordTeppouHaibi("鉄砲配備")));
    SetDlgItemText(1013, ReplaceWordTeppou("鉄砲数"));
    SetDlgItemText(1347, ReplaceWordTeppou("未配備鉄砲数"));
    SetDlgItemText(1373, ReplaceWordChou("挺"));
    // The plan is built from m_Kuni, so the caller must set the province first; the rows below
    // come from it.
    m_Plan.reset(new CGunDeployPlan(g_playerDaimyou, m_Kuni));
    m_List.SubclassDlgItem(IDC_LIST, this);
    InsertGeneralColumns(m_List);
    const std::vector<int>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const CBushou& b = g_bushou[rows[i]];
        // The head of a clan is the general its toushu field names; the range test keeps generals
        // without a clan from indexing g_daimyou.
        const bool head = b.daimyou >= 0 && g_daimyou[b.daimyou].toushu == rows[i];
        InsertGeneralRow(m_List, static_cast<int>(i), rows[i], head ? "当主" : "　　");
    }
    m_Spin.SubclassDlgItem(IDC_SPIN, this);
    m_Spin.SetBuddy(GetDlgItem(IDC_COUNT));
    for (int id : {IDC_SHOWN, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(FALSE);
    ShowSelected();
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

int CGunDeployDlg::RowOf(int item) const
{
    // Sorting moves list items but not plan rows, so the general in the item data links them: the
    // one in plan row 3 may stand at item 0.
    const int bushou = static_cast<int>(m_List.GetItemData(item));
    const std::vector<int>& rows = m_Plan->Rows();
    return static_cast<int>(std::find(rows.begin(), rows.end(), bushou) - rows.begin());
}

void CGunDeployDlg::ShowSelected()
{
    CString v;
    // The plan counts stored units, and only the display multiplies them by g_heiUnit; the spin
    // works in the unmultiplied units.
    v.Format("%d", m_Plan->StockLeft() * g_heiUnit);
    SetDlgItemText(IDC_STOCK, v);
    if (m_Selected < 0)
        return;
    const int row = RowOf(m_Selected);
    const CBushou& b = g_bushou[m_Plan->Rows()[row]];
    v.Format("%d", (b.teppou + m_Plan->Plan(row)) * g_heiUnit);
    SetDlgItemText(IDC_SHOWN, v);
    m_List.SetItemText(m_Selected, 5, v);
}

void CGunDeployDlg::Select(int item)
{
    if (item < 0)
        return;  // a click on no row changes nothing
    m_Selected = item;
    const int row = RowOf(item);
    // Changing the range or position can alter the count field, and OnCountChange would then write
    // a number left from the previous row into this one's plan.
    m_Ready = false;
    // The range goes first, because the spin limits a position to the range in force.
    m_Spin.SetRange32(0, m_Plan->Range(row));
    m_Spin.SetPos32(m_Plan->Plan(row));
    m_Ready = true;
    for (int id : {IDC_SHOWN, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(TRUE);
    ShowSelected();
}

BOOL CGunDeployDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const int item = NewlySelectedItem(lParam, IDC_LIST);
    if (item >= 0) {
        Select(item);
    } else if (hdr->idFrom == IDC_LIST && hdr->code == LVN_COLUMNCLICK) {
        const NMLISTVIEW* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (lv->iSubItem >= 0 && lv->iSubItem < 12) {
            // Item numbers change in the sort, so the selected general is remembered and looked up
            // again afterwards. With no selection the -1 matches no row.
            const int selected = m_Selected >= 0 ? static_cast<int>(m_List.GetItemData(m_Selected)) : -1;
            m_List.SortItems(CompareBushou, GeneralSortKey(lv->iSubItem));
            m_Selected = -1;
            for (int i = 0; i < m_List.GetItemCount(); ++i)
                if (static_cast<int>(m_List.GetItemData(i)) == selected)
                    m_Selected = i;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CGunDeployDlg::OnCountChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    // An emptied or unreadable field leaves the plan as it was, so the player can clear it while
    // typing.
    if (!number)
        return;
    m_Plan->SetPlan(RowOf(m_Selected), value);
    ShowSelected();
}

void CGunDeployDlg::OnMax()
{
    if (m_Selected < 0)
        return;
    const int row = RowOf(m_Selected);
    m_Plan->Max(row);
    // The plan already holds the maximum; the spin only follows it and must not report back as an
    // edit.
    m_Ready = false;
    m_Spin.SetPos32(m_Plan->Plan(row));
    m_Ready = true;
    ShowSelected();
}

void CGunDeployDlg::OnOK()
{
    // The plan is written before the base class closes the dialog.
    m_Plan->Apply();
    CDialog::OnOK();
}
