// Rounding to the nearest integer with halves away from zero (2.5 -> 3,
// -2.5 -> -3), the same in both builds whatever the FPU rounding mode.
#pragma once

#include <cmath>

inline long long RoundHalfAway64(double v)
{
    return static_cast<long long>(std::round(v));
}

inline int RoundHalfAway(double v)
{
    return static_cast<int>(std::round(v));
}
