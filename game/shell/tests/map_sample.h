// A generated sample for screenshots and benchmarks: a map of cols x rows
// provinces (the province-map fixture's grid map) with castles spread over
// the provinces, clans with mixed relations, roads and sea routes, sieges,
// blockades, war ships and labels. Deterministic (the game's generator).
#pragma once

struct MapSampleSetup {
    int cols = 17;
    int rows = 4;
    int gridW = 544;
    int gridH = 256;
    int castles = 1000;
    int clans = 60;
    int scale = 8;
};

void BuildMapSample(const MapSampleSetup& setup = MapSampleSetup());
