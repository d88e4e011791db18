// Small hand-built worlds for the tests.
#pragma once

#include "World.h"

#include <gtest/gtest.h>

// Empties every table the tests use and puts the settings back to their
// defaults.
void ResetWorld();

// Clan slot `index` (counts grow to include it).
CDaimyou& AddDaimyou(int index, int type = DAIMYOU_INDEPENDENT, int shuka = -1);

struct ShiroSetup {
    int daimyou = -1;
    int gundan = -1;
    int kuni = 0;
    int kokudaka = 0;
    int keizai = 0;
    int kouzan = 0;
    int shubihei = 0;
    int minshuu = 0;
};
// Appends a castle and returns its index.
int AddShiro(const ShiroSetup& setup);

struct BushouSetup {
    int daimyou = -1;
    int gundan = -1;
    int shiro = -1;
    int kiba = 0;
    int ashigaru = 0;
    int teppou = 0;
    WORD flags = 0;
};
// Appends a general (stationed in his castle's list unless besieging) and
// returns his index.
int AddBushou(const BushouSetup& setup);

// Joins two castles by a route of the kind in both directions.
void Join(int a, int b, int kind);

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { ResetWorld(); }
};
