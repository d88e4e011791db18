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

int GrowMiningTech(int tech, int mineSum)
{
    const double growth = std::min(10.0, ZoMath::Pow(mineSum / 50.0, 0.3));
    return std::min(5000, tech + static_cast<int>(growth));
}
