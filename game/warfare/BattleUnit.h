// Unit entries of the battle engines: a general's index, or with bit 15 the
// garrison of a castle; their troops and their losses.
#pragma once

constexpr int BATTLE_GARRISON_BIT = 0x8000;

// Troops of a unit entry: cavalry + foot of a general, a castle's garrison.
int BattleUnitTroops(int entry);
// 3 x cavalry + foot of a general; a garrison counts its garrison.
int BattleUnitPower(int entry);
// A share of a volley's loss: a garrison loses nearest(share + (2u - 1)), a
// general his cavalry and foot in their ratio, each with its own draw; counts
// stay between 0 and what there is, guns within the foot. Returns the
// soldiers lost.
int LoseBattleShare(int entry, double share);
// Defeat losses: garrison, cavalry and foot times the factor, truncated;
// guns within the foot.
void ScaleBattleUnit(int entry, double factor);
