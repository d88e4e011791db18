// Treaties between clans and the changes of relation they bring: alliances,
// subordination and vassalage, breaks and independence, lifted sieges and
// dissolved coalitions. Every loop over clans runs to g_activeDaimyouCount.
#pragma once

// Non-aggression alliance between a (the proposer) and b and their blocs;
// without `noCost` a pays a tenth of b's own koku.
void ConcludeFusenDoumei(int a, int b, bool noCost);
// Independent clan a takes b (and b's followers) as subordinates; false when
// a is not independent. `withoutEviction` (new-game set-up) leaves generals
// and ships where they are.
bool MakeJuuzoku(int a, int b, bool withoutEviction);
// Subordinate b of independent clan a becomes a's vassal; false otherwise.
bool MakeShinjuu(int a, int b);
// Ends the treaty or master relation between a and b (either order).
void BreakRelation(int a, int b);
// A follower breaks away from its master; its hostages there are executed.
void DeclareDokuritsu(int daimyou);
// The besiegers of the castle go home and its blockading ships withdraw.
void LiftSiege(int shiro);
// Removes coalition `index` with its notice.
void DissolveRengou(int index);
// Takes the general out of his castle's lists; the consistency pass deletes him.
void DropBushou(int bushou);

// The relation tables of MakeJuuzoku and MakeShinjuu: the codes x toward j
// and j toward x that a follower x gets from its master's code r toward j
// (x's current code toward j decides for r = 0).
void JuuzokuCodes(int r, int xTowardJ, int& xCode, int& jCode);
void ShinjuuCodes(int r, int xTowardJ, int& xCode, int& jCode);
