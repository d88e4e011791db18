/*
 * Holds the zero-initialised table of totals shared by the clan screens.
 */
#include "DaimyouStats.h"

int g_daimyouStats[1000][DAIMYOU_STATS_FIELDS] = {};
