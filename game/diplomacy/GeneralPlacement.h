// Putting generals into castles and rebuilding the castles' lists of
// stationed and besieging generals from the general table.
//
// A general may stand in a castle whose top clan is his own top clan. A list
// holds at most 20 generals; a general placed in a full castle names it in
// his castle field without being listed.
#pragma once

class CBushouRenumbering;

// Puts general `bushou` into castle `shiro` when its top clan is his, it has
// room and nobody besieges it; otherwise into the nearest castle of his top
// clan by route cost (mode 3 with `expensiveSea`, else mode 0): first one
// without besiegers and with room, then one with room, then, with `force`,
// any. False (nothing changed) when none qualifies.
bool MoveBushouToShiro(int bushou, int shiro, bool force, bool expensiveSea);
// The first neighbour of `shiro` (route order) of his top clan with room and
// without besiegers; with `allowBesieged` then the first with room.
bool MoveBushouToNeighbourShiro(int bushou, int shiro, bool allowBesieged);
// The castle of lowest index of his top clan, whatever its load.
bool MoveBushouToFirstShiro(int bushou);
// Into `shiro` when it has room, else a neighbour (besieged allowed), else
// the nearest castle (forced); when all fail he names `shiro` unlisted.
void PlaceBushouInShiro(int bushou, int shiro);
// A random castle of the province (one draw of rand()/32768), only castles
// whose top clan is `daimyou`'s top clan unless it is -1; -1 when none.
int PickRandomShiroInKuni(int kuni, int daimyou);
// Takes the general out of his castle's besieger list (besieging) or
// stationed list; his castle field stays.
void DetachBushouFromShiro(int bushou);
// The consistency pass: rebuilds every castle's lists, besieger and
// blockader clans from the general table, deletes gone generals, archives
// ronin and moves generals found in another clan's castle.
void ValidateBushouLocations();
// What the battles' clean-up has the pass do besides, in its walk over the
// castles.
struct VALIDATE_EXTRAS {
    // Renumbers the castles' lords first (after a move of the general
    // table), when not null.
    const CBushouRenumbering* lords = nullptr;
    // A castle that nobody besieges at the end loses its assault progress.
    bool endIdleSieges = false;
    // Not 0: first the generals whose flags have any of these bits lose them
    // and go to the table's end, with the heads, leaders and lords
    // renumbered, as MoveFlaggedBushouToTableEnd does (the pass lists the
    // others in that walk; `lords` is not used then).
    unsigned short moveFlagged = 0;
};
void ValidateBushouLocations(const VALIDATE_EXTRAS& extras);
