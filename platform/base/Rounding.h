// Rounding to the nearest integer with halves away from zero (2.5 -> 3,
// -2.5 -> -3), the same in both builds whatever the FPU rounding mode.
//
// The rules round by exactly trunc(v + 0.5) for v at or above 0, else
// -trunc(-v + 0.5), with the addition done in double. That differs from
// std::round where v + 0.5 itself rounds up (0.49999999999999994 gives 1,
// 4503599627370497.0 gives 4503599627370498), and the game's results follow
// the formula to the bit.
#pragma once

#include <climits>
#include <cmath>

inline double RoundHalfAwayValue(double v)
{
    return v >= 0.0 ? std::trunc(v + 0.5) : -std::trunc(-v + 0.5);
}

inline long long RoundHalfAway64(double v)
{
    return static_cast<long long>(RoundHalfAwayValue(v));
}

inline int RoundHalfAway(double v)
{
    return static_cast<int>(RoundHalfAwayValue(v));
}

// A 64-bit intermediate narrowed to int, clamped to INT_MIN .. INT_MAX.
inline int ClampToInt(long long v)
{
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}
