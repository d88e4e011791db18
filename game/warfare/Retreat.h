// Generals leaving a besieged castle for neighbouring castles of their side,
// over a road or on the ships in its port.
#pragma once

// Moves the listed generals (stationed in castle `shiro`) to its neighbours
// of the owner's side: road destinations first, then sea ones, the largest
// armies first. With `show` the moves and what kept generals back are told.
void ExecuteRetreat(int shiro, int count, const int* list, bool show);

// The room for retreating generals around the castle: 20 minus the stationed
// count of every distinct neighbour of the side of `daimyou` that has room and
// no besiegers.
int CountRetreatRoom(int shiro, int daimyou);
