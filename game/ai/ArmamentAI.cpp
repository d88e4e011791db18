/*
 * Spends a clan's money on arms, once for each of its corps and then for the clan itself. A run
 * works down a fixed order: castle levels, provisions, recruits for garrisons and then generals,
 * and last the guns. Two figures steer it: funds, which is the unit's real purse, and budget, a
 * local forecast for the harvest that holds spending back. Each step writes its result straight
 * into the world tables, so later steps see it: provisions limit garrisons, and the new foot
 * soldiers decide who gets guns.
 */
#include "ArmamentAI.h"

#include "AiUnit.h"
#include "Development.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "WorldFormulas.h"
#include "WorldSums.h"
#include "WorldUtil.h"

#include <algorithm>

namespace {


}  // namespace

// Guests count by corps number even when they belong to a vassal on the clan's side, while other
// generals must be the clan's own. A vassal clan's own generals count whatever their corps. Those
// besieging, outside a castle or shut in a besieged one are left out, as nothing can be handed to
// them here.
std::vector<int> CArmamentAI::ListUnitBushou(int daimyou, int gundan)
{
    std::vector<int> list;
    const bool vassal = g_daimyou[daimyou].type == DAIMYOU_SHINJUU;
    // Every member is of the clan's side.
    std::vector<int> scratch;
    for (int i : SideBushou(daimyou, scratch)) {
        const CBushou& b = g_bushou[i];
        bool member;
        if (b.status == BUSHOU_GUEST)
            member = IsSideDaimyou(b.daimyou, daimyou) && b.gundan == gundan;
        else
            member = b.daimyou == daimyou && (vassal || b.gundan == gundan);
        if (!member || (b.flags & BUSHOU_FLAG_BESIEGING))
            continue;
        if (b.shiro < 0 || b.shiro >= g_shiroCount || IsShiroBesieged(b.shiro))
            continue;
        list.push_back(i);
    }
    return list;
}

// The corps go first and the clan's own run, corps -1, comes last. One scope serves all runs, so
// none of them may change the owner of a castle or general.
void CArmamentAI::RunDaimyou(int daimyou)
{
    CClanShiroScope shiro(daimyou);
    for (int slot = 0; slot < GUNDAN_MAX; ++slot)
        if (g_gundan[slot].gundanchou != -1 && g_gundan[slot].daimyou == daimyou)
            RunGundan(daimyou, slot);
    RunGundan(daimyou, -1);
}

void CArmamentAI::RunGundan(int daimyou, int gundan)
{
    // A corps without the SHINKOU policy raises and buys nothing; it only hands out the guns it
    // has in stock.
    if (gundan >= 0 && !(g_gundan[gundan].policy & GUNDAN_POLICY_SHINKOU)) {
        DeployTeppou(daimyou, gundan);
        return;
    }
    std::vector<int> scratch;
    const std::vector<int>& own = ClanShiro(daimyou, scratch);
    // A reference into the clan's or corps' record, so pay() changes the world at once; budget is
    // only this run's estimate.
    int& funds = UnitShikin(daimyou, gundan);
    long long budget = EstimateShikinAtHarvest(daimyou, gundan, 1.1);
    auto pay = [&](int amount) {
        funds -= amount;
        budget -= amount;
    };

    // Money kept back for a trade ship; the RYUUKYUU restraint.
    if (gundan < 0 || (g_gundan[gundan].policy & GUNDAN_POLICY_NAISEI)) {
        bool port = false;
        bool ship = false;
        for (int i : own) {
            const CShiro& s = g_shiro[i];
            if (s.daimyou != daimyou || s.gundan != gundan || !(g_shiroInit[i].flags & SHIRO_FLAG_PORT))
                continue;
            port = true;
            if (s.kouekisen > 0)
                ship = true;
        }
        // The reserve lowers the budget alone; no money leaves the purse here.
        if (port && !ship)
            budget -= g_kouekisenPrice;
        if ((g_daimyou[daimyou].code & DAIMYOU_CODE_PEOPLE_MASK) == DAIMYOU_PEOPLE_RYUUKYUU && budget > 0)
            budget /= 2;
    }

    // Castle works: one level a castle and phase, front castles only.
    for (int i : own) {
        CShiro& s = g_shiro[i];
        // A level above the snapshot's marks a castle already raised. The clan's own run also
        // accepts the corps' castles, so without this test it could add a second level to one a
        // corps has just raised.
        if (!IsUnitShiro(i, daimyou, gundan) || IsShiroBesieged(i) || s.level > g_shiroSnapshot[i].level)
            continue;
        if (!IsZensenShiro(i) || s.level >= g_shiroInit[i].maxLevel)
            continue;
        const int cost = s.level * 1000;
        // The budget must hold more than the price: level 4 costs 4000 and needs 6000, level 5
        // costs 5000 and needs 15000.
        const double need = s.level <= 4 ? 1.5 * cost : 3.0 * cost;
        if (static_cast<double>(budget) < need)
            continue;
        ++s.level;
        pay(cost);
    }

    // Provisions up to half.
    for (int i : own) {
        CShiro& s = g_shiro[i];
        if (!IsUnitShiro(i, daimyou, gundan))
            continue;
        if (g_shiroInit[i].flags & SHIRO_FLAG_WATER_ROUTE) {
            // A castle with a water route can still be supplied under siege, unless it is
            // blockaded as well.
            if (g_gunsenTable.CountBlockadeAt(i) > 0 && IsShiroBesieged(i))
                continue;
        } else if (IsShiroBesieged(i)) {
            continue;
        }
        if (!IsZensenShiro(i))
            continue;
        const int half = s.level * g_shiroHyourouMax / 2;
        if (s.hyourou >= half)
            continue;
        int amount = std::max(0, std::min(half - s.hyourou, funds));
        // A purchase over the budget is halved, not refused, so the budget can go below zero: a
        // shortfall of 800 with funds of 1000 and a budget of 300 buys 400 and leaves -100. The
        // next pass then buys nothing.
        if (amount > budget)
            amount /= 2;
        s.hyourou += amount;
        pay(amount);
    }

    // Provisions up to full.
    for (int i : own) {
        CShiro& s = g_shiro[i];
        if (!IsUnitShiro(i, daimyou, gundan) || IsShiroBesieged(i) || !IsZensenShiro(i))
            continue;
        const int full = s.level * g_shiroHyourouMax;
        if (s.hyourou >= full)
            continue;
        const int amount = static_cast<int>(std::max(0LL, std::min<long long>(full - s.hyourou, budget)));
        s.hyourou += amount;
        pay(amount);
    }

    // How many to raise: the limits, the funds (foot first), the upkeep.
    int kiba = 0;
    int ashigaru = 0;
    CalcChoubeiKanouSuu(daimyou, gundan, kiba, ashigaru);
    const int unit = g_heiUnit > 0 ? g_heiUnit : 1;
    // A foot soldier costs one unit and a horseman three. With a unit of 50 and funds of 10000,
    // 100 foot take 5000, and the other 5000 pay for at most 33 horsemen.
    if (1LL * ashigaru * unit > funds)
        ashigaru = std::max(0, funds / unit);
    const long long rest = funds - 1LL * ashigaru * unit;
    if (3LL * kiba * unit > rest)
        kiba = static_cast<int>(std::max(0LL, rest / (3LL * unit)));
    const long long strength = SumGundanHeiryoku(daimyou, gundan);
    const long long affordable = EstimateAffordableHeisuu(daimyou, gundan);
    if (ashigaru + 3LL * kiba + strength > affordable) {
        if (ashigaru + strength > affordable) {
            ashigaru = static_cast<int>(std::max(0LL, affordable - strength));
            kiba = 0;
        } else {
            kiba = static_cast<int>(std::max(0LL, affordable - strength - ashigaru));
        }
    }
    // Kept because the steps below count ashigaru and kiba down as they place them; the difference
    // is what gets paid for.
    const int plannedAshigaru = ashigaru;
    const int plannedKiba = kiba;

    // Garrisons of the front castles.
    for (size_t k = 0; k < own.size() && ashigaru > 0; ++k) {
        const int i = own[k];
        CShiro& s = g_shiro[i];
        if (!IsUnitShiro(i, daimyou, gundan) || IsShiroBesieged(i) || !IsZensenShiro(i))
            continue;
        // (A garrison is a 16-bit count.)
        const int target = std::min({s.hyourou / 10 / unit, (g_shiroHyourouMax / 10) * s.level / unit, 32767});
        // Provisions limit the garrison: 6000 in store at a unit of 50 allow 12. A garrison
        // already above its target is not reduced.
        if (s.shubihei >= target)
            continue;
        const int give = std::min(target - s.shubihei, ashigaru);
        s.shubihei = static_cast<short>(s.shubihei + give);
        ashigaru -= give;
    }

    // Soldiers to the generals by weight.
    if (g_bushouCount > 0) {
        const std::vector<int> bushou = ListUnitBushou(daimyou, gundan);
        const int n = static_cast<int>(bushou.size());
        CSortList list(n > 0 ? n : 1);
        list.count = 0;
        long long w = 0;
        // The pools hold the new recruits plus the soldiers the generals already have, so the
        // shares level out total strength and not just the recruits.
        long long ft = ashigaru;
        long long ct = kiba;
        for (int b : bushou) {
            const CBushou& r = g_bushou[b];
            // A general with buyuu 0 gets no recruits but keeps the soldiers he has.
            const int weight = r.buyuu == 0 ? 0 : 3 * r.buyuu + r.chibou;
            list.keys[list.count] = weight;
            list.values[list.count++] = b;
            w += weight;
            ft += r.ashigaruhei;
            ct += r.kibahei;
        }
        list.SortTopLarge();
        for (int k = 0; k < list.count; ++k) {
            CBushou& r = g_bushou[list.values[k]];
            const int weight = list.keys[k];
            if (weight > 0 && w > 0) {
                const double part = static_cast<double>(weight) / static_cast<double>(w);
                const int footTarget = std::min(RoundAway(part * static_cast<double>(ft)), 5000 / unit);
                const int foot = std::max(0, std::min(footTarget - r.ashigaruhei, ashigaru));
                r.ashigaruhei = static_cast<short>(r.ashigaruhei + foot);
                ashigaru -= foot;
                const int cavTarget = std::min(RoundAway(part * static_cast<double>(ct)), 2000 / unit);
                const int cav = std::max(0, std::min(cavTarget - r.kibahei, kiba));
                r.kibahei = static_cast<short>(r.kibahei + cav);
                kiba -= cav;
            }
            // Each general leaves the pools with his weight and everything he now holds, so what a
            // cap cuts off goes to those after him. With weights 300 and 100, 60 recruits and 20
            // foot already under the second, the first gets 60 of the 80 and the second's target
            // is the 20 he has.
            w -= weight;
            ft -= r.ashigaruhei;
            ct -= r.kibahei;
        }
    }

    // Payment and the effects of the raising.
    const int footRaised = plannedAshigaru - ashigaru;
    const int cavRaised = plannedKiba - kiba;
    // Only placed recruits are charged: 100 foot and 10 horsemen at a unit of 50 cost 6500.
    funds -= unit * (footRaised + 3 * cavRaised);
    ReduceKokudakaByConscription(daimyou, gundan, footRaised + cavRaised);
    // Horsemen come before foot in the arguments, as in CalcChoubeiKanouSuu.
    ConsumeChoubeiKanouSuu(daimyou, gundan, cavRaised, footRaised);

    // Must follow the recruiting, since gun shares are worked out from the foot soldiers each
    // general now has.
    DeployTeppou(daimyou, gundan);
}

void CArmamentAI::DeployTeppou(int daimyou, int gundan)
{
    if (g_bushouCount == 0)
        return;
    int& stock = UnitTeppou(daimyou, gundan);
    const std::vector<int> bushou = ListUnitBushou(daimyou, gundan);
    const int n = static_cast<int>(bushou.size());
    CSortList list(n > 0 ? n : 1);
    list.count = 0;
    // Counts the guns in stock and those already carried, since the shares are of the whole.
    long long g = stock;
    long long t = 0;
    for (int b : bushou) {
        list.keys[list.count] = g_bushou[b].ashigaruhei;
        list.values[list.count++] = b;
        g += g_bushou[b].teppou;
        t += g_bushou[b].ashigaruhei;
    }
    if (t == 0)
        t = 1;
    list.SortTopLarge();
    for (int k = 0; k < list.count; ++k) {
        CBushou& r = g_bushou[list.values[k]];
        if (r.ashigaruhei > 0 && t > 0) {
            const int target = std::min<int>(
                RoundAway(static_cast<double>(r.ashigaruhei) / static_cast<double>(t) * static_cast<double>(g)),
                r.ashigaruhei);
            // Guns are never taken back from a general above his share. With 60 and 40 foot, 40
            // guns in stock and 10 carried by the second, the first gets 30 and the second the
            // last 10.
            const int give = std::max(0, std::min(target - r.teppou, stock));
            r.teppou = static_cast<short>(r.teppou + give);
            stock -= give;
        }
        t -= r.ashigaruhei;
        g -= r.teppou;
    }
}
