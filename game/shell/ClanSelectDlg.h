// The clan selection (dialog 155): a click on a province of the national map
// lists the clans holding castles there; a click on a clan asks (a Yes/No
// box, or the message window with the clan's scenario text) and ends with
// that clan; "観戦モード" ends with -1 (watch only); Cancel goes back to the
// start menu. Windows only.
#pragma once

#include "AfxWin.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "NationalMapWnd.h"

class CClanSelectDlg : public CDialog {
public:
    enum { IDD = 155, IDC_LIST = 1088, IDC_SPECTATOR = 1199, IDC_MAP_PLACE = 1239, IDC_NOTE = 1093,
           IDC_HINT = 1064, IDC_HEAD_BOARD = 1286, IDC_LIST_BOARD = 1287 };

    explicit CClanSelectDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    BOOL OnHelpInfo(HELPINFO* info);
    void OnListClick(NMHDR* nm, LRESULT* result);
    // The province's clans in the list (a province without castles: the
    // message, the list as it was).
    void ShowKuni(int kuni);
    // A clan of the list chosen.
    void PickClan(int daimyou);
    // The message window with the clan's scenario text; true on OK.
    virtual bool ConfirmWithText(const CString& caption, const CString& heading, const CString& text);

    int m_Chosen = -1;
    CNationalMapWnd m_Map;
    CDisplayBoard m_HeadBoard;
    CDisplayBoard m_ListBoard;
    CFont m_Font;
    CListCtrl m_List;
    CGradationButton m_CancelButton;
    CGradationButton m_SpectatorButton;

    DECLARE_MESSAGE_MAP()

private:
    void DrawBoard(CDisplayBoard& board, const CString& text);
    // Widens the dialog and the list's column where the list is narrower
    // than its columns and a vertical scroll bar.
    void FitListToColumns();
};
