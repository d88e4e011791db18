// Number texts of the scenario file, the same bytes in both builds.
#pragma once

#include "Afx.h"

namespace Scenwright {

// value with the given decimals (0 to 20), rounded half away from zero on
// the exact binary value; "-0.00" is written "0.00".
CString FormatFixed(double value, int decimals);

// A real as "%.2f" when that text reads back as the same double, else the
// shortest fixed text (more decimals) that does.
CString FormatRealExact(double value);

// A value held times 100 (chances, effects), read as the game reads it:
// the real times 100.0, cut toward zero.
int Times100(double value);

// The same cut to a short as the game's reader makes it (low 16 bits; 0
// for a value beyond any integer).
short Times100Short(double value);

// The text of a value held times 100: "%.2f" of value / 100 when that reads
// back as value, else (value +- 0.5) / 100 with three decimals, away from
// zero, which always does.
CString FormatTimes100(int value);

}  // namespace Scenwright
