// Values of the game shell that the rules, the new-game set-up and the saved
// game share with the main window: owned by the main dialog's logic, kept
// here so that portable code reaches them without a window.
#pragma once

#include "ZoBase.h"

#include <string>

constexpr int SHELL_DAIMYOU_SLOTS = 1000;
constexpr int SHELL_KUNI_SLOTS = 250;

// The help file opened by F1 in the game's dialogs (empty: F1 does nothing).
extern std::string g_helpPath;
// The player's clan already changed its master or status this diplomacy phase.
extern BYTE g_allegianceChangedThisTurn;
// Folder in which the scenario's music files are looked up (empty at a new
// game, the save file's folder after loading).
extern std::string g_bgmFolder;
// Conscription quotas of the armament phase: what the player's clan may raise
// this phase and what is still left.
extern int g_choubeiAshigaruLeft;
extern int g_choubeiAshigaruLimit;
extern int g_choubeiKibaLeft;
extern int g_choubeiKibaLimit;
// The computer plays the player's clan too.
extern BYTE g_fullDelegation;
extern BYTE g_gameOver;        // the game is decided (cleared by a new game and a load)
// Remembered view centre of each province in the province map (-1, -1 none).
extern POINT g_kuniViewCenter[SHELL_KUNI_SLOTS];
// Forgets every remembered province view centre.
void ResetKuniViewCenters();
// The player has dealt with that clan this diplomacy phase.
extern BYTE g_negotiatedThisTurn[SHELL_DAIMYOU_SLOTS];
// Where the first half of the current phase stopped in g_daimyouOrder.
extern int g_orderPosition;
extern int g_portShiroCount;   // castles with a port, recounted by a new game and a load
// A word of the main dialog that saved games carry and nothing else uses.
extern int g_savedSpareWord;
// The clan whose relations colour the maps: the player's clan, or the clan
// followed while the player only watches; -1 none.
extern int g_viewDaimyou;
// A benchmark is running (no ending screen, no return to the start menu).
extern BYTE g_benchmarkRun;
// Set by the automatic progress screen to stop a run.
extern BYTE g_autoStopRequest;
// The messages of condition events are skipped during an automatic run.
extern BYTE g_autoSkipEventMessages;
