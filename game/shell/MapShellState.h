// State of the main window that the map windows share: the viewpoint clan,
// the remembered view centre of every province, the two cloud switches and
// the help file's path (g_helpPath, ShellGlobals.h).
#pragma once

#include "ZoBase.h"
#include "World.h"
#include "ShellGlobals.h"

#include <string>

// The viewpoint clan g_viewDaimyou and the remembered province view centres
// g_kuniViewCenter live with the other shell globals (ShellGlobals.h).
// Cloud layers over the national map and the province map (on by default).
extern bool g_cloudZenkoku;
extern bool g_cloudKuni;

