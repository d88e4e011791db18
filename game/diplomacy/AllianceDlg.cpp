#include "AllianceDlg.h"

#include "BushouRows.h"
#include "EnvoyTargetDlg.h"
#include "WordAssign.h"
#include "World.h"

CAllianceDlg::CAllianceDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CAllianceDlg::~CAllianceDlg()
{
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CAllianceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetWindowText(m_Title);
    SetDlgItemText(IDC_SHIRO, "");
    m_RowCount = 0;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(*this, IDC_MAP_PLACE), this,
                   CProvinceMapWnd::ID);
    m_Map.ShowKuni(m_Kuni);
    m_Map.Invalidate(FALSE);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, "名前", LVCFMT_LEFT, 90);
    m_List.InsertColumn(1, "地位", LVCFMT_LEFT, 40);
    m_List.InsertColumn(2, "政治", LVCFMT_LEFT, 40);
    SetDlgItemText(IDC_MESSAGE, ReplaceWordShiro("使者派遣元の城を指定してください"));
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

BOOL CAllianceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CProvinceMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        OnShiroClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAllianceDlg::OnShiroClick()
{
    const int s = m_Map.m_ClickedShiro;
    if (s < 0 || s >= g_shiroCount || g_playerDaimyou < 0 ||
        GetTopDaimyou(g_shiro[s].daimyou) != g_playerDaimyou)
        return;
    m_List.DeleteAllItems();
    m_RowCount = 0;
    SetDlgItemText(IDC_SHIRO, g_shiroInit[s].name);
    const CShiro& c = g_shiro[s];
    for (int i = 0; i < c.bushouCount && i < SHIRO_BUSHOU_MAX; ++i) {
        const int g = c.bushouList[i];
        if (g < 0 || g >= g_bushouCount || (g_bushou[g].flags & BUSHOU_FLAG_ORDERED))
            continue;
        const CBushou& b = g_bushou[g];
        const int row = m_List.InsertItem(m_RowCount++, b.name);
        const bool head = b.daimyou >= 0 && g_daimyou[b.daimyou].toushu == g;
        m_List.SetItemText(row, 1, head ? "当主" : "　　");
        CString cell;
        cell.Format("%d", b.seiji);
        m_List.SetItemText(row, 2, cell);
        m_List.SetItemData(row, static_cast<DWORD_PTR>(g));
    }
    SetDlgItemText(IDC_MESSAGE, m_RowCount ? ReplaceWordBushou("派遣する武将を指定してください")
                                           : ReplaceWordShiro("使者派遣元の城を指定してください"));
}

BOOL CAllianceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        *pResult = 0;
        const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) {
            SetDlgItemText(IDC_MESSAGE, ReplaceWordBushou("同盟交渉する武将を指定して下さい"));
            return TRUE;
        }
        const int g = static_cast<int>(m_List.GetItemData(row));
        CEnvoyTargetDlg target(this);
        target.m_Mode = m_Mode;
        if (target.DoModal() == IDOK && target.m_ChosenDaimyou >= 0) {
            g_bushou[g].flags |= BUSHOU_FLAG_ORDERED;  // the envoy has acted this turn
            m_ChosenDaimyou = target.m_ChosenDaimyou;
            EndDialog(IDOK);
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
