// The start menu (dialog 154) over the title picture: a new game (reading a
// scenario first), loading a saved game, quitting, the utility dialog (whose
// benchmark reads a scenario and starts a timed game) and the help. The
// picture sizes the client; without it, or where it is too small, a plain
// client holds the buttons.
// m_Result: 0 new game, 1 load, 2 quit, 3 benchmark. Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "TextureButton.h"

class CStartMenuDlg : public CDialog {
public:
    enum { IDD = 154 };
    enum { IDC_NEW = 1087, IDC_LOAD = 1038, IDC_QUIT = 1039, IDC_UTILITY = 1161, IDC_HELP_BUTTON = 1160,
           IDC_PICTURE = 1240 };
    enum { NEW_GAME = 0, LOAD = 1, QUIT = 2, BENCHMARK = 3 };
    // The smallest client: it holds every button.
    enum { PLAIN_WIDTH = 700, PLAIN_HEIGHT = 464 };

    explicit CStartMenuDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}  // Escape does not close the menu
    BOOL OnHelpInfo(HELPINFO* info);

    // Reads a scenario (file choice and load); true when one was read.
    virtual bool ReadScenario();
    // Runs the utility dialog; true when its benchmark was chosen.
    virtual bool RunUtility();
    // Opens the help file at its start page.
    virtual void OpenHelp();

    int m_Result = QUIT;
    ZoBmp::CControlBmp m_Title;
    CStatic m_Picture;
    CFont m_Font;
    CTextureButton m_Buttons[5];
    CButton m_PlainButtons[5];

    DECLARE_MESSAGE_MAP()
};
