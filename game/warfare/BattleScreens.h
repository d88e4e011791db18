// The battle screens as the game interface opens them: the siege screen, the
// naval and field battle screens and the deployment screen, each run
// modally over the main window. Windows only.
#pragma once

#include "GameUi.h"

// True once the screen ran (false: not a screen's battle).
bool RunSiegeScreen(IGameSiegeTurns& siege, GameSiegeResult* result);
// kind 0 naval, 1 field.
bool RunBattleScreen(int kind, IGameBattleTurns& battle);
bool RunDeployScreen(GameDeployment* deployment);
