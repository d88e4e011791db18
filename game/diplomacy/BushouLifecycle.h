// How generals enter and leave the general table, who leads a clan or a
// corps, and the reserve table (g_mitoujouBushou) of generals off the map:
// scheduled generals not yet appeared and wandering ronin (clan -1).
#pragma once

class CString;

// Chooses the clan's next head: the general of the clan with the lowest
// succession order from his scenario record, else the one with the highest
// 智謀 (the last in table order on ties). True when nobody was found (the
// head becomes -2).
bool SelectToushuSuccessor(int daimyou, bool quiet);
// Makes `bushou` (below 0: none, head -2) the clan's head; the notice is
// skipped when `quiet` or during an unattended run.
void SetToushu(int daimyou, int bushou, bool quiet);
// Chooses the corps' next leader (highest 智謀 among its generals of its
// clan or guests); dissolves it when there is none (true). The player's
// clan is told either way.
bool SucceedGundanchou(int gundan, const char* departedName);
// Removes the general from the table; heads and leaders are chosen anew and
// stored heads, leaders and castle lords renumbered.
void DeleteBushou(int bushou);
// Copies the general into the reserve as a ronin (when it has room), then
// deletes him.
void ArchiveBushou(int bushou);
// Moves the general's record to the end of the table, renumbering heads,
// leaders and lords.
void MoveBushouToTableEnd(int bushou);
// The month's step: ronin join clans, scheduled generals appear and clans
// short of generals receive made-up retainers. The report gets one line per
// event for the player.
void ProcessReserveBushou(CString& report);
// Brings reserve entry `index` onto the map; false (nothing changed) when he
// cannot appear. `report` may be null.
bool AppearBushou(int index, CString* report);
