// Hand-built worlds for the economy tests: the world fixture plus provinces
// with regions on the scenario's province map, and the generator reseeded.
#pragma once

#include "GameUiRecorder.h"
#include "world_fixture.h"

#include <cstdio>
#include <vector>

// Sets the map's provinces: province k lies in region regions[k] (-1 none).
void SetKuniRegions(const std::vector<int>& regions, int regionCount);

class EconomyTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A living clan (head 0) of the people code.
    CDaimyou& Clan(int index, int people = DAIMYOU_PEOPLE_NORMAL, int type = DAIMYOU_INDEPENDENT,
                   int shuka = -1);
    // A trading partner with the name and one ship's sales in every province.
    void Partner(int index, const char* name, int uriage);

    CGameUiRecorder ui;
    CScopedGameUi scope{&ui};
};

// The standard generator's draws after MsSrand(1).
extern const int kSeed1[20];
