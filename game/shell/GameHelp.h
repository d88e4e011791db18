// The answer of the game's dialogs to F1 (WM_HELP): the help file
// (g_helpPath) opened at its start page with HTML Help. Windows only.
#pragma once

#include <windows.h>

// Opens the help; answers TRUE (handled) whether or not the file opened.
BOOL ShowGameHelp(HWND caller);
