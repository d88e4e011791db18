// Most of the computer's field battles end before a shot is fired: a side
// that is far weaker retreats at its first choice (a lone besieger facing a
// sally, most often). The opening is worked out here from the sides' totals,
// with CFieldBattle's draws in its order, without setting up the lines; a
// battle that goes on is handed back untouched, to be fought from its start.
#pragma once

class CMilitaryPhase;

// The sides as the runner hands them over (each side's generals and the
// castle whose garrison fights with them, -1 none). Where a side retreats at
// the first choice, makes the battle's draws and defeat losses as
// CFieldBattle would, gives its result (0 both retreat, 1 side 1 retreats,
// 2 side 0 does) and returns true. Otherwise returns false with the
// generator and the world as they were: where neither side retreats, a
// surprise attack would be made or a general has fewer than 0 guns.
bool PlayOpeningRetreat(const int counts[2], const int* const lists[2], const int garrisons[2], int& result);
