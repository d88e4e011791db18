/*
 * Keeps a province map alive inside an order dialog by redrawing it from a clean picture. SetUpMap
 * must run first, with m_Kuni already set: it creates the board and map windows the other methods
 * draw on, then starts the timer. Showing or redrawing a province stores a cloudless copy of the
 * map, and each drawn timer frame restores that copy before adding the blinking castle and the
 * clouds. Clicks reach the derived class through OnCommand, and EndOrder stops the timer before
 * closing.
 */
#include "MapOrderDlg.h"

#include "BushouRows.h"
#include "MapShellState.h"
#include "NavySortieDlg.h"
#include "PictureStore.h"
#include "ProvinceSwitchDlg.h"
#include "SortieGeneralDlg.h"
#include "TurnFlowUtil.h"
#include "WindowMove.h"
#include "WorldSums.h"

#include <mmsystem.h>

namespace {

// Frames drawn by the order maps' timers over the program's run.
unsigned s_frameCount = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CMapOrderDlg, CHelpDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(1060, OnSwitchKuni)
END_MESSAGE_MAP()

CMapOrderDlg::CMapOrderDlg(UINT idd, CWnd* pParent) : CHelpDialog(idd, pParent) {}

CMapOrderDlg::~CMapOrderDlg()
{
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

void CMapOrderDlg::SetUpMap(std::initializer_list<int> shifted, const char* face, UINT firstTick)
{
    m_Buttons[0].SubclassDlgItem(IDC_SWITCH, this);
    m_Buttons[1].SubclassDlgItem(IDCANCEL, this);
    m_BoardFont.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);

    CRect own;
    GetWindowRect(&own);
    CRect target = own;
    CWnd* main = AfxGetMainWnd();
    // Nothing to stretch over when there is no main window or this dialog is itself the main
    // window; the gain then stays zero.
    if (main && main->m_hWnd && main != this) {
        CRect m;
        main->GetWindowRect(&m);
        m.left += 8;
        m.top += 8;
        m.right -= 8;
        m.bottom -= 8;
        // Width and height are judged separately, so the dialog may grow one way only and the gain
        // is never negative. With a main window 1024 wide and a dialog of 800, the target is 1008
        // wide and the gain 208.
        if (m.Width() >= own.Width()) {
            target.left = m.left;
            target.right = m.right;
        }
        if (m.Height() >= own.Height()) {
            target.top = m.top;
            target.bottom = m.bottom;
        }
    }
    m_Gain = CSize(target.Width() - own.Width(), target.Height() - own.Height());
    MoveWindow(&target, FALSE);
    for (int id : shifted)
        if (CWnd* item = GetDlgItem(id))
            MoveWindowBy(item->m_hWnd, m_Gain.cx, 0);

    m_Board.Create(TakePlaceholder(*this, IDC_BOARD), this);
    m_Board.SetFont(&m_BoardFont);
    CRect area = TakePlaceholder(*this, IDC_MAP_PLACE);
    area.right += m_Gain.cx;
    area.bottom += m_Gain.cy;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, area, this,
                   CProvinceMapWnd::ID);
    ShowProvince(m_Kuni);
    SetTimer(1, firstTick, nullptr);
}

void CMapOrderDlg::ShowProvince(int kuni)
{
    m_Kuni = kuni;
    m_Map.ShowKuni(kuni);
    // The copy must be taken before the clouds are drawn, or every later frame would bring back
    // these clouds beneath the moving ones.
    m_Map.m_CleanBmp.Duplicate(&m_Map.m_Bmp);
    m_Map.DrawCloud();
    m_Map.Invalidate(FALSE);
    CString text;
    text.Format("現在の表示国 : %s", KuniNameOrEmpty(kuni));
    SetDlgItemText(IDC_KUNI, text);
}

void CMapOrderDlg::ShowClickedProvince()
{
    const int q = m_Map.m_ClickedKuni;
    if (q != -1 && q != m_Kuni && CountShiroInKuni(q) > 0)
        ShowProvince(q);
}

void CMapOrderDlg::RedrawMap()
{
    m_Map.RedrawKuni();
    m_Map.m_CleanBmp.Duplicate(&m_Map.m_Bmp);
    m_Map.DrawCloud();
    m_Map.Invalidate(FALSE);
}

void CMapOrderDlg::ShowBoardText(const CString& text)
{
    m_Board.ClearBoard();
    RECT r = {0, 0, m_Board.m_Width, m_Board.m_Height};
    m_Board.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_Board.Invalidate(FALSE);
}

BOOL CMapOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window handle is compared too, so a command from elsewhere with the same number is not
    // taken for a map click.
    if (LOWORD(wParam) == CProvinceMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        OnMapClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMapOrderDlg::OnSwitchKuni()
{
    CProvinceSwitchDlg dlg(this);
    if (dlg.DoModal() == IDOK && dlg.m_ChosenKuni >= 0)
        ShowProvince(dlg.m_ChosenKuni);
}

void CMapOrderDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    // Stopped while the frame is drawn and set again at the end, so each wait can allow for the
    // time spent.
    KillTimer(1);
    timeBeginPeriod(1);
    const DWORD t0 = timeGetTime();
    ++s_frameCount;
    // A skipped frame draws nothing but still counts and sets the next timer.
    if (m_Map.m_SkipFrames != 0) {
        --m_Map.m_SkipFrames;
    } else {
        m_Map.RestoreCleanBmp();
        if (m_Map.m_SelectedShiro >= 0) {
            // The phase moves on every second frame through 0 to 5, which gives the blink steps 0,
            // 1, 2, 3, 2, 1 and round again.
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
        // Paints at once, so that the painting counts in the time measured below.
        m_Map.UpdateWindow();
    }
    // Unsigned subtraction stays right when the millisecond clock wraps. A frame that took 25 ms
    // waits 45 more; from 60 ms on the wait is 10.
    const DWORD spent = timeGetTime() - t0;
    timeEndPeriod(1);
    // The next frame 70 ms after this one began, at least 10 ms from now.
    SetTimer(1, spent >= 60 ? 10 : 70 - spent, nullptr);
}

bool CMapOrderDlg::ChooseForce(int source, int destination, bool byWater, bool sortie, Force* force)
{
    if (byWater) {
        CNavySortieDlg navy(this);
        navy.m_Sortie = sortie ? 1 : 0;
        navy.m_Source = source;
        navy.m_Destination = destination;
        if (navy.DoModal() != IDOK)
            return false;
        force->generals = navy.m_Chosen;
        for (size_t i = 0; i < navy.m_Clans.size(); ++i) {
            // Clan rows that send no ships are left out, keeping `clans` and `ships` parallel:
            // counts 3, 0, 2 give two entries. Both are appended to, so the caller passes an empty
            // force.
            if (navy.m_ShipsPerClan[i] > 0) {
                force->clans.push_back(navy.m_Clans[i]);
                force->ships.push_back(navy.m_ShipsPerClan[i]);
            }
        }
        return true;
    }
    CSortieGeneralDlg land(this);
    land.m_Mode = sortie ? 1 : 0;
    land.m_Source = source;
    land.m_Destination = destination;
    if (land.DoModal() != IDOK)
        return false;
    force->generals = land.m_Chosen;
    return true;
}

void CMapOrderDlg::EndOrder(int result)
{
    KillTimer(1);
    EndDialog(result);
}

void CMapOrderDlg::OnCancel() { EndOrder(IDCANCEL); }

void CMapOrderDlg::OnDestroy()
{
    // Covers a window destroyed without passing through EndOrder.
    KillTimer(1);
    CDialog::OnDestroy();
}
