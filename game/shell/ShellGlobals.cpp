#include "ShellGlobals.h"

BYTE g_gameOver = 0;
int g_portShiroCount = 0;
BYTE g_skipConditionEventDisplay = 0;
