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
    PauseWithPaint(this, milliseconds == 100 ? g_battleFlashMs : static_cast<unsigned>(milliseconds));
}

void CBattleScreenDlg::Message(const char* text)
{
    GameUi().Notice(text);
}

void CBattleScreenDlg::WaitRest(const CTickTimer& timer)
{
    while (timer.GetElapsed() < g_battleTurnMinimumMs)
        PauseWithPaint(this, 10);
}
