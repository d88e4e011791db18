// Records of the scenario document's tables. They live in the editor's
// namespace: tests link the game's reader, which has its own records.
#pragma once

#include "Afx.h"

namespace Scenwright {

constexpr int MAX_DAIMYOU = 1000;
constexpr int MAX_DOUMEI = 5000;

struct DAIMYOU_DATA {
    char id[26];
    char name[21];
    signed char kind;            // 0 NORMAL, 1 AINU, 2 RYUUKYUU
    int funds;                   // -1: set by the game
    short navigation;
    short mining;                // 0 to 500
    signed char gunCollection;   // 0 to 100
    signed char shipBuilding;    // 0 to 10
    int descriptionIndex;
    int nameImageIndex;
    signed char notPlayable;     // 0 playable ("YES"), 1 not ("NO")
    signed char behaviour;       // 0 NORMAL, 1 STATIC, 2 NOATTACK
};

struct DOUMEI_DATA {
    short daimyou1;              // the master side
    short daimyou2;              // -1: every other clan ("D_ALL")
    short relation;              // 0 FUSEN .. 4 NOTHING
};

extern const char* const g_daimyouKindNames[3];
extern const char* const g_daimyouBehaviourNames[3];
extern const char* const g_doumeiNames[5];

}  // namespace Scenwright
