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

// The general who surprises the other side at a field battle's opening,
// where surprise attacks are on: of the side with fewer cavalry and foot
// (troops[s]; neither on a tie), the first in list order who is charged
// (chargeB 100 or more), rested (waitB 0) and at least 3 more cunning than
// the other side's most cunning general (0 for a side without generals).
// Gives his place in lists[weak] and sets weak to his side; -1 for none.
int FindSurpriser(const int troops[2], const int counts[2], const int* const lists[2], int& weak);

// The rules every battle engine's turn shares. Wait and advance are 0 and 1
// for every engine's actions.
constexpr int BATTLE_WAIT = 0;
constexpr int BATTLE_ADVANCE = 1;

// A turn's end by retreat: 0 when both sides retreat (a draw), 2 when side 0
// retreats, 1 when side 1 does; -1 when neither does.
inline int BattleRetreatResult(bool retreat0, bool retreat1)
{
    if (retreat0 && retreat1)
        return 0;
    return retreat0 ? 2 : retreat1 ? 1 : -1;
}

// Both sides advancing at distance 2 would meet on one place: only one moves,
// side 0 while it stands short of the middle, else side 1.
inline void HoldOneOfTwoAdvances(int actions[2], const int position[2])
{
    if (actions[0] == BATTLE_ADVANCE && actions[1] == BATTLE_ADVANCE && position[1] - position[0] == 2) {
        if (position[0] < 4)
            actions[1] = BATTLE_WAIT;
        else
            actions[0] = BATTLE_WAIT;
    }
}

// A turn's end by defeat: 0 when both sides are beaten (a draw), 1 when side
// 1 is, 2 when side 0 is; -1 when neither is.
inline int BattleBeatenResult(bool beaten0, bool beaten1)
{
    if (beaten0 && beaten1)
        return 0;
    return beaten1 ? 1 : beaten0 ? 2 : -1;
}
