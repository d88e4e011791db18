// A small world on a small province map for the map view tests: the
// province-map fixture's two provinces (K0 left, K1 right on a 40 x 30 grid),
// clans and castles added as a test needs them.
#pragma once

#include "ScenarioTables.h"
#include "World.h"

#include <gtest/gtest.h>

// Empties the world and the scenario tables, builds the small map into the
// game's map object, gives both provinces a display area and one castle type
// without pictures.
void ResetMapWorld();
// Appends a castle at (x, y) in route units of province kuni owned by
// daimyou, and returns its index.
int AddMapShiro(int x, int y, int kuni, int daimyou, int type = 0);
// Makes clan slots 0 .. count - 1 with names "C0", "C1", ...
void AddMapClans(int count);
// Sets a's relation code toward b (one direction).
void SetCode(int a, int b, int code);

class MapWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMapWorld(); }
    void TearDown() override { ResetMapWorld(); }
};
