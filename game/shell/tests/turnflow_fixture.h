// Turn-flow tests: a small generated world, recording computer players and a
// flow that records the month end's steps.
#pragma once

#include "ArmamentAI.h"
#include "DiplomacyAI.h"
#include "DomesticAI.h"
#include "GameFlow.h"
#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "PersonnelAI.h"
#include "StrategyAI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the recording players did: "RunDaimyou p c" and "RunGundan p slot".
extern std::vector<std::string> g_playerLog;

// A flow whose computer players record, whose order can be fixed and whose
// month-end steps and events record their names.
class CTestFlow : public CGameFlow {
public:
    CTestFlow();
    std::vector<int> fixedOrder;     // used by ShuffleDaimyouOrder when set
    int conditionResult = -1;        // what the condition events return
    std::vector<std::string> steps;  // month-end steps in call order
    bool recordSteps = false;

    void ShuffleDaimyouOrder() override;
    int RunConditionEvents() override;
    void RunTimedEvents() override;
    void DeliverTeppou() override;
    void DriftPrices() override;
    void CountDownShiro() override;
    void ProcessIllnessDeaths(CString& text) override;
    void RecordStrengthHistory() override;
    void CompleteWarships() override;
    void RaiseUprisings() override;
    void UpdateDaimyouStats() override;
    void StartPhase(int phase) override;

private:
    void Step(const char* name);
};

// A world of `clans` clans (watcher appended) from the generator, seed 1,
// in phase 1 of January 1560, watched, with the shell's flags cleared.
void MakeSmallWorld(int clans = 4, int castles = 12, int generals = 40);
// Makes clan `player` the player's (-1: watched under full delegation).
void SetPlayer(int player);

class TurnFlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CGameUiRecorder ui;
    CScopedGameUi* scoped = nullptr;
};
