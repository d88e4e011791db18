// Per-clan totals kept by the main dialog, one record of 16 ints per clan
// slot: 0 castles, 1 rice yield of the clan's own castles, 2 rice yield with
// its vassals; the others belong to the status board and the clan lists.
#pragma once

constexpr int DAIMYOU_STATS_FIELDS = 16;

extern int g_daimyouStats[1000][DAIMYOU_STATS_FIELDS];
