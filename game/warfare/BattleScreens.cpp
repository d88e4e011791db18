#include "BattleScreens.h"

#include "SiegeDlg.h"

bool RunSiegeScreen(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    CSiegeTurnDriver* driver = dynamic_cast<CSiegeTurnDriver*>(&siege);
    if (!driver)
        return false;
    CSiegeDlg dlg(*driver, AfxGetMainWnd());
    if (dlg.DoModal() == -1)
        return false;
    driver->GetOutcome(result);
    return true;
}

bool RunBattleScreen(int kind, IGameBattleTurns& battle)
{
    (void)kind;
    (void)battle;
    return false;
}

bool RunDeployScreen(GameDeployment* deployment)
{
    (void)deployment;
    return false;
}
