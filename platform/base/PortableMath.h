// Real functions whose results reach the game world. The C libraries of the
// two builds give different last bits for pow, exp, log and the trigonometric
// functions, so every rule uses these instead: they are built only from IEEE
// operations (+ - * / on doubles, integer arithmetic, no fused multiply-add;
// the source is compiled with -ffp-contract=off), so both builds give the
// same bits. The work is done in double-double arithmetic, the small terms
// of each series in plain doubles (an error near 2^-70 before the last
// rounding), so the results are correctly rounded but for rare cases and
// never more than 1 ulp away from the exact value. Costs (optimised build):
// Exp about 70 ns, Log 115, Pow 250, Sin and Cos 210, Atan2 450. Special values (NaN, infinities,
// zeros, negative bases) follow C99's Annex F as the C library does.
// sqrt, floor, ceil and fmod are exact IEEE operations: the standard ones may
// be used as they are.
#pragma once

namespace ZoMath {

double Exp(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Atan2(double y, double x);

}  // namespace ZoMath
