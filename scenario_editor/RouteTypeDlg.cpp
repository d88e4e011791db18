/*
 * Moves a route's settings between m_values and the controls, and enables combo box 1101 only
 * while the kind is 3.
 */
#include "RouteTypeDlg.h"

BEGIN_MESSAGE_MAP(CRouteTypeDlg, CDialog)
    ON_COMMAND(1008, OnKindClicked)
    ON_COMMAND(1009, OnKindClicked)
    ON_COMMAND(1010, OnKindClicked)
    ON_COMMAND(1011, OnKindClicked)
END_MESSAGE_MAP()

void CRouteTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, 1008, m_values.kind);
    DDX_Radio(pDX, 1012, m_values.drawing);
    DDX_Check(pDX, 1030, m_values.hloop);
    DDX_Check(pDX, 1031, m_values.vloop);
    DDX_Radio(pDX, 1088, m_values.invisible);
    DDX_CBIndex(pDX, 1101, m_values.freeEdition);
}

BOOL CRouteTypeDlg::OnInitDialog()
{
    // The entries must exist before the base call, which runs DoDataExchange and selects one by
    // index.
    CComboBox* lt = static_cast<CComboBox*>(GetDlgItem(1101));
    lt->AddString("自動");
    lt->AddString("削除");
    lt->AddString("陸路として残す");
    CDialog::OnInitDialog();
    EnableLtCombo();
    return TRUE;
}

void CRouteTypeDlg::EnableLtCombo() { GetDlgItem(1101)->EnableWindow(m_values.kind == 3); }

void CRouteTypeDlg::OnKindClicked()
{
    // Reads the controls first, because EnableLtCombo looks at m_values and not at the buttons.
    UpdateData(TRUE);
    EnableLtCombo();
}
