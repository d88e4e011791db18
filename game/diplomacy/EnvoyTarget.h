// The choice of the clan the player's envoy goes to: the checks of a click
// on a clan against the current relations, with the master question and the
// confirmation asked through the game interface.
#pragma once

#include "ShellGlobals.h"  // g_negotiatedThisTurn
#include "World.h"

// Envoy modes.
enum {
    ENVOY_BREAK = -1,      // 同盟破棄
    ENVOY_FUSEN = 0,       // 不戦同盟交渉
    ENVOY_JUUZOKU = 1,     // 従属要求
    ENVOY_SHINJUU = 2,     // 臣従要求
    ENVOY_SHUKA = 3,       // 主家鞍替
    ENVOY_OFFER_JUUZOKU = 4,
    ENVOY_OFFER_SHINJUU = 5,
    ENVOY_PRISONERS = 6,   // 捕虜交換
};

// Checks clan `daimyou` as the target of the player's envoy in `mode`:
// refusals are shown as notices, a follower may be replaced by its master
// (asked), and the choice is confirmed. The chosen clan, or -1 when the
// choice stays open.
int CheckEnvoyTarget(int mode, int daimyou);
