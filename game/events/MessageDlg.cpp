/*
 * Sets up the window from members that the caller fills before DoModal. m_OkCancel picks the mode
 * by relabelling or hiding buttons of the same dialog.
 */
#include "MessageDlg.h"

#include "GameHelp.h"
#include "TextPlace.h"
#include "VariableListDlg.h"

BEGIN_MESSAGE_MAP(CMessageDlg, CDialog)
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_VARIABLES, OnVariables)
END_MESSAGE_MAP()

CMessageDlg::CMessageDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CMessageDlg::~CMessageDlg() = default;

BOOL CMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both buttons are attached first, because the members have no window to rename or hide until
    // then.
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CloseButton.SubclassDlgItem(IDCANCEL, this);
    if (m_OkCancel) {
        m_CloseButton.SetWindowText("キャンセル");
    } else {
        m_OkButton.ShowWindow(SW_HIDE);
    }
    // The list button exists in both modes and depends on m_VariableList alone.
    if (CWnd* variables = GetDlgItem(IDC_VARIABLES))
        variables->ShowWindow(m_VariableList ? SW_SHOW : SW_HIDE);
    SetWindowText(m_Caption);
    SetDlgItemText(IDC_HEADING, m_Heading);

    CreateTextInPlace(this, IDC_TEXT_PLACE, m_TextCtrl, true);
    m_TextCtrl.SetText(m_Text, true, false);
    return TRUE;
}

BOOL CMessageDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}

void CMessageDlg::OnVariables()
{
    CVariableListDlg dlg(nullptr);
    dlg.DoModal();
}
