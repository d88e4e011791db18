/*
 * Opens the help window only when a help path is set.
 */
#include "GameHelp.h"

#include "HtmlHelp.h"
#include "ShellGlobals.h"

BOOL ShowGameHelp(HWND caller)
{
    if (!g_helpPath.empty())
        AfxHtmlHelp(caller, g_helpPath.c_str(), HH_DISPLAY_TOPIC, 0);
    return TRUE;
}
