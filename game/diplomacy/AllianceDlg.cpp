#include "AllianceDlg.h"

#include "BushouRows.h"
#include "EnvoyTargetDlg.h"
#include "MapPixels.h"
#include "MapShellState.h"
#include "PictureStore.h"
#include "ShellDlgUtil.h"
#include "WindowMove.h"
#include "WordAssign.h"
#include "World.h"

#include <mmsystem.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CAllianceDlg, CHelpDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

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
    // The main window less 8 pixels on every side, where that is larger.
    const CSize grown = FitToMainWindow(this, m_pParentWnd);
    for (int id : {static_cast<int>(IDC_MESSAGE), static_cast<int>(IDC_SHIRO), static_cast<int>(IDCANCEL)})
        if (CWnd* w = GetDlgItem(id))
            MoveWindowBy(w->m_hWnd, grown.cx, 0);
    if (CWnd* list = GetDlgItem(IDC_LIST)) {
        CRect r;
        list->GetWindowRect(&r);
        ScreenToClient(&r);
        list->MoveWindow(r.left + grown.cx, r.top, r.Width(), r.Height() + grown.cy, FALSE);
    }
    CRect place = TakePlaceholder(*this, IDC_MAP_PLACE);
    place.right += grown.cx;
    place.bottom += grown.cy;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, place, this,
                   CProvinceMapWnd::ID);
    m_Map.ShowKuni(m_Kuni);
    MapPixels::CopyBitmap(m_Map.m_CleanBmp, m_Map.m_Bmp);
    m_Map.DrawCloud();
    m_Map.Invalidate(FALSE);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, "名前", LVCFMT_LEFT, 90);
    m_List.InsertColumn(1, "地位", LVCFMT_LEFT, 40);
    m_List.InsertColumn(2, "政治", LVCFMT_LEFT, 40);
    SetDlgItemText(IDC_MESSAGE, ReplaceWordShiro("使者派遣元の城を指定してください"));
    SetTimer(1, 50, nullptr);
    return TRUE;
}

void CAllianceDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    KillTimer(1);
    ::timeBeginPeriod(1);
    const DWORD started = ::timeGetTime();
    if (m_Map.m_SkipFrames > 0) {
        --m_Map.m_SkipFrames;
    } else {
        const int width = g_pictureStore.GetCloudWidth();
        if (g_cloudKuni && g_pictureStore.HasCloudLayer() && width > 0) {
            m_Map.RestoreCleanBmp();
            m_Map.DrawCloud();
            m_Map.m_CloudOffsetX = (m_Map.m_CloudOffsetX + width - 2) % width;
        }
        m_Map.Invalidate(FALSE);
        m_Map.UpdateWindow();
    }
    const int spent = static_cast<int>(::timeGetTime() - started);
    ::timeEndPeriod(1);
    SetTimer(1, static_cast<UINT>(std::max(10, 70 - spent)), nullptr);
}

void CAllianceDlg::OnCancel()
{
    KillTimer(1);
    EndDialog(IDCANCEL);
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
            KillTimer(1);
            EndDialog(IDOK);
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
