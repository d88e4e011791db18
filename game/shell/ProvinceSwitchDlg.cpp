/*
 * Lets the user pick a province on a national map that replaces a placeholder control. A map click
 * arrives as WM_COMMAND in OnCommand, which passes it to OnMapClick; that ends the dialog if the
 * province is acceptable.
 */
#include "ProvinceSwitchDlg.h"

#include "GameHelp.h"
#include "WorldSums.h"

BEGIN_MESSAGE_MAP(CProvinceSwitchDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CProvinceSwitchDlg::CProvinceSwitchDlg(CWnd* parent) : CDialog(IDD, parent) {}

CProvinceSwitchDlg::~CProvinceSwitchDlg()
{
    // The window goes while the map object and this dialog still exist.
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CProvinceSwitchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Clears the choice of an earlier run of the same dialog object.
    m_ChosenKuni = -1;
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    CRect place(0, 0, 100, 100);
    if (CWnd* placeholder = GetDlgItem(IDC_MAP_PLACE)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, place, this,
                   CNationalMapWnd::ID);
    return TRUE;
}

BOOL CProvinceSwitchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CNationalMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        OnMapClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CProvinceSwitchDlg::OnMapClick()
{
    const int p = m_Map.m_ClickedKuni;
    // Sea or empty provinces leave the dialog open for another click.
    if (p != -1 && CountShiroInKuni(p) != 0) {
        m_ChosenKuni = p;
        EndDialog(IDOK);
    }
}

BOOL CProvinceSwitchDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
