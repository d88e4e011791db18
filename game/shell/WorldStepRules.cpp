/*
 * Computes the monthly rules from its arguments alone, so callers store the results themselves.
 * GrowMiningTech relies on the integer search in MiningGrowth, which turns to the power only for
 * negative sums and exact ties.
 */
#include "WorldStepRules.h"

#include "PortableMath.h"

#include <algorithm>

int SeasonOfMonth(int month)
{
    if (month >= 3 && month <= 5)
        return 0;
    if (month >= 6 && month <= 8)
        return 1;
    if (month >= 9 && month <= 11)
        return 2;
    return 3;
}

bool IllnessChance(int year, int month, int finalYear, double& p)
{
    if (finalYear - 1 > year)
        return false;
    if (year > finalYear + 1) {
        p = 1.0;
    } else {
        // For final year 1582, January 1581 gives m = 1 and p = 1/36; December 1583 gives m = 36
        // and p = 1, lowered to 0.9 below.
        const int m = (year - (finalYear - 1)) * 12 + month;
        p = 1.0 / (37 - m);
    }
    if (p == 1.0)
        p = 0.9;
    return true;
}

bool IsSparedIllness(int clanGenerals, int age) { return clanGenerals <= 1 && age < 80; }

void TakeOverTroops(TROOPS& heir, TROOPS& left, int heiUnit)
{
    // An heir already over his limit has negative room; the clamp to 0 keeps him from giving
    // troops back to the pool.
    auto take = [](int room, int& pool) {
        const int n = std::max(0, std::min(room, pool));
        pool -= n;
        return n;
    };
    heir.foot += take(5000 / heiUnit - heir.foot, left.foot);
    heir.cavalry += take(2000 / heiUnit - heir.cavalry, left.cavalry);
    heir.guns += take(heir.foot - heir.guns, left.guns);
}

int StrengthTrend(const short history[12])
{
    // With h[0] = 10, h[2] = 12 and h[11] = 9, d = 1 - 2 = -1: the recent loss outweighs the
    // year's gain.
    const int d = (history[0] - history[11]) + (history[0] - history[2]);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

int KokuGrowth(int maxKokudaka, double r, int crop)
{
    double g = (r * 0.004 + 0.018) * maxKokudaka;
    if (crop > 0)
        g *= 1.2;
    else if (crop < 0)
        g *= 0.9;
    return static_cast<int>(g);
}

int MiningGrowthByPower(int mineSum)
{
    return static_cast<int>(std::min(10.0, ZoMath::Pow(mineSum / 50.0, 0.3)));
}

int MiningGrowth(int mineSum)
{
    // A negative sum must leave here, since the unsigned casts below would make it huge.
    if (mineSum < 0)
        return MiningGrowthByPower(mineSum);
    // (m / 50)^0.3 >= k exactly when m^3 >= 125000 x k^10; from 107722 on
    // the growth is 10 (107722^3 > 125000 x 10^10). Where the power is an
    // integer itself (m^3 equal to a bound) its rounding decides: 1024^0.3
    // comes out just below 8.
    if (mineSum >= 107722)
        return 10;
    // The leading 1ull makes the whole product 64-bit; a 32-bit square would already overflow for
    // sums near the limit.
    const unsigned long long cube = 1ull * static_cast<unsigned>(mineSum) * static_cast<unsigned>(mineSum) *
                                    static_cast<unsigned>(mineSum);
    int k = 0;
    unsigned long long next = 125000;  // 125000 x (k + 1)^10
    // A sum of 100 has cube 1000000, which passes 125000 but not 128000000, so k ends at 1.
    while (k < 10 && cube >= next) {
        if (cube == next)
            return MiningGrowthByPower(mineSum);
        ++k;
        unsigned long long p = 1;
        for (int i = 0; i < 10; ++i)
            p *= static_cast<unsigned long long>(k + 1);
        next = 125000 * p;
    }
    return k;
}

int GrowMiningTech(int tech, int mineSum)
{
    return std::min(5000, tech + MiningGrowth(mineSum));
}
