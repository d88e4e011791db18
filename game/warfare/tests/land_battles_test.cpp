// The land steps of the month's battles on small hand-built worlds.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "ScenarioTables.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// These tests build a few castles and generals in the global world tables, run a single step of
// CMilitaryPhase and check what it leaves in the tables and in reportText. The fixture supplies
// three clans with no treaty between them and a fixed random seed. A test first makes castles,
// then generals, because a general is placed by castle index; marching orders and siege state are
// plain fields that a test may overwrite before the step runs. As the tables are global, both
// SetUp and TearDown reset the scenario settings.
class LandBattlesTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        g_heiUnit = 1;
        for (int i = 0; i < 3; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
            for (int j = 0; j < 3; ++j)
                g_daimyou[i].relation[j] = i == j ? 0 : REL_NOTHING;
        }
        // Battles draw random numbers, so a fixed seed makes each run of a test give the same
        // result.
        MsSrand(1);
    }
    void TearDown() override
    {
        ResetScenarioSettings();
        WorldTest::TearDown();
    }
    // Names the castle after its index, so the expected reports depend on the order of creation:
    // the first castle made is 城0.
    static int Castle(int daimyou)
    {
        const int c = AddShiro({daimyou});
        g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    // A target of -1 means no sortie. Castle 0 is a valid target, hence the test for >= 0 before
    // the ordered flag is set. The origin starts as the castle he is placed in; tests that put him
    // in the field replace it.
    static int General(int daimyou, int shiro, int ashigaru, int target = -1)
    {
        const int b = AddBushou({daimyou, -1, shiro, 0, ashigaru, 0});
        g_bushou[b].sortieTarget = static_cast<short>(target);
        g_bushou[b].originShiro = static_cast<short>(shiro);
        if (target >= 0)
            g_bushou[b].flags |= BUSHOU_FLAG_ORDERED;
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
};

TEST_F(LandBattlesTest, ArmiesMeetingOnARoadFightOnceAndTheWinnerMarches)
{
    const int a = Castle(0), b = Castle(1);
    Join(a, b, ROUTE_BROAD);
    const int strong = General(0, a, 5000, b);
    const int weak = General(1, b, 10, a);
    const int home = General(0, a, 10, a);  // ordered to his own castle
    CMilitaryPhase phase;
    phase.FightRoadBattles();
    // Both armies march at each other, yet one battle is expected, not one for each direction.
    EXPECT_EQ("城0と城1間で家0と家1が野戦\n  → 家0の勝利\n", std::string(phase.reportText));
    EXPECT_EQ(b, g_bushou[strong].shiro);
    EXPECT_TRUE(g_bushou[strong].flags & BUSHOU_FLAG_BESIEGING);
    EXPECT_EQ(-1, g_bushou[strong].sortieTarget);
    EXPECT_EQ(b, g_bushou[weak].shiro);  // turned back
    EXPECT_FALSE(g_bushou[weak].flags & BUSHOU_FLAG_BESIEGING);
    EXPECT_EQ(-1, g_bushou[home].sortieTarget);
    EXPECT_FALSE(g_bushou[home].flags & BUSHOU_FLAG_ORDERED);
    EXPECT_EQ(a, g_bushou[home].shiro);
    // A count of 0 with no list must give false rather than count as "all of none".
    EXPECT_FALSE(CMilitaryPhase::IsAllBushouInGundan(0, nullptr));
    EXPECT_FALSE(CMilitaryPhase::IsAllBushouInGundan(1, &strong));
}

TEST_F(LandBattlesTest, AMarcherLeftOutOfHisArmyTurnsBackWithItsDefeat)
{
    // One who withdrew is left out of his side's army: beaten, he turns
    // back with it instead of meeting the same army again and again.
    const int a = Castle(0), b = Castle(1);
    Join(a, b, ROUTE_BROAD);
    const int withdrawn = General(0, a, 10, b);
    g_bushou[withdrawn].flags |= BUSHOU_FLAG_WITHDREW;
    const int strong = General(1, b, 5000, a);
    CMilitaryPhase phase;
    phase.FightRoadBattles();
    // The only marcher of clan 0 is left out, so his side fields nobody; the battle is still
    // reported, as a defeat.
    EXPECT_EQ("城0と城1間で家0と家1が野戦\n  → 家1の勝利\n", std::string(phase.reportText));
    EXPECT_EQ(a, g_bushou[withdrawn].shiro);
    EXPECT_EQ(-1, g_bushou[withdrawn].sortieTarget);
    EXPECT_EQ(a, g_bushou[strong].shiro);
    EXPECT_TRUE(g_bushou[strong].flags & BUSHOU_FLAG_BESIEGING);
}

TEST_F(LandBattlesTest, WarDamageAndRecovery)
{
    const int entered = Castle(0), quiet = Castle(0);
    g_shiro[entered].keizai = 1100;  // k = min(22, 20)
    g_shiro[quiet].keizai = 100;
    g_shiroInit[quiet].maxKeizai = 1000;
    const int g = General(1, entered, 10);
    // The flag on a general of another clan is what sets this castle apart from the quiet one.
    g_bushou[g].flags |= BUSHOU_FLAG_BESIEGING;
    CMilitaryPhase phase;
    phase.ApplyWarDamage();
    // With k capped at 20, the accepted loss is 16 to 24, four either side of it, so 1100 must end
    // between 1076 and 1084. The upper bound also proves that damage was done.
    EXPECT_GE(g_shiro[entered].keizai, 1100 - 24);
    EXPECT_LE(g_shiro[entered].keizai, 1100 - 16);
    EXPECT_GE(g_shiro[quiet].keizai, 104);
    EXPECT_LE(g_shiro[quiet].keizai, 106);
}

TEST_F(LandBattlesTest, ConvergingArmiesFightAndTheStrongestStays)
{
    const int c = Castle(2), home0 = Castle(0), home1 = Castle(1);
    Join(c, home0, ROUTE_BROAD);
    Join(c, home1, ROUTE_BROAD);
    const int a = General(0, c, 5000);
    const int b = General(1, c, 10);
    // Both were created as if stationed in c. From here they are turned into besiegers by hand:
    // flagged, given home castles to fall back to, entered in the siege list, and no longer
    // counted in the garrison.
    g_bushou[a].flags |= BUSHOU_FLAG_BESIEGING;
    g_bushou[b].flags |= BUSHOU_FLAG_BESIEGING;
    g_bushou[a].originShiro = static_cast<short>(home0);
    g_bushou[b].originShiro = static_cast<short>(home1);
    g_shiro[c].houiBushouList[0] = a;
    g_shiro[c].houiBushouList[1] = b;
    g_shiro[c].houiBushouCount = 2;
    g_shiro[c].bushouCount = 0;
    CMilitaryPhase phase;
    phase.FightConvergingArmies();
    EXPECT_EQ("城0周辺で家0と家1が野戦\n  → 家0の勝利\n", std::string(phase.reportText));
    EXPECT_EQ(home1, g_bushou[b].shiro);
    EXPECT_TRUE(g_bushou[b].flags & BUSHOU_FLAG_WITHDREW);
    EXPECT_EQ(c, g_bushou[a].shiro);
}

// A side of more than 20 generals loses a convergence battle: the 20 who
// fought withdraw, whatever became of them in the battle; the others neither
// fought nor turn back, also when fighters died and left room in the side.
TEST_F(LandBattlesTest, OnlyTheBeatenSidesFightersWithdraw)
{
    for (const int uchijini : {0, 100}) {
        SCOPED_TRACE(uchijini);
        SetUp();  // a fresh world for each case
        // Set after SetUp, since that resets the scenario settings.
        g_uchijiniKakuritsu = uchijini;
        const int c = Castle(2), home0 = Castle(0), home1 = Castle(1);
        Join(c, home0, ROUTE_BROAD);
        Join(c, home1, ROUTE_BROAD);
        std::vector<int> weak;
        for (int k = 0; k < 25; ++k) {
            // Created with no castle and moved to c afterwards, so this test has no garrison count
            // to put back to 0.
            const int g = General(0, -1, 200);
            g_bushou[g].shiro = static_cast<short>(c);
            g_bushou[g].flags |= BUSHOU_FLAG_BESIEGING;
            g_bushou[g].originShiro = static_cast<short>(home0);
            // Keeps the last slot of the list for the opponent. Any general past the limit still
            // stands at c with the siege flag, but without a list entry.
            if (k < SHIRO_BUSHOU_MAX - 1)
                g_shiro[c].houiBushouList[g_shiro[c].houiBushouCount++] = g;
            weak.push_back(g);
        }
        const int strong = General(1, -1, 3000);
        g_bushou[strong].shiro = static_cast<short>(c);
        g_bushou[strong].flags |= BUSHOU_FLAG_BESIEGING;
        g_bushou[strong].originShiro = static_cast<short>(home1);
        g_shiro[c].houiBushouList[g_shiro[c].houiBushouCount++] = strong;
        CMilitaryPhase phase;
        phase.FightConvergingArmies();
        // An ASSERT, because the checks below make sense only if clan 0 lost. Its 20 fighters
        // bring 20 x 200 = 4000 ashigaru against 3000, so numbers alone do not settle the result.
        ASSERT_EQ("城0周辺で家0と家1が野戦\n  → 家1の勝利\n", std::string(phase.reportText));
        int died = 0;
        for (int k = 0; k < 20; ++k) {
            const CBushou& b = g_bushou[weak[k]];
            // A dead general has no clan any more; where he is left is not checked.
            if (b.daimyou < 0) {
                ++died;
                continue;
            }
            EXPECT_NE(c, b.shiro) << "fighter " << k;
            EXPECT_FALSE(b.flags & BUSHOU_FLAG_BESIEGING) << "fighter " << k;
        }
        // Fighters are expected to be taken in order of creation: 0 to 19 fight, 20 to 24 are left
        // over.
        for (int k = 20; k < 25; ++k) {
            const CBushou& b = g_bushou[weak[k]];
            EXPECT_EQ(c, b.shiro) << "extra " << k;
            EXPECT_TRUE(b.flags & BUSHOU_FLAG_BESIEGING) << "extra " << k;
        }
        // Even at 100 only some deaths are required, not all 20.
        if (uchijini == 0)
            EXPECT_EQ(0, died);
        else
            EXPECT_GT(died, 0);
        EXPECT_EQ(c, g_bushou[strong].shiro);
    }
}

TEST_F(LandBattlesTest, ArrivalsAtAFriendlyCastleGoBackAndShipsStopAt200)
{
    // Only clan 2's entry changes; clan 0's own entry for clan 2 stays REL_NOTHING. The castle
    // owner's view must therefore decide.
    g_daimyou[2].relation[0] = 2;  // non-aggression: clan 2 is not hostile to clan 0
    const int own = Castle(0), friendly = Castle(2), enemy = Castle(1), port = Castle(0);
    const int back = General(0, friendly, 10);
    g_bushou[back].flags |= BUSHOU_FLAG_BESIEGING;
    g_bushou[back].originShiro = static_cast<short>(own);
    const int siege = General(0, enemy, 10);
    g_bushou[siege].flags |= BUSHOU_FLAG_BESIEGING;
    g_shiro[friendly].bushouCount = g_shiro[enemy].bushouCount = 0;
    CGunsenTable& t = g_gunsenTable;
    t.AddGunsen(0, port, 150);
    // Written straight into the table because this fleet needs a destination: 80 ships lying at
    // own, bound for port.
    t.m_entries[t.m_count++] = {0, 0, static_cast<short>(own), 80, static_cast<short>(port)};
    CMilitaryPhase phase;
    phase.SettleArrivals();
    // No route joins these castles, so the way back comes from originShiro alone.
    EXPECT_EQ(own, g_bushou[back].shiro);
    EXPECT_FALSE(g_bushou[back].flags & BUSHOU_FLAG_BESIEGING);
    EXPECT_TRUE(g_bushou[siege].flags & BUSHOU_FLAG_BESIEGING);
    // The test never filled this list; the step itself must enter the besieger.
    EXPECT_EQ(1, g_shiro[enemy].houiBushouCount);
    // 150 ships in port and 80 arriving would make 230; 50 fit under the limit of 200 and 30
    // remain.
    EXPECT_EQ(200, t.CountAtShiro(port));
    EXPECT_EQ(30, t.CountAtShiro(own));  // the surplus stays in the port it left
}

}  // namespace
