/*
 * Lets the player order new war ships at his ports in one province. OnInitDialog builds the plan
 * from g_playerDaimyou and m_Kuni, so the province must be set before the dialog opens. A change
 * of selection reaches SelectRow through OnNotify, and the plan's Room becomes the limit for the
 * chosen port. The world tables stay as they are until OnOK has the plan write its orders.
 */
#include "WarshipBuildDlg.h"

#include "DomesticLists.h"
#include "GameHelp.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CWarshipBuildDlg, CDialog)
    ON_WM_HELPINFO()
    ON_EN_CHANGE(1124, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CWarshipBuildDlg::CWarshipBuildDlg(CWnd* pParent) : CShipBuildDlg(IDD, IDC_COUNT, IDC_SPIN, pParent) {}

CWarshipBuildDlg::~CWarshipBuildDlg() = default;

BOOL CWarshipBuildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SubclassControls();
    SetWindowText(ReplaceWordGunsen("軍船建造"));
    SetDlgItemText(IDC_TEXT, ReplaceWordGunsen("港を選択し、新規建造軍船数を設定してください"));
    SetDlgItemText(IDC_LIMIT, ReplaceWordGunsen(ReplaceWordShiro("各城で一度に建造できる軍船は５隻までです")));
    SetDlgItemText(IDC_WARNING, "建造中の港では、新規建造はできません");
    GetDlgItem(IDC_WARNING)->ShowWindow(SW_HIDE);
    CString price;
    price.Format("(建造費 １隻%d）", g_gunsenPrice);
    SetDlgItemText(IDC_PRICE, price);
    // FillRow and SelectRow dereference m_Plan, so the plan is created before SetUpPorts gets it.
    m_Plan.reset(new CWarshipBuildPlan(g_playerDaimyou, m_Kuni));
    m_List.InsertColumn(0, ReplaceWordShiro("城（港）"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordGunsen("既存軍船数"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(2, ReplaceWordGunsen("建造中の軍船数"), LVCFMT_LEFT, 140);
    m_List.InsertColumn(3, ReplaceWordGunsen("新規建造軍船数"), LVCFMT_LEFT, 140);
    SetUpPorts(m_Plan.get());
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CWarshipBuildDlg::FillRow(int row)
{
    m_List.SetItemText(row, 1, m_Plan->StationedText(row));
    m_List.SetItemText(row, 2, m_Plan->OrderText(row));
    m_List.SetItemText(row, 3, m_Plan->ShipsText(row));
}

void CWarshipBuildDlg::SelectRow(int row)
{
    const bool open = row >= 0 && row < static_cast<int>(m_Plan->Ports().size()) &&
                      WarshipOrderOpen(m_Plan->Ports()[static_cast<size_t>(row)]);
    // Row -1 means no selection and hides the warning; it shows for a selected port whose order is
    // from an earlier month.
    GetDlgItem(IDC_WARNING)->ShowWindow(row >= 0 && !open ? SW_SHOW : SW_HIDE);
    SelectPort(open ? row : -1, open ? m_Plan->Room(row) : 0);
}

BOOL CWarshipBuildDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_ITEMCHANGED) {
        const int item = NewlySelectedItem(lParam, IDC_LIST);
        // A change that selects no new row clears the port only when the list has no selected row
        // left.
        if (item >= 0)
            SelectRow(item);
        else if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0)
            SelectRow(-1);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CWarshipBuildDlg::OnHelpInfo(HELPINFO*) { return ShowGameHelp(m_hWnd); }

void CWarshipBuildDlg::OnOK()
{
    // Apply returns false after its own notice when no ships are planned, and the dialog then
    // stays open.
    if (m_Plan->Apply())
        CDialog::OnOK();
}
