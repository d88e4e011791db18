#include "SortieDlg.h"

#include "BushouRows.h"
#include "GunsenTable.h"
#include "MapShellState.h"
#include "GameUi.h"
#include "NavySortieDlg.h"
#include "PictureStore.h"
#include "ProvinceSwitchDlg.h"
#include "SortieGeneralDlg.h"
#include "SortieOrders.h"
#include "TurnFlowUtil.h"
#include "WindowMove.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

// Frames drawn by the sortie map's timer over the program's run.
unsigned s_frameCount = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CSortieDlg, CHelpDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(1060, OnSwitchKuni)
END_MESSAGE_MAP()

CSortieDlg::CSortieDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CSortieDlg::~CSortieDlg()
{
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CSortieDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Buttons[0].SubclassDlgItem(IDC_SWITCH, this);
    m_Buttons[1].SubclassDlgItem(IDCANCEL, this);
    SetWindowText(m_ByWater ? ReplaceWordSuiro("出陣 （水路）") : ReplaceWordRikuro("出陣 （陸路）"));
    m_BoardFont.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, 128, 0, 0, 0, 0, "ＭＳ ゴシック");

    // The main window's rectangle less 8 pixels a side, where it is larger.
    CRect own;
    GetWindowRect(&own);
    CRect target = own;
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd && main != this) {
        CRect m;
        main->GetWindowRect(&m);
        m.left += 8;
        m.top += 8;
        m.right -= 8;
        m.bottom -= 8;
        if (m.Width() >= own.Width()) {
            target.left = m.left;
            target.right = m.right;
        }
        if (m.Height() >= own.Height()) {
            target.top = m.top;
            target.bottom = m.bottom;
        }
    }
    const int dw = target.Width() - own.Width(), dh = target.Height() - own.Height();
    MoveWindow(&target, FALSE);
    for (int id : {static_cast<int>(IDC_BOARD), static_cast<int>(IDC_KUNI), static_cast<int>(IDC_SWITCH), IDCANCEL})
        if (CWnd* item = GetDlgItem(id))
            MoveWindowBy(item->m_hWnd, dw, 0);

    m_SourceChosen = 0;
    m_Source = -1;
    m_Board.Create(TakePlaceholder(*this, IDC_BOARD), this);
    m_Board.SetFont(&m_BoardFont);
    CRect area = TakePlaceholder(*this, IDC_MAP_PLACE);
    area.right += dw;
    area.bottom += dh;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, area, this,
                   CProvinceMapWnd::ID);
    ShowProvince(m_Kuni);
    ShowBoardText(ReplaceWordShiro("出陣元の城を指定してください"));
    SetTimer(1, 100, nullptr);
    return TRUE;
}

void CSortieDlg::ShowKuniLabel()
{
    CString text;
    text.Format("現在の表示国 : %s", KuniNameOrEmpty(m_Kuni));
    SetDlgItemText(IDC_KUNI, text);
}

void CSortieDlg::ShowProvince(int kuni)
{
    m_Kuni = kuni;
    m_Map.ShowKuni(kuni);
    m_Map.m_CleanBmp.Duplicate(&m_Map.m_Bmp);
    m_Map.DrawCloud();
    m_Map.Invalidate(FALSE);
    ShowKuniLabel();
}

void CSortieDlg::ShowBoardText(const CString& text)
{
    m_Board.ClearBoard();
    RECT r = {0, 0, m_Board.m_Width, m_Board.m_Height};
    m_Board.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_Board.Invalidate(FALSE);
}

BOOL CSortieDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CProvinceMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        OnMapClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSortieDlg::OnMapClick()
{
    const int c = m_Map.m_ClickedShiro;
    if (c >= 0 && c < g_shiroCount) {
        if (!m_SourceChosen) {
            const SORTIE_SOURCE source = CheckSortieSource(g_playerDaimyou, c);
            if (!source.refusal.IsEmpty()) {
                GameUi().Notice(source.refusal);
            } else if (source.accepted) {
                m_Source = c;
                ShowBoardText(ReplaceWordShiro("出陣先の城を指定してください"));
                m_SourceChosen = 1;
                m_Map.m_SelectedShiro = c;
            }
            return;
        }
        if (c == m_Source) {
            m_Map.m_SelectedShiro = -1;
            m_Map.RedrawKuni();
            m_Map.m_CleanBmp.Duplicate(&m_Map.m_Bmp);
            m_Map.DrawCloud();
            m_Map.Invalidate(FALSE);
            m_SourceChosen = 0;
            ShowBoardText(ReplaceWordShiro("出陣元の城を指定してください"));
            return;
        }
        ChooseDestination(c);
        return;
    }
    // A click beside the castles shows the province under it.
    const int q = m_Map.m_ClickedKuni;
    if (q != -1 && q != m_Kuni && CountShiroInKuni(q) > 0)
        ShowProvince(q);
}

void CSortieDlg::ChooseDestination(int c)
{
    const bool byWater = m_ByWater != 0;
    const CString refusal = CheckSortieDestination(g_playerDaimyou, m_Source, c, byWater);
    if (!refusal.IsEmpty()) {
        GameUi().Notice(refusal);
        return;
    }
    std::vector<int> generals;
    if (byWater) {
        CNavySortieDlg navy(this);
        navy.m_Source = m_Source;
        navy.m_Destination = c;
        navy.m_Sortie = 1;
        if (navy.DoModal() != IDOK)
            return;
        generals = navy.m_Chosen;
        for (size_t i = 0; i < navy.m_Clans.size(); ++i)
            if (navy.m_ShipsPerClan[i] != 0)
                g_gunsenTable.SetDestination(m_Source, navy.m_Clans[i], c, navy.m_ShipsPerClan[i]);
    } else {
        CSortieGeneralDlg land(this);
        land.m_Mode = 1;
        land.m_Source = m_Source;
        land.m_Destination = c;
        if (land.DoModal() != IDOK)
            return;
        generals = land.m_Chosen;
    }
    OrderSortieGenerals(generals, c, byWater);
    KillTimer(1);
    EndDialog(IDOK);
}

void CSortieDlg::OnSwitchKuni()
{
    CProvinceSwitchDlg dlg(this);
    if (dlg.DoModal() == IDOK && dlg.m_ChosenKuni >= 0)
        ShowProvince(dlg.m_ChosenKuni);
}

void CSortieDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    KillTimer(1);
    timeBeginPeriod(1);
    const DWORD t0 = timeGetTime();
    ++s_frameCount;
    if (m_Map.m_SkipFrames != 0) {
        --m_Map.m_SkipFrames;
    } else {
        m_Map.RestoreCleanBmp();
        if (m_Map.m_SelectedShiro >= 0) {
            if (s_frameCount & 1)
                m_BlinkPhase = m_BlinkPhase >= 5 ? 0 : m_BlinkPhase + 1;
            m_Map.m_BlinkStep = m_BlinkPhase <= 3 ? m_BlinkPhase : 6 - m_BlinkPhase;
            m_Map.DrawObjects(true);
        }
        if (g_cloudKuni && g_pictureStore.HasCloudLayer()) {
            m_Map.DrawCloud();
            m_Map.m_CloudOffsetX = g_pictureStore.WrapCloudOffset(m_Map.m_CloudOffsetX, -2);
        }
        m_Map.Invalidate(FALSE);
        m_Map.UpdateWindow();
    }
    const DWORD spent = timeGetTime() - t0;
    timeEndPeriod(1);
    SetTimer(1, spent >= 60 ? 10 : 70 - spent, nullptr);
}

void CSortieDlg::OnCancel()
{
    KillTimer(1);
    EndDialog(IDCANCEL);
}

void CSortieDlg::OnDestroy()
{
    KillTimer(1);
    CDialog::OnDestroy();
}
