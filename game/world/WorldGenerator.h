// Running worlds made directly, without a scenario file, for tests and
// benchmarks: clans (the watcher slot appended, as a started game has it),
// castles on a grid joined by roads and sea routes, generals stationed in
// their clans' castles (and ronin), scenario general records with
// successions, corps, war ships, gun markets and production, trading
// partners. Every value comes from the game's random generator seeded with
// the setup's seed, so one setup gives one world in both builds.
#pragma once

struct WORLD_GEN_SETUP {
    unsigned int seed = 1;
    int daimyou = 8;     // the scenario's clans, at most DAIMYOU_MAX - 1
    int shiro = 40;      // castles, at most SHIRO_MAX
    int bushou = 160;    // generals on the map, at most BUSHOU_MAX
    int mitoujou = 20;   // generals still to appear, at most BUSHOU_MAX
    int kuni = 8;        // provinces, 1 to KUNI_MAX
    int gundan = 6;      // corps, at most GUNDAN_MAX
    int gunsen = 30;     // war-ship entries, at most GUNSEN_ENTRY_MAX
    int year = 1560;
    int month = 1;
    int heiUnit = 1;
};

// A world at every table's capacity: 999 clans and the watcher, 10000
// castles over 250 provinces, 30000 generals, 100 corps, 5000 war-ship entries.
WORLD_GEN_SETUP CapacityWorldSetup();

// Empties every world table and the scenario general records, and puts the
// world's settings back to their defaults.
void ClearWorld();
// Builds the world of the setup over whatever was there (counts beyond the
// capacities are cut to them). The game runs in phase 1 of the setup's date,
// which is also its start date, watched from the watcher slot.
void GenerateWorld(const WORLD_GEN_SETUP& setup);

// A month of sorties and fleets for the battles: every `generalStep`-th
// general of a clan marches on his castle's first neighbour (by sea when that
// route is a sea route), every `entryStep`-th war-ship entry sails to its
// castle's first sea neighbour.
void GiveWorldSortieOrders(int generalStep, int entryStep);

// Armies meeting on the roads: against every `every`-th land march, the first
// general without a target at its target castle whose top clan is hostile to
// the marcher's is sent back along the road.
void SendWorldArmiesBack(int every);

