// State of the game's shell and turn flow that the rules and the saved game
// share: owned by the main dialog's logic, kept here so that portable code
// (the saved game, the set-up, the turn flow) reaches it without a window.
#pragma once

#include "ZoBase.h"

#include <string>

constexpr int SHELL_DAIMYOU_SLOTS = 1000;
constexpr int SHELL_KUNI_SLOTS = 250;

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
// The user settings' last data folder (trailing separator), remembered when
// a save file is chosen.
extern std::string g_dataFolder;
// The computer plays the player's clan too.
extern BYTE g_fullDelegation;
// The game has ended (set by the month end, cleared by a load or a new game).
extern BYTE g_gameOver;
// Remembered view centre of each province in the province map (-1, -1 none).
extern int g_kuniViewCenter[SHELL_KUNI_SLOTS][2];
// The player has dealt with that clan this diplomacy phase.
extern BYTE g_negotiatedThisTurn[SHELL_DAIMYOU_SLOTS];
// Where the first half of the current phase stopped in g_daimyouOrder.
extern int g_orderPosition;
// The folder of saved games, where the save and load dialogs start.
extern std::string g_saveFolder;
// A word of the main dialog that saved games carry and nothing else uses.
extern int g_savedSpareWord;
// The viewpoint clan whose relations colour the maps.
extern int g_viewDaimyou;
