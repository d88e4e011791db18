/*
 * Runs the choice of a clan in a dialog: a province clicked on the map comes in as a command and
 * refills the list with the clans that hold or besiege castles there, and a click on a row hands
 * that clan to CheckEnvoyTarget. A non-negative answer closes the dialog with IDOK. m_Mode has to
 * be set before the dialog opens, since OnInitDialog builds the texts from it, and m_ChosenDaimyou
 * is filled just before that IDOK. A timer blinks the player's castles meanwhile.
 */
#include "EnvoyTargetDlg.h"

#include "BushouRows.h"
#include "CtrlDulMap.h"
#include "EnvoyTarget.h"
#include "MsgBox.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

BEGIN_MESSAGE_MAP(CEnvoyTargetDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CEnvoyTargetDlg::CEnvoyTargetDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CEnvoyTargetDlg::~CEnvoyTargetDlg()
{
    // A dialog that was never opened has no map window to destroy.
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CEnvoyTargetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(*this, IDC_MAP_PLACE), this,
                   CNationalMapWnd::ID);
    static const char* const captions[] = {"不戦同盟交渉", "従属要求", "臣従要求", "主家鞍替",
                                           "従属志願", "臣従志願", "捕虜交換"};
    // The captions follow the order of the envoy modes 0 to 6; ENVOY_BREAK is -1 and takes the
    // text outside the table.
    const char* what = m_Mode >= 0 && m_Mode <= 6 ? captions[m_Mode] : "同盟破棄";
    CString text;
    text.Format("%s大名家選択", what);
    SetWindowText(ReplaceWordDaimyouke(text));
    text.Format("国を指定し、%sする大名家を選んでください", what);
    SetDlgItemText(IDC_MESSAGE, ReplaceWordDaimyouke(text));
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, ReplaceWordDaimyouke("大名家"), LVCFMT_LEFT, 90);
    m_List.InsertColumn(1, ReplaceWordShiro("城数"), LVCFMT_RIGHT, 45);
    m_List.InsertColumn(2, ReplaceWordKokudaka("石高"), LVCFMT_RIGHT, 110);
    SetTimer(1, 100, nullptr);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CEnvoyTargetDlg::OnCancel()
{
    KillTimer(1);
    EndDialog(IDCANCEL);
}

void CEnvoyTargetDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    static const COLORREF colors[] = {RGB(50, 50, 255), RGB(120, 120, 255), RGB(190, 190, 255), RGB(255, 255, 255)};
    m_BlinkStep = (m_BlinkStep + 1) % 6;
    // Folds the six steps into a rise and fall: steps 0 to 5 give levels 0, 1, 2, 3, 2, 1, so the
    // index stays within the four colours.
    const int level = m_BlinkStep <= 3 ? m_BlinkStep : 6 - m_BlinkStep;
    m_Map.PaintShiroByDaimyou(g_playerDaimyou, colors[level]);
    m_Map.Invalidate(FALSE);
    m_Map.UpdateWindow();
}

BOOL CEnvoyTargetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CNationalMapWnd::ID && HIWORD(wParam) == 0 &&
        reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        OnMapClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CEnvoyTargetDlg::OnMapClick()
{
    const int k = m_Map.m_ClickedKuni;
    if (k < 0)
        return;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const CString name = k < map.m_KuniCount && map.m_pKuni ? CString(map.KuniName(k)) : CString();
    // Tested before the list is cleared, so a province without castles leaves the earlier choice
    // on screen.
    if (CountShiroInKuni(k) == 0) {
        CString text;
        text.Format("このシナリオでは、%sのデータはありません", static_cast<LPCSTR>(name));
        ZoMsgBox(text);
        return;
    }
    SetDlgItemText(IDC_KUNI, name);
    m_List.DeleteAllItems();
    for (int c = 0; c < g_activeDaimyouCount; ++c) {
        bool present = false;
        // The province comes from the scenario table, owner and besieger from the current state.
        // The walk stops at the first match, so a clan gets one row however many castles it has
        // there.
        for (int s = 0; s < g_shiroCount && !present; ++s)
            present = g_shiroInit[s].kuni == k && (g_shiro[s].daimyou == c || g_shiro[s].houiDaimyou == c);
        if (!present)
            continue;
        const int row = m_List.InsertItem(m_List.GetItemCount(), g_daimyou[c].name);
        CString cell;
        cell.Format("%d", CountChokkatsuShiro(c));
        m_List.SetItemText(row, 1, cell);
        const int koku = SumChokkatsuKokudaka(c);
        // The remainder is padded to four digits: 120005 is shown as 12 and 0005.
        cell.Format(ReplaceWordKoku("%d万%04d石"), koku / 10000, koku % 10000);
        m_List.SetItemText(row, 2, cell);
        // Clans not present are skipped, so the row number is no clan index; the row carries the
        // index itself.
        m_List.SetItemData(row, static_cast<DWORD_PTR>(c));
    }
}

BOOL CEnvoyTargetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        *pResult = 0;
        const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0)
            return TRUE;
        const int chosen = CheckEnvoyTarget(m_Mode, static_cast<int>(m_List.GetItemData(row)));
        // The answer is stored rather than the clicked clan, since a master may have taken its
        // place. With -1 the dialog stays open for another click.
        if (chosen >= 0) {
            m_ChosenDaimyou = chosen;
            KillTimer(1);
            EndDialog(IDOK);
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
