// The player's corps: appointing a leader, target provinces and moving funds
// and guns between the clan and a corps. Each operation returns the refusal
// text (empty when it was carried out); a refusal changes nothing.
#pragma once

#include "Afx.h"

// The first free corps slot, else -1.
int FindFreeGundan();
// General `bushou` of the player's side leads a new corps of the player's clan.
CString AppointGundanchou(int bushou);
// Province `kuni` becomes a target of corps `gundan` or, when it is one,
// stops being one (targets left without a neighbouring target drop out).
CString ToggleTargetKuni(int gundan, int kuni);
// Funds from the clan to the corps / back; guns (a count of single guns,
// a multiple of HeiUnit) from the clan to the corps.
CString PayGundanShikin(int gundan, int amount);
CString CollectGundanShikin(int gundan, int amount);
CString GiveGundanTeppou(int gundan, int number);
// General `bushou` joins corps `gundan`; the head of the player's clan may
// not (a vassal clan's head may).
CString JoinGundan(int gundan, int bushou);
// A castle the player's clan itself owns joins corps `gundan` (lord: the
// corps leader) when it belongs to none, or leaves it (lord: the clan head)
// when it belongs to it; false (nothing changed) for any other castle.
bool ToggleFiefShiro(int gundan, int shiro);
