/*
 * Estimates how long a castle holds out, reading the global castle and general records without
 * changing them. EstimateSiegeMonths adds up the soldiers and leaves the result to
 * EstimateStarvationMonths.
 */
#include "SiegeEstimate.h"

#include "World.h"
#include "WorldUtil.h"

namespace {

int SumSoldiers(int count, const int* list)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        const int b = list[i];
        // Numbers outside the general table, such as -1, add nothing.
        if (b >= 0 && b < g_bushouCount)
            sum += g_bushou[b].kibahei + g_bushou[b].ashigaruhei;
    }
    return sum;
}

}  // namespace

int EstimateStarvationMonths(int shiro, int besiegers, int defenders)
{
    const CShiro& s = g_shiro[shiro];
    if (besiegers == -1 && s.houiBushouCount <= 0)
        return 1000;
    if (defenders == -1)
        defenders = s.SumHeisuu();
    if (s.hyourou <= 0)
        return 1;
    if (defenders > 0)
        return RoundAway(static_cast<double>(s.hyourou) / (static_cast<double>(defenders) * g_heiUnit));
    return 10000;
}

int EstimateSiegeMonths(int /*attacker*/, int shiro, int attackerCount, const int* attackers,
                        int defenderCount, const int* defenders, int /*blockadeMode*/,
                        bool* byAssault)
{
    const CShiro& s = g_shiro[shiro];
    const int attack = attackerCount < 0 ? s.SumHouiHeisuu() : SumSoldiers(attackerCount, attackers);
    const int defend = defenderCount < 0 ? s.SumBushouHeisuu() : SumSoldiers(defenderCount, defenders);
    if (byAssault)
        *byAssault = false;
    // The garrison eats too, so it is added to the generals' soldiers.
    return EstimateStarvationMonths(shiro, attack, s.shubihei + defend);
}
