// The player's sortie orders: which castle an army may leave from and march
// to, by land or by water, how many generals the destination can still take,
// who may go, and the marks an order leaves on the generals and war ships
// (the month's battle resolution carries them out).
#pragma once

#include "Afx.h"

#include <vector>

// A click on a castle as the sortie's source.
struct SORTIE_SOURCE {
    bool accepted = false;
    CString refusal;  // shown when not empty (the click is ignored otherwise)
};
// Refused when the castle lies neither in the province of the clan head's
// castle nor in a province next to it; accepted when its top clan is the
// clan and no one besieges it; anything else is ignored silently.
SORTIE_SOURCE CheckSortieSource(int daimyou, int shiro);

// The link between two castles from the source's route list: by land the
// best land kind (0 broad, 1 narrow, 2 mountain) wins over a sea link (3);
// by water a sea link wins. -1 when the castles are not joined.
int SortieLinkKind(int source, int destination, bool byWater);

// The refusal of a destination, in the order the checks are made; empty
// when the army may march there. A castle without an owner counts as
// hostile.
CString CheckSortieDestination(int daimyou, int source, int destination, bool byWater);

// How many more generals the destination can take (at most 20 stand in a
// castle): for a sortie the clan's generals already bound there and the
// staying besiegers when the clan besieges it, for a move the generals moving
// there and those stationed there who stay.
int SortieGeneralLimit(int daimyou, int destination, bool sortie);

// The generals who may go from the source: its stationed generals when it is
// the clan's side's castle, else its besiegers; without a corps and not yet
// ordered.
std::vector<int> SortieCandidates(int daimyou, int source);

// The marks of an order on the chosen generals: the destination, the
// ordered flag, the by-water flag set or cleared, the castle they leave.
// Garrison rows (bit 15) are not generals and are skipped.
void OrderSortieGenerals(const std::vector<int>& generals, int destination, bool byWater);
