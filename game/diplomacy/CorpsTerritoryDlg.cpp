/*
 * Runs a modal dialog in which a corps list, a map and a timer share m_Gundan. A list click passes
 * through CorpsListClicked with m_Gundan, each timer tick repaints the castles for that corps, and
 * a map click opens the fief dialog for it. Both ways of closing stop the timer before the base
 * class ends the dialog.
 */
#include "CorpsTerritoryDlg.h"

#include "BushouRows.h"
#include "CorpsFiefDlg.h"
#include "CorpsList.h"
#include "MsgBox.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CCorpsTerritoryDlg, CHelpDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CCorpsTerritoryDlg::CCorpsTerritoryDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CCorpsTerritoryDlg::~CCorpsTerritoryDlg()
{
    // The window exists only once OnInitDialog has run, so a dialog that was never shown skips
    // this.
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CCorpsTerritoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(*this, IDC_MAP_PLACE), this,
                   CNationalMapWnd::ID);
    FillCorpsList(m_List, false);
    SetTimer(1, 100, nullptr);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CCorpsTerritoryDlg::OnCancel()
{
    KillTimer(1);
    CDialog::OnCancel();
}

void CCorpsTerritoryDlg::OnOK()
{
    KillTimer(1);
    CDialog::OnOK();
}

void CCorpsTerritoryDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    // The shades rise to white and fall back, so the step from the last to the first is as small
    // as the others; six ticks of 100 ms make one cycle.
    static const COLORREF colors[] = {RGB(50, 50, 255),   RGB(120, 120, 255), RGB(190, 190, 255),
                                      RGB(255, 255, 255), RGB(190, 190, 255), RGB(120, 120, 255)};
    m_BlinkPhase = (m_BlinkPhase + 1) % 6;
    if (g_playerDaimyou >= 0)
        m_Map.PaintShiroByRelation(g_playerDaimyou, m_Gundan, colors[m_BlinkPhase]);
    else
        m_Map.PaintShiroByRelation(-1, -1, RGB(255, 255, 255));
    m_Map.Invalidate(FALSE);
    m_Map.UpdateWindow();
}

BOOL CCorpsTerritoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both the control ID and the window handle must match for the message to count as a map
    // click.
    if (LOWORD(wParam) == CNationalMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        const int kuni = m_Map.m_ClickedKuni;
        if (kuni < 0)
            return TRUE;
        if (m_Gundan < 0) {
            ZoMsgBox("先に軍団を選択してください");
            return TRUE;
        }
        CCorpsFiefDlg fief(this);
        fief.m_Kuni = kuni;
        fief.m_Gundan = m_Gundan;
        fief.DoModal();
        // The fief dialog may have moved castles between corps, so the list is brought up to date.
        RefreshCorpsList(m_List, false);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCorpsTerritoryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CorpsListClicked(lParam, IDC_LIST, m_List, m_Gundan)) {
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
