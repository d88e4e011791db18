/*
 * Runs each battle as a modal dialog working directly on its turn driver. The interface reference
 * is cast back to the concrete driver first, and a battle of another type returns false before any
 * window opens.
 */
#include "BattleScreens.h"

#include "BattleDeployDlg.h"
#include "FieldBattleDlg.h"
#include "NavalBattleDlg.h"
#include "SiegeDlg.h"

bool RunSiegeScreen(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    CSiegeTurnDriver* driver = dynamic_cast<CSiegeTurnDriver*>(&siege);
    if (!driver)
        return false;
    CSiegeDlg dlg(*driver, AfxGetMainWnd());
    if (dlg.DoModal() == -1)
        return false;
    // The outcome is written only after the dialog has run; on false the caller's result is
    // untouched.
    driver->GetOutcome(result);
    return true;
}

bool RunBattleScreen(int kind, IGameBattleTurns& battle)
{
    if (kind == 0) {
        CNavalTurnDriver* driver = dynamic_cast<CNavalTurnDriver*>(&battle);
        if (!driver)
            return false;
        CNavalBattleDlg dlg(*driver, AfxGetMainWnd());
        // DoModal gives -1 when the dialog could not be created, and a Result of -1 is an
        // undecided battle; neither counts as fought.
        return dlg.DoModal() != -1 && driver->Result() != -1;
    }
    CFieldTurnDriver* driver = dynamic_cast<CFieldTurnDriver*>(&battle);
    if (!driver)
        return false;
    CFieldBattleDlg dlg(*driver, AfxGetMainWnd());
    return dlg.DoModal() != -1 && driver->Result() != -1;
}

bool RunDeployScreen(GameDeployment* deployment)
{
    CBattleDeployDlg dlg(*deployment, AfxGetMainWnd());
    return dlg.DoModal() != -1;
}
