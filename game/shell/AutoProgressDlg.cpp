/*
 * Lets the game play on by itself up to a chosen year and month and lists the clans in ranked
 * order meanwhile. OnStart hands the target to m_Run and sets a one-shot timer; each OnTimer makes
 * one m_Run.Step, whose result decides whether the timer is set again, the buttons return to idle
 * or the dialog ends. For the list, m_Run.Refresh updates the rows and ShowRows copies them into
 * the control. The sort key is held here and in m_Run, and Refresh carries it over. Without
 * m_pMainDlg the dialog opens, but neither runs nor ranks.
 */
#include "AutoProgressDlg.h"

#include "ClanInfoDlg.h"
#include "DataExchange.h"
#include "GameHelp.h"
#include "GameUi.h"
#include "ScreenTimes.h"
#include "ShellDlgUtil.h"
#include "ShellGlobals.h"
#include "WinText.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CAutoProgressDlg, CDialog)
    ON_BN_CLICKED(IDC_START, OnStart)
    ON_BN_CLICKED(IDC_STOP, OnStop)
    ON_BN_CLICKED(IDC_SKIP_EVENTS, OnSkipEvents)
    ON_CBN_SELCHANGE(IDC_SORT, OnSortChange)
    ON_WM_TIMER()
    ON_WM_HELPINFO()
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, OnColumnClick)
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
END_MESSAGE_MAP()

CAutoProgressDlg::CAutoProgressDlg(CWnd* parent) : CDialog(IDD, parent), m_Year(g_year), m_Month(g_month) {}

void CAutoProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_YEAR, m_Year);
    DDX_Text(pDX, IDC_MONTH, m_Month);
    // A month outside 1 to 12 makes UpdateData(TRUE) fail, so OnStart returns before the run sees
    // it. The check must follow the exchange of its own field, because MFC returns the focus to
    // the field exchanged last.
    DDV_MinMaxInt(pDX, m_Month, 1, 12);
    DDX_CBIndex(pDX, IDC_SORT, m_SortKey);
    DDX_Check(pDX, IDC_SKIP_EVENTS, m_SkipEventDisplay);
}

BOOL CAutoProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The run needs its host and sort key before Open and Refresh below.
    m_Run.m_Host = m_pMainDlg;
    m_Run.m_SortKey = m_SortKey;
    m_YearSpin.SubclassDlgItem(IDC_YEAR_SPIN, this);
    m_MonthSpin.SubclassDlgItem(IDC_MONTH_SPIN, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_CloseButton.SubclassDlgItem(IDCANCEL, this);
    m_StopButton.SubclassDlgItem(IDC_STOP, this);
    m_StartButton.SubclassDlgItem(IDC_START, this);
    // The position of an entry is the sort key, and the key plus one is the list column, so
    // entries, keys and columns must keep the same order.
    if (CComboBox* sort = static_cast<CComboBox*>(GetDlgItem(IDC_SORT))) {
        for (const char* entry : {"城数", "石高(直轄)", "石高(臣従込み)"})
            ::SendMessageW(sort->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxWide(entry).c_str()));
    }
    // The exchange in CDialog::OnInitDialog came while the combo box had no entries, so the
    // selection is set again now that they exist.
    UpdateData(FALSE);

    if (m_pMainDlg)
        m_Run.Open();
    SetDlgItemText(IDC_TITLE, ReplaceWordDaimyouke("大名家一覧"));
    if (m_pImageList) {
        // Without this style the list control would destroy the image list when it is destroyed
        // itself.
        m_List.ModifyStyle(0, LVS_SHAREIMAGELISTS);  // lent by the main dialog
        m_List.SetImageList(m_pImageList, LVSIL_SMALL);
    }
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_StopButton.EnableWindow(FALSE);
    m_List.InsertColumn(0, g_wordAssign[WORD_DAIMYOUKE], LVCFMT_LEFT, 100);
    m_List.InsertColumn(1, ReplaceWordShiro("城数"), LVCFMT_LEFT, 45);
    m_List.InsertColumn(2, ReplaceWordKokudaka("石高(直轄)"), LVCFMT_LEFT, 100);
    m_List.InsertColumn(3, ReplaceWordKokudaka("石高(臣従込み)"), LVCFMT_LEFT, 100);
    Refresh();
    m_YearSpin.SetRange32(g_year, 9999);
    m_MonthSpin.SetRange32(1, 12);
    // Brings the global flag in line with the check box from the start; later clicks go through
    // OnSkipEvents.
    g_autoSkipEventMessages = m_SkipEventDisplay ? 1 : 0;
    return TRUE;
}

void CAutoProgressDlg::Refresh()
{
    if (!m_pMainDlg)
        return;
    m_Run.m_SortKey = m_SortKey;
    m_Run.Refresh();
    ShowRows();
}

void CAutoProgressDlg::ShowRows()
{
    const ScreenTimes::Scope timed(ScreenTimes::RANKING);
    const std::vector<RankingRow>& rows = m_Run.m_Rows;
    std::vector<ListRowView> view(rows.size());
    for (size_t p = 0; p < rows.size(); ++p) {
        const RankingRow& r = rows[p];
        // Each row carries its clan number as item data, since the row's position changes with the
        // sort order. OnListClick reads it back.
        view[p] = {{r.name, r.shiro, r.kokudaka, r.kokudakaVassals}, r.icon, static_cast<DWORD_PTR>(r.daimyou)};
    }
    SetListRows(m_List, view, m_RowsShown);
}

// Start and Close are available while idle, Stop while running; the hint is shown only while idle.
void CAutoProgressDlg::SetRunning(bool running)
{
    m_StartButton.EnableWindow(!running);
    m_CloseButton.EnableWindow(!running);
    m_StopButton.EnableWindow(running);
    if (CWnd* hint = GetDlgItem(IDC_HINT))
        hint->ShowWindow(running ? SW_HIDE : SW_SHOW);
}

void CAutoProgressDlg::OnStart()
{
    if (!m_pMainDlg || !UpdateData(TRUE))
        return;
    // A refused target leaves the dialog idle, with a notice if there is a message for that
    // result.
    const AutoTargetCheck check = m_Run.Start(m_Year, m_Month);
    if (check != AUTO_TARGET_OK) {
        if (const char* message = AutoTargetMessage(check))
            GameUi().Notice(message);
        return;
    }
    SetRunning(true);
    // The Start button, which was just pressed, is now disabled and could no longer take keys.
    m_StopButton.SetFocus();
    ScreenTimes::Begin();
    SetTimer(1, 10, nullptr);
}

// This only asks for the stop. Start remains disabled until a later timer tick reports
// TICK_STOPPED, and OnCancel refuses to close as long as g_autoRunning is set.
void CAutoProgressDlg::OnStop()
{
    m_StopButton.EnableWindow(FALSE);
    m_CloseButton.EnableWindow(TRUE);
    if (CWnd* hint = GetDlgItem(IDC_HINT))
        hint->ShowWindow(SW_SHOW);
    CAutoProgressRun::RequestStop();
}

void CAutoProgressDlg::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    // The timer is stopped before the step, so that no second tick comes in if the step runs a
    // message loop of its own. It is set again only for TICK_AGAIN, which leaves time between
    // steps for clicks on Stop.
    KillTimer(1);
    switch (m_Run.Step()) {
    case CAutoProgressRun::TICK_STOPPED:
        // OnStop has already set the other buttons and the hint, so Start is all that remains.
        m_StartButton.EnableWindow(TRUE);
        m_StartButton.SetFocus();
        return;
    case CAutoProgressRun::TICK_END_REQUESTED:
        EndDialog(0);
        return;
    case CAutoProgressRun::TICK_GAME_OVER:
        ShowRows();
        EndDialog(1);
        return;
    case CAutoProgressRun::TICK_REACHED:
        ShowRows();
        ScreenTimes::End("automatic run");
        SetRunning(false);
        m_StartButton.SetFocus();
        return;
    case CAutoProgressRun::TICK_AGAIN:
        ShowRows();
        SetTimer(1, 10, nullptr);
        return;
    }
}

void CAutoProgressDlg::OnCancel()
{
    if (g_autoRunning)
        return;  // the run is stopped first
    KillTimer(1);
    // Closing undoes what the run did for the ranking display, which needs the main dialog.
    if (m_pMainDlg)
        m_Run.RestoreRanking();
    EndDialog(2);
}

void CAutoProgressDlg::OnSkipEvents()
{
    // The box is read directly rather than through UpdateData, which would also check a year or
    // month still being typed.
    m_SkipEventDisplay = ::IsDlgButtonChecked(m_hWnd, IDC_SKIP_EVENTS) == BST_CHECKED;
    g_autoSkipEventMessages = m_SkipEventDisplay ? 1 : 0;
}

void CAutoProgressDlg::OnSortChange()
{
    CWnd* sort = GetDlgItem(IDC_SORT);
    // Without a selection CB_GETCURSEL gives -1, the same value as for a missing control, and both
    // are ignored below.
    const int key = sort ? static_cast<int>(::SendMessageW(sort->m_hWnd, CB_GETCURSEL, 0, 0)) : -1;
    if (key < 0 || key == m_SortKey)
        return;
    m_SortKey = key;
    Refresh();
}

void CAutoProgressDlg::OnColumnClick(NMHDR* nm, LRESULT* result)
{
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem;
    // Columns 1 to 3 stand for keys 0 to 2. The name column has no key, and a click on the current
    // order changes nothing.
    if (column < 1 || column > 3 || column - 1 == m_SortKey)
        return;
    m_SortKey = column - 1;
    // Moves the combo box to the new key. A selection set by code sends no CBN_SELCHANGE, so
    // Refresh is called here.
    UpdateData(FALSE);
    Refresh();
}

void CAutoProgressDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The clan screen is not opened in the middle of a run.
    if (g_autoRunning)
        return;
    const int row = SelectedListRow(m_List);
    if (row < 0)
        return;
    OpenClanInfoScreen(this, static_cast<int>(m_List.GetItemData(row)));
}

BOOL CAutoProgressDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
