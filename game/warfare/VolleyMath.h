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

// The figures of a volley fired over distance d (2 .. 9) with r guns per
// soldier of the target line, as the field battles' engines share them.
// How far the lines stand apart weakens the volley by 2^(d - 2): this is its
// inverse, exact, so that the figures below are scaled by a product with the
// bits of the quotient (both are the same real number, rounded once).
double VolleyRangeInverse(int d);
// The morale the target loses before the volley's draw for it.
double VolleyMoraleBase(double r, int d);
// The morale a volley takes from each unit of its target:
// nearest(VolleyMoraleBase(r, d) x (u + 0.5)) for the unit's draw u. Only
// the rounded blow counts, so the base is first worked out from a cheap
// x^0.9 whose error is far inside the margin kept to each rounding
// boundary; only a blow within that margin (or an unusual base) asks for
// the exact base, with the same result.
class CVolleyMoraleBlow {
public:
    CVolleyMoraleBlow(double r, int d);
    int Loss(double u);
    // The base lies strictly between -1e6 and 1e6 (else the engines work the
    // volley out whole).
    bool Moderate() const;

private:
    void MakeExact();
    double m_r;
    int m_d;
    double m_base;
    double m_slack;  // how far the exact base may lie from m_base
    bool m_exact;
};
// The soldiers the volley takes before they are shared out: power is the
// guns to the power 0.9 (0 in a trial), u the volley's draw.
double VolleyLoss(double power, double u, int d);
// The chance that the volley stops the advance of a target that holds its
// fire, behind `cover` (the best valour and command of its front).
double VolleyStopChance(double r, int cover, int d);

// 0.8 to the power chance / 5, the base of a defeated general's chance to
// fall, kept for the latest chance.
double DeathChanceBase(int chance);
