// Timed events on a small world with pinned draws: chances, the chain rate,
// relations, the effects and the draws each makes.
#include "EventEngine.h"

#include "GameUiRecorder.h"
#include "Random.h"
#include "ScenarioEvent.h"
#include "ScenarioTables.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One clan with three castles, one per province, each with kokudaka 1000 of at most 5000 and level
// 2 of at most 5. The events and the random generator are global, so SetUp brings them to a known
// state and TearDown clears the events again for other tests.
class TimedEventTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        MsSrand(1);
        for (CScenarioEvent& e : g_scenarioEvents)
            e.Reset();
        g_scenarioEventCount = 0;
        g_month = 3;
        g_year = 1560;
        AddDaimyou(0);
        // Provinces 0, 1, 2 with one castle each.
        for (int k = 0; k < 3; ++k) {
            const int s = AddShiro({0, -1, k, 1000, 100});
            g_shiroInit[s].maxKokudaka = 5000;
            g_shiroInit[s].maxLevel = 5;
            g_shiro[s].level = 2;
        }
        g_shiroHyourouMax = 1000;
    }
    void TearDown() override
    {
        for (CScenarioEvent& e : g_scenarioEvents)
            e.Reset();
        g_scenarioEventCount = 0;
        // A test may switch unattended running on, and the flag would otherwise outlive it.
        g_autoRunning = 0;
        WorldTest::TearDown();
    }
    // Appends an event with one chance per province, in ten-thousandths: 10000 is certain, 500 is
    // 5 %. The chances go into the row of the current month, so g_month must be set before the
    // call.
    CScenarioEvent& AddEvent(const short (&chances)[3])
    {
        CScenarioEvent& e = g_scenarioEvents[g_scenarioEventCount++];
        std::strcpy(e.name, "ev");
        for (int k = 0; k < 3; ++k)
            e.chance[g_month - 1][k] = chances[k];
        return e;
    }
    // Base and spread are in ten-thousandths as well: -1000 and 500 mean -10 %, give or take 5 %.
    static void Effect(CScenarioEvent& e, int kind, int base, int spread)
    {
        e.effectKind[e.effectCount] = static_cast<short>(kind);
        e.effectRate[e.effectCount] = static_cast<short>(base);
        e.effectVariation[e.effectCount] = static_cast<short>(spread);
        ++e.effectCount;
    }

    CGameUiRecorder ui;
    CScopedGameUi scope{&ui};
    CEventEngine engine;
};

TEST_F(TimedEventTest, CertainAndNeverWithTheirDraws)
{
    CScenarioEvent& e = AddEvent({10000, 0, 10000});
    Effect(e, EFFECT_KOKUDAKA, -1000, 500);   // -10 % +- 5 %
    // Draws: u, d per province (3), then t per hit castle (2).
    MsSrand(1);
    // The same seed is used three times: to record the draws, to run the event with them, and to
    // count how many it took.
    int r[6];
    for (int& x : r)
        x = MsRand();
    MsSrand(1);
    engine.RunTimedEvents();
    // A draw from 0 to 32767 is mapped to -1 to 1, then to a change of -15 % to -5 %, so 1000 ends
    // between 850 and 950. The change is cut toward zero before it is added.
    auto expected = [](int draw) {
        const double t = (draw / 16383.5 - 1.0) * 0.05 - 0.1;
        return 1000 + static_cast<int>(std::trunc(1000 * t));
    };
    // Draws 0 to 3 go to u and the three provinces, which leaves 4 and 5 for the castles hit.
    // Castle 1 has chance 0 and takes no draw for its effect.
    EXPECT_EQ(expected(r[4]), g_shiro[0].kokudaka);
    EXPECT_EQ(1000, g_shiro[1].kokudaka);
    EXPECT_EQ(expected(r[5]), g_shiro[2].kokudaka);
    EXPECT_GE(g_shiro[0].kokudaka, 850);
    EXPECT_LE(g_shiro[0].kokudaka, 950);
    // The draw after the run must equal the seventh one after seeding, which shows that the run
    // used exactly six.
    const int next = MsRand();
    MsSrand(1);
    for (int i = 0; i < 6; ++i)
        MsRand();
    EXPECT_EQ(MsRand(), next);
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kTimedEvent, ui.Entries()[0].kind);

    // Unattended: no window, the effects still apply; koku 0 stays 0.
    g_autoRunning = 1;
    g_shiro[0].kokudaka = 0;
    engine.RunTimedEvents();
    EXPECT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(0, g_shiro[0].kokudaka);
}

TEST_F(TimedEventTest, ChainRateHundredHitsEveryLargerChance)
{
    CScenarioEvent& e = AddEvent({5000, 500, 0});
    e.chainRate = 100;
    Effect(e, EFFECT_TEPPOU_DISABLE, 0, 0);
    int bHits = 0;
    // The month itself does not change; 200 runs of the same month give the 5 % chance of province
    // 1 enough room to hit at least once.
    for (int month = 0; month < 200; ++month) {
        // Cleared before each run, so that a flag found afterwards comes from that run alone.
        g_weather[0] = g_weather[1] = 0;
        engine.RunTimedEvents();
        if (g_weather[1]) {
            ++bHits;
            // With chain rate 100 a hit at chance 500 implies a hit at the larger chance 5000, so
            // province 0 must carry the flag too.
            EXPECT_TRUE(g_weather[0] & 0x02);
        }
    }
    EXPECT_GT(bHits, 0);
}

TEST_F(TimedEventTest, RelationsWholePartialAndRelate)
{
    AddEvent({10000, 0, 0});                           // 0 hits province 0
    CScenarioEvent& whole = AddEvent({10000, 10000, 10000});  // 1: not run after 0
    g_scenarioEvents[0].relation[1] = 1;
    whole.relation[0] = 1;                             // a relation backwards does nothing
    CScenarioEvent& partial = AddEvent({10000, 10000, 0});   // 2: not where 0 hit
    g_scenarioEvents[0].relation[2] = 2;
    CScenarioEvent& relate = AddEvent({10000, 10000, 10000}); // 3: only where 0 hit
    g_scenarioEvents[0].relation[3] = 3;
    for (CScenarioEvent* e : {&g_scenarioEvents[0], &whole, &partial, &relate})
        Effect(*e, EFFECT_HYOUROU, 0, 0);
    // Event 0 hits province 0 alone. Event 1 is then dropped whole, event 2 still has province 1,
    // and event 3 keeps province 0, so the windows shown are 0, 2 and 3.
    engine.RunTimedEvents();
    std::vector<int> shown;
    for (const auto& entry : ui.Entries())
        shown.push_back(entry.event);
    EXPECT_EQ((std::vector<int>{0, 2, 3}), shown);
}

TEST_F(TimedEventTest, ShiroLevelOneLevelAndOneAndAHalf)
{
    g_heiUnit = 10;
    // Provisions and garrison start above the limits of the new level, so that the cut shows: 5000
    // falls to 3 * 1000, and 500 falls to 3 * 100 / 10 = 30.
    g_shiro[0].hyourou = 5000;
    g_shiro[0].shubihei = 500;
    CScenarioEvent& e = AddEvent({10000, 0, 0});
    Effect(e, EFFECT_SHIRO_LEVEL, 100, 0);     // file value 1: one level
    engine.RunTimedEvents();
    EXPECT_EQ(3, g_shiro[0].level);
    EXPECT_EQ(3000, g_shiro[0].hyourou);       // provisions cut first
    EXPECT_EQ(3 * 100 / 10, g_shiro[0].shubihei);
    e.effectRate[0] = 15000;                   // 150 %: 1.5 levels, rounded to 2
    engine.RunTimedEvents();
    EXPECT_EQ(5, g_shiro[0].level);
    engine.RunTimedEvents();
    EXPECT_EQ(5, g_shiro[0].level);            // at its maximum
}

TEST_F(TimedEventTest, TroopsPerGeneralFootThenCavalry)
{
    g_heiUnit = 10;
    // The general has 150 cavalry, 400 foot and 390 guns. Half as much again gives 225 and 600,
    // both above their limits, while the guns must stay as they are.
    const int b = AddBushou({0, -1, 0, 150, 400, 390});
    AddBushou({-2, -1, 0, 100, 100, 0});   // a ronin is not touched
    CScenarioEvent& e = AddEvent({10000, 0, 0});
    Effect(e, EFFECT_HEI_SUU, 5000, 0);    // +50 %
    engine.RunTimedEvents();
    EXPECT_EQ(500, g_bushou[b].ashigaruhei);   // 600 limited to 5000 / 10
    EXPECT_EQ(200, g_bushou[b].kibahei);       // 225 limited to 2000 / 10
    EXPECT_EQ(390, g_bushou[b].teppou);
    // The ronin was added right after the general, so his index is b + 1.
    EXPECT_EQ(100, g_bushou[b + 1].ashigaruhei);
}

}  // namespace
