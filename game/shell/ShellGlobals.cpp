#include "ShellGlobals.h"

BYTE g_gameOver = 0;
int g_portShiroCount = 0;
BYTE g_allegianceChangedThisTurn = 0;
int g_choubeiAshigaruLeft = 0;
int g_choubeiAshigaruLimit = 0;
int g_choubeiKibaLeft = 0;
int g_choubeiKibaLimit = 0;
BYTE g_fullDelegation = 0;
int g_kuniViewCenter[SHELL_KUNI_SLOTS][2] = {};
BYTE g_negotiatedThisTurn[SHELL_DAIMYOU_SLOTS] = {};
int g_orderPosition = 0;
int g_viewDaimyou = -1;
BYTE g_benchmarkRun = 0;
BYTE g_autoStopRequest = 0;
BYTE g_autoSkipEventMessages = 0;
