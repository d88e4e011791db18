// The clan information screen (dialog 141), sized to the main window less 8
// pixels: the clan's name and figures on two boards, its territory on a
// national map where its castles pulse from blue to white every 100 ms, and
// the buttons for its generals list (with the program's small icons) and its
// scenario commentary. Every screen opens it through OpenClanInfoScreen.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "NationalMapWnd.h"

class CClanInfoDlg : public CDialog {
public:
    enum { IDD = 141, IDC_COMMENTARY = 1198, IDC_GENERALS = 1224, IDC_TITLE_PLACE = 1005, IDC_BOARD_PLACE = 1287,
           IDC_MAP_PLACE = 1239 };

    explicit CClanInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnBushouList();
    void OnCommentary();

    int m_Daimyou = -1;
    CNationalMapWnd m_Map;
    CDisplayBoard m_TitleBoard;
    CDisplayBoard m_InfoBoard;
    CFont m_Font;
    CFont m_SmallFont;
    int m_BlinkStep = 0;
    CGradationButton m_CloseButton;
    CGradationButton m_GeneralsButton;
    CGradationButton m_CommentaryButton;

    DECLARE_MESSAGE_MAP()
};

// Runs the clan information of `daimyou` over `parent`.
void OpenClanInfoScreen(CWnd* parent, int daimyou);
