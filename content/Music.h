// The sample scenario's two pieces of music as Standard MIDI Files (format 1,
// General MIDI), written from note data of our own: "main.mid", a calm loop
// on koto and shakuhachi, and "battle.mid", a driving loop on taiko, koto and
// strings.
#pragma once

#include <vector>

std::vector<unsigned char> MainTheme();
std::vector<unsigned char> BattleTheme();
