// Personnel operations that the treaties and the generals' lifecycle use:
// releasing prisoners and dissolving corps.
#pragma once

// Sends the prisoner home: his home clan, placed in the nearest castle of
// its side; with no such castle he becomes a ronin. No notices.
void ReleasePrisoner(int bushou, bool notifyHolder);
// Dissolves the corps: its funds and guns go back to the clan, its castles
// and generals leave it and the slot becomes free.
void DissolveGundan(int gundan);
