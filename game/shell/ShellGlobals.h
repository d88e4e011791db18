// Values of the game shell that the rules and the new-game set-up share
// with the main window.
#pragma once

#include "ZoBase.h"

extern BYTE g_gameOver;        // the game is decided (cleared by a new game and a load)
extern int g_portShiroCount;   // castles with a port, recounted by a new game and a load

// State of the turn flow that the rules and the saved game share.
constexpr int SHELL_DAIMYOU_SLOTS = 1000;
constexpr int SHELL_KUNI_SLOTS = 250;

// The player's clan already changed its master or status this diplomacy phase.
extern BYTE g_allegianceChangedThisTurn;
// Conscription quotas of the armament phase: what the player's clan may raise
// this phase and what is still left.
extern int g_choubeiAshigaruLeft;
extern int g_choubeiAshigaruLimit;
extern int g_choubeiKibaLeft;
extern int g_choubeiKibaLimit;
// The computer plays the player's clan too.
extern BYTE g_fullDelegation;
// Remembered view centre of each province in the province map (-1, -1 none).
extern int g_kuniViewCenter[SHELL_KUNI_SLOTS][2];
// The player has dealt with that clan this diplomacy phase.
extern BYTE g_negotiatedThisTurn[SHELL_DAIMYOU_SLOTS];
// Where the first half of the current phase stopped in g_daimyouOrder.
extern int g_orderPosition;
// The clan from whose side maps, status board and panel are shown.
extern int g_viewDaimyou;
// A benchmark is running (no ending screen, no return to the start menu).
extern BYTE g_benchmarkRun;
// Set by the automatic progress screen to stop a run.
extern BYTE g_autoStopRequest;
// The messages of condition events are skipped during an automatic run.
extern BYTE g_autoSkipEventMessages;
