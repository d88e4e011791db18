/*
 * Lets the player set one production count through a spin control and books it on OK. Edits go to
 * the plan object, which may lower them, and Refresh then shows the resulting guns and money. The
 * m_Ready flag is down during setup and while code moves the spin, so that the change handler
 * reacts only to the player.
 */
#include "GunProductionDlg.h"

#include "ScenarioTables.h"
#include "CtrlDulMap.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CGunProductionDlg, CDialog)
    ON_EN_CHANGE(1172, OnCountChange)
    ON_BN_CLICKED(1152, OnMax)
END_MESSAGE_MAP()

CGunProductionDlg::CGunProductionDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGunProductionDlg::~CGunProductionDlg() = default;

BOOL CGunProductionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_MaxButton.SubclassDlgItem(IDC_MAX, this);
    SetWindowText(ReplaceWordTeppouSeisan("鉄砲生産"));
    m_Plan.reset(new CGunProductionPlan(g_playerDaimyou));
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_List.InsertColumn(0, ReplaceWordTeppouSeisan("鉄砲生産国"), LVCFMT_LEFT, 170);
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const std::vector<int>& kuni = m_Plan->Provinces();
    // A province without an entry in the map table still gets a row, with an empty name.
    for (size_t i = 0; i < kuni.size(); ++i)
        m_List.InsertItem(static_cast<int>(i), kuni[i] < map.m_KuniCount && map.m_pKuni ? map.m_pKuni[kuni[i]].Name : "");
    SetDlgItemText(IDC_TEXT, m_Plan->CapacityText());
    SetDlgItemText(IDC_COST, m_Plan->CostText());
    m_Spin.SubclassDlgItem(IDC_SPIN, this);
    m_Spin.SetBuddy(GetDlgItem(IDC_COUNT));
    m_Spin.SetRange32(0, m_Plan->Capacity());
    m_Spin.SetPos32(0);
    m_Ready = true;
    Refresh();
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CGunProductionDlg::Refresh()
{
    CString v;
    // The spin and the plan count stored units, while this text shows guns: a plan of 3 with a
    // g_heiUnit of 10 reads 30.
    v.Format("%d", m_Plan->Plan() * g_heiUnit);
    SetDlgItemText(IDC_SHOWN, v);
    v.Format("%lld", m_Plan->MoneyLeft());
    SetDlgItemText(IDC_MONEY, v);
    GetDlgItem(IDOK)->EnableWindow(m_Plan->Plan() != 0);
}

void CGunProductionDlg::OnCountChange()
{
    if (!m_Ready)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(IDC_COUNT, &number, FALSE));
    if (!number)
        return;  // not a number: the plan stays
    m_Plan->SetPlan(value);
    // The spin is moved only when the plan differs from the entry, which leaves accepted typing
    // alone. With a capacity of 20 and enough funds, typing 35 sets it back to 20.
    if (m_Plan->Plan() != value) {
        m_Ready = false;
        m_Spin.SetPos32(m_Plan->Plan());
        m_Ready = true;
    }
    Refresh();
}

void CGunProductionDlg::OnMax()
{
    m_Plan->Max();
    m_Ready = false;
    m_Spin.SetPos32(m_Plan->Plan());
    m_Ready = true;
    Refresh();
}

void CGunProductionDlg::OnOK()
{
    // The plan is booked before the dialog closes; cancelling never reaches this call.
    m_Plan->Apply();
    CDialog::OnOK();
}
