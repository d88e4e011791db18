/*
 * Supplies the turn-flow tests with a small world and a game flow that can be observed. The
 * computer players are replaced by recorders that write a line to one shared log instead of
 * acting, so a test can read off who was called in which phase and order. The flow's month-end
 * steps note their names and mostly go on to the real code. The fixture clears the log, installs
 * the recording user interface and then builds the world, and undoes the last two afterwards.
 */
#include "turnflow_fixture.h"

#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldGenerator.h"

#include <cstring>

std::vector<std::string> g_playerLog;

namespace {

// Each entry reads "what phase who", for example "RunGundan 5 2"; calls that concern no single
// clan or slot pass -1.
void Log(const char* what, int phase, int who)
{
    g_playerLog.push_back(std::string(what) + " " + std::to_string(phase) + " " + std::to_string(who));
}

struct RecPersonnel : CPersonnelAI {
    void RunDaimyou(int c) override { Log("RunDaimyou", 1, c); }
};
struct RecArmament : CArmamentAI {
    void RunDaimyou(int c) override { Log("RunDaimyou", 2, c); }
    void RunGundan(int, int g) override { Log("RunGundan", 2, g); }
};
struct RecDiplomacy : CDiplomacyAI {
    void RunDaimyou(int c) override
    {
        Log("RunDaimyou", 3, c);
        // Only clan 0 adds report text, so a test knows exactly which line to expect.
        if (c == 0)
            m_text += "line\n";
    }
};
struct RecDomestic : CDomesticAI {
    void RunDaimyou(int c) override { Log("RunDaimyou", 4, c); }
    void RunGundan(int, int g) override { Log("RunGundan", 4, g); }
};
struct RecStrategy : CStrategyAI {
    void RunDaimyou(int c) override { Log("RunDaimyou", 5, c); }
    void RunGundan(int, int g) override { Log("RunGundan", 5, g); }
    void ExecuteMoves() override { Log("ExecuteMoves", 5, -1); }
};
struct RecMilitary : CMilitaryPhase {
    void RunDaimyou(int c) override { Log("RunDaimyou", 6, c); }
    void RunGundan(int, int g) override { Log("RunGundan", 6, g); }
    void ResolveBattles() override
    {
        Log("ResolveBattles", 6, -1);
        // A fixed text lets tests follow the battle report through the flow.
        reportText = "battles\n";
    }
};

}  // namespace

// Puts a recorder in place of each of the six phase objects; reset frees whatever the pointer held
// before.
CTestFlow::CTestFlow()
{
    m_personnelAI.reset(new RecPersonnel);
    m_armamentAI.reset(new RecArmament);
    m_diplomacyAI.reset(new RecDiplomacy);
    m_domesticAI.reset(new RecDomestic);
    m_strategyAI.reset(new RecStrategy);
    m_militaryPhase.reset(new RecMilitary);
}

// Stays silent until a test sets recordSteps, so flows that don't care about steps collect
// nothing.
void CTestFlow::Step(const char* name)
{
    if (recordSteps)
        steps.push_back(name);
}

void CTestFlow::ShuffleDaimyouOrder()
{
    if (fixedOrder.empty()) {
        CGameFlow::ShuffleDaimyouOrder();
        return;
    }
    // Only the first fixedOrder.size() entries are written; the rest of the order keeps its
    // earlier values, so a test should list every clan it needs.
    for (size_t i = 0; i < fixedOrder.size(); ++i)
        g_daimyouOrder[i] = fixedOrder[i];
}

// Neither this nor the timed events call the base class: no real event runs, and the result is the
// one the test chose.
int CTestFlow::RunConditionEvents()
{
    Step("RunConditionEvents");
    return conditionResult;
}
void CTestFlow::RunTimedEvents() { Step("RunTimedEvents"); }
// The name is noted before the real step runs, so steps it calls in turn appear after it.
void CTestFlow::DeliverTeppou() { Step("DeliverTeppou"); CGameFlow::DeliverTeppou(); }
void CTestFlow::DriftPrices() { Step("DriftPrices"); CGameFlow::DriftPrices(); }
void CTestFlow::CountDownShiro() { Step("CountDownShiro"); CGameFlow::CountDownShiro(); }
void CTestFlow::ProcessIllnessDeaths(CString& text)
{
    Step("ProcessIllnessDeaths");
    CGameFlow::ProcessIllnessDeaths(text);
}
void CTestFlow::RecordStrengthHistory() { Step("RecordStrengthHistory"); CGameFlow::RecordStrengthHistory(); }
void CTestFlow::CompleteWarships() { Step("CompleteWarships"); CGameFlow::CompleteWarships(); }
void CTestFlow::RaiseUprisings() { Step("RaiseUprisings"); CGameFlow::RaiseUprisings(); }
void CTestFlow::UpdateDaimyouStats() { Step("UpdateDaimyouStats"); CGameFlow::UpdateDaimyouStats(); }
void CTestFlow::StartPhase(int phase)
{
    Step(("StartPhase " + std::to_string(phase)).c_str());
    CGameFlow::StartPhase(phase);
}

void MakeSmallWorld(int clans, int castles, int generals)
{
    WORLD_GEN_SETUP setup;
    setup.daimyou = clans;
    setup.shiro = castles;
    setup.bushou = generals;
    setup.mitoujou = 4;
    setup.kuni = 4;
    setup.gundan = 2;
    setup.gunsen = 6;
    GenerateWorld(setup);
    ResetWordAssign();
    // These flags are globals that an earlier test may have left set.
    g_gameOver = g_benchmarkRun = g_autoRunning = g_autoStopRequest = g_autoSkipEventMessages = 0;
    g_viewOnly = 0;
    SetPlayer(-1);
}

void SetPlayer(int player)
{
    CGameFlow::SetPlayerModes(player);
}

void TurnFlowTest::SetUp()
{
    g_playerLog.clear();
    scoped = new CScopedGameUi(&ui);
    MakeSmallWorld();
}

void TurnFlowTest::TearDown()
{
    // The scoped object was given the address of ui, so it goes first, while ui still exists.
    delete scoped;
    ClearWorld();
}
