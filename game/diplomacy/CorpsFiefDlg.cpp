/*
 * Gives castles to the corps m_Gundan, or takes them back, on a map of one province. OnInitDialog
 * uses m_Gundan and m_Kuni as they stand, so they have to be set before the dialog opens. Map
 * clicks arrive in OnCommand, which either toggles a castle through ToggleFiefShiro or turns the
 * map to another province.
 */
#include "CorpsFiefDlg.h"

#include "BushouRows.h"
#include "CorpsRules.h"
#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

CCorpsFiefDlg::CCorpsFiefDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CCorpsFiefDlg::~CCorpsFiefDlg()
{
    // m_Map is still a complete object here; if its window has already gone with the dialog,
    // m_hWnd is null and nothing is destroyed.
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

void CCorpsFiefDlg::ShowKuniName()
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    SetDlgItemText(IDC_KUNI, m_Kuni >= 0 && m_Kuni < map.m_KuniCount && map.m_pKuni ? map.KuniName(m_Kuni) : "");
}

BOOL CCorpsFiefDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetDlgItemText(IDC_HINT, ReplaceWordShiro("(城クリックで設定/解除)"));
    m_Map.m_SelectedGundan = m_Gundan;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(*this, IDC_MAP_PLACE), this,
                   CProvinceMapWnd::ID);
    m_Map.ShowKuni(m_Kuni);
    m_Map.Invalidate(FALSE);
    ShowKuniName();
    CString title;
    const int leader = m_Gundan >= 0 ? g_gundan[m_Gundan].gundanchou : -1;
    title.Format("%s 軍団の所領の設定", leader >= 0 && leader < g_bushouCount ? g_bushou[leader].name : "");
    SetDlgItemText(IDC_TITLE, title);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

BOOL CCorpsFiefDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CProvinceMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        // A castle under the click wins over the province; m_ClickedKuni counts when no valid
        // castle was hit.
        const int s = m_Map.m_ClickedShiro;
        if (s >= 0 && s < g_shiroCount) {
            if (m_Gundan >= 0 && ToggleFiefShiro(m_Gundan, s)) {
                m_Map.RedrawKuni();
                m_Map.Invalidate(FALSE);
            }
        } else {
            const int k = m_Map.m_ClickedKuni;
            // A province without castles is passed over, as it has nothing to assign.
            if (k >= 0 && k != m_Kuni && CountShiroInKuni(k) > 0) {
                m_Kuni = k;
                m_Map.ShowKuni(k);
                m_Map.Invalidate(FALSE);
                ShowKuniName();
            }
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
