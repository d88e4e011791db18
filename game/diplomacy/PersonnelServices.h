// Prisoners and corps: capture, recruitment and release of prisoners, the
// prisoner exchange's value test, and the dissolution of a corps.
#pragma once

// General `bushou` becomes a prisoner of clan `captor`.
void CaptureBushou(int captor, int bushou);
// His home clan has no castle of its own, or he no longer refuses.
bool IsRecruitablePrisoner(int bushou);
// He serves his holder when willing and a castle takes him; else false and
// he stays a prisoner.
bool RecruitPrisoner(int bushou);
// Sends the prisoner home to the nearest castle of his home clan's side; with
// no such castle he becomes a ronin with up to five friendly clans to turn to.
// `notifyHolder`: the player's clan as holder is told.
void ReleasePrisoner(int bushou, bool notifyHolder);
// A prisoner or surrendered general is executed: deleted at the next
// consistency pass.
void ExecuteBushou(int bushou);
// The exchange of prisoners: the partner gives the generals `give` and
// receives `take`; it agrees only when it gets strictly more (each general
// worth 智謀 + 武勇 + 政治 + 30).
int PrisonerSwapValue(int count, const int* bushou);
bool IsPrisonerSwapAccepted(int giveCount, const int* give, int takeCount, const int* take);
// Dissolves the corps: its funds and guns go back to the clan, its castles
// and generals leave it and the slot becomes free.
void DissolveGundan(int gundan);
