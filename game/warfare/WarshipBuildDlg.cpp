#include "WarshipBuildDlg.h"

#include "DomesticLists.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CWarshipBuildDlg, CHelpDialog)
    ON_EN_CHANGE(1124, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
    ON_BN_CLICKED(1322, OnAllMax)
END_MESSAGE_MAP()

CWarshipBuildDlg::CWarshipBuildDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CWarshipBuildDlg::~CWarshipBuildDlg() = default;

BOOL CWarshipBuildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[4] = {IDOK, IDCANCEL, IDC_MAX, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    SetWindowText(ReplaceWordGunsen("軍船建造"));
    SetDlgItemText(IDC_TEXT, ReplaceWordGunsen("港を選択し、新規建造軍船数を設定してください"));
    SetDlgItemText(IDC_LIMIT, ReplaceWordGunsen(ReplaceWordShiro("各城で一度に建造できる軍船は５隻までです")));
    SetDlgItemText(IDC_WARNING, "建造中の港では、新規建造はできません");
    GetDlgItem(IDC_WARNING)->ShowWindow(SW_HIDE);
    CString price;
    price.Format("(建造費 １隻%d）", g_gunsenPrice);
    SetDlgItemText(IDC_PRICE, price);
    m_Plan.reset(new CWarshipBuildPlan(g_playerDaimyou, m_Kuni));
    SubclassRowList(this, m_List, IDC_LIST);
    m_List.InsertColumn(0, ReplaceWordShiro("城（港）"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(1, ReplaceWordGunsen("既存軍船数"), LVCFMT_LEFT, 120);
    m_List.InsertColumn(2, ReplaceWordGunsen("建造中の軍船数"), LVCFMT_LEFT, 140);
    m_List.InsertColumn(3, ReplaceWordGunsen("新規建造軍船数"), LVCFMT_LEFT, 140);
    const std::vector<int>& ports = m_Plan->Ports();
    for (size_t i = 0; i < ports.size(); ++i) {
        const int item = m_List.InsertItem(static_cast<int>(i), g_shiroInit[ports[i]].name);
        m_List.SetItemData(item, ports[i]);
    }
    SubclassCountSpin(this, m_Spin, IDC_SPIN, IDC_COUNT);
    Refresh();
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CWarshipBuildDlg::FillCells()
{
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        m_List.SetItemText(row, 1, m_Plan->StationedText(row));
        m_List.SetItemText(row, 2, m_Plan->OrderText(row));
        m_List.SetItemText(row, 3, m_Plan->ShipsText(row));
    }
}

void CWarshipBuildDlg::Refresh()
{
    const bool ready = m_Ready;
    m_Ready = false;
    FillCells();
    ShowMoneyLeft(this, IDC_MONEY, m_Plan->MoneyLeft());
    SetDlgItemInt(IDC_COUNT, m_Selected >= 0 ? m_Plan->Ships(m_Selected) : 0, FALSE);
    for (int id : {IDC_COUNT, IDC_SPIN, IDC_MAX})
        GetDlgItem(id)->EnableWindow(m_Selected >= 0);
    GetDlgItem(IDOK)->EnableWindow(m_Plan->Cost() != 0);
    m_Ready = ready;
}

void CWarshipBuildDlg::SelectRow(int row)
{
    const bool open = row >= 0 && row < static_cast<int>(m_Plan->Ports().size()) &&
                      WarshipOrderOpen(m_Plan->Ports()[row]);
    GetDlgItem(IDC_WARNING)->ShowWindow(row >= 0 && !open ? SW_SHOW : SW_HIDE);
    m_Selected = open ? row : -1;
    const bool ready = m_Ready;
    m_Ready = false;
    m_Spin.SetRange32(0, open ? m_Plan->Room(row) : 0);
    m_Ready = ready;
    Refresh();
}

BOOL CWarshipBuildDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_ITEMCHANGED) {
        const int item = NewlySelectedItem(lParam, IDC_LIST);
        if (item >= 0)
            SelectRow(item);
        else if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0)
            SelectRow(-1);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CWarshipBuildDlg::OnCountChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    if (number)
        m_Plan->SetShips(m_Selected, value);
    Refresh();
}

void CWarshipBuildDlg::OnMax()
{
    if (m_Selected < 0)
        return;
    m_Plan->Max(m_Selected);
    Refresh();
}

void CWarshipBuildDlg::OnAllMax()
{
    m_Plan->AllMax();
    Refresh();
}

void CWarshipBuildDlg::OnOK()
{
    if (m_Plan->Apply())
        CDialog::OnOK();
}
