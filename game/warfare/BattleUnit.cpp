/*
 * Applies losses straight to the global castle and general tables, and picks the general who opens
 * with a surprise. An entry with the garrison bit changes a castle's garrison, any other a
 * general's cavalry and foot. Guns are carried by the foot, so they are cut back whenever the foot
 * falls below them.
 */
#include "BattleUnit.h"

#include "MilitaryPhase.h"
#include "Random.h"
#include "Rounding.h"
#include "World.h"

#include <cstdio>

namespace {

int Clamp0(int v, int most)
{
    return v < 0 ? 0 : (v > most ? most : v);
}

double Uniform()
{
    return MsRand() / 32767.0;
}

}  // namespace

int LoseBattleShare(int entry, double share)
{
    if (entry & BATTLE_GARRISON_BIT) {
        short& garrison = g_shiro[entry & 0x7FFF].shubihei;
        // The random part can push a small share below zero; the clamp keeps such a volley from
        // adding soldiers.
        const int lost = Clamp0(RoundHalfAway(share + (2 * Uniform() - 1)), garrison);
        garrison = static_cast<short>(garrison - lost);
        return lost;
    }
    CBushou& b = g_bushou[entry];
    const double c = b.kibahei, f = b.ashigaruhei;
    // With 100 cavalry, 300 foot and a share of 40, the cavalry's part is 10 and the foot's 30
    // before the draws. c + f must be above zero.
    const int lostC = Clamp0(RoundHalfAway(c / (c + f) * share + (2 * Uniform() - 1)), b.kibahei);
    const int lostF = Clamp0(RoundHalfAway(f / (c + f) * share + (2 * Uniform() - 1)), b.ashigaruhei);
    b.kibahei = static_cast<short>(b.kibahei - lostC);
    b.ashigaruhei = static_cast<short>(b.ashigaruhei - lostF);
    if (b.teppou > b.ashigaruhei)
        b.teppou = b.ashigaruhei;
    return lostC + lostF;
}

void ScaleBattleUnit(int entry, double factor)
{
    if (entry & BATTLE_GARRISON_BIT) {
        short& g = g_shiro[entry & 0x7FFF].shubihei;
        // The fraction is dropped: 55 men at a factor of 0.5 leave 27.
        g = static_cast<short>(static_cast<int>(g * factor));
        return;
    }
    CBushou& b = g_bushou[entry];
    b.kibahei = static_cast<short>(static_cast<int>(b.kibahei * factor));
    b.ashigaruhei = static_cast<short>(static_cast<int>(b.ashigaruhei * factor));
    if (b.teppou > b.ashigaruhei)
        b.teppou = b.ashigaruhei;
}

void FallInBattle(int general, CMilitaryPhase* phase)
{
    CBushou& b = g_bushou[general];
    // This and the text below come before the clan is overwritten, because the message still needs
    // the general's clan.
    if (b.shiro >= 0 && b.shiro < g_shiroCount) {
        if (b.flags & BUSHOU_FLAG_BESIEGING)
            g_shiro[b.shiro].RemoveHouiBushou(general);
        else
            g_shiro[b.shiro].RemoveBushou(general);
    }
    char text[256];
    if (b.daimyou < 0)
        std::snprintf(text, sizeof text, "%sは討ち死にしました\n", b.name);
    else
        std::snprintf(text, sizeof text, "%sの%sは討ち死にしました\n", DaimyouName(b.daimyou), b.name);
    b.daimyou = BUSHOU_GONE;
    if (phase)
        phase->fateText += text;
}

int FindSurpriser(const int troops[2], const int counts[2], const int* const lists[2], int& weak)
{
    // weak is set even when no surpriser is found, and is -1 on a tie.
    weak = troops[0] < troops[1] ? 0 : (troops[1] < troops[0] ? 1 : -1);
    if (weak < 0)
        return -1;
    const int other = 1 - weak;
    int most = 0;
    for (int k = 0; k < counts[other]; ++k) {
        const int chibou = g_bushou[lists[other][k]].chibou;
        if (chibou > most)
            most = chibou;
    }
    for (int k = 0; k < counts[weak]; ++k) {
        const CBushou& b = g_bushou[lists[weak][k]];
        // If the other side's best is 12, a general needs 15; the first who fits is taken, not the
        // most cunning.
        if (b.chargeB >= 100 && b.waitB == 0 && b.chibou >= most + 3)
            return k;
    }
    return -1;
}
