/*
 * Carries a battle screen from a button click through a paced turn to its end. A click is looked
 * up in the derived screen's button table and handed to its Play; the scene, boards and buttons
 * are then refreshed from the driver. Waiting is done in place, with painting kept alive, so no
 * other input is handled before a turn has finished.
 */
#include "BattleScreenDlg.h"

#include "BattleScreenWin.h"
#include "TickTimer.h"

void CBattleScreenDlg::Redraw()
{
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CBattleScreenDlg::Pause(int milliseconds)
{
    // A pause of exactly 100 stands for the adjustable flash time; other lengths are taken as they
    // are.
    PauseWithPaint(this, milliseconds == 100 ? g_battleFlashMs : static_cast<unsigned>(milliseconds));
}

void CBattleScreenDlg::Message(const char* text)
{
    GameUi().Notice(text);
}

void CBattleScreenDlg::WaitRest(const CTickTimer& timer)
{
    // Waits in slices of 10 ms, so the turn may run over its least time by about one slice; a turn
    // already that long does not wait.
    while (timer.GetElapsed() < g_battleTurnMinimumMs)
        PauseWithPaint(this, 10);
}

BOOL CBattleScreenDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == IDC_CLOSE_BUTTON) {
            // Before the decision the click is swallowed without closing the screen.
            if (Decided())
                EndDialog(IDOK);
            return TRUE;
        }
        int count = 0;
        const ButtonAction* buttons = Buttons(&count);
        for (int i = 0; i < count; ++i) {
            if (buttons[i].id == id) {
                Play(buttons[i].action);
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBattleScreenDlg::CreateBoards(CDisplayBoard boards[2], CFont* font)
{
    for (int s = 0; s < 2; ++s) {
        RECT r = {};
        // Without a placeholder the board is still created, with an empty rectangle.
        if (CWnd* place = GetDlgItem(s == 0 ? IDC_BOARD_PLACE0 : IDC_BOARD_PLACE1)) {
            place->GetWindowRect(&r);
            ScreenToClient(&r);
            place->ShowWindow(SW_HIDE);
        }
        boards[s].Create(r, this);
        boards[s].SetFont(font);
        boards[s].SetSinkMode(true);
    }
}

void CBattleScreenDlg::ShowScene(HBITMAP scene)
{
    ShowPicture(this, IDC_SCENE, scene);
    if (CWnd* field = GetDlgItem(IDC_SCENE))
        field->RedrawWindow();
}

void CBattleScreenDlg::ShowButtons(const IGameBattleTurns& driver, int focus)
{
    int count = 0;
    const ButtonAction* buttons = Buttons(&count);
    for (int i = 0; i < count; ++i)
        EnableControl(this, buttons[i].id, driver.IsEnabled(buttons[i].action));
    // -1 means the battle is still open. Disabling the buttons above may have left the focus on a
    // dead control, so it is settled only after that loop.
    if (driver.Result() == -1) {
        KeepFocus(this, focus);
    } else {
        ShowControl(this, IDC_CLOSE_BUTTON, true);
        if (CWnd* close = GetDlgItem(IDC_CLOSE_BUTTON))
            ::SetFocus(close->m_hWnd);
    }
}
