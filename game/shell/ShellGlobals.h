// Values of the game shell that the rules and the new-game set-up share
// with the main window.
#pragma once

#include "ZoBase.h"

extern BYTE g_gameOver;        // the game is decided (cleared by a new game and a load)
extern int g_portShiroCount;   // castles with a port, recounted by a new game and a load
extern BYTE g_skipConditionEventDisplay;  // unattended runs: condition events show no message
