// A computer's field battle with a single unit a side, a general or a
// castle's garrison: most of the month's longer field battles are one
// besieger against the garrison sallying from his castle. Such a battle is
// played here with its figures in locals, turn by turn as CFieldBattle plays
// it for the runner (the same draws in the same order, the same losses,
// deaths, fates and result); a battle of any other shape is left to
// CFieldBattle.
#pragma once

class CMilitaryPhase;

// The sides as the runner hands them over: each side's generals and the
// castle whose garrison fights with them (-1 none); `attackSide` as
// CFieldBattle::m_attackSide. Plays the battle to its end as the runner plays
// CFieldBattle (set-up, up to 20 turns, the defeat losses) and gives its
// result (0 draw, 1 side 0 wins, 2 side 1 wins); false, having drawn and
// changed nothing, where a side has other than one unit, a general has fewer
// than 0 guns or a surprise attack would be made.
bool PlayLoneFieldBattle(CMilitaryPhase* phase, int attackSide, const int kuni[2], const int counts[2],
                         const int* const lists[2], const int garrisons[2], int& result);
