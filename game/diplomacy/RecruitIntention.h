// The prisoner screen's recruit intention per general (1 recruitable,
// 0 refuses), read by the general-list sort; absent (nullptr) while the
// screen is not open.
#pragma once

extern short* g_recruitIntention;
extern int g_recruitIntentionCount;  // entries of g_recruitIntention
