// Text-only notices of the game's rules. Rules never open a window: they call
// ShowGameMessage, and the program decides how the text is shown (the windows
// shell installs the message box; tests install a recorder). Without a
// handler the notice is dropped.
#pragma once

#include "ZoBase.h"

typedef void (*GameMessageHandler)(LPCSTR text);

void ShowGameMessage(LPCSTR text);
// Installs a handler and returns the previous one (nullptr: none).
GameMessageHandler SetGameMessageHandler(GameMessageHandler handler);
