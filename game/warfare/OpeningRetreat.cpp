#include "OpeningRetreat.h"

#include "BattleUnit.h"
#include "FieldBattle.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "World.h"

bool PlayOpeningRetreat(const int counts[2], const int* const lists[2], const int garrisons[2], int& result)
{
    int kiba[2] = {}, ashigaru[2] = {}, gunners[2] = {};
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < counts[s]; ++k) {
            const CBushou& b = g_bushou[lists[s][k]];
            if (b.teppou < 0)
                return false;
            kiba[s] += b.kibahei;
            ashigaru[s] += b.ashigaruhei;
            gunners[s] += b.teppou > 0 ? 1 : 0;
        }
        if (garrisons[s] >= 0)
            ashigaru[s] += g_shiro[garrisons[s]].shubihei;
    }
    if (g_kishuu) {
        // A cunning, charged and rested general of the weaker side surprises
        // the other: CFieldBattle plays that battle.
        const int troops[2] = {kiba[0] + ashigaru[0], kiba[1] + ashigaru[1]};
        int weak = -1;
        if (FindSurpriser(troops, counts, lists, weak) >= 0)
            return false;
    }
    // Where one of several generals has guns, whether the front line has
    // them depends on who commands: that battle is CFieldBattle's.
    if ((gunners[0] == 1 && counts[0] > 1) || (gunners[1] == 1 && counts[1] > 1))
        return false;

    const unsigned int start = MsRandState();
    unsigned int state = start;
    if (g_kishuu)
        MsRandStep(state);  // how long a surprise would confuse
    // The deployment's shuffles: one draw for every general whose guns
    // another of his side shares.
    long long draws = 0;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < counts[s]; ++k) {
            const int guns = g_bushou[lists[s][k]].teppou;
            for (int j = 0; j < counts[s]; ++j) {
                if (j != k && g_bushou[lists[s][j]].teppou == guns) {
                    ++draws;
                    break;
                }
            }
        }
    }
    // The trial volleys at the opening distance: the front line of each side
    // (its larger half, or the headquarters of a side of one unit) and
    // whether it has guns.
    int frontCount[2];
    bool fires[2];
    for (int s = 0; s < 2; ++s) {
        const int rest = counts[s] > 0 ? counts[s] - 1 + (garrisons[s] >= 0 ? 1 : 0) : 0;
        const bool headquarters = counts[s] > 0 || garrisons[s] >= 0;
        frontCount[s] = rest > 0 ? (rest + 1) / 2 : (headquarters ? 1 : 0);
        fires[s] = gunners[s] >= 2 || (gunners[s] == 1 && rest == 0);
    }
    for (int s = 0; s < 2; ++s) {
        if (!fires[s])
            continue;
        const int t = 1 - s;
        draws += fires[t] ? 1 : 2;
        if (frontCount[t] > 1)
            draws += frontCount[t];
        draws += frontCount[t];
    }
    const MS_RAND_JUMP jump = MsRandJump(draws);
    state = state * jump.mul + jump.add;

    // The first choices: each side retreats from a force more than twice
    // (2 to 2.5 times) its own.
    const int power[2] = {3 * kiba[0] + ashigaru[0], 3 * kiba[1] + ashigaru[1]};
    const bool retreat0 = power[0] * (2 + 0.5 * (MsRandStep(state) / 32767.0)) < power[1];
    const bool retreat1 = power[1] * (2 + 0.5 * (MsRandStep(state) / 32767.0)) < power[0];
    if (!retreat0 && !retreat1)
        return false;
    MsSrand(state);
    if (retreat0 && retreat1) {
        result = 0;
        return true;
    }
    // The side that retreats loses a twentieth of its troops; nobody has
    // been routed, so nobody falls.
    const int loser = retreat0 ? 0 : 1;
    for (int k = 0; k < counts[loser]; ++k)
        ScaleBattleUnit(lists[loser][k], 0.95);
    if (garrisons[loser] >= 0)
        ScaleBattleUnit(BATTLE_GARRISON_BIT | garrisons[loser], 0.95);
    result = retreat0 ? 2 : 1;
    return true;
}
