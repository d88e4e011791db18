/*
 * Defines the shell's shared values and the table of installable callbacks, with their state
 * before any game is started.
 */
#include "ShellGlobals.h"

#include "ShellServices.h"

std::string g_helpPath;
BYTE g_allegianceChangedThisTurn = 0;
std::string g_bgmFolder;
int g_choubeiAshigaruLeft = 0;
int g_choubeiAshigaruLimit = 0;
int g_choubeiKibaLeft = 0;
int g_choubeiKibaLimit = 0;
BYTE g_fullDelegation = 0;
BYTE g_gameOver = 0;
POINT g_kuniViewCenter[SHELL_KUNI_SLOTS] = {};
BYTE g_negotiatedThisTurn[SHELL_DAIMYOU_SLOTS] = {};
int g_orderPosition = 0;
int g_portShiroCount = 0;
int g_savedSpareWord = 0;
int g_viewDaimyou = -1;
BYTE g_benchmarkRun = 0;
BYTE g_autoStopRequest = 0;
BYTE g_autoSkipEventMessages = 0;

namespace {
struct ResetAtStart {
    // Runs during static initialisation, because the array's zeros would otherwise pass for a
    // remembered centre at (0, 0).
    ResetAtStart() { ResetKuniViewCenters(); }
} s_resetAtStart;
}  // namespace

void ResetKuniViewCenters()
{
    for (POINT& p : g_kuniViewCenter)
        p = POINT{-1, -1};
}

ShellServices& GetShellServices()
{
    // Built on the first call, so callers need not care about the initialisation order of source
    // files.
    static ShellServices services;
    return services;
}
