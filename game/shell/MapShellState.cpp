/*
 * Defines the two cloud switches, both on at program start.
 */
#include "MapShellState.h"

bool g_cloudZenkoku = true;
bool g_cloudKuni = true;
