// Turning the scenario just read into the running world of a new game.
#pragma once

// Builds the world of a new game from the scenario tables: clans, generals
// on and off the map, castle states, corps, initial treaties, strength
// history, gun markets and war ships. Draws from the game's random
// generator in a fixed order. The main window does its own part around it
// (menus, command panel words, remembered map positions, music folder).
void SetupNewGame();

// Sets the transparent colour of every province-map picture a castle type
// uses from the colour of its top-left pixel (8-bit pictures with a colour
// table only; each picture once).
void SetShiroTypeTransparency();

// Sets the current gun economy from the scenario's start values: production
// of provinces whose start year has come, the gun price and equipment
// ratio, and the open gun markets' prices and supplies.
void InitTeppouMarkets();
