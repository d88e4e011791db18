/*
 * Defines the shared recruit intention table, which starts out absent and empty.
 */
#include "RecruitIntention.h"

short* g_recruitIntention = nullptr;
int g_recruitIntentionCount = 0;
