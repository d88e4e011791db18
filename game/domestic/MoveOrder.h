// The general movement command's checks and its order: the player picks a
// source castle, then a destination among the castles of his side within one
// month's travel (by water over sea links, by land over land links). An order
// only marks the generals; they move at the end of the strategy phase.
#pragma once

#include "Afx.h"

#include <vector>

struct MOVE_SOURCE {
    bool selectable = false;
    bool besiegerMove = false;  // the player's besiegers leave an enemy castle
    CString refusal;            // shown when not empty
};

// Whether the clicked castle can be the source for the player's clan.
MOVE_SOURCE CheckMoveSource(int daimyou, int shiro, bool byWater);
// Route costs from the source through the castles of the clan's side
// (g_shiroCount entries).
void CalcMoveCosts(int daimyou, int source, bool byWater, short* costs);
// The refusal of a destination, empty when the move may go there.
CString CheckMoveDestination(int daimyou, int destination, bool byWater, const short* costs);
// Marks the chosen generals: campaigning flag off, the destination as move
// target, the ordered flag on.
void OrderMove(const std::vector<int>& bushou, int destination);
