/*
 * Sends notices through a single handler slot that is read at every call, so a swap affects the
 * next notice.
 */
#include "GameMessage.h"

#include "GameUi.h"

namespace {
GameMessageHandler s_handler = nullptr;
}

void ShowGameMessage(LPCSTR text)
{
    if (s_handler)
        s_handler(text);
    else
        GameUi().Notice(text);
}

GameMessageHandler SetGameMessageHandler(GameMessageHandler handler)
{
    GameMessageHandler previous = s_handler;
    s_handler = handler;
    return previous;
}
