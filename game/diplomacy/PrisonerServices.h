// Capturing, judging and recruiting prisoners: what a fallen castle's
// victor does with the generals he takes.
#pragma once

// Makes general `bushou` the prisoner of clan `captor`: held, without
// soldiers, with a refusal to serve (127 for a clan head, whose clan is left
// without a head). His side is told when it is the player's.
void CaptureBushou(int captor, int bushou);
// A prisoner may be recruited when his home clan owns no castle of its own
// or he does not refuse.
bool IsRecruitablePrisoner(int bushou);
// The prisoner joins his holder (outside any corps) when recruitable and a
// castle of the holder's side can take him.
bool RecruitPrisoner(int bushou);
