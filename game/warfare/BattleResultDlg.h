// The month's battle results screen (合戦結果, dialog 260): the battle report
// and the fates report in two read-only text boxes under a title board.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"

class CBattleResultDlg : public CDialog {
public:
    enum { IDD = 260 };
    enum {
        IDC_BATTLE_FRAME = 1304,
        IDC_FATE_FRAME = 1305,
        IDC_TITLE = 1306,
        IDC_BATTLE_TEXT = 2013,
        IDC_FATE_TEXT = 2014,
    };

    explicit CBattleResultDlg(CWnd* pParent = nullptr);
    ~CBattleResultDlg() override;

    BOOL OnInitDialog() override;

    CString m_BattleText;  // lines end in "\n"
    CString m_FateText;

private:
    HWND CreateTextBox(int frameId, int id, const CString& text);

    CGradationButton m_CloseButton;
    CFont m_TitleFont;
};
