// Envoys between clans and the receiver's answer: alliance proposals,
// demands of subordination and vassalage, applications to a new master, the
// hostage an applicant may have to give, and a clan's readiness to stand
// against another. A receiver that is the player's clan answers through the
// game interface (the envoy visit); computer clans answer by the rules here.
// Treaties are carried out with Treaties.h.
#pragma once

// Computer clan b answers a's alliance proposal; a pays on acceptance.
bool ProposeFusenDoumei(int a, int b);
// a demands that independent b become its subordinate.
bool DemandJuuzoku(int a, int b);
// a demands that its subordinate b become its vassal.
bool DemandShinjuu(int a, int b);
// Applicant b asks receiver a to become b's new master / master / lord.
bool OfferShukaChange(int a, int b);
bool OfferJuuzoku(int a, int b);
bool OfferShinjuu(int a, int b);
// Holder a demands a hostage of b: true with the hostage's general index in
// `bushou`, false when refused (nothing changed).
bool TakeHostage(int a, int b, int* bushou);
// x's readiness to stand against y (above 0: the weaker y's side, the more);
// `local` weighs only y's territory bordering x. `list` names `count` more
// clans counted as y's enemies.
double EvalIndependenceChance(int x, int y, bool local, int count, const int* list);
// Reserve records (g_mitoujouBushou) that clan c may give as hostage: its
// heirs aged 1 to 18 with a succession order; at most `max`, in table order.
int ListHostageCandidates(int c, int* reserve, int max);
