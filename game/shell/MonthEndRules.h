// Pure rules of the month end and the benchmark run: what they compute from
// plain numbers and texts, without touching the world.
#pragma once

#include "Afx.h"

// Tax level (0 heaviest, 70 %, to 8 lightest, 30 %) a computer clan takes in
// September from its monthly shortfall a (upkeep minus the income of its own
// castles), funds f, half harvest h and reserve r:
//   q = (12 a - f + r) / h as a real: above 1.7 gives 0, 1.5 -> 1, 1.3 -> 2,
//   1.1 -> 3, 0.9 -> 4, 0.7 -> 5, 0.5 -> 6, 0.3 -> 7, otherwise 8;
//   with f below 0 and d = -f / h: d >= 0.5 gives 0, d >= 0.3 at most 1,
//   d >= 0.1 at most 2, smaller d at most 3.
// h = 0 divides as reals do: a positive need gives 0, a negative one 8, and
// 0 / 0 gives 8.
int ChooseTaxLevel(int a, int f, int h, int r);

// The scenario's ending text with its placeholders filled: %Year% and %year%
// by the year ("B.C." word and the absolute year before year 1), %Month% and
// %month% by the month, %Player%, %Daimyou% and %daimyou% by the clan's name,
// %Toushu% and %toushu% by the head's name (headName null: "<clan>当主").
// Inserted names are never searched for placeholders again.
CString FillEndingText(LPCSTR text, int year, int month, LPCSTR clanName, LPCSTR headName);

// The benchmark's closing message "実行速度 %.3f 秒／月": seconds a month
// over the months that passed, "---" when no month has passed.
CString FormatBenchmarkSpeed(unsigned long elapsedMs, int months);
