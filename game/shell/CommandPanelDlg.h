// The command panel (child dialog 244) at the side of the main window: the
// phase title board, the funds, the twelve command buttons, the phase end,
// the list buttons, the province board and the list of clans. Every command
// and notification goes to the parent first; Enter and Esc do not close the
// panel. The arrow keys move the focus over a 2 x 9 grid of buttons, Tab
// cycles the grid, the colour-coded check box and the clan list; Enter on
// the clan list opens the clan's information. Windows only.
#pragma once

#include "AfxWin.h"
#include "DisplayBoard.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "PanelRules.h"
#include "PhaseEndButton.h"
#include "ShellDlgUtil.h"

#include <commctrl.h>

#include <vector>

class CCommandPanelDlg : public CDialog {
public:
    enum { IDD = 244 };
    enum { IDC_PHASE_END = 1008, IDC_AUTO = 1200, IDC_FUNDS_CAPTION = 1216, IDC_FUNDS_VALUE = 1065,
           IDC_KUNI_BOARD = 1182, IDC_CLAN_NAMES = 1142, IDC_CHANGE_CLAN = 1233, IDC_WARSHIPS = 1013,
           IDC_TRADE_SHIPS = 1011, IDC_GENERALS = 1012, IDC_CLANS = 1010, IDC_NATIONAL_MAP = 1014,
           IDC_LIST_TITLE = 1272, IDC_COLOR_CODED = 1219, IDC_CLAN_LIST = 1217 };

    CCommandPanelDlg();
    ~CCommandPanelDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);

    // The scenario's words on the panel's captions.
    void ApplyWords();
    // Button 1233 while the player only watches.
    void ShowChangeClanButton();
    void SetPhaseTitle(const char* text);
    // The province board: a province's figures, only the labels for -1.
    void ShowKuniInfo(int kuni);
    // The focused grid cell, (-1, -1) outside the grid; rows 0 and 8 give
    // the remembered column.
    void FindFocusCell(int& column, int& row);
    void SetFocusCell(int column, int row);
    // The first (at most ten) clans of the list into g_colorCodedDaimyou.
    void StoreListedClans();
    // The clan list's bottom follows the panel's height.
    void FitClanList(int width, int height);
    // Opens the clan information of a clan (a hook for tests).
    virtual void OpenClanInfo(int daimyou);

    // What the turn flow gives the main dialog for the panel.
    void ShowCommands(const GamePhaseCommands& commands);
    void ShowCaption(const GameCaption& caption);
    void ShowRanking(const std::vector<GameClanRow>& rows);
    // The panel's width in pixels (from its template).
    int Width() const;

    CFont m_TitleFont;
    CFont m_BoardFont;
    CImageList* m_pImageList = nullptr;  // set by the owner before Create
    bool m_Initialized = false;
    CDisplayBoard m_TitleBoard;
    CDisplayBoard m_KuniBoard;
    // What the province board shows (ShowKuniInfo draws it again only when
    // a label or value changed).
    std::vector<KuniBoardLine> m_KuniShown;
    bool m_KuniDrawn = false;
    HWND m_FocusGrid[9][2] = {};
    int m_FocusColumn = 0;
    int m_FocusRow = 1;
    CListCtrl m_ClanList;
    CPhaseEndButton m_PhaseEnd;
    // The rows the clan list shows (ShowRanking writes only those that changed).
    std::vector<ListRowView> m_RowsShown;
    CGradationButton m_Buttons[19];

    DECLARE_MESSAGE_MAP()
};
