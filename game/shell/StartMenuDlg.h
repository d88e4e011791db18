// The start menu (dialog 154) in its plain form: buttons for a new game
// (reading a scenario first), loading a saved game, the benchmark (reading a
// scenario first) and quitting. m_Result: 0 new game, 1 load, 2 quit,
// 3 benchmark. Windows only.
#pragma once

#include "AfxWin.h"

class CStartMenuDlg : public CDialog {
public:
    enum { IDD = 154 };
    enum { NEW_GAME = 0, LOAD = 1, QUIT = 2, BENCHMARK = 3 };

    explicit CStartMenuDlg(CWnd* parent = nullptr);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}  // Escape does not close the menu

    // Reads a scenario (file choice and load); true when one was read. The
    // default runs the scenario reader's whole load.
    virtual bool ReadScenario();

    int m_Result = QUIT;
};
