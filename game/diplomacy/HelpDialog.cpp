/*
 * WM_HELPINFO goes to ShowGameHelp with this dialog's window handle, and derived dialogs inherit
 * the map entry.
 */
#include "HelpDialog.h"

#include "GameHelp.h"

BEGIN_MESSAGE_MAP(CHelpDialog, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

BOOL CHelpDialog::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
