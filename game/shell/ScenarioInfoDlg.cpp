/*
 * Shows caller-supplied scenario texts and sets three labels through the word replacement
 * functions.
 */
#include "ScenarioInfoDlg.h"

#include "DataExchange.h"
#include "WordAssign.h"

CScenarioInfoDlg::CScenarioInfoDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CScenarioInfoDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TITLE, m_Title);
    DDX_Text(dx, IDC_CASTLES, m_Castles);
    DDX_Text(dx, IDC_CLANS, m_Clans);
    DDX_Text(dx, IDC_GENERALS, m_Generals);
    DDX_Text(dx, IDC_PARTNERS, m_Partners);
}

BOOL CScenarioInfoDlg::OnInitDialog()
{
    // The base call transfers the members into the controls, so the caller must fill them before
    // the dialog opens.
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CASTLES_LABEL, ReplaceWordShiro("城数"));
    SetDlgItemText(IDC_CLANS_LABEL, ReplaceWordDaimyouke("大名家数"));
    SetDlgItemText(IDC_GENERALS_LABEL, ReplaceWordBushou("武将数"));
    return TRUE;
}
