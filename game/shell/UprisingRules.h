// The arithmetic of the uprisings of destroyed clans: the draws (from the
// game's random generator, in the order the month end makes them) and the
// values they give. r stands for MsRand() / 32767.
#pragma once

#include "Afx.h"

// At most this many generals join one uprising.
constexpr int UPRISING_JOINERS_MAX = 19;

// Whether a destroyed clan with the given uprising count is considered this
// month: count < trunc(2 r) + 1 (one draw). Always for a count of 0 or less,
// about every second month for 1, practically never from 2 on.
bool DrawUprisingConsidered(int riseCount);
// The rebels' soldiers in stored units: trunc(r x 200) + 100 (one draw).
int DrawUprisingArmy();
// The chance of an uprising in a castle of the given popular support (per
// mille): 0.003 x max(0, (500 - support) / 400 + 1), the division real.
double UprisingChance(int support);
// Whether the uprising happens: only when the present owner holds at least
// 150000 koku in its own castles and the castle holds fewer soldiers than the
// rebels; only then is the chance drawn (r < chance).
bool DrawUprisingHappens(int ownerKoku, int castleSoldiers, int army, int support);
// The made-up leader's name: "<clan>残党", or "残党" when that would be
// longer than a general's name (20 bytes).
CString UprisingLeaderName(LPCSTR clanName);
// The leader's birth year: year + trunc(r x 15) - 40 (one draw); ages are
// plain differences of years, so this stays the plain sum.
int DrawUprisingBirthYear(int year);
// One of the leader's two accumulating values: trunc(r x 20) x 3 (one draw).
int DrawUprisingCharge();
// Months until the harvest: 9 - month, plus 12 when below 1 (1 to 12).
int MonthsToHarvest(int month);
// The risen clan's funds: its soldiers x soldier unit x months to the harvest.
int UprisingFunds(int totalSoldiers, int heiUnit, int month);
