// Pure rules of the monthly world steps: what they compute from plain
// numbers (the steps themselves walk the world's tables).
#pragma once

// The map's season for a month: 3-5 spring (0), 6-8 summer (1), 9-11
// autumn (2), all others winter (3).
int SeasonOfMonth(int month);

// Illness: whether a general of the given final year can fall ill in the
// month, and with which chance. False (and no draw) while final year - 1 is
// after the year. Otherwise p = 1 / (37 - m), m = (year - (final year - 1))
// x 12 + month, rising from 1/36 to 1; past final year + 1, p = 1; a p of
// exactly 1 becomes 0.9. He dies when MsRand() / 32767 <= p.
bool IllnessChance(int year, int month, int finalYear, double& p);
// A clan's last general (clanGenerals at most 1) is spared below 80.
bool IsSparedIllness(int clanGenerals, int age);

// Troops of one general, in stored units.
struct TROOPS {
    int foot = 0;
    int cavalry = 0;
    int guns = 0;
};
// One heir takes from the dead general's troops what he can hold: foot up
// to 5000 / heiUnit, then cavalry up to 2000 / heiUnit, then guns up to his
// foot (the new foot counted); never below 0 nor more than is left.
void TakeOverTroops(TROOPS& heir, TROOPS& left, int heiUnit);

// The strength trend from the 12-month history (newest first): with
// d = (h[0] - h[11]) + (h[0] - h[2]), +1 when d > 0, -1 when d < 0, else 0.
int StrengthTrend(const short history[12]);

// September growth of a castle's koku from r = MsRand() / 32767:
// (r x 0.004 + 0.018) x koku maximum, x 1.2 after a good crop (crop > 0),
// x 0.9 after a poor one (crop < 0), truncated.
int KokuGrowth(int maxKokudaka, double r, int crop);

// Mining technology after a month with the clan's castles' mines adding up
// to mineSum: + (mineSum / 50) to the power 0.3 (a real division), at most
// 10, truncated; never above 5000.
int GrowMiningTech(int tech, int mineSum);
// The growth alone, min(10, (mineSum / 50)^0.3) truncated: MiningGrowth
// compares integers (no power computed), MiningGrowthByPower computes the
// power; they agree on every sum.
int MiningGrowth(int mineSum);
int MiningGrowthByPower(int mineSum);
