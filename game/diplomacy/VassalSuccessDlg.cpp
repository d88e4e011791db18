/*
 * Shows the caller's message above two fixed lines on what vassalage now permits, passing those
 * lines through the word replacement first; m_Message must be set before the dialog opens, since
 * OnInitDialog reads it once.
 */
#include "VassalSuccessDlg.h"

#include "WordAssign.h"

CVassalSuccessDlg::CVassalSuccessDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CVassalSuccessDlg::~CVassalSuccessDlg() = default;

BOOL CVassalSuccessDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetDlgItemText(IDC_MESSAGE, m_Message);
    SetDlgItemText(IDC_LINE1, ReplaceWordShiro(ReplaceWordDaimyouke(
                                  "臣従大名家の城には、自家の城と同様に移動が可能になります")));
    SetDlgItemText(IDC_LINE2, ReplaceWordBushou(ReplaceWordDaimyouke(
                                  "臣従大名家の当主・武将には、移動・外交使者派遣・出陣の指示が可能になります")));
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
