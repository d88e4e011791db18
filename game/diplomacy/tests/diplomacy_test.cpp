// Treaties, general placement and the generals' lifecycle on small worlds.
#include "BushouLifecycle.h"
#include "GameUiRecorder.h"
#include "GeneralPlacement.h"
#include "PersonnelServices.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "Treaties.h"
#include "WordAssign.h"
#include "envoy_fixture.h"

#include <cstring>

namespace {

// The treaty tests share the small worlds of the envoy tests.
class DiplomacyTest : public EnvoyTest {};

}  // namespace

// ---- relation tables ------------------------------------------------------

TEST(RelationTables, JuuzokuAndShinjuuCodesFromTheMastersCode)
{
    // r and xNow go in as the first two arguments of both functions. juuX and juuJ are the codes
    // expected back from JuuzokuCodes, shinX and shinJ those expected from ShinjuuCodes.
    struct Row {
        int r, xNow, juuX, juuJ, shinX, shinJ;
    };
    // The x and j codes differ in just two places: REL_JUUZOKU_SHUKA gives 5 and 8 under
    // ShinjuuCodes, and REL_SHINJUU_SHUKA gives 8 and 5 under JuuzokuCodes. The first two rows
    // share r and show that xNow matters too: a sworn enemy gives 1 while xNow is REL_NOTHING, but
    // 0 when both are sworn enemies.
    const Row rows[] = {
        {REL_SHUKUTEKI, REL_NOTHING, 1, 1, 1, 1},
        {REL_SHUKUTEKI, REL_SHUKUTEKI, 0, 0, 0, 0},
        {REL_NOTHING, REL_SHUKUTEKI, 1, 1, 1, 1},
        {REL_FUSEN, REL_NOTHING, 2, 2, 2, 2},
        {REL_JUUZOKU, REL_NOTHING, 3, 3, 3, 3},
        {REL_JUUZOKU_SHUKA, REL_NOTHING, 5, 5, 5, 8},
        {REL_JUUZOKU_DOUSHUKA, REL_NOTHING, 5, 5, 5, 5},
        {REL_SHINJUU, REL_NOTHING, 6, 6, 6, 6},
        {REL_SHINJUU_SHUKA, REL_NOTHING, 8, 5, 8, 8},
        {REL_SHINJUU_DOUSHUKA, REL_NOTHING, 8, 8, 8, 8},
        {REL_RENGOU, REL_NOTHING, 9, 9, 9, 9},
        {REL_RENGOU_MEISHU, REL_NOTHING, 9, 9, 9, 9},
    };
    for (const Row& row : rows) {
        // No row expects -1, so an output that JuuzokuCodes leaves unwritten fails the row.
        int x = -1, j = -1;
        JuuzokuCodes(row.r, row.xNow, x, j);
        EXPECT_EQ(row.juuX, x) << row.r;
        EXPECT_EQ(row.juuJ, j) << row.r;
        ShinjuuCodes(row.r, row.xNow, x, j);
        EXPECT_EQ(row.shinX, x) << row.r;
        EXPECT_EQ(row.shinJ, j) << row.r;
    }
}

// ---- treaties --------------------------------------------------------------

TEST_F(DiplomacyTest, PaidAllianceCostsATenthOfTheOthersOwnKoku)
{
    // The tenth is taken in whole numbers: 10000 and 10009 koku both cost 1000, so a fund of 500
    // ends at -500 in both laps.
    for (int koku : {10000, 10009}) {
        // Each lap needs a fresh world, or the first lap's castle would add to clan 1's koku and
        // the treaty would already stand.
        ResetWorld();
        Clans(2);
        AddShiro({1, -1, 0, koku});
        g_daimyou[0].shikin = 500;
        // Clan 0 is the one that pays. Its fund does not cover the price, yet the treaty is
        // concluded and the fund goes below zero.
        ConcludeFusenDoumei(0, 1, false);
        EXPECT_EQ(-500, g_daimyou[0].shikin) << koku;
        EXPECT_EQ(REL_FUSEN, Code(0, 1));
        EXPECT_EQ(REL_FUSEN, Code(1, 0));
    }
}

TEST_F(DiplomacyTest, AllianceCoversBothBlocs)
{
    // 0 master of 2; 1 master of 3.
    Clans(4);
    // The first argument becomes the master and the second the subordinate, which is why Code(0,
    // 2) reads REL_JUUZOKU_SHUKA further down.
    ASSERT_TRUE(MakeJuuzoku(0, 2, true));
    ASSERT_TRUE(MakeJuuzoku(1, 3, true));
    // Only the two masters are named. The pairs 2-1, 0-3 and 2-3 must follow from this one call.
    ConcludeFusenDoumei(0, 1, true);
    EXPECT_EQ(REL_FUSEN, Code(0, 1));
    EXPECT_EQ(REL_FUSEN, Code(2, 1));  // each principal with the other's followers
    EXPECT_EQ(REL_FUSEN, Code(0, 3));
    EXPECT_EQ(REL_FUSEN, Code(2, 3));  // and the followers with each other
    // Each clan holds its own code for the other, so the reverse direction is checked separately.
    EXPECT_EQ(REL_FUSEN, Code(3, 2));
    EXPECT_EQ(REL_JUUZOKU_SHUKA, Code(0, 2));  // master relations untouched
}

TEST_F(DiplomacyTest, AllianceDissolvesMatchingCoalitionsWithANotice)
{
    Clans(3);
    // Clan 1 is a member of both coalitions, one against clan 0 and one against clan 2. A treaty
    // between 1 and 0 contradicts only the first.
    g_rengouCount = 2;
    g_rengou[0].targetDaimyou = 0;
    g_rengou[0].memberCount = 1;
    g_rengou[0].members[0] = 1;
    g_rengou[1].targetDaimyou = 2;
    g_rengou[1].memberCount = 1;
    g_rengou[1].members[0] = 1;
    ConcludeFusenDoumei(1, 0, true);
    // The surviving coalition moves from slot 1 down to slot 0, so an index into g_rengou does not
    // stay valid across a treaty.
    ASSERT_EQ(1, g_rengouCount);
    EXPECT_EQ(2, g_rengou[0].targetDaimyou);
    // The notice appears even though the treaty was concluded with true as the last argument.
    EXPECT_EQ((std::vector<std::string>{"反家0連合は消滅しました"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
}

TEST_F(DiplomacyTest, JuuzokuOfAClanWithTwoVassalsMakesAllThreeSubordinates)
{
    Clans(4);
    // 1 has vassals 2 and 3; 0 takes 1.
    ASSERT_TRUE(MakeJuuzoku(1, 2, true));
    // A vassal is made in two steps on the same pair: MakeJuuzoku first, then MakeShinjuu.
    ASSERT_TRUE(MakeShinjuu(1, 2));
    ASSERT_TRUE(MakeJuuzoku(1, 3, true));
    ASSERT_TRUE(MakeShinjuu(1, 3));
    const int home = AddShiro({2});
    const int enemy = AddShiro({0});
    Join(home, enemy, ROUTE_BROAD);
    // A general of clan 2 besieges a castle of clan 0, the very clan that is about to become his
    // clan's master, so the siege cannot go on.
    const int g = AddBushou({2, -1, enemy, 0, 100, 0, BUSHOU_FLAG_BESIEGING});
    // originShiro holds the castle the besieger came from, and he is expected back there once the
    // siege ends.
    g_bushou[g].originShiro = static_cast<short>(home);

    ASSERT_TRUE(MakeJuuzoku(0, 1, false));
    // No chain of masters is left: the former vassals 2 and 3 hang directly from clan 0, with the
    // same type and the same codes as their old master.
    for (int x : {1, 2, 3}) {
        EXPECT_EQ(DAIMYOU_JUUZOKU, g_daimyou[x].type) << x;
        EXPECT_EQ(0, g_daimyou[x].shuka) << x;
        EXPECT_EQ(REL_JUUZOKU_SHUKA, Code(0, x)) << x;
        EXPECT_EQ(REL_JUUZOKU, Code(x, 0)) << x;
    }
    // The old master and his old vassal are now fellow subordinates of clan 0.
    EXPECT_EQ(REL_JUUZOKU_DOUSHUKA, Code(1, 2));
    EXPECT_EQ(home, g_bushou[g].shiro);  // the former vassal's besieger went home
    EXPECT_EQ(0, g_bushou[g].flags & BUSHOU_FLAG_BESIEGING);
    EXPECT_EQ(0, g_shiro[enemy].houiBushouCount);
    EXPECT_FALSE(MakeJuuzoku(1, 0, true));  // a subordinate cannot take one
    EXPECT_FALSE(MakeShinjuu(2, 0));        // nor make a vassal
}

TEST_F(DiplomacyTest, BreakGivesTheSameResultInEitherOrder)
{
    // Builds the same world each time, breaks the same pair with the arguments in one order or the
    // other, and packs the outcome into one vector so that two runs can be compared at once. The
    // checks on a[0] to a[5] below follow the order of this list.
    auto run = [&](bool swap) {
        ResetWorld();
        Clans(3);
        MakeJuuzoku(0, 1, true);
        // The hold is set while clan 1 is still a subordinate, so that the break finds it and has
        // to choose clan 1's new relation to clan 2 by it.
        g_daimyou[1].SetRelationHold(2, REL_HOLD_PERMANENT);
        if (swap)
            BreakRelation(1, 0);
        else
            BreakRelation(0, 1);
        return std::vector<int>{Code(0, 1), Code(1, 0), Code(1, 2), g_daimyou[1].type,
                                g_daimyou[1].shuka, RelationHold(g_daimyou[0].relation[1])};
    };
    const std::vector<int> a = run(false);
    // Once both runs are equal, checking the values of the first covers the second as well.
    EXPECT_EQ(a, run(true));
    EXPECT_EQ(REL_NOTHING, a[0]);
    EXPECT_EQ(REL_SHUKUTEKI, a[2]);  // permanent hold: sworn enemy, not nothing
    EXPECT_EQ(DAIMYOU_INDEPENDENT, a[3]);
    // An independent clan is its own master: shuka holds the clan's own index, not -1.
    EXPECT_EQ(1, a[4]);
    // This hold is on clan 0's side, towards the clan that left.
    EXPECT_EQ(REL_HOLD_AFTER_BREAK, a[5]);
}

TEST_F(DiplomacyTest, VassalBreakingAwaySendsBesiegersHomeAndExecutesHostages)
{
    // The same break is played twice, with clan 1 and then the uninvolved clan 2 as the player.
    // Only the notice may differ: the player is told about the hostage only when his own clan
    // loses him.
    for (bool player : {false, true}) {
        ResetWorld();
        // The recorder is emptied so that the number of notices and Entries()[0] belong to this
        // lap alone.
        m_ui.Reset();
        Clans(3);
        MakeJuuzoku(0, 1, true);
        MakeShinjuu(0, 1);
        g_playerDaimyou = player ? 1 : 2;
        const int own = AddShiro({1});
        const int away = AddShiro({2});
        Join(own, away, ROUTE_BROAD);
        // He is given corps 3 on purpose: going home must also take him out of it, leaving -1.
        const int besieger = AddBushou({1, 3, away, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
        const int guest = AddBushou({1, -1, own});
        g_bushou[guest].status = BUSHOU_GUEST;
        // A held general has BUSHOU_HELD where his clan would stand. homeDaimyou keeps the clan he
        // belongs to and holderDaimyou the clan that holds him, so both must be filled in by hand
        // here.
        const int hostage = AddBushou({BUSHOU_HELD, -1, -1});
        g_bushou[hostage].status = BUSHOU_HOSTAGE;
        g_bushou[hostage].homeDaimyou = 1;
        g_bushou[hostage].holderDaimyou = 0;
        std::strcpy(g_bushou[hostage].name, "人質");

        DeclareDokuritsu(1);
        EXPECT_EQ(own, g_bushou[besieger].shiro);
        EXPECT_EQ(-1, g_bushou[besieger].gundan);
        EXPECT_EQ(BUSHOU_NORMAL, g_bushou[guest].status);
        // The executed hostage is only marked BUSHOU_GONE. His record stays in its slot, so the
        // indices taken above are still valid.
        EXPECT_EQ(BUSHOU_GONE, g_bushou[hostage].daimyou);
        EXPECT_EQ(player ? 1u : 0u, m_ui.Texts(CGameUiRecorder::kNotice).size());
        if (player) {
            EXPECT_EQ("家0 に人質となっていた 人質 は処刑されました", m_ui.Entries()[0].text);
        }
    }
}

TEST_F(DiplomacyTest, LiftedSiegeSendsShipsToTheSeaOrigin)
{
    Clans(2);
    const int castle = AddShiro({0});
    const int origin = AddShiro({1});
    // The origin is given a water route and joined to the castle by sea, which makes it the place
    // the ships can return to.
    g_shiroInit[origin].flags = SHIRO_FLAG_WATER_ROUTE;
    Join(castle, origin, ROUTE_SEA);
    const int g = AddBushou({1, -1, castle, 500, 2000, 0, BUSHOU_FLAG_BESIEGING});
    g_bushou[g].originShiro = static_cast<short>(origin);
    g_bushou[g].moveTarget = static_cast<short>(castle);
    g_shiro[castle].houiDaimyou = 1;
    // The entry is written straight into the array, so m_count has to be set with it. The fields
    // are flags, clan, castle, ships and destination, where -1 stands for no destination.
    g_gunsenTable.m_count = 1;
    g_gunsenTable.m_entries[0] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(castle), 5, -1};
    // The blockading clan is kept on the castle as well as in the ship table. Lifting the siege
    // has to clear both, and the last two checks look at one each.
    g_shiro[castle].fuusaDaimyou = 1;

    LiftSiege(castle);
    g_gunsenTable.CheckAndCompact();
    EXPECT_EQ(origin, g_bushou[g].shiro);
    EXPECT_EQ(-1, g_bushou[g].moveTarget);
    // All five ships arrive, and as ordinary ships: the blockade count at the castle drops to 0.
    EXPECT_EQ(5, g_gunsenTable.CountAtShiro(origin));
    EXPECT_EQ(0, g_gunsenTable.CountBlockadeAt(castle));
    EXPECT_EQ(-1, g_shiro[castle].fuusaDaimyou);
}

// ---- placement -------------------------------------------------------------

TEST_F(DiplomacyTest, PlacementSkipsFullAndBesiegedCastlesAndPrefersLowerIndex)
{
    Clans(2);
    const int start = AddShiro({0});
    const int a = AddShiro({0});
    const int b = AddShiro({0});
    Join(start, a, ROUTE_BROAD);
    Join(start, b, ROUTE_BROAD);
    // With the starting castle full, the search has to go on to its neighbours a and b, which lie
    // at the same cost.
    for (int i = 0; i < SHIRO_BUSHOU_MAX; ++i)
        AddBushou({0, -1, start});
    // Castle -1 means he stands nowhere yet, so the placement has no old castle to take him out
    // of.
    const int g = AddBushou({0, -1, -1});
    ASSERT_TRUE(MoveBushouToShiro(g, start, false, false));
    EXPECT_EQ(a, g_bushou[g].shiro);  // equal costs: the lower index

    g_shiro[a].houiBushouCount = 1;  // besieged: the first pass skips it
    const int h = AddBushou({0, -1, -1});
    ASSERT_TRUE(MoveBushouToShiro(h, start, false, false));
    EXPECT_EQ(b, g_bushou[h].shiro);

    // The count starts from bushouCount because h already stands in b. The castle ends up exactly
    // full.
    for (int i = g_shiro[b].bushouCount; i < SHIRO_BUSHOU_MAX; ++i)
        AddBushou({0, -1, b});
    const int k = AddBushou({0, -1, -1});
    // Now start and b are full and a is besieged, so the first pass finds nothing and a is taken
    // only by the second.
    ASSERT_TRUE(MoveBushouToShiro(k, start, false, false));
    EXPECT_EQ(a, g_bushou[k].shiro);  // the second pass allows a besieged castle
}

TEST_F(DiplomacyTest, VassalGeneralsStayInTheMastersCastleSubordinatesDoNot)
{
    Clans(3);
    // Clan 1 goes on to become a vassal while clan 2 stays a plain subordinate. That difference in
    // rank is all that separates the two generals below.
    MakeJuuzoku(0, 1, true);
    MakeShinjuu(0, 1);
    MakeJuuzoku(0, 2, true);
    const int master = AddShiro({0});
    const int own2 = AddShiro({2});
    Join(master, own2, ROUTE_BROAD);
    const int vassal = AddBushou({1, -1, -1});
    const int sub = AddBushou({2, -1, -1});
    EXPECT_TRUE(MoveBushouToShiro(vassal, master, false, false));
    EXPECT_EQ(master, g_bushou[vassal].shiro);
    EXPECT_TRUE(MoveBushouToShiro(sub, master, false, false));
    // A subordinate's general starts the search at the master's castle but is passed on to the
    // nearest castle of his own clan.
    EXPECT_EQ(own2, g_bushou[sub].shiro);
    // The pick is random, but only one castle qualifies for clan 1, so the result is fixed: clan 1
    // owns none itself, its master's castle counts for it, and its fellow subordinate's does not.
    EXPECT_EQ(master, PickRandomShiroInKuni(0, 1));  // the vassal's side holds only it
    // -1 is returned when no castle qualifies, so the result has to be tested before it is used as
    // an index.
    EXPECT_EQ(-1, PickRandomShiroInKuni(5, -1));
}

TEST_F(DiplomacyTest, ForcedSearchPlacesInAFullCastleUnlisted)
{
    Clans(1);
    const int s = AddShiro({0});
    for (int i = 0; i < SHIRO_BUSHOU_MAX; ++i)
        AddBushou({0, -1, s});
    const int g = AddBushou({0, -1, -1});
    EXPECT_FALSE(MoveBushouToShiro(g, s, false, false));
    // A failed placement leaves his castle untouched, so the forced call starts from the same
    // state.
    EXPECT_EQ(-1, g_bushou[g].shiro);
    EXPECT_TRUE(MoveBushouToShiro(g, s, true, false));
    EXPECT_EQ(s, g_bushou[g].shiro);
    // He is in the castle by his own shiro field, but the castle's count stays at its limit. The
    // list of a castle therefore does not have to contain everyone who stands there.
    EXPECT_EQ(SHIRO_BUSHOU_MAX, g_shiro[s].bushouCount);
}

TEST_F(DiplomacyTest, ConsistencyPassDeletesShiftedGeneralsAndMovesStrangers)
{
    Clans(2);
    g_daimyou[1].toushu = 0;
    const int own = AddShiro({1});
    const int other = AddShiro({-1});  // no owner
    Join(own, other, ROUTE_BROAD);
    // Two gone generals stand next to each other on purpose. Deleting record 0 moves the second
    // into its place, and a loop that then stepped on would miss him. Five records are added in
    // all: two gone and one without a castle to go to are deleted, which leaves two.
    AddBushou({BUSHOU_GONE, -1, own});
    AddBushou({BUSHOU_GONE, -1, own});
    const int stranger = AddBushou({1, -1, other});
    std::strcpy(g_bushou[stranger].name, "某");
    std::strcpy(g_shiroInit[other].name, "城");
    AddBushou({1, -1, -1});  // castle -1: the clan's first castle
    AddBushou({0, -1, -1});  // castle -1 and no castle of his clan: deleted

    ValidateBushouLocations();
    ASSERT_EQ(2, g_bushouCount);  // both gone generals deleted, the next still examined
    EXPECT_EQ(own, g_bushou[0].shiro);
    EXPECT_EQ(own, g_bushou[1].shiro);
    EXPECT_EQ(2, g_shiro[own].bushouCount);
    const auto notes = m_ui.Texts(CGameUiRecorder::kDebugNotice);
    // Only the stranger in a foreign castle causes a notice. The general without a castle and the
    // deleted ones are dealt with silently.
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("Debug Message : 某の所属大名 家1(主家:家1)と現在いる城(城)の所有大名 "
              "なし(主家:なし)が食い違っていますので武将を強制移動します",
              notes[0]);
}

// Several departures in one pass: the table keeps its order and every stored
// head, leader, lord and list entry names the same general as before.
TEST_F(DiplomacyTest, ConsistencyPassRenumbersLikeRemovalsOneByOne)
{
    Clans(2);
    const int own = AddShiro({1});
    AddBushou({BUSHOU_GONE, -1, own});         // 0
    // Each survivor moves down by the number of departures before him: the head from 1 to 0, the
    // leader from 3 to 1 and the last from 5 to 2.
    const int head = AddBushou({1, -1, own});  // 1
    AddBushou({BUSHOU_GONE, -1, own});         // 2
    const int leader = AddBushou({1, 0, own}); // 3
    AddBushou({BUSHOU_RONIN, -1, own});        // 4: archived
    const int last = AddBushou({0, -1, own});  // 5
    std::strcpy(g_bushou[head].name, "頭");
    std::strcpy(g_bushou[leader].name, "長");
    std::strcpy(g_bushou[last].name, "末");
    // Heads, corps leaders and castle commanders are all stored as table indices, so each kind is
    // set here to show that it is renumbered.
    g_daimyou[1].toushu = head;
    g_daimyou[0].toushu = last;
    g_gundan[0].gundanchou = leader;
    g_gundan[0].daimyou = 1;
    g_shiro[own].shireikan = static_cast<short>(leader);
    g_shiro[own].daimyou = 1;
    g_daimyou[0].type = DAIMYOU_SHINJUU;  // clan 0 serves clan 1: its general stays
    g_daimyou[0].shuka = 1;
    // The count is taken before the pass, so only the change matters. The ronin goes to the
    // reserve, while the two gone generals are deleted and add nothing to it.
    const int reserve = g_mitoujouCount;

    ValidateBushouLocations();
    ASSERT_EQ(3, g_bushouCount);
    EXPECT_STREQ("頭", g_bushou[0].name);
    EXPECT_STREQ("長", g_bushou[1].name);
    EXPECT_STREQ("末", g_bushou[2].name);
    EXPECT_EQ(0, g_daimyou[1].toushu);
    EXPECT_EQ(2, g_daimyou[0].toushu);
    EXPECT_EQ(1, g_gundan[0].gundanchou);
    EXPECT_EQ(1, g_shiro[own].shireikan);
    ASSERT_EQ(3, g_shiro[own].bushouCount);
    EXPECT_EQ(0, g_shiro[own].bushouList[0]);
    EXPECT_EQ(1, g_shiro[own].bushouList[1]);
    EXPECT_EQ(2, g_shiro[own].bushouList[2]);
    EXPECT_EQ(reserve + 1, g_mitoujouCount);
    EXPECT_EQ(BUSHOU_GONE, g_bushou[3].daimyou);  // the freed slots are empty records
}

TEST_F(DiplomacyTest, ConsistencyPassWithdrawsBlockadesOfCastlesWithoutBesiegers)
{
    Clans(2);
    const int castle = AddShiro({0});
    const int port = AddShiro({1});
    // The blockade stands without any general in this world, so nobody can be besieging the
    // castle.
    g_gunsenTable.m_count = 1;
    g_gunsenTable.m_entries[0] = {GUNSEN_FLAG_BLOCKADE, 1, static_cast<short>(castle), 4, -1};
    ValidateBushouLocations();
    g_gunsenTable.CheckAndCompact();
    EXPECT_EQ(0, g_gunsenTable.CountBlockadeAt(castle));
    EXPECT_EQ(-1, g_shiro[castle].fuusaDaimyou);
    // Clan 1 does own a castle, but the test neither joins it to the blockaded one nor gives it a
    // water route, and the ships are not sent there.
    EXPECT_EQ(0, g_gunsenTable.m_count);  // the castle itself is no port of theirs: lost
    (void)port;
}

TEST_F(DiplomacyTest, NeighbourPlacementFollowsRouteOrder)
{
    Clans(2);
    const int c = AddShiro({0});
    const int besieged = AddShiro({0});
    const int other = AddShiro({1});
    const int spare = AddShiro({0});
    // The neighbours are tried in the order they are joined: first a besieged castle, then one of
    // another clan, last the spare one.
    Join(c, besieged, ROUTE_BROAD);
    Join(c, other, ROUTE_BROAD);
    Join(c, spare, ROUTE_BROAD);
    g_shiro[besieged].houiBushouCount = 1;
    const int g = AddBushou({0, -1, -1});
    // With false as the last argument besieged castles are passed over, so of the three neighbours
    // only the last is open to him.
    EXPECT_TRUE(MoveBushouToNeighbourShiro(g, c, false));
    EXPECT_EQ(spare, g_bushou[g].shiro);
    for (int i = g_shiro[spare].bushouCount; i < SHIRO_BUSHOU_MAX; ++i)
        AddBushou({0, -1, spare});
    const int h = AddBushou({0, -1, -1});
    EXPECT_FALSE(MoveBushouToNeighbourShiro(h, c, false));
    // The same search succeeds once besieged castles are allowed, as the spare castle is now full.
    EXPECT_TRUE(MoveBushouToNeighbourShiro(h, c, true));
    EXPECT_EQ(besieged, g_bushou[h].shiro);

    // A full castle: PlaceBushouInShiro goes to a neighbour first.
    for (int i = 0; i < SHIRO_BUSHOU_MAX; ++i)
        AddBushou({0, -1, c});
    // He starts in the other clan's castle so that the count of 0 there shows that placing him
    // also takes him off the old castle's list.
    const int k = AddBushou({0, -1, other});
    g_bushou[k].daimyou = 0;
    PlaceBushouInShiro(k, c);
    EXPECT_EQ(besieged, g_bushou[k].shiro);
    EXPECT_EQ(0, g_shiro[other].bushouCount);
    EXPECT_TRUE(MoveBushouToFirstShiro(k));
    EXPECT_EQ(c, g_bushou[k].shiro);  // lowest index, full or not
}

// ---- lifecycle ---------------------------------------------------------------

TEST_F(DiplomacyTest, TableEndAndArchiveRenumberHeadsLeadersAndLords)
{
    Clans(2);
    const int s = AddShiro({0});
    const int t = AddShiro({1, 0});
    const int a = AddBushou({0, -1, s});
    const int b = AddBushou({1, 0, t});
    const int c = AddBushou({1, -1, t});
    // Every kind of stored index is set by hand: two heads, two commanders and a corps leader. The
    // moves below must keep each of them on the same general.
    g_daimyou[0].toushu = a;
    g_daimyou[1].toushu = c;
    g_shiro[s].shireikan = static_cast<short>(a);
    g_shiro[t].shireikan = static_cast<short>(b);
    g_gundan[0].gundanchou = b;
    g_gundan[0].daimyou = 1;

    // In numbers: a goes from 0 to 2, b from 1 to 0 and c from 2 to 1.
    MoveBushouToTableEnd(a);  // a becomes last; b, c move down
    EXPECT_EQ(2, g_daimyou[0].toushu);
    EXPECT_EQ(1, g_daimyou[1].toushu);
    EXPECT_EQ(0, g_gundan[0].gundanchou);
    EXPECT_EQ(2, g_shiro[s].shireikan);
    EXPECT_EQ(0, g_shiro[t].shireikan);

    // After the move, slot 1 holds c and no longer b. He is marked as a ronin before he is
    // archived.
    g_bushou[1].daimyou = BUSHOU_RONIN;
    ArchiveBushou(1);  // the head of clan 1 leaves: the corps leader succeeds
    ASSERT_EQ(1, g_mitoujouCount);
    EXPECT_EQ(-1, g_mitoujouBushou[0].daimyou);
    // In the reserve, moveTarget and sortieTarget carry the year and the castle of a scheduled
    // appearance, so both are reset to 0 and -1 for a man without a schedule.
    EXPECT_EQ(0, g_mitoujouBushou[0].moveTarget);
    EXPECT_EQ(-1, g_mitoujouBushou[0].sortieTarget);
    EXPECT_EQ(2, g_bushouCount);
    // Slot 1 has closed up: b stays at 0 and becomes head of clan 1, while a drops from 2 to 1.
    EXPECT_EQ(0, g_daimyou[1].toushu);
    EXPECT_EQ(1, g_daimyou[0].toushu);
}

TEST_F(DiplomacyTest, ReleasedPrisonerGoesHomeOrBecomesRonin)
{
    Clans(3);
    const int enemy = AddShiro({0});
    const int home = AddShiro({1});
    Join(enemy, home, ROUTE_BROAD);
    // The prisoner stands in the enemy's castle and belongs to no clan while held. On release
    // homeDaimyou decides where he goes.
    const int p = AddBushou({BUSHOU_HELD, -1, enemy});
    g_bushou[p].status = BUSHOU_PRISONER;
    g_bushou[p].homeDaimyou = 1;
    g_bushou[p].holderDaimyou = 0;
    ReleasePrisoner(p, true);
    EXPECT_EQ(1, g_bushou[p].daimyou);
    EXPECT_EQ(home, g_bushou[p].shiro);
    EXPECT_EQ(BUSHOU_NORMAL, g_bushou[p].status);
    EXPECT_NE(0, g_bushou[p].flags & BUSHOU_FLAG_BATTLE);

    const int q = AddBushou({BUSHOU_HELD, -1, enemy});
    g_bushou[q].status = BUSHOU_PRISONER;
    g_bushou[q].homeDaimyou = 2;  // owns no castle
    ReleasePrisoner(q, false);
    EXPECT_EQ(BUSHOU_RONIN, g_bushou[q].daimyou);
    // This covers both releases: neither of them tells the player anything.
    EXPECT_TRUE(m_ui.Entries().empty());
}

TEST_F(DiplomacyTest, RoninOfADestroyedClanStaysInTheReserve)
{
    Clans(2);
    // The extinct clan still has a castle with 1000 koku, so it is the extinct mark, not a lack of
    // land, that must keep the ronin from joining.
    g_daimyou[1].toushu = TOUSHU_EXTINCT;
    AddShiro({1, -1, 0, 1000});
    // g_bushouHojuu is held at 0 while the reserve is tested and put back to 1 at the end, so that
    // later tests find it as before.
    g_bushouHojuu = 0;
    g_mitoujouCount = 1;
    CBushou& r = g_mitoujouBushou[0];
    r = CBushou();
    r.daimyou = -1;
    r.roninCandidates[0] = 1;
    for (int i = 1; i < 5; ++i)
        r.roninCandidates[i] = -1;
    CString report;
    // Several months are played so that one lucky month cannot hide a wrong placement.
    for (int month = 0; month < 3; ++month)
        ProcessReserveBushou(report);
    EXPECT_EQ(1, g_mitoujouCount);
    EXPECT_EQ(0, g_bushouCount);
    g_bushouHojuu = 1;
}

TEST_F(DiplomacyTest, SuccessorByChibouTakesTheLaterOnTies)
{
    Clans(1);
    const int s = AddShiro({0});
    const int a = AddBushou({0, -1, s});
    const int b = AddBushou({0, -1, s});
    g_bushou[a].chibou = g_bushou[b].chibou = 5;
    // The result is false although a successor is found, so it must not be read as a sign of
    // success.
    EXPECT_FALSE(SelectToushuSuccessor(0, true));
    EXPECT_EQ(b, g_daimyou[0].toushu);
    // The new head also takes command of the castle he stands in.
    EXPECT_EQ(b, g_shiro[s].shireikan);

    DeleteBushou(b);
    // b was the last record, so deleting him moves nobody and a keeps his index. Deleting the head
    // makes the next one succeed without a separate call.
    EXPECT_EQ(a, g_daimyou[0].toushu);
    DeleteBushou(a);
    EXPECT_EQ(TOUSHU_NONE, g_daimyou[0].toushu);
    EXPECT_EQ(-1, g_shiro[s].shireikan);
    EXPECT_EQ(0, g_bushouCount);
}

TEST_F(DiplomacyTest, SuccessionOrderWinsOverChibou)
{
    Clans(1);
    const int s = AddShiro({0});
    g_bushouInitCount = 3;
    // The order of succession comes from the starting table, g_bushouInit, and not from the live
    // record. A keishou of -1 means no place in the order.
    for (int i = 0; i < 3; ++i) {
        AddBushou({0, -1, s});
        g_bushouInit[i].daimyou = 0;
        g_bushouInit[i].keishou = -1;
    }
    // The lower number goes first, so general 2 with 1 wins over general 1 with 2. General 0 has
    // the highest chibou but no place in the order and is passed over.
    g_bushouInit[1].keishou = 2;
    g_bushouInit[2].keishou = 1;
    g_bushou[0].chibou = 9;
    std::strcpy(g_bushou[2].name, "嫡男");
    SelectToushuSuccessor(0, false);
    EXPECT_EQ(2, g_daimyou[0].toushu);
    // The notice goes to every clan, quiet only during an unattended run.
    EXPECT_EQ((std::vector<std::string>{"嫡男は家0の当主になりました"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
    // The second selection adds nothing, so the count stays at the one notice from before.
    g_autoRunning = 1;
    SelectToushuSuccessor(0, false);
    EXPECT_EQ(1u, m_ui.Texts(CGameUiRecorder::kNotice).size());
}

TEST_F(DiplomacyTest, CorpsLeaderSuccessionAndDissolution)
{
    Clans(2);
    g_playerDaimyou = 0;
    const int s = AddShiro({0, 0});
    const int leader = AddBushou({0, 0, s});
    const int guest = AddBushou({1, 0, s});
    g_bushou[guest].status = BUSHOU_GUEST;
    std::strcpy(g_bushou[leader].name, "甲");
    std::strcpy(g_bushou[guest].name, "乙");
    g_gundan[0].gundanchou = leader;
    g_gundan[0].daimyou = 0;
    g_gundan[0].shikin = 100;
    // With no head set, deleting the leader is not also the death of a clan head, and only the
    // corps succession is tested.
    g_daimyou[0].toushu = TOUSHU_NONE;

    // The leader's slot closes and the guest moves from 1 to 0. The 0 expected below therefore
    // names the guest, not the old leader.
    DeleteBushou(leader);  // the guest of another clan succeeds
    EXPECT_EQ(0, g_gundan[0].gundanchou);
    EXPECT_EQ(0, g_shiro[s].shireikan);
    // Now nobody is left to lead. The corps is dissolved, its castle loses its corps number, and
    // its fund of 100 goes to the clan.
    DeleteBushou(0);
    EXPECT_EQ(-1, g_gundan[0].gundanchou);
    EXPECT_EQ(-1, g_shiro[s].gundan);
    EXPECT_EQ(100, g_daimyou[0].shikin);
    EXPECT_EQ((std::vector<std::string>{"甲 軍団は、乙 が軍団長を引き継ぎます",
                                        "乙 軍団は、軍団長後継者がいないため解体します"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
}

TEST_F(DiplomacyTest, RoninRefusedByThePlayerLosesOnlyThatClan)
{
    Clans(3);
    g_playerDaimyou = 1;
    g_daimyou[1].toushu = 0;
    const int s = AddShiro({1, -1, 0, 1000});
    AddBushou({1, -1, s});
    g_mitoujouCount = 1;
    // r refers to the slot in the reserve itself and is no copy, so the checks after the pass see
    // what the pass changed.
    CBushou& r = g_mitoujouBushou[0];
    r = CBushou();
    std::strcpy(r.name, "浪人");
    r.daimyou = -1;
    r.roninCandidates[0] = 1;
    r.roninCandidates[1] = 2;  // clan 2 owns no koku: never drawn
    for (int i = 2; i < 5; ++i)
        r.roninCandidates[i] = -1;
    g_bushouHojuu = 0;
    // The answer has to be queued before the pass, because the question is asked while the pass
    // runs. IDCANCEL refuses the ronin.
    m_ui.PushAnswer(IDCANCEL);
    CString report;
    ProcessReserveBushou(report);
    ASSERT_EQ(1, g_mitoujouCount);
    // The refusing clan is taken out and the rest close up: 1, 2 becomes 2, -1.
    EXPECT_EQ(2, r.roninCandidates[0]);
    EXPECT_EQ(-1, r.roninCandidates[1]);
    ASSERT_EQ(1u, m_ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kRecruit, m_ui.Entries()[0].kind);
    EXPECT_EQ("浪人が当家を頼ってきました。家臣に登用しますか？", m_ui.Entries()[0].text);

    // Clan 2, now holding the castle, takes him in at its head's castle.
    g_daimyou[2].toushu = 0;
    g_shiro[s].daimyou = 2;
    g_bushou[0].daimyou = 2;
    ProcessReserveBushou(report);
    EXPECT_EQ(0, g_mitoujouCount);
    EXPECT_EQ(2, g_bushouCount);
    EXPECT_EQ(s, g_bushou[1].shiro);
    // The same report went through both passes and holds this one line, so the refusal left
    // nothing in it.
    EXPECT_STREQ("浪人は家2を頼って家臣となりました\n", report);
    g_bushouHojuu = 1;
}

TEST_F(DiplomacyTest, ScheduledGeneralAppearsByDecemberOfHisYear)
{
    Clans(1);
    g_daimyou[0].toushu = 0;
    const int s = AddShiro({0});
    std::strcpy(g_shiroInit[s].name, "城");
    AddBushou({0, -1, s});
    g_bushouHojuu = 0;
    g_mitoujouCount = 1;
    CBushou& r = g_mitoujouBushou[0];
    r = CBushou();
    std::strcpy(r.name, "新");
    r.daimyou = 0;
    // For a general waiting in the reserve, moveTarget is the year he appears and sortieTarget the
    // castle where he does.
    r.moveTarget = static_cast<short>(g_year);
    r.sortieTarget = static_cast<short>(s);
    // December is the last month he can appear in, so a single pass is enough and no luck is
    // involved.
    g_month = 12;
    CString report;
    ProcessReserveBushou(report);
    EXPECT_EQ(0, g_mitoujouCount);
    EXPECT_STREQ("新が城に登場しました\n", report);
    g_bushouHojuu = 1;
}

TEST_F(DiplomacyTest, MadeUpRetainerNameIsCutOnACharacterBoundary)
{
    Clans(2);
    g_daimyou[0].toushu = TOUSHU_NONE;
    std::strcpy(g_daimyou[0].name, "あいうえおか");  // 12 bytes
    // Each character takes two bytes. The name is expected to end after 20 of the 22 bytes, at ten
    // whole characters and without the clan's name; a cut at an odd byte would leave half a
    // character.
    g_wordAssign[WORD_ROUTOU] = "一二三四五六七八九十壱";  // 22 bytes
    AddShiro({0});
    g_playerDaimyou = 0;
    bool made = false;
    // A retainer turns up by chance, so up to 40 months are tried and the loop stops with the
    // first one.
    for (int month = 0; month < 40 && !made; ++month) {
        CString report;
        ProcessReserveBushou(report);
        made = g_bushouCount > 0;
    }
    ASSERT_TRUE(made);
    EXPECT_STREQ("一二三四五六七八九十", g_bushou[0].name);
    EXPECT_EQ(0, g_bushou[0].daimyou);
    EXPECT_EQ(BUSHOU_FLAG_BIRTH_UNCERTAIN, g_bushou[0].flags);
    EXPECT_EQ(1, g_bushouCount);  // the target for one castle is 1
    for (int month = 0; month < 20; ++month) {
        CString report;
        ProcessReserveBushou(report);
    }
    EXPECT_EQ(1, g_bushouCount);  // and clan 1, without castles, got none
}

TEST_F(DiplomacyTest, WarShipsMoveOnlyIntoCastlesOfTheirSide)
{
    Clans(2);
    const int own = AddShiro({0});
    const int enemy = AddShiro({1});
    g_shiroInit[own].flags = SHIRO_FLAG_WATER_ROUTE;
    g_shiroInit[enemy].flags = SHIRO_FLAG_WATER_ROUTE;
    CGunsenTable& t = g_gunsenTable;
    t.m_count = 3;
    // Three cases: ships under way to their own castle, ships lying there, and ships blockading
    // the enemy's castle.
    t.m_entries[0] = {0, 0, static_cast<short>(enemy), 4, static_cast<short>(own)};
    t.m_entries[1] = {0, 0, static_cast<short>(own), 6, -1};
    t.m_entries[2] = {GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(enemy), 9, -1};
    // Arriving sets the castle and clears the destination.
    t.RelocateEntry(0, own);
    EXPECT_EQ(own, t.m_entries[0].shiro);
    EXPECT_EQ(-1, t.m_entries[0].destination);
    t.RelocateEntry(1, enemy);  // not theirs: lost
    // A lost entry keeps its slot with 0 ships until CheckAndCompact runs, so the entry numbers
    // stay valid in between.
    EXPECT_EQ(0, t.m_entries[1].ships);

    g_shiro[enemy].fuusaDaimyou = 0;
    // -1 in place of a clan matches any blockader. Five of the nine ships leave for the home
    // castle and four stay.
    t.WithdrawBlockade(enemy, -1, own, 5);  // part of the entry splits off
    EXPECT_EQ(4, t.CountBlockadeAt(enemy));
    // The castle stays marked as blockaded as long as some ships remain.
    EXPECT_EQ(0, g_shiro[enemy].fuusaDaimyou);
    t.WithdrawBlockade(enemy, 1, own, 10);  // another clan's: nothing
    EXPECT_EQ(4, t.CountBlockadeAt(enemy));
    // Asking for more ships than there are takes what is left, here four, and ends the blockade.
    t.WithdrawBlockade(enemy, 0, enemy, 10);  // no port of theirs: lost
    EXPECT_EQ(0, t.CountBlockadeAt(enemy));
    EXPECT_EQ(-1, g_shiro[enemy].fuusaDaimyou);
    t.CheckAndCompact();
    ASSERT_EQ(1, t.m_count);  // the two entries at `own` merged
    // The sum is 4 from the first entry plus the 5 split off the blockade. The 6 ships of the
    // second entry were lost earlier.
    EXPECT_EQ(9, t.CountAtShiro(own));
}
