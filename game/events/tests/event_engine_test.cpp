// The condition-event engine on small hand-built worlds with the scripted
// interface: the monthly run, conditions, the happenings built so far and
// the subroutine bounds.
#include "EventChoice.h"
#include "EventEngine.h"

#include "ConditionalEvent.h"
#include "GameUiRecorder.h"
#include "IdDictionary.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test three living clans, an empty event list and May 1560. Tests add events, queue
// answers in ui and run engine. The recorder is declared before the scope that holds its address,
// so the scope is destroyed first.
class EventEngineTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_scriptVariables.Clear();
        g_conditionalEvents.clear();
        g_conditionalEventCount = 0;
        g_year = 1560;
        g_month = 5;
        for (int d = 0; d < 3; ++d) {
            CDaimyou& c = AddDaimyou(d);
            // TOUSHU_NONE means a clan that exists without a head, unlike TOUSHU_EXTINCT, so all
            // three clans count as living.
            c.toushu = TOUSHU_NONE;
            std::snprintf(c.name, sizeof c.name, "D%d", d);
        }
    }
    void TearDown() override
    {
        g_conditionalEvents.clear();
        g_conditionalEventCount = 0;
        g_scriptVariables.Clear();
        // The dictionary and the two run options are global and would carry over into the next
        // test.
        g_idDictionary.SetConditionalEventIds(0, "");
        g_autoRunning = 0;
        g_autoSkipEventMessages = 0;
        WorldTest::TearDown();
    }

    // The list holds pointers, so the returned reference stays valid when more events are added.
    // Clearing g_conditionalEvents ends it. The separate count is kept equal to the list's size
    // here.
    CConditionalEvent& AddEvent(const char* title, WORD flags = 0)
    {
        g_conditionalEvents.push_back(std::make_unique<CConditionalEvent>());
        g_conditionalEventCount = static_cast<int>(g_conditionalEvents.size());
        CConditionalEvent& e = *g_conditionalEvents.back();
        std::strcpy(e.title, title);
        e.flags = flags;
        return e;
    }
    static void Fill(CEventCondition& c, int type, const char* a, const char* b, short clan)
    {
        c.type = static_cast<WORD>(type);
        // An argument of -1 names nothing. A type that needs a clan, castle or general then takes
        // it from a script variable such as DaimyouA or Bushou1, whose value is the index plus
        // one.
        for (short& x : c.arg)
            x = -1;
        c.arg[0] = clan;
        c.data1 = a;
        c.data2 = b;
    }
    static void Condition(CConditionalEvent& e, int type, const char* a, const char* b, short clan = -1)
    {
        Fill(e.conditions[e.conditionCount++], type, a, b, clan);
    }
    static void Happening(CConditionalEvent& e, int type, const char* a, const char* b, short clan = -1)
    {
        CEventHappening& h = e.happenings[e.happeningCount++];
        Fill(h, type, a, b, clan);
    }
    static void SetIds(const std::vector<std::string>& ids)
    {
        // The dictionary takes one block of 26-byte slots, filled with zeros: the first ID starts
        // at byte 0, the second at byte 26. An ID may have at most 25 bytes plus its terminator.
        // Slot i belongs to event i, so the order must follow the AddEvent calls.
        std::vector<char> block(ids.size() * 26, '\0');
        for (size_t i = 0; i < ids.size(); ++i)
            std::strcpy(block.data() + i * 26, ids[i].c_str());
        g_idDictionary.SetConditionalEventIds(static_cast<int>(ids.size()), block.data());
    }
    // A variable that was not set reads as 0, so an expected 0 can also mean that the assignment
    // did not take place.
    double Var(const char* name) { return g_scriptVariables.GetValue(name); }

    CGameUiRecorder ui;
    CScopedGameUi scope{&ui};
    CEventEngine engine;
};

TEST_F(EventEngineTest, WindowEdges)
{
    struct Case {
        int sy, sm, ey, em;
        bool in;
    };
    // The current month is 1560/5, and both ends are inclusive. Bit 0x80 in a month opens that
    // side of the window: a start of 1600 with the bit does not exclude 1560, while the start
    // 1561/1 still does when only the end is open.
    const Case cases[] = {
        {1560, 5, 1560, 5, true}, {1560, 6, 1561, 1, false}, {1559, 1, 1560, 4, false},
        {1600, 0x80 | 1, 1500, 0x80 | 1, true}, {1600, 0x81, 1560, 5, true}, {1561, 1, 1500, 0x81, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.in, CEventEngine::IsInWindow(c.sy, c.sm, c.ey, c.em)) << c.sy << "/" << c.sm;
}

// Runs the same four events in two successive months. In the second run "once" is already spent,
// while the two repeatable events fire again. The return value -1 says that no event ended the
// game.
TEST_F(EventEngineTest, FiredRepeatableAndSubroutineOverTwoMonths)
{
    Happening(AddEvent("once"), 1, "once", "1");
    Happening(AddEvent("again", COND_FLAG_REPEATABLE), 1, "again", "1");
    CConditionalEvent& sub = AddEvent("sub", COND_FLAG_SUBROUTINE);
    Happening(sub, 1, "sub", "1");
    CConditionalEvent& caller = AddEvent("caller", COND_FLAG_REPEATABLE);
    // The message reads sub=1 although sub is unset before the call, so the text is expanded after
    // the happenings have run.
    caller.message = "%Year%年 sub=%sub%";
    Happening(caller, 64, "SUB", "");
    Happening(caller, 1, "after", "sub");
    SetIds({"ONCE", "AGAIN", "SUB", "CALLER"});

    EXPECT_EQ(-1, engine.RunConditionEvents());
    g_month = 6;
    EXPECT_EQ(-1, engine.RunConditionEvents());
    EXPECT_EQ(1, Var("once"));
    EXPECT_EQ(2, Var("again"));
    EXPECT_EQ(2, Var("sub"));        // only when called
    // The first month adds sub = 1 and the second adds sub = 2. If the call came after the
    // addition, the sum would be 0 + 1.
    EXPECT_EQ(1 + 2, Var("after"));  // the call runs before the next happening
    // The subroutine carries the fired mark without being repeatable, yet it ran in both months:
    // the mark does not block a call.
    EXPECT_TRUE(g_conditionalEvents[2]->flags & COND_FLAG_FIRED);
    ASSERT_EQ(2u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kEventMessage, ui.Entries()[0].kind);
    EXPECT_EQ("caller", ui.Entries()[0].title);
    EXPECT_EQ("1560年 sub=1", ui.Entries()[0].text);

    // Unattended runs with the skip option show no message.
    g_autoRunning = 1;
    g_autoSkipEventMessages = 1;
    engine.RunConditionEvents();
    // Still the two messages of the first two months.
    EXPECT_EQ(2u, ui.Entries().size());
}

TEST_F(EventEngineTest, LoopsSeeDestroyedClansAndNewGenerals)
{
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    CConditionalEvent& e = AddEvent("per clan");
    // Loop type 1 runs the event once per clan and puts the clan's number, counted from 1, into
    // the loop variable. The condition has no clan argument and so reads DaimyouA.
    e.loopType = 1;
    e.loopVariable = "DaimyouA";
    Condition(e, 22, "", "");   // the clan exists
    Happening(e, 1, "alive", "1");
    Happening(e, 1, "sum", "DaimyouA");
    CConditionalEvent& g = AddEvent("per general");
    g.loopType = 3;
    g.loopVariable = "1bad";    // never set; the event still runs per general
    Happening(g, 1, "generals", "1");
    // The per-general event runs once for this single general, although its loop variable cannot
    // be set.
    AddBushou({0, -1, -1});
    engine.RunConditionEvents();
    EXPECT_EQ(2, Var("alive"));
    // Clans 0 and 2 add their numbers 1 and 3; the destroyed clan 1 would have added 2.
    EXPECT_EQ(1 + 3, Var("sum"));
    EXPECT_EQ(1, Var("generals"));
    // The four are DaimyouA, alive, sum and generals; the refused name left no entry.
    EXPECT_TRUE(g_scriptVariables.m_variables.size() == 4u);
}

// RunConditionEvents returns the clan of the game end that came last. The first event names clan
// 2, but the run goes on and the second event replaces it with clan 1.
TEST_F(EventEngineTest, TwoGameEndsTheLastWins)
{
    CConditionalEvent& e = AddEvent("end");
    Happening(e, 63, "", "", 2);
    Happening(e, 62, "", "");
    CConditionalEvent& f = AddEvent("end2");
    Happening(f, 63, "", "", 1);
    EXPECT_EQ(1, engine.RunConditionEvents());
    EXPECT_EQ(-1, engine.RunConditionEvents());   // both spent
}

TEST_F(EventEngineTest, ConditionLogicAndErrors)
{
    // AND [assign, false, assign]: the first assignment only.
    CConditionalEvent& a = AddEvent("and");
    // Type 6 assigns while the conditions are being evaluated, so the variables left behind show
    // how far evaluation went.
    Condition(a, 6, "x", "1");
    Condition(a, 0, "1", "2");
    Condition(a, 6, "y", "1");
    EXPECT_FALSE(engine.CheckEventConditions(0));
    EXPECT_EQ(1, Var("x"));
    // Only x exists. The false comparison ended the AND before y was reached.
    EXPECT_EQ(0u + 1, g_scriptVariables.m_variables.size());

    // OR [question, comparison]: Yes decides before the comparison.
    CConditionalEvent& o = AddEvent("or", COND_FLAG_OR);
    Condition(o, 47, "", "進みますか");
    // The division by zero serves as a probe: it produces a notice as soon as this row is
    // evaluated. After Yes there is only the question, after No the notice follows.
    Condition(o, 0, "1/0", "1");
    ui.PushAnswer(IDYES);
    EXPECT_TRUE(engine.CheckEventConditions(1));
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kYesNo, ui.Entries()[0].kind);
    EXPECT_FALSE(ui.Entries()[0].focusSecond);
    ui.PushAnswer(IDNO);
    EXPECT_FALSE(engine.CheckEventConditions(1));
    // Messages number the events from 1, so the event at index 1 appears as No.2. The failed
    // expression counts as false, and the OR has nothing else to fire on.
    EXPECT_EQ("条件イベント(No.2 : or)で、数式(1/0)にゼロ除算が発生しました", ui.Entries().back().text);

    // OR of assignments only fires; a refused name is reported.
    CConditionalEvent& s = AddEvent("assign", COND_FLAG_OR);
    Condition(s, 6, "p", "1");
    Condition(s, 6, "9q", "1");
    // An assignment does not count as false: with no other condition present, the OR event fires
    // even though 9q was refused.
    EXPECT_TRUE(engine.CheckEventConditions(2));
    EXPECT_EQ("条件イベント(No.3 : assign)で、変数名(9q)が不適切です", ui.Entries().back().text);

    // A bad scope variable under AND: the message, the next condition is
    // still evaluated, and the event fails.
    CConditionalEvent& bad = AddEvent("bad");
    // Clan variables count from 1 and there are three clans, so 7 names none.
    g_scriptVariables.SetVariable("DaimyouA", 7);
    Condition(bad, 22, "", "");
    Condition(bad, 6, "z", "5");
    Condition(bad, 6, "w", "5");
    EXPECT_FALSE(engine.CheckEventConditions(3));
    EXPECT_EQ("条件イベント(No.4 : bad)で、大名A指定変数(DaimyouA=7)の値が不適切です", ui.Entries().back().text);
    EXPECT_EQ(5, Var("z"));
    // Evaluation ended after the row that follows the error, so w was not assigned.
    EXPECT_EQ(0, Var("w"));
    // The same under OR does not fire either.
    bad.flags = COND_FLAG_OR;
    // Only the faulty row is kept, so that the assignments cannot make the OR event fire.
    bad.conditionCount = 1;
    EXPECT_FALSE(engine.CheckEventConditions(3));
}

TEST_F(EventEngineTest, ClanAndCastleConditions)
{
    // Clan 1 is vassal of 0, clan 2 subordinate of 0; castles 0 (clan 0),
    // 1 (clan 1), 2 (clan 2), 3 (no owner); routes 0-2 only.
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    g_daimyou[2].type = DAIMYOU_JUUZOKU;
    g_daimyou[2].shuka = 0;
    // Castle d goes to clan d, so castle numbers stand for clans in the table below.
    for (int d : {0, 1, 2})
        AddShiro({d});
    AddShiro({-1});
    // The only route joins castles 0 and 2. Clans 0 and 2 therefore border each other, while clan
    // 1 borders neither.
    g_shiroInit[0].route[0] = 2;
    g_daimyou[0].relation[2] = REL_JUUZOKU_SHUKA;
    struct Case {
        int type;
        int a, b, shiro;
        bool value;
    };
    // Several rows come in opposites. Type 19 asks whether two clans border each other and type 20
    // whether they do not: 0 and 2 give true for 19, 0 and 1 give true for 20. Types 23, 24 and 25
    // tell a castle of the clan itself from one of its vassal and one of its subordinate. Castle 3
    // has no owner, which makes 26 and 28 true and 25 false.
    const Case cases[] = {
        {7, 0, -1, -1, true}, {7, 1, -1, -1, false}, {8, 1, -1, -1, true}, {9, 1, -1, -1, false},
        {11, 1, 0, -1, true}, {12, 2, 0, -1, true}, {13, 2, 0, -1, false}, {14, 2, 0, -1, false},
        {16, 2, 0, -1, true}, {17, 0, 1, -1, true}, {17, 0, 2, -1, false}, {18, 0, 2, -1, true},
        {19, 1, 2, -1, false}, {19, 0, 2, -1, true}, {20, 0, 1, -1, true},
        {23, 0, -1, 1, false}, {24, 0, -1, 1, true}, {24, 0, -1, 2, false}, {25, 0, -1, 2, true},
        {26, 0, -1, 3, true}, {28, 0, -1, 3, true}, {25, 0, -1, 3, false},
        {36, 0, -1, -1, true}, {37, 0, -1, -1, false}, {40, -1, -1, 0, false}, {41, -1, -1, 0, true},
    };
    for (const Case& c : cases) {
        // Clearing first puts the new event at index 0, the one checked below.
        g_conditionalEvents.clear();
        CConditionalEvent& e = AddEvent("t");
        Condition(e, c.type, "", "", static_cast<short>(c.a));
        e.conditions[0].arg[1] = static_cast<short>(c.b);
        e.conditions[0].arg[2] = static_cast<short>(c.shiro);
        EXPECT_EQ(c.value, engine.CheckEventConditions(0)) << "type " << c.type << " a " << c.a << " b " << c.b;
    }
    // A destroyed clan makes a test and its negation false.
    g_daimyou[2].toushu = TOUSHU_EXTINCT;
    // Type 20 was true above for clans that do not border. With clan 2 destroyed it is false, as
    // the test for an existing clan comes first.
    for (int type : {15, 20, 7}) {
        g_conditionalEvents.clear();
        CConditionalEvent& e = AddEvent("t");
        Condition(e, type, "", "", 2);
        e.conditions[0].arg[1] = 0;
        EXPECT_FALSE(engine.CheckEventConditions(0)) << type;
    }
    // A false result for a destroyed clan or an ownerless castle is an ordinary answer and raises
    // no notice.
    EXPECT_TRUE(ui.Entries().empty());
}

TEST_F(EventEngineTest, GeneralConditionsWithAHeldGeneral)
{
    AddShiro({0});
    const int held = AddBushou({-1, -1, 0});
    // A held general has BUSHOU_HELD in place of a clan number. Where he came from and who keeps
    // him stand in two separate fields.
    g_bushou[held].daimyou = BUSHOU_HELD;
    g_bushou[held].status = BUSHOU_HOSTAGE;
    g_bushou[held].homeDaimyou = 1;
    g_bushou[held].holderDaimyou = 0;
    const int head = AddBushou({0, -1, 0});
    g_daimyou[0].toushu = head;
    g_playerDaimyou = 1;
    // General variables count from 1 like clan variables, hence the added one.
    g_scriptVariables.SetVariable("BushouA", held + 1);
    struct Case {
        int type;
        int a;
        bool value;
    };
    // Type 32 goes by the home clan: true for clan 1, false for the holder, clan 0. Type 42 is
    // true for the holder. Type 29 still counts him as present in the game, so 30 is false. Type
    // 38 is false although his home clan is the player's.
    const Case cases[] = {
        {32, 1, true}, {32, 0, false}, {42, 0, true}, {38, -1, false}, {39, -1, true},
        {29, -1, true}, {33, -1, false}, {35, -1, true}, {30, -1, false}, {31, -1, false},
    };
    for (const Case& c : cases) {
        g_conditionalEvents.clear();
        CConditionalEvent& e = AddEvent("g");
        Condition(e, c.type, "", "", static_cast<short>(c.a));
        e.conditions[0].arg[2] = 0;
        EXPECT_EQ(c.value, engine.CheckEventConditions(0)) << c.type;
    }
    // Type 33 was false for the hostage and is true for the head of clan 0.
    g_scriptVariables.SetVariable("BushouA", head + 1);
    g_conditionalEvents.clear();
    Condition(AddEvent("g"), 33, "", "");
    EXPECT_TRUE(engine.CheckEventConditions(0));
    // Watching: types 36 to 39 compare with -1.
    g_playerDaimyou = -1;
    g_conditionalEvents.clear();
    Condition(AddEvent("g"), 39, "", "");
    EXPECT_FALSE(engine.CheckEventConditions(0));
}

// One event carries all the happenings, so the test also shows that a refused name or a broken
// expression does not stop those after it: both renamings follow the two errors.
TEST_F(EventEngineTest, VariableAndNameHappenings)
{
    AddShiro({0});
    CConditionalEvent& e = AddEvent("h");
    // Type 0 sets a value, 3*2 = 6 into element 2; type 1 adds to it, so n reaches 2 after two
    // additions of 1.
    Happening(e, 0, "a[2]", "3*2");
    Happening(e, 1, "n", "1");
    Happening(e, 1, "n", "1");
    Happening(e, 0, "_bad", "1");
    Happening(e, 0, "c", "(1");
    // A long name is cut on a character boundary: 10 double-byte characters
    // and one more byte would split the last one.
    Happening(e, 4, "あいうえおかきくけこさ", "", 0);
    // The castle renaming has no castle argument and takes Shiro1, where 1 means castle 0.
    g_scriptVariables.SetVariable("Shiro1", 1);
    // 25 single-byte characters, of which 20 are kept.
    Happening(e, 3, "X123456789012345678901234", "");
    g_scriptVariables.SetVariable("Daimyou2", 0);
    engine.RunConditionEvents();
    EXPECT_EQ(6, g_scriptVariables.GetArrayValue("a", 2));
    EXPECT_EQ(2, Var("n"));
    EXPECT_STREQ("あいうえおかきくけこ", g_daimyou[0].name);
    EXPECT_EQ(20u, std::strlen(g_shiroInit[0].name));
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    // Only the two faulty happenings report; the shortened names are accepted without a notice.
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("条件イベント(No.1 : h)で、変数名(_bad)が不適切です", notices[0]);
    EXPECT_EQ("条件イベント(No.1 : h)で、数式((1)が不適切です", notices[1]);
}

// The first run covers an unknown ID, an ID of an event that is not a subroutine, and a recursion
// that ends by its own condition. The second run lets the recursion meet the engine's bound.
TEST_F(EventEngineTest, SubroutineCallErrorsAndBounds)
{
    CConditionalEvent& e = AddEvent("calls");
    Happening(e, 64, "NOSUCH", "");
    Happening(e, 64, "CALLS", "");
    // A subroutine that calls itself while its counter is below 200.
    CConditionalEvent& deep = AddEvent("deep", COND_FLAG_SUBROUTINE | COND_FLAG_REPEATABLE);
    // Type 4 is true while depth is below 200. Each pass adds 1 before it calls again, so the pass
    // that finds 200 does nothing and the chain unwinds. The engine's bound has to leave room for
    // this depth, since no notice is expected.
    Condition(deep, 4, "depth", "200");
    Happening(deep, 1, "depth", "1");
    Happening(deep, 64, "DEEP", "");
    Happening(e, 64, "DEEP", "");
    SetIds({"CALLS", "DEEP"});
    engine.RunConditionEvents();
    EXPECT_EQ(200, Var("depth"));
    std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("条件イベント(No.1 : calls)で、呼び出し条件イベントID(NOSUCH)が不適切です", notices[0]);
    EXPECT_EQ("条件イベント(No.1 : calls)で、呼び出し条件イベントID(CALLS)がサブルーチンではありません", notices[1]);

    // Beyond the depth bound: one report, the call not made.
    ui.Reset();
    // The event's own limit is now out of reach, so only SUBROUTINE_DEPTH_MAX can stop the chain.
    g_conditionalEvents[1]->conditions[0].data2 = "100000";
    g_conditionalEvents[0]->happeningCount = 0;
    // Two calls in one event: the refused call in the first chain must not prevent the second
    // chain, and both together still give a single report.
    Happening(*g_conditionalEvents[0], 64, "DEEP", "");
    Happening(*g_conditionalEvents[0], 64, "DEEP", "");
    // The caller fired in the first run. Overwriting its flags removes the fired mark, without
    // which it would not run again.
    g_conditionalEvents[0]->flags = COND_FLAG_REPEATABLE;
    g_scriptVariables.SetVariable("depth", 0);
    engine.RunConditionEvents();
    notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("条件イベント(No.2 : deep)で、サブルーチンの呼び出しが深すぎます", notices[0]);
    // Each of the two chains makes SUBROUTINE_DEPTH_MAX passes, each adding 1.
    EXPECT_EQ(2 * CEventEngine::SUBROUTINE_DEPTH_MAX, Var("depth"));
}

}  // namespace

namespace {

TEST_F(EventEngineTest, TroopHappeningsWithUnitTen)
{
    // Amounts are given in soldiers and stored in units of ten, so 15 becomes 1 unit.
    g_heiUnit = 10;
    AddShiro({0});
    const int b = AddBushou({0, -1, 0, 0, 100, 100});
    g_scriptVariables.SetVariable("Bushou1", b + 1);
    struct Case {
        int type;
        const char* amount;
        int foot, cavalry, guns;
    };
    // The rows build on each other; the general is not reset in between. 15 gives 100 + 1 = 101
    // foot, and -15 takes the one unit off again, as the fraction is cut toward zero. 99999 stops
    // at 500, and -4500 leaves 500 - 450 = 50. Cavalry stops at 200. In the last row 5 soldiers
    // are 0 units, yet the guns fall from 50 to 0, because they are held to the foot count, now 0.
    const Case cases[] = {
        {19, "15", 101, 0, 100}, {19, "-15", 100, 0, 100}, {19, "99999", 500, 0, 100},
        {19, "-4500", 50, 0, 100},     // lowering the foot leaves the guns
        {21, "100000", 50, 0, 50},     // guns never above the foot
        {20, "25000", 50, 200, 50}, {22, "-1000", 0, 200, 50}, {24, "5", 0, 200, 0},
    };
    for (const Case& c : cases) {
        // A fresh event for each row: the previous one is spent after its run.
        g_conditionalEvents.clear();
        Happening(AddEvent("t"), c.type, c.amount, "", 0);
        engine.RunConditionEvents();
        EXPECT_EQ(c.foot, g_bushou[b].ashigaruhei) << c.type << " " << c.amount;
        EXPECT_EQ(c.cavalry, g_bushou[b].kibahei) << c.type << " " << c.amount;
        EXPECT_EQ(c.guns, g_bushou[b].teppou) << c.type << " " << c.amount;
    }
}

TEST_F(EventEngineTest, SwornEnmityHappenings)
{
    g_daimyou[0].SetRelation(1, REL_NOTHING);
    g_daimyou[1].SetRelation(0, REL_NOTHING);
    CConditionalEvent& e = AddEvent("enemies");
    Happening(e, 9, "", "", 0);
    // The helper sets only the first clan, so the second clan of the pair is filled in here.
    e.happenings[0].arg[1] = 1;
    engine.RunConditionEvents();
    EXPECT_EQ(REL_SHUKUTEKI, RelationCode(g_daimyou[0].relation[1]));
    // The code is read from clan 0's side and the hold from clan 1's side, so both entries must
    // have been written.
    EXPECT_EQ(REL_HOLD_PERMANENT, RelationHold(g_daimyou[1].relation[0]));
    // Independence of a clan that has no master changes nothing.
    Happening(AddEvent("free"), 5, "", "", 0);
    engine.RunConditionEvents();
    EXPECT_EQ(DAIMYOU_INDEPENDENT, g_daimyou[0].type);
    EXPECT_EQ(REL_SHUKUTEKI, RelationCode(g_daimyou[0].relation[1]));
    CConditionalEvent& f = AddEvent("peace");
    // The pair is given in the opposite order from the enmity. Peace must clear both directions
    // whichever clan comes first, and lift the permanent hold as well.
    Happening(f, 11, "", "", 1);
    f.happenings[0].arg[1] = 0;
    engine.RunConditionEvents();
    EXPECT_EQ(REL_NOTHING, RelationCode(g_daimyou[0].relation[1]));
    EXPECT_EQ(0, RelationHold(g_daimyou[0].relation[1]));
    EXPECT_EQ(0, RelationHold(g_daimyou[1].relation[0]));
}

}  // namespace

namespace {

TEST_F(EventEngineTest, ChoiceAndNumberQuestions)
{
    // The placeholder for a clan name reads k as a number counted from 1, so 2 gives the clan at
    // index 1, named D1.
    g_scriptVariables.SetVariable("k", 2);
    CConditionalEvent& e = AddEvent("q");
    Happening(e, 66, "pick", "%大名k%をどうする/攻める/和睦/放置");
    Happening(e, 67, "num[1]", "兵を%Year%");
    // The question is asked before the name is checked: it appears as the third entry with the
    // fallback choice, and the notice about 9bad comes after it.
    Happening(e, 66, "9bad", "問い");
    ui.PushAnswer(1);
    ui.PushNumber(1500);
    engine.RunConditionEvents();
    // Answers count from 0, so 1 is the second choice.
    EXPECT_EQ(1, Var("pick"));
    EXPECT_EQ(1500, g_scriptVariables.GetArrayValue("num", 1));
    ASSERT_EQ(4u, ui.Entries().size());
    EXPECT_EQ("D1をどうする", ui.Entries()[0].text);
    EXPECT_EQ((std::vector<std::string>{"攻める", "和睦", "放置"}), ui.Entries()[0].choices);
    EXPECT_EQ("兵を1560", ui.Entries()[1].text);
    EXPECT_EQ((std::vector<std::string>{"選択肢がありません"}), ui.Entries()[2].choices);
    EXPECT_EQ("条件イベント(No.1 : q)で、変数名(9bad)が不適切です", ui.Entries()[3].text);
}

TEST(EventChoice, SplitAndNumberInput)
{
    const std::vector<std::string> twelve = SplitChoiceText("q/1/2/3/4/5/6/7/8/9/10/11/12");
    // The question plus at most ten choices; 11 and 12 are dropped.
    ASSERT_EQ(11u, twelve.size());
    EXPECT_EQ("10", twelve.back());
    // Empty pieces are kept. Otherwise the later choices would move up and yield different
    // numbers.
    EXPECT_EQ((std::vector<std::string>{"", "", "a"}), SplitChoiceText("//a"));
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be a number: a leading space passes, a trailing space or letters do not.
    // 1e999 exceeds the range of a double and is refused. The value column of refused rows is not
    // compared.
    const Case cases[] = {
        {"12", true, 12}, {"1e3", true, 1000}, {"-2.5", true, -2.5}, {"12abc", false, 0},
        {"", false, 0}, {"1e999", false, 0}, {" 7", true, 7}, {"7 ", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(c.ok, ParseNumberInput(c.text, v)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
}

}  // namespace

namespace {

// A general waits in the reserve table g_mitoujouBushou and an event brings him into play. The
// conditions and the happening name him by scenario number in arg[4], not by table position.
TEST_F(EventEngineTest, GeneralAppearsAndHisClanGetsAHead)
{
    AddShiro({0});
    g_mitoujouBushou[0] = CBushou();
    g_mitoujouBushou[0].bushouNo = 0;
    g_mitoujouBushou[0].daimyou = 0;
    g_mitoujouBushou[0].shiro = 0;
    g_mitoujouBushou[0].sortieTarget = 0;   // the appearance castle of a reserve entry
    std::strcpy(g_mitoujouBushou[0].name, "新");
    g_mitoujouCount = 1;
    g_bushouInit[0] = BUSHOU_INIT();
    // His scenario record names the same clan and castle as the reserve entry.
    g_bushouInit[0].daimyou = 0;
    g_bushouInit[0].appearPlace = 0;
    g_bushouInitCount = 1;
    CConditionalEvent& e = AddEvent("appear");
    // Looking him up first matters: the later event must find him in his new place and not rely on
    // an earlier lookup that found no living general.
    Condition(e, 30, "", "");   // not yet appeared: looks him up before he appears
    e.conditions[0].arg[4] = 0;
    Happening(e, 8, "", "");
    e.happenings[0].arg[4] = 0;
    // A later event of the same run finds him by his scenario number.
    CConditionalEvent& seen = AddEvent("seen");
    Condition(seen, 29, "", "");
    seen.conditions[0].arg[4] = 0;
    Happening(seen, 1, "seen", "1");
    engine.RunConditionEvents();
    EXPECT_EQ(1, Var("seen"));
    ASSERT_EQ(1, g_bushouCount);
    EXPECT_STREQ("新", g_bushou[0].name);
    // Clan 0 started without a head, so the newcomer, at index 0, takes the position.
    EXPECT_EQ(0, g_daimyou[0].toushu);
    // Leaves the reserve and scenario tables empty for the next test.
    g_mitoujouCount = 0;
    g_bushouInitCount = 0;
}

}  // namespace

namespace {

// Castle and holding happenings on castle 0 (clan 0, level 3 of 5,
// provisions limit 1000 a level, soldier unit 10); castle 1 belongs to
// clan 1, a subordinate of clan 0.
class ShiroHappeningTest : public EventEngineTest {
protected:
    void SetUp() override
    {
        EventEngineTest::SetUp();
        g_heiUnit = 10;
        // The limit is per level, so a level 3 castle holds at most 3000.
        g_shiroHyourouMax = 1000;
        g_daimyou[1].type = DAIMYOU_JUUZOKU;
        g_daimyou[1].shuka = 0;
        for (int d : {0, 1}) {
            // Both castles get the same values. Castle 1 shows whether a happening aimed at clan 0
            // also reaches its subordinate.
            const int s = AddShiro({d, -1, 0, 400, 50, 20, 20, 500});
            g_shiroInit[s].maxLevel = 5;
            g_shiroInit[s].maxKokudaka = 1000;
            g_shiroInit[s].maxKeizai = 100;
            g_shiroInit[s].maxKouzan = 30;
            g_shiro[s].level = 3;
            // Leaves 500 of room below the limit of 3000, enough to show both an increase and the
            // cap.
            g_shiro[s].hyourou = 2500;
        }
    }
    void TearDown() override
    {
        g_shiroTypeCount = 0;
        // The castle type IDs set by a test are global as well.
        g_idDictionary.Clear();
        EventEngineTest::TearDown();
    }
    // Runs one happening of the type on castle 0 (or clan 0).
    void Run(int type, const char* data1)
    {
        // Replaces the previous event, whose fired mark would otherwise stop a second run. Events
        // added by the caller are lost here.
        g_conditionalEvents.clear();
        Happening(AddEvent("s"), type, data1, "", 0);
        g_conditionalEvents[0]->happenings[0].arg[2] = 0;
        engine.RunConditionEvents();
    }
};

TEST_F(ShiroHappeningTest, CastleValuesAndTheirLimits)
{
    // Expected state of castle 0 and its record. Type 26 sets the maximum level, so "12" stops at
    // 10, and "0" becomes 1 and pulls the level to 1, provisions to 1000 and garrison to 10. Type
    // 30 changes the level itself: 3 + 4 stops at 5. Type 34 works in tenths: 2.55 adds 25. Type
    // 35 counts soldiers, so 95 adds 9 units, with 30 as the cap at level 3. Type 36 adds
    // provisions directly: 2500 + 600 stops at 3000.
    struct Case {
        int type;
        const char* v;
        int level, maxLevel, kokudaka, maxKokudaka, keizai, kouzan, minshuu, shubihei, hyourou;
    };
    // Each case starts from the fixture's castle.
    const Case cases[] = {
        {26, "12", 3, 10, 400, 1000, 50, 20, 500, 20, 2500},
        {26, "0", 1, 1, 400, 1000, 50, 20, 500, 10, 1000},   // provisions, then the garrison
        {30, "4", 5, 5, 400, 1000, 50, 20, 500, 20, 2500},
        {30, "-7", 1, 5, 400, 1000, 50, 20, 500, 10, 1000},
        {27, "-5", 3, 5, 0, 0, 50, 20, 500, 20, 2500},       // the koku maximum stays at 0
        {27, "1e30", 3, 5, 400, 2147483647, 50, 20, 500, 20, 2500},
        {31, "900.9", 3, 5, 1000, 1000, 50, 20, 500, 20, 2500},
        {32, "-70", 3, 5, 400, 1000, 0, 20, 500, 20, 2500},
        {33, "5.9", 3, 5, 400, 1000, 50, 25, 500, 20, 2500},
        {34, "2.55", 3, 5, 400, 1000, 50, 20, 525, 20, 2500},
        {34, "100", 3, 5, 400, 1000, 50, 20, 1000, 20, 2500},
        {35, "95", 3, 5, 400, 1000, 50, 20, 500, 29, 2500},
        {35, "9999", 3, 5, 400, 1000, 50, 20, 500, 30, 2500},
        {36, "-3000", 3, 5, 400, 1000, 50, 20, 500, 20, 0},
        {36, "600", 3, 5, 400, 1000, 50, 20, 500, 20, 3000},
        {38, "1", 4, 5, 400, 1000, 50, 20, 500, 20, 2500},   // the clan's own castles
        {40, "10", 3, 5, 400, 1000, 60, 20, 500, 20, 2500},
    };
    for (const Case& c : cases) {
        // The fixture is rebuilt for each row. The framework also calls SetUp before the test body
        // and TearDown after it, so both must bear being called twice in a row.
        SetUp();
        Run(c.type, c.v);
        const CShiro& s = g_shiro[0];
        const SHIRO_INIT& i = g_shiroInit[0];
        // Names the row in a failure message, for example "26 12".
        const std::string what = std::to_string(c.type) + " " + c.v;
        EXPECT_EQ(c.level, s.level) << what;
        EXPECT_EQ(c.maxLevel, i.maxLevel) << what;
        EXPECT_EQ(c.kokudaka, s.kokudaka) << what;
        EXPECT_EQ(c.maxKokudaka, i.maxKokudaka) << what;
        EXPECT_EQ(c.keizai, s.keizai) << what;
        EXPECT_EQ(c.kouzan, s.kouzan) << what;
        EXPECT_EQ(c.minshuu, s.minshuu) << what;
        EXPECT_EQ(c.shubihei, s.shubihei) << what;
        EXPECT_EQ(c.hyourou, s.hyourou) << what;
        // A subordinate's castle never changes.
        EXPECT_EQ(3, g_shiro[1].level) << what;
        EXPECT_EQ(50, g_shiro[1].keizai) << what;
        TearDown();
    }
}

TEST_F(ShiroHappeningTest, TradeShipsFundsBehaviourTypesAndSuccession)
{
    // Four ships in total with three on a voyage leaves one idle. Only idle ships can be added or
    // removed: 20 more stop at 10 idle, making 13, and removing 50 leaves the three at sea.
    g_shiro[0].kouekisen = 4;
    g_shiro[0].voyages[0].ships = 3;
    Run(37, "20");
    EXPECT_EQ(4, g_shiro[0].kouekisen);   // not a port
    // Type 37 has no effect on a castle without the port flag, as the unchanged 4 above shows.
    g_shiroInit[0].flags |= SHIRO_FLAG_PORT;
    Run(37, "20");
    EXPECT_EQ(3 + 10, g_shiro[0].kouekisen);   // idle ships at most 10
    Run(37, "-50");
    EXPECT_EQ(3, g_shiro[0].kouekisen);

    // Type 60 sets the funds and does not add. Values beyond the int range stop at its maximum,
    // and -12.7 is cut toward zero to -12.
    Run(60, "1e12");
    EXPECT_EQ(2147483647, g_daimyou[0].shikin);
    Run(60, "-12.7");
    EXPECT_EQ(-12, g_daimyou[0].shikin);
    // Types 47 and 48 put 0x10 or 0x20 into the code and type 46 clears both. The switch from 0x91
    // to 0xA1 shows that the old value is removed first; bit 0x80 and the low digit stay.
    g_daimyou[0].code = 0x81;
    Run(47, "");
    EXPECT_EQ(0x91, g_daimyou[0].code);
    Run(48, "");
    EXPECT_EQ(0xA1, g_daimyou[0].code);
    Run(46, "");
    EXPECT_EQ(0x81, g_daimyou[0].code);

    // Castle types: an ID, a 1-based number, and a bad value.
    g_shiroTypeCount = 2;
    // The zeros pad the first ID to its 26-byte slot, so that T_B begins the second.
    const char ids[] = "T_A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0T_B";
    g_idDictionary.SetShiroTypeIds(2, ids);
    Run(52, "T_B");
    EXPECT_EQ(1, g_shiroInit[0].shiroType);
    // A number counts from 1, so "1" means type index 0, while the ID T_B above gave index 1.
    Run(52, "1");
    EXPECT_EQ(0, g_shiroInit[0].shiroType);
    Run(52, "0");
    Run(52, "T_C");
    // Both refused values leave the type as it was.
    EXPECT_EQ(0, g_shiroInit[0].shiroType);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("条件イベント(No.1 : s)で、城タイプ値(0)が不適切です", notices[0]);
    EXPECT_EQ("条件イベント(No.1 : s)で、城タイプ値(T_C)が不適切です", notices[1]);

    // Scenario records: as written, and never for a general born in the game.
    g_bushouInit[0] = BUSHOU_INIT();
    g_bushouInitCount = 1;
    const int born = AddBushou({0, -1, 0});
    // With arg[4] at -1 the first run takes this general, who has no scenario record. The second
    // run names record 0 through arg[4].
    g_scriptVariables.SetVariable("Bushou1", born + 1);
    for (int type : {56, 57, 58}) {
        g_conditionalEvents.clear();
        Happening(AddEvent("s"), type, "300", "", 1);
        CEventHappening& h = g_conditionalEvents[0]->happenings[0];
        h.arg[2] = 1;
        engine.RunConditionEvents();
        h.arg[4] = 0;
        // Clears the fired mark of the first run, so the same event can run once more.
        g_conditionalEvents[0]->flags = 0;
        engine.RunConditionEvents();
    }
    EXPECT_EQ(1, g_bushouInit[0].daimyou);
    EXPECT_EQ(1, g_bushouInit[0].appearPlace);
    // The 300 passed in is held to 127; types 56 and 57 take clan 1 and castle 1 from the
    // arguments instead.
    EXPECT_EQ(127, g_bushouInit[0].keishou);
    g_bushouInitCount = 0;
}

TEST_F(ShiroHappeningTest, CastleTransferMovesGeneralsShipsAndSieges)
{
    // Castle 0 (clan 0) holds a general of clan 0 and ships of clan 0;
    // clan 2 is destroyed and receives it.
    Join(0, 1, 0);
    g_daimyou[1].type = DAIMYOU_INDEPENDENT;
    const int g = AddBushou({0, -1, 0});
    g_daimyou[0].toushu = g;
    g_shiroInit[0].flags |= SHIRO_FLAG_WATER_ROUTE | SHIRO_FLAG_PORT;
    g_gunsenTable.AddGunsen(0, 0, 5);
    // Receiving a castle must bring a destroyed clan back to life, which is checked below through
    // its head field.
    g_daimyou[2].toushu = TOUSHU_EXTINCT;
    g_conditionalEvents.clear();
    Happening(AddEvent("t"), 50, "", "", 2);
    g_conditionalEvents[0]->happenings[0].arg[2] = 0;
    engine.RunConditionEvents();
    EXPECT_EQ(2, g_shiro[0].daimyou);
    // The new owner has no general there, so the castle is left without a commander.
    EXPECT_EQ(-1, g_shiro[0].shireikan);
    EXPECT_EQ(TOUSHU_NONE, g_daimyou[2].toushu);   // exists again
    // Clan 0 has no other castle: its general cannot be placed and leaves.
    EXPECT_EQ(BUSHOU_GONE, g_bushou[g].daimyou);
    EXPECT_EQ(0, g_gunsenTable.CountAtShiro(0));   // no port of clan 0 left

    // A castle besieged by its new owner itself: the siege ends.
    const int b = AddBushou({1, -1, 0, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
    // AddBushou places the besieging general, but the castle's record of who besieges it is set by
    // hand.
    g_shiro[0].houiDaimyou = 1;
    g_daimyou[1].toushu = b;
    // Makes sure the siege exists before the transfer; otherwise the zero expected afterwards
    // would prove nothing.
    ASSERT_EQ(1, g_shiro[0].houiBushouCount);
    g_conditionalEvents.clear();
    Happening(AddEvent("t"), 50, "", "", 1);
    g_conditionalEvents[0]->happenings[0].arg[2] = 0;
    engine.RunConditionEvents();
    EXPECT_EQ(1, g_shiro[0].daimyou);
    // The former besieger is now inside his own clan's castle and becomes its commander.
    EXPECT_EQ(b, g_shiro[0].shireikan);
    EXPECT_EQ(0, g_shiro[0].houiBushouCount);
    EXPECT_FALSE(g_bushou[b].flags & BUSHOU_FLAG_BESIEGING);
}

TEST_F(ShiroHappeningTest, AnnexationLeavesOrTakesTheGenerals)
{
    // Clan 1 (castle 1, two generals, its subordinate clan 2 with castle 2)
    // is annexed by clan 0.
    g_daimyou[1].type = DAIMYOU_INDEPENDENT;
    g_daimyou[2].type = DAIMYOU_JUUZOKU;
    g_daimyou[2].shuka = 1;
    // The bond is entered from both sides, master and subordinate, to match the type and shuka
    // fields.
    g_daimyou[1].relation[2] = REL_JUUZOKU_SHUKA;
    g_daimyou[2].relation[1] = REL_JUUZOKU;
    const int s2 = AddShiro({2});
    const int g1 = AddBushou({1, -1, 1});
    const int g2 = AddBushou({1, -1, 1});
    g_daimyou[1].toushu = g1;
    // Type 18 does the annexation. The second pass tries type 17 on the same clan, and its
    // condition that clan 1 exists no longer holds.
    for (int type : {18, 17}) {
        g_conditionalEvents.clear();
        CConditionalEvent& e = AddEvent("a");
        Happening(e, type, "", "", 0);
        e.happenings[0].arg[1] = 1;
        // The condition is what stops the second pass.
        Condition(e, 22, "", "", 1);   // clan 1 exists
        engine.RunConditionEvents();
    }
    EXPECT_EQ(0, g_shiro[1].daimyou);
    EXPECT_EQ(2, g_shiro[s2].daimyou);   // the follower broke away first
    EXPECT_EQ(DAIMYOU_INDEPENDENT, g_daimyou[2].type);
    EXPECT_EQ(TOUSHU_EXTINCT, g_daimyou[1].toushu);
    // Type 18 took the generals into clan 0 (the second run found clan 1
    // destroyed and did nothing).
    EXPECT_EQ(0, g_bushou[g1].daimyou);
    EXPECT_EQ(0, g_bushou[g2].daimyou);
    EXPECT_EQ(1, g_bushou[g1].shiro);

    // Type 17 on a living clan: its generals leave the game.
    g_daimyou[1].toushu = TOUSHU_NONE;
    g_shiro[1].daimyou = 1;
    g_bushou[g2].daimyou = 1;
    g_conditionalEvents.clear();
    Happening(AddEvent("a"), 17, "", "", 0);
    g_conditionalEvents[0]->happenings[0].arg[1] = 1;
    engine.RunConditionEvents();
    EXPECT_EQ(BUSHOU_GONE, g_bushou[g2].daimyou);
    EXPECT_EQ(0, g_bushou[g1].daimyou);
    // The condition is added to the event that has just run; CheckEventConditions still evaluates
    // it, fired or not.
    Condition(*g_conditionalEvents[0], 21, "", "", 1);   // clan 1 is destroyed
    EXPECT_TRUE(engine.CheckEventConditions(0));
}

TEST_F(ShiroHappeningTest, AllegianceSiegesMovesAndTheViewOnlySave)
{
    Join(0, 1, 0);
    const int g = AddBushou({1, -1, 1});
    g_daimyou[1].toushu = g;
    g_scriptVariables.SetVariable("Bushou1", g + 1);
    Run(49, "");
    EXPECT_EQ(0, g_bushou[g].daimyou);
    EXPECT_EQ(0, g_bushou[g].shiro);       // the nearest castle of clan 0
    // Clan 1 has lost its head but still owns castle 1, so it exists without a head and is not
    // destroyed.
    EXPECT_EQ(TOUSHU_NONE, g_daimyou[1].toushu);
    // Move back into castle 1 of another clan: not accepted, he stays.
    g_conditionalEvents.clear();
    Happening(AddEvent("m"), 61, "", "");
    // Castle 1 still belongs to clan 1 while the general now serves clan 0.
    g_conditionalEvents[0]->happenings[0].arg[2] = 1;
    engine.RunConditionEvents();
    EXPECT_EQ(0, g_bushou[g].shiro);

    // Sieges: clan 2 besieges castles 0 (clan 0) and 1 (subordinate clan 1).
    for (int s : {0, 1}) {
        // One besieger per castle, so each siege shows as a count of 1.
        AddBushou({2, -1, s, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        g_shiro[s].houiDaimyou = 2;
    }
    Run(54, "");   // clan 0: its own castles only (clan 1 is no vassal)
    EXPECT_EQ(0, g_shiro[0].houiBushouCount);
    EXPECT_EQ(1, g_shiro[1].houiBushouCount);
    g_conditionalEvents.clear();
    // Type 54 went by the owner of the castle. Type 55 goes by the besieger: naming clan 2 ends
    // the siege it still keeps up at castle 1.
    Happening(AddEvent("m"), 55, "", "", 2);
    engine.RunConditionEvents();
    EXPECT_EQ(0, g_shiro[1].houiBushouCount);

    // The view-only save asks first; cancelled, nothing is written.
    ui.Reset();
    ui.PushAnswer(IDCANCEL);
    Run(65, "");
    // The question is the only entry: after Cancel no further message follows.
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kOkCancel, ui.Entries()[0].kind);
}

}  // namespace
