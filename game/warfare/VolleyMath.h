// Powers the battles ask for again and again: ZoMath::Pow's bits with less
// work.
#pragma once

// The latest results are kept by the bits of x: the trial exchange before a
// turn fires with the same numbers as the turn's own volleys.
double PowNineTenths(double x);
// Whole numbers below VOLLEY_POW_TABLE_SIZE are kept for the whole run in a
// table filled as they come; others go as the double above.
constexpr int VOLLEY_POW_TABLE_SIZE = 1 << 17;
double PowNineTenths(int n);
// x^0.9 for 1 < x < 2^40 without ZoMath::Pow, with its bits; false (result
// untouched) where it cannot be sure of them: the caller asks ZoMath::Pow.
bool FastPowNineTenths(double x, double& result);

// 0.8 to the power chance / 5, the base of a defeated general's chance to
// fall, kept for the latest chance.
double DeathChanceBase(int chance);
