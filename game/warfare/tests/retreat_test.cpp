// Retreats from a besieged castle and withdrawals of beaten forces.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "MilitaryPhase.h"
#include "Retreat.h"
#include "SiegeBattle.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Two clans without heads, and helpers that add castles and generals with numbered names, so that
// a notice can be matched to its exact text.
class RetreatTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            AddDaimyou(i).toushu = TOUSHU_NONE;
            std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "家%d", i);
        }
    }
    // Castles are ports unless told otherwise. The flag only marks the castle as a port; a sea
    // route still has to be joined by the test.
    static int Castle(int daimyou, bool port = true)
    {
        const int c = AddShiro({daimyou});
        if (port)
            g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    // All his men are foot soldiers, so one number sets the size that decides who walks and how
    // many ships he needs.
    static int General(int daimyou, int shiro, int ashigaru, WORD flags = 0)
    {
        const int b = AddBushou({daimyou, -1, shiro, 0, ashigaru, 0, flags});
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
    // Uses up places in a castle with generals of one man each, who belong to its owner.
    static void Fill(int shiro, int generals)
    {
        for (int k = 0; k < generals; ++k)
            General(g_shiro[shiro].daimyou, shiro, 1);
    }
};

// The larger forces take the free places by road first; those left over go by sea as far as the
// ships carry them.
TEST_F(RetreatTest, RoadsBeforeSeaAndShipsCountedOnce)
{
    const int c = Castle(0);
    const int sea = Castle(0);   // sea only, much room
    const int road = Castle(0);  // by road, two places left
    const int besieged = Castle(0);
    Join(c, sea, ROUTE_SEA);
    Join(c, road, ROUTE_BROAD);
    Join(c, besieged, ROUTE_BROAD);
    Join(c, road, ROUTE_SEA);  // listed twice: counted once
    Fill(road, 18);
    // An enemy besieger stands at this castle, so its free places must not count as room for the
    // retreat.
    General(1, besieged, 1, BUSHOU_FLAG_BESIEGING);
    g_shiro[c].houiDaimyou = 1;
    const int big = General(0, c, 3000);
    const int mid = General(0, c, 2000);
    const int small = General(0, c, 1500);
    const int tiny = General(0, c, 600);
    g_gunsenTable.AddGunsen(0, c, 2);  // two ships: 2000 men at most
    // The empty sea castle offers 20 places and the road castle 20 - 18 = 2. The second link to
    // the road castle adds nothing, nor does the besieged one.
    EXPECT_EQ(20 + 2, CountRetreatRoom(c, 0));

    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    g_playerDaimyou = 0;
    // Given out of order of size on purpose: the outcome must follow the number of men, not the
    // place in the list.
    const int list[4] = {tiny, small, big, mid};
    ExecuteRetreat(c, 4, list, true);
    // The two largest walk to the road castle; the 1500 men sail, and the 600
    // more would need a third ship.
    EXPECT_EQ(road, g_bushou[big].shiro);
    EXPECT_EQ(road, g_bushou[mid].shiro);
    EXPECT_EQ(sea, g_bushou[small].shiro);
    EXPECT_EQ(c, g_bushou[tiny].shiro);
    // 1500 men need both ships, so both end up at the sea castle and none is left for the 600.
    EXPECT_EQ(2, g_gunsenTable.CountAtShiro(sea));
    EXPECT_EQ(1, g_shiro[c].bushouCount);
    EXPECT_EQ(std::vector<std::string>{"軍船不足のため退却できない武将がいます"}, ui.Texts(CGameUiRecorder::kNotice));
}

// Ten men need one ship, and the target already holds 200, so a single arrival would break the
// limit. The general stays although the castle has room for him.
TEST_F(RetreatTest, ASeaRetreatNeverFillsAPortBeyond200)
{
    const int c = Castle(0);
    const int sea = Castle(0);
    Join(c, sea, ROUTE_SEA);
    const int g = General(0, c, 10);
    g_gunsenTable.AddGunsen(0, c, 5);
    g_gunsenTable.AddGunsen(0, sea, 200);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    g_playerDaimyou = 0;
    ExecuteRetreat(c, 1, &g, true);
    EXPECT_EQ(c, g_bushou[g].shiro);
    EXPECT_EQ(std::vector<std::string>{"退却先の城の軍船数がオーバーするため退却できない武将がいます"},
              ui.Texts(CGameUiRecorder::kNotice));
}

TEST_F(RetreatTest, ABlockadingSideWithoutGeneralsLiftsTheWholeBlockade)
{
    const int c = Castle(1);
    const int home = Castle(0);
    Join(c, home, ROUTE_SEA);
    g_shiro[c].fuusaDaimyou = 0;
    // The fields are flags, clan, castle, ships and destination; -1 means that the fleet is not
    // sailing anywhere.
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(c), 30, -1};
    CMilitaryPhase phase;
    // No generals and a null list: only the ships are left to send home, and the castle must lose
    // its blockader with them.
    phase.RetreatGenerals(0, c, 0, nullptr, false);
    EXPECT_EQ(-1, g_shiro[c].fuusaDaimyou);
    EXPECT_EQ(30, g_gunsenTable.CountAtShiro(home));
}

TEST_F(RetreatTest, WithdrawnGeneralsGoHomeWithTheirShips)
{
    g_heiUnit = 10;
    const int c = Castle(1);
    const int home = Castle(0);
    const int other = Castle(0);
    Join(c, home, ROUTE_SEA);
    Join(c, other, ROUTE_SEA);
    g_shiro[c].fuusaDaimyou = 0;
    g_gunsenTable.m_entries[g_gunsenTable.m_count++] = {GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(c), 30, -1};
    const int a = General(0, c, 150, BUSHOU_FLAG_BESIEGING);
    const int b = General(0, c, 60, BUSHOU_FLAG_BESIEGING);
    g_bushou[a].originShiro = g_bushou[b].originShiro = static_cast<short>(home);
    const int list[2] = {a, b};
    CMilitaryPhase phase;
    phase.RetreatGenerals(0, c, 2, list, true);
    // 2100 men: three ships for their one target, then the rest shared among
    // the sea-linked targets (only one).
    EXPECT_EQ(home, g_bushou[a].shiro);
    EXPECT_TRUE(g_bushou[a].flags & BUSHOU_FLAG_WITHDREW);
    // After the withdrawal the origin names the castle he left, no longer the home he once set out
    // from.
    EXPECT_EQ(c, g_bushou[a].originShiro);
    // 3 ships carry the men and the other 27 follow to the same port, so the full 30 arrive.
    EXPECT_EQ(30, g_gunsenTable.CountAtShiro(home));
    EXPECT_EQ(0, g_gunsenTable.CountBlockadeAt(c));

    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    // He is added after the withdrawal, so the check finds one besieger who should be gone and
    // reports him by a debug notice.
    General(0, c, 1, BUSHOU_FLAG_BESIEGING);
    EXPECT_EQ(1, phase.CheckRetreatedGenerals(c, 0));
    EXPECT_EQ(std::vector<std::string>{"Debug Message : 撤退したはずの武将が残っています 城0 家0"},
              ui.Texts(CGameUiRecorder::kDebugNotice));
}

TEST_F(RetreatTest, AnOpenPortSendsNobodyAway)
{
    const int c = Castle(0);
    const int next = Castle(0, false);
    Join(c, next, ROUTE_BROAD);
    // Hardly any food is left and a free castle lies next door by road, yet with no blockade on
    // the port the garrison must stay.
    g_shiro[c].hyourou = 1;
    g_shiro[c].level = 10;
    g_shiro[c].houiDaimyou = 1;
    General(0, c, 100);
    General(1, c, 1, BUSHOU_FLAG_BESIEGING);
    CSiegeBattle siege;
    siege.m_shiro = c;
    siege.m_attacker = 1;
    // Init comes after the castle and the attacker are set, since they tell it which siege to
    // prepare.
    siege.Init();
    siege.ConsiderWithdrawal(false);
    EXPECT_EQ(1, g_shiro[c].bushouCount);

}

}  // namespace
