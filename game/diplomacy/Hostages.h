// What the holder does with a hostage: raise him as his home clan's guest
// general, or send him back to his clan. The checks give the refusal text
// (empty: allowed); the player's hostage screen asks and shows them.
#pragma once

#include "Afx.h"

// The guest general serving for clan `daimyou`, else -1.
int FindKyakushou(int daimyou);
// Why hostage `bushou`, held by the player's clan, cannot be raised.
CString HostageRaiseRefusal(int bushou);
// He becomes his home clan's guest general (an earlier guest steps down); a
// hostage of a destroyed clan becomes an ordinary retainer of his holder.
void RaiseHostage(int bushou);
// Why hostage `bushou` cannot be returned.
CString HostageReturnRefusal(int bushou);
// He goes back to his home clan's reserve (lost when the reserve is full)
// and leaves the general table at the next consistency pass.
void ReturnHostage(int bushou);
