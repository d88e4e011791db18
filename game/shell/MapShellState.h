// State of the main window that the map windows share: the viewpoint clan,
// the remembered view centre of every province, the two cloud switches and
// the help file's path.
#pragma once

#include "ZoBase.h"
#include "World.h"

#include <string>

// The clan whose relations colour the maps: the player's clan, or the clan
// followed while the player only watches; -1 none.
extern int g_viewDaimyou;
// Per province, where the user last left its view, in grid samples;
// (-1, -1) none.
extern POINT g_kuniViewCenter[KUNI_MAX];
// Cloud layers over the national map and the province map (on by default).
extern bool g_cloudZenkoku;
extern bool g_cloudKuni;
// The help file opened by F1 in the game's dialogs.
extern std::string g_helpPath;

// Forgets every remembered province view centre.
void ResetKuniViewCenters();
