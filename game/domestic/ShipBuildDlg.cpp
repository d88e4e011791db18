/*
 * Runs the controls common to the ship-building dialogs on top of a CShipBuildPlan. A derived
 * dialog calls SubclassControls, adds its columns, then calls SetUpPorts, which needs both. Input
 * changes the plan, and Refresh redraws the controls from it, with m_Ready keeping the count
 * field's own updates from coming back as input.
 */
#include "ShipBuildDlg.h"

#include "DomesticLists.h"
#include "World.h"

CShipBuildDlg::CShipBuildDlg(UINT idd, int countId, int spinId, CWnd* pParent)
    : CDialog(idd, pParent), m_CountId(countId), m_SpinId(spinId)
{
}

CShipBuildDlg::~CShipBuildDlg() = default;

void CShipBuildDlg::SubclassControls()
{
    const int buttons[4] = {IDOK, IDCANCEL, IDC_MAX, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    SubclassRowList(this, m_List, IDC_LIST);
    SubclassCountSpin(this, m_Spin, m_SpinId, m_CountId);
}

void CShipBuildDlg::SetUpPorts(CShipBuildPlan* plan)
{
    // Borrowed, not owned: the derived dialog must keep the plan alive as long as the controls are
    // used.
    m_ShipPlan = plan;
    const std::vector<int>& ports = plan->Ports();
    for (size_t i = 0; i < ports.size(); ++i) {
        const int item = m_List.InsertItem(static_cast<int>(i), g_shiroInit[ports[i]].name);
        m_List.SetItemData(item, ports[i]);
    }
    Refresh();
    m_Ready = true;
}

void CShipBuildDlg::Refresh()
{
    // The first call comes from SetUpPorts with m_Ready still false, and it must stay false until
    // that returns.
    const bool ready = m_Ready;
    m_Ready = false;
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        FillRow(row);
    ShowMoneyLeft(this, IDC_MONEY, m_ShipPlan->MoneyLeft());
    SetDlgItemInt(m_CountId, m_Selected >= 0 ? m_ShipPlan->Ships(m_Selected) : 0, FALSE);
    // The cast gives the list a single element type, which the loop needs.
    for (int id : {m_CountId, m_SpinId, static_cast<int>(IDC_MAX)})
        GetDlgItem(id)->EnableWindow(m_Selected >= 0);
    // Depends on the cost, so OK is also disabled at a price of 0.
    GetDlgItem(IDOK)->EnableWindow(m_ShipPlan->Cost() != 0);
    m_Ready = ready;
}

void CShipBuildDlg::SelectPort(int row, int room)
{
    m_Selected = row;
    const bool ready = m_Ready;
    m_Ready = false;
    m_Spin.SetRange32(0, room);
    m_Ready = ready;
    Refresh();
}

void CShipBuildDlg::OnCountChange()
{
    if (!m_Ready || m_Selected < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(m_CountId, &number, FALSE));
    if (number)
        m_ShipPlan->SetShips(m_Selected, value);
    Refresh();
}

void CShipBuildDlg::OnMax()
{
    if (m_Selected < 0)
        return;
    m_ShipPlan->Max(m_Selected);
    Refresh();
}

void CShipBuildDlg::OnAllMax()
{
    m_ShipPlan->AllMax();
    Refresh();
}
