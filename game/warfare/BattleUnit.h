// Unit entries of the battle engines: a general's index, or with bit 15 the
// garrison of a castle; their troops and their losses.
#pragma once

#include "World.h"

class CMilitaryPhase;

constexpr int BATTLE_GARRISON_BIT = 0x8000;

// Troops of a unit entry: cavalry + foot of a general, a castle's garrison.
inline int BattleUnitTroops(int entry)
{
    if (entry & BATTLE_GARRISON_BIT)
        return g_shiro[entry & 0x7FFF].shubihei;
    const CBushou& b = g_bushou[entry];
    return b.kibahei + b.ashigaruhei;
}

// 3 x cavalry + foot of a general; a garrison counts its garrison.
inline int BattleUnitPower(int entry)
{
    if (entry & BATTLE_GARRISON_BIT)
        return g_shiro[entry & 0x7FFF].shubihei;
    const CBushou& b = g_bushou[entry];
    return 3 * b.kibahei + b.ashigaruhei;
}

// A share of a volley's loss: a garrison loses nearest(share + (2u - 1)), a
// general his cavalry and foot in their ratio, each with its own draw; counts
// stay between 0 and what there is, guns within the foot. Returns the
// soldiers lost.
int LoseBattleShare(int entry, double share);
// Defeat losses: garrison, cavalry and foot times the factor, truncated;
// guns within the foot.
void ScaleBattleUnit(int entry, double factor);
// A routed general falls in battle: he leaves his castle's list (its
// besiegers' while he besieges it), the fates text tells of it and he is gone.
void FallInBattle(int general, CMilitaryPhase* phase);
