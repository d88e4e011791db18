// Text-only notices of the game's rules. Rules never open a window: they call
// ShowGameMessage, which hands the text to the game interface's Notice
// (GameUi.h). A test may put a handler in between instead.
#pragma once

#include "ZoBase.h"

typedef void (*GameMessageHandler)(LPCSTR text);

void ShowGameMessage(LPCSTR text);
// Installs a handler that takes the notices instead of the game interface and
// returns the previous one (nullptr: none, notices go to GameUi().Notice).
GameMessageHandler SetGameMessageHandler(GameMessageHandler handler);
