/*
 * Fights out a naval battle between two fleets on a line of places 0 to 9, turn by turn, until one
 * side retreats, loses its morale or has no soldiers left. Init must run first: it sets the
 * places, morale and commanders the other methods read. SimulateExchange has to fill the trial
 * morale before DecideAction picks an action, and PlayTurn then carries out both sides' actions.
 * Soldier losses go straight into g_bushou and g_shiro, so they outlast the battle, while morale
 * and places live only in this object.
 */
#include "NavalBattle.h"

#include "FieldBattle.h"
#include "Random.h"
#include "Rounding.h"
#include "SortList.h"
#include "VolleyMath.h"
#include "World.h"

#include <cmath>
#include <cstdio>

// PlayTurn hands its naval action codes to HoldOneOfTwoAdvances, which the field battle shares, so
// the codes must agree.
static_assert(NAVAL_WAIT == BATTLE_WAIT && NAVAL_ADVANCE == BATTLE_ADVANCE, "the engines' shared turn rules");

namespace {

double Uniform()
{
    return MsRand() / 32767.0;
}

// A unit entry is either an index into g_bushou or, with this bit set, a castle index in the low
// 15 bits.
bool IsGarrison(int entry)
{
    return (entry & BATTLE_GARRISON_BIT) != 0;
}

// A count after a close fight: q = (u1 + 0.5) x fraction, e = 0.6 u2, loses
// nearest(count x q + e), never below 0.
void LoseFraction(short& count, double fraction)
{
    // With count 1000, fraction 0.02 and both draws 0.5, q is 0.02 and e 0.3, so 20 are lost. The
    // e term lets even a tiny unit lose a man, and an empty one would go below 0 without the
    // clamp.
    const double q = (Uniform() + 0.5) * fraction;
    const double e = 0.6 * Uniform();
    const int lost = RoundHalfAway(count * q + e);
    count = static_cast<short>(count - lost < 0 ? 0 : count - lost);
}

}  // namespace

void CNavalBattle::Init()
{
    m_turn = 0;
    m_rain = false;
    for (int s = 0; s < 2; ++s) {
        const int c = m_shiro[s];
        // Rain over either side's province is enough; a side without a castle (-1) is skipped.
        if (c >= 0 && (g_weather[g_shiroInit[c].kuni] & 2))
            m_rain = true;
    }
    m_position[0] = 2;
    m_position[1] = 7;
    m_morale[0] = m_morale[1] = 1000;
    for (int s = 0; s < 2; ++s) {
        int best = 0;
        int chosen = 0;
        for (int k = 0; k < m_unitCount[s]; ++k) {
            const int unit = m_units[s][k];
            const int value = IsGarrison(unit) ? 0 : g_bushou[unit].suigunTousotsu;
            // On equal values the later general wins, and a general with 0 still displaces a
            // garrison, so a garrison leads only when no general is there.
            if (value > best || (value == best && !IsGarrison(unit))) {
                best = value;
                chosen = k;
            }
        }
        if (m_unitCount[s] > 0) {
            const int unit = m_units[s][chosen];
            // The commander is swapped into slot 0, so the order of m_units changes here.
            m_units[s][chosen] = m_units[s][0];
            m_units[s][0] = unit;
            if (IsGarrison(unit)) {
                char text[64];
                std::snprintf(text, sizeof text, "%s守備兵", g_shiroInit[unit & 0x7FFF].name);
                m_commanderName[s] = text;
            } else {
                m_commanderName[s] = g_bushou[unit].name;
            }
        }
        m_bestCommand[s] = best;
    }
}

// The commander's value raises every unit of the side: with 80, a garrison of 100 gives 100 x 93 =
// 9300. That value is fixed by Init and stays even if the commander's own men are gone.
int CNavalBattle::GetStrength(int side) const
{
    int sum = 0;
    for (int k = 0; k < m_unitCount[side]; ++k) {
        const int unit = m_units[side][k];
        if (IsGarrison(unit)) {
            sum += g_shiro[unit & 0x7FFF].shubihei * (m_bestCommand[side] + 13);
        } else {
            const CBushou& b = g_bushou[unit];
            sum += (b.kibahei + b.ashigaruhei) * (b.buyuu + m_bestCommand[side] + 10);
        }
    }
    return sum;
}

int CNavalBattle::PlayTurn(int actions[2])
{
    ++m_turn;
    const bool retreat0 = actions[0] == NAVAL_RETREAT;
    const bool retreat1 = actions[1] == NAVAL_RETREAT;
    const int retreat = BattleRetreatResult(retreat0, retreat1);
    // A retreat settles the battle before anyone moves or fires, so it costs nothing in this turn.
    if (retreat >= 0)
        return retreat;
    // Moves come before fire and boarding, so the range is that of the new places: from a gap of
    // 5, one advance makes it 4 and the fire has a quarter of its effect.
    HoldOneOfTwoAdvances(actions, m_position);
    if (actions[0] == NAVAL_ADVANCE && m_position[0] < 9)
        ++m_position[0];
    if (actions[1] == NAVAL_ADVANCE && m_position[1] > 0)
        --m_position[1];
    const bool fire = actions[0] == NAVAL_FIRE || actions[1] == NAVAL_FIRE;
    const bool board = actions[0] == NAVAL_BOARD || actions[1] == NAVAL_BOARD;
    if (fire)
        FireHourokuhiya((actions[0] == NAVAL_FIRE ? 1 : 0) | (actions[1] == NAVAL_FIRE ? 2 : 0), false);
    if (board)
        Board(false);
    // Morale recovers by 7 to 17, for both sides, only in a turn when neither fires nor boards.
    if (!fire && !board) {
        for (int s = 0; s < 2; ++s) {
            m_morale[s] += RoundHalfAway(Uniform() * 10 + 7);
            if (m_morale[s] > 1000)
                m_morale[s] = 1000;
        }
    }
    // Both sides are judged after all losses, so both can be beaten in the same turn. Here troops
    // counts units that still have soldiers, not the soldiers.
    bool beaten[2];
    for (int s = 0; s < 2; ++s) {
        int troops = 0;
        for (int k = 0; k < m_unitCount[s]; ++k)
            troops += BattleUnitTroops(m_units[s][k]) > 0 ? 1 : 0;
        beaten[s] = m_morale[s] <= 0 || troops == 0;
    }
    return BattleBeatenResult(beaten[0], beaten[1]);
}

// Bit 0 of mask lets side 0 fire, bit 1 side 1. A trial lowers only m_trialMorale, but still draws
// random numbers.
void CNavalBattle::FireHourokuhiya(int mask, bool trial)
{
    const int d = m_position[1] - m_position[0];
    // Past distance 2 each place halves the effect; at distance 1 (the enemy
    // closed in this turn) the fire does nothing but the random term.
    const double range = d >= 2 ? 1.0 / std::ldexp(1.0, d - 2) : 0.0;
    for (int s = 0; s < 2; ++s) {
        if (!(mask & (1 << s)))
            continue;
        const int t = 1 - s;
        const double r = m_ships[t] == 0 ? 100000.0 : static_cast<double>(m_ships[s]) / m_ships[t];
        const double k = PowNineTenths(r + 1) - 1;
        const int moraleLoss = RoundHalfAway(50 * k * range * (Uniform() + 0.5));
        int& morale = trial ? m_trialMorale[t] : m_morale[t];
        morale -= moraleLoss;
        if (morale < 0)
            morale = 0;
        if (trial)
            continue;
        // Only the places below count are used: one list serves every volley.
        static CSortList s_order(100);
        CSortList& order = s_order;
        order.count = 0;
        int all = 0;
        for (int j = 0; j < m_unitCount[t]; ++j) {
            order.keys[order.count] = 0;
            order.values[order.count++] = j;
            all += BattleUnitTroops(m_units[t][j]);
        }
        order.Randomize();
        const double ships = m_ships[t] > 0 ? m_ships[t] : 1;
        // Crowded ships lose more: if all x g_heiUnit is 100000 on 50 ships, the base is 2, then
        // scaled by k, a draw of 0.9 to 1.1 and the range.
        const double loss = all * static_cast<double>(g_heiUnit) / ships / 1000 * k * (0.9 + 0.2 * Uniform()) * range;
        double taken = 0;
        for (int o = 0; o < order.count; ++o) {
            const int unit = m_units[t][order.values[o]];
            const int n = BattleUnitTroops(unit);
            if (n <= 0)
                continue;
            // A unit with 300 of 1000 soldiers bears 15 of a loss of 50. Skipping empty units
            // above also avoids dividing by an all of 0.
            double share = static_cast<double>(n) / all * loss;
            if (taken + share > loss)
                share = loss - taken;
            taken += LoseBattleShare(unit, share);
        }
    }
    // The side that was fired at flashes, hence the crossed bits.
    if (!trial && m_observer)
        Flash(200, 100, 0, (mask & 2) != 0, (mask & 1) != 0);
}

// Uses m_observer unchecked, so callers test it first.
void CNavalBattle::Flash(int red, int green, int blue, bool side0, bool side1)
{
    if (side0)
        m_observer->ColourLine(0, 0, red, green, blue);
    if (side1)
        m_observer->ColourLine(1, 0, red, green, blue);
    m_observer->Redraw();
    m_observer->Pause(100);
    if (side0)
        m_observer->ColourLine(0, 0, 255, 255, 255);
    if (side1)
        m_observer->ColourLine(1, 0, 255, 255, 255);
    m_observer->Redraw();
}

void CNavalBattle::Board(bool trial)
{
    // A side without soldiers counts a strength of 1.
    const int s0 = GetStrength(0) > 0 ? GetStrength(0) : 1;
    const int s1 = GetStrength(1) > 0 ? GetStrength(1) : 1;
    // Both strengths are taken before any loss, so neither side gains by being handled first. With
    // 30000 against 15000, side 0 loses 25 to 75 morale and side 1 100 to 300.
    const double factor[2] = {100.0 * s1 / s0, 100.0 * s0 / s1};
    const double fraction[2] = {0.02 * s1 / s0, 0.02 * s0 / s1};
    for (int p = 0; p < 2; ++p) {
        int& morale = trial ? m_trialMorale[p] : m_morale[p];
        morale -= RoundHalfAway((Uniform() + 0.5) * factor[p]);
        if (morale < 0)
            morale = 0;
        if (trial)
            continue;
        for (int k = 0; k < m_unitCount[p]; ++k) {
            const int unit = m_units[p][k];
            if (IsGarrison(unit)) {
                LoseFraction(g_shiro[unit & 0x7FFF].shubihei, fraction[p]);
            } else {
                CBushou& b = g_bushou[unit];
                LoseFraction(b.kibahei, fraction[p]);
                LoseFraction(b.ashigaruhei, fraction[p]);
                // Keeps teppou from exceeding the ashigaruhei left after the losses.
                if (b.teppou > b.ashigaruhei)
                    b.teppou = b.ashigaruhei;
            }
        }
    }
    if (!trial && m_observer)
        Flash(255, 0, 0, true, true);
}

void CNavalBattle::SimulateExchange()
{
    m_trialMorale[0] = m_morale[0];
    m_trialMorale[1] = m_morale[1];
    if (m_position[1] - m_position[0] >= 2)
        FireHourokuhiya(3, true);
    else
        Board(true);
}

// Here lo and le are the morale each side lost in the trial exchange, used as a forecast for every
// coming turn.
int CNavalBattle::DecideAction(int side)
{
    const int i = side, e = 1 - side;
    const int m = m_morale[i], me = m_morale[e];
    const int s = m_trialMorale[i], se = m_trialMorale[e];
    const int lo = m - s, le = me - se;
    // On turn 5 with morale 300 and lo 30, 450 is needed, so retreat is weighed. Morale lasts 10
    // turns; if the enemy has 600 and loses 20, his lasts 30, and the side retreats.
    if (m * (1 + 0.2 * Uniform()) < static_cast<double>(lo) * (20 - m_turn)) {
        const int t = lo == 0 ? 32767 : m / lo;
        const int te = le == 0 ? 32767 : me / le;
        if (m_turn + t < 20 && t < te && m < me)
            return NAVAL_RETREAT;
    }
    if (m_position[1] - m_position[0] < 2)
        return NAVAL_BOARD;
    // Turns to wear down a full 1000 at this rate, not the morale left: a loss of 40 gives 25.
    const int ro = lo > 0 ? RoundHalfAway(1000.0 / lo) : 1000;
    if (m_attackSide == 0 || m_attackSide == i + 1) {
        if (m_rain)
            return NAVAL_ADVANCE;
        if (se <= 3)
            return NAVAL_FIRE;
        const int re = le > 0 ? RoundHalfAway(1000.0 / le) : 1000;
        if (re >= ro)
            return NAVAL_ADVANCE;
        // With le 100, re is 10: on turn 3 the side fires (13 < 15), on turn 5 it advances.
        return m_turn + re < 15 ? NAVAL_FIRE : NAVAL_ADVANCE;
    }
    if (m_rain)
        return NAVAL_WAIT;
    if (GetStrength(e) * 1.2 < GetStrength(i))
        return NAVAL_ADVANCE;
    if (s <= 3)
        return NAVAL_ADVANCE;
    // The reverse of the attacker's test: if fire would wear this side down before turn 15, it
    // closes in instead.
    return m_turn + ro < 15 ? NAVAL_ADVANCE : NAVAL_FIRE;
}

void CNavalBattle::ApplyDefeatLosses(int result)
{
    // Any result but 1 makes side 0 the loser, so a draw must not be passed. Broken morale costs
    // more: 0.7 of each unit is kept instead of 0.95.
    const int loser = result == 1 ? 1 : 0;
    const double factor = m_morale[loser] <= 0 ? 0.7 : 0.95;
    for (int k = 0; k < m_unitCount[loser]; ++k)
        ScaleBattleUnit(m_units[loser][k], factor);
}

void CNavalBattle::GetTotalSoldiers(int out[2]) const
{
    for (int s = 0; s < 2; ++s) {
        out[s] = 0;
        for (int k = 0; k < m_unitCount[s]; ++k)
            out[s] += BattleUnitTroops(m_units[s][k]);
    }
}
