// The automatic-progress screen (dialog 220): ends phase after phase on a
// 10 ms one-shot timer until the chosen year and month, showing the clans'
// ranking and colouring the main window's national map by it. It reaches
// the main dialog through IAutoProgressHost. DoModal gives 1 when the game
// was decided during the run, 0 when the main dialog asked for the end of
// the game, 2 when closed. Windows only.
#pragma once

#include "AfxWin.h"
#include "ClanRanking.h"
#include "GradationButton.h"
#include "ShellDlgUtil.h"

class CAutoProgressDlg : public CDialog {
public:
    enum { IDD = 220 };
    enum { IDC_START = 1084, IDC_STOP = 1204, IDC_YEAR = 1201, IDC_MONTH = 1202, IDC_SORT = 1207,
           IDC_YEAR_SPIN = 1208, IDC_MONTH_SPIN = 1209, IDC_LIST = 1035, IDC_TITLE = 1272, IDC_HINT = 1064,
           IDC_SKIP_EVENTS = 1375 };

    explicit CAutoProgressDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override {}
    void OnStart();
    void OnStop();
    void OnSkipEvents();
    void OnSortChange();
    void OnTimer(UINT_PTR id);
    void OnColumnClick(NMHDR* nm, LRESULT* result);
    void OnListClick(NMHDR* nm, LRESULT* result);
    BOOL OnHelpInfo(HELPINFO* info);

    // Set by the caller before DoModal.
    IAutoProgressHost* m_pMainDlg = nullptr;
    CImageList* m_pImageList = nullptr;

    int m_Year;
    int m_Month;
    int m_SortKey = RANK_BY_KOKUDAKA;
    BOOL m_SkipEventDisplay = TRUE;
    CSpinButtonCtrl m_YearSpin;
    CSpinButtonCtrl m_MonthSpin;
    CListCtrl m_List;
    CGradationButton m_CloseButton;
    CGradationButton m_StopButton;
    CGradationButton m_StartButton;

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void ShowRows();
    void SetRunning(bool running);
    CAutoProgressRun m_Run{nullptr};
    std::vector<ListRowView> m_RowsShown;  // what the list shows
};
