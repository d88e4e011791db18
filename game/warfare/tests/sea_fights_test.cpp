// The month's sea: crossing fleets and fleets converging on castles.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "Random.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Three neutral clans without heads, and helpers that put fleets and their crews straight into the
// tables, as if the orders had been given already.
class SeaFightsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_heiUnit = 1;
        for (int i = 0; i < 3; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
            for (int j = 0; j < 3; ++j)
                g_daimyou[i].relation[j] = i == j ? 0 : REL_NOTHING;
        }
        // A fixed seed makes the random draws of the fights the same on each run.
        MsSrand(1);
    }
    static int Castle(int daimyou)
    {
        const int c = AddShiro({daimyou});
        g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    // Entries are appended in the order of the calls, so a test can find a fleet again by its
    // number in the table.
    static void Fleet(WORD flags, int daimyou, int shiro, int ships, int destination)
    {
        g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {flags, static_cast<short>(daimyou),
                                                            static_cast<short>(shiro), static_cast<short>(ships),
                                                            static_cast<short>(destination)};
    }
    // A general already under orders to sail: the sea flag, the target and the origin must all be
    // set for him to count as crew of a fleet on that route.
    static int Sailor(int daimyou, int shiro, int target, int men = 500)
    {
        const int b = AddBushou({daimyou, -1, shiro, 0, men, 0, BUSHOU_FLAG_BY_SEA | BUSHOU_FLAG_ORDERED});
        g_bushou[b].sortieTarget = static_cast<short>(target);
        g_bushou[b].originShiro = static_cast<short>(shiro);
        return b;
    }
};

TEST_F(SeaFightsTest, CrossingFleetsFightOnceAndOneSideTurnsBack)
{
    const int e = Castle(0), f = Castle(1);
    Join(e, f, ROUTE_SEA);
    Fleet(0, 0, e, 10, f);
    Fleet(0, 0, e, 15, f);  // summed into side A
    // Side B also has 20 + 5 = 25 ships, equal to side A's 10 + 15, so the ship counts favour
    // neither side.
    Fleet(0, 1, f, 20, e);
    Fleet(0, 1, f, 5, e);
    Sailor(0, e, f);
    // Side B sails without generals: it loses at once.
    std::vector<BYTE> done(2, 0);
    CMilitaryPhase phase;
    phase.FightCrossingFleets(done.data());
    EXPECT_EQ("城0と城1の間で家0と家1が海戦\n  → 家0の勝利\n", std::string(phase.reportText));
    // The marks are kept by the castle a fleet sails from: the beaten side from f is finished,
    // while the winners from e sail on.
    EXPECT_EQ(1, done[f]);
    EXPECT_EQ(0, done[e]);
    // Entries 2 and 3 are the two fleets of side B; both lose their destination, though only their
    // sum took part in the fight.
    EXPECT_EQ(-1, g_gunsenTable.m_entries[2].destination);
    EXPECT_EQ(-1, g_gunsenTable.m_entries[3].destination);
    EXPECT_EQ(f, g_gunsenTable.m_entries[0].destination);
}

TEST_F(SeaFightsTest, SameSideFleetsNeverFight)
{
    // As a vassal of clan 0, clan 2 is on the same side, although the relation between them still
    // reads neutral.
    g_daimyou[2].type = DAIMYOU_SHINJUU;
    g_daimyou[2].shuka = 0;
    const int e = Castle(0), f = Castle(2);
    Fleet(0, 0, e, 10, f);
    Fleet(0, 2, f, 20, e);
    std::vector<BYTE> done(2, 0);
    CMilitaryPhase phase;
    phase.FightCrossingFleets(done.data());
    EXPECT_TRUE(phase.reportText.IsEmpty());
}

TEST_F(SeaFightsTest, TheWinnerBlockadesAndAReliefFleetLiftsIt)
{
    const int c = Castle(1), home = Castle(0);
    Join(c, home, ROUTE_SEA);
    Fleet(0, 0, home, 30, c);
    Sailor(0, home, c);
    CMilitaryPhase phase;
    // Nobody defends the port, so the arriving fleet becomes the blockade without a fight and
    // without a line in the report.
    phase.FightConvergingFleets();
    EXPECT_EQ(0, g_shiro[c].fuusaDaimyou);
    EXPECT_EQ(30, g_gunsenTable.CountBlockadeAt(c));
    EXPECT_TRUE(phase.reportText.IsEmpty());

    // The owner's relief fleet with a stronger crew comes; the blockaders
    // have no besiegers to man their ships.
    Fleet(0, 1, c, 40, c);
    // The relief fleet above has the castle as both station and destination, which marks it as
    // sailing out against the blockade of its own port.
    Sailor(1, c, c, 3000);
    phase.FightConvergingFleets();
    EXPECT_EQ("城0沿海で水路封鎖水軍(家0)と港救援水軍(家1)が海戦\n  → 水路封鎖水軍は撤退しました\n",
              std::string(phase.reportText));
    EXPECT_EQ(-1, g_shiro[c].fuusaDaimyou);
    EXPECT_EQ(0, g_gunsenTable.CountBlockadeAt(c));
    // The beaten blockaders keep their ships: all 30 are back in the home port.
    EXPECT_EQ(30, g_gunsenTable.CountAtShiro(home));
}

TEST_F(SeaFightsTest, PlayerChoosesTheCrewsOfHisBlockade)
{
    const int c = Castle(1), home = Castle(0);
    Join(c, home, ROUTE_SEA);
    g_shiro[c].fuusaDaimyou = 0;
    Fleet(GUNSEN_FLAG_BLOCKADE, 0, c, 30, -1);
    // A besieger on the spot can man the blockading ships, so the player has someone to choose.
    const int besieger = AddBushou({0, -1, c, 0, 900, 0, BUSHOU_FLAG_BESIEGING});
    Fleet(0, 1, c, 5, c);
    Sailor(1, c, c, 10);
    g_playerDaimyou = 0;
    CGameUiRecorder ui;
    // Scripts the player's answer in advance; it is used when the phase asks for the crews.
    ui.PushCrews({besieger});
    CScopedGameUi scope(&ui);
    CMilitaryPhase phase;
    phase.FightConvergingFleets();
    // The crews, then the sea fight offered to the screen (none scripted:
    // the computer fights it).
    ASSERT_EQ(2u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kBlockadeCrews, ui.Entries()[0].kind);
    EXPECT_EQ(c, ui.Entries()[0].shiro);
    EXPECT_EQ(CGameUiRecorder::kNavalBattle, ui.Entries()[1].kind);
    EXPECT_EQ(0, g_shiro[c].fuusaDaimyou);  // the blockade held
}

}  // namespace
