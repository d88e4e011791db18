// The war-ship table's moves, orders, withdrawals, relocations, consistency
// pass and counts on small hand-built worlds.
#include "world_fixture.h"

#include "GameUiRecorder.h"
#include "ShiroInit.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class GunsenTest : public WorldTest {
protected:
    CGunsenTable& t = g_gunsenTable;

    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            CDaimyou& d = AddDaimyou(i);
            d.toushu = TOUSHU_NONE;
            std::snprintf(d.name, sizeof d.name, "家%d", i);
        }
    }

    // A castle of the clan; a port unless `port` is false.
    static int Castle(int daimyou, bool port = true)
    {
        const int c = AddShiro({daimyou});
        if (port)
            g_shiroInit[c].flags = SHIRO_FLAG_WATER_ROUTE;
        std::snprintf(g_shiroInit[c].name, sizeof g_shiroInit[c].name, "城%d", c);
        return c;
    }
    void Put(WORD flags, int daimyou, int shiro, int ships, int destination = -1)
    {
        t.m_entries[t.m_count++] = {flags, static_cast<short>(daimyou), static_cast<short>(shiro),
                                    static_cast<short>(ships), static_cast<short>(destination)};
    }
    // Fills the table to its capacity with harmless entries after the ones given.
    void Fill()
    {
        while (t.m_count < GUNSEN_ENTRY_MAX)
            Put(0, 2, 9999, 1);
    }
};

TEST_F(GunsenTest, EmptyTableCountsNothingAndStaysEmpty)
{
    const int c = Castle(0);
    EXPECT_EQ(0, t.CountAtShiro(c));
    EXPECT_EQ(0, t.CountIdleAtShiro(c));
    EXPECT_EQ(0, t.CountBlockadeAt(c));
    EXPECT_EQ(0, t.CountIdleBlockadeAt(c));
    EXPECT_EQ(0, t.CountOrderedBetween(c, c));
    EXPECT_EQ(0, t.CountBoundFor(c, 0));
    EXPECT_EQ(0, t.CountOfDaimyou(0));
    t.ArriveAll();
    t.CheckAndCompact();
    EXPECT_EQ(0, t.m_count);
}

TEST_F(GunsenTest, AddGunsenJoinsTheFirstZeroFlagEntryEvenWhenOrdered)
{
    const int c = Castle(0);
    Put(0, 0, c, 5, 3);   // ordered away
    Put(0, 0, c, 7, -1);  // idle
    t.AddGunsen(0, c, 2);
    EXPECT_EQ(7, t.m_entries[0].ships);
    EXPECT_EQ(7, t.m_entries[1].ships);
}

TEST_F(GunsenTest, MoveAndOrderWalkEntriesInOrderAndSplitTheLast)
{
    const int a = Castle(0), b = Castle(0), d = Castle(0);
    Put(0, 0, a, 30);
    Put(0, 0, a, 50);
    Put(GUNSEN_FLAG_BLOCKADE, 0, a, 90);  // not stationed: never taken
    Put(0, 1, a, 40);

    t.SetDestination(a, 0, d, 45);  // all of the first, part of the second
    ASSERT_EQ(5, t.m_count);
    EXPECT_EQ(d, t.m_entries[0].destination);
    EXPECT_EQ(35, t.m_entries[1].ships);  // the unordered rest keeps its place
    EXPECT_EQ(-1, t.m_entries[1].destination);
    EXPECT_EQ(15, t.m_entries[4].ships);  // the ordered part is appended
    EXPECT_EQ(d, t.m_entries[4].destination);
    EXPECT_EQ(45, t.CountOrderedBetween(a, d));

    t.SetDestination(a, -1, d, 500);  // more than the idle ships: all of them
    EXPECT_EQ(120, t.CountOrderedBetween(a, d));
    EXPECT_EQ(0, t.CountIdleAtShiro(a));
    EXPECT_EQ(90, t.CountIdleBlockadeAt(a));

    t.MoveGunsen(a, 0, b, 60);  // all of entry 0 (30), then 30 of entry 1 (35)
    EXPECT_EQ(60, t.CountAtShiro(b));
    EXPECT_EQ(5 + 40 + 15, t.CountAtShiro(a));
    EXPECT_EQ(d, t.m_entries[5].destination);  // flags and destination move along
}

TEST_F(GunsenTest, SplitsWithAFullTable)
{
    const int a = Castle(0), b = Castle(0), d = Castle(0);
    Put(0, 0, a, 50);
    Fill();
    t.SetDestination(a, 0, d, 20);  // the split is skipped: nothing ordered
    EXPECT_EQ(0, t.CountOrderedBetween(a, d));
    t.MoveGunsen(a, 0, b, 20);  // likewise nothing moves
    EXPECT_EQ(50, t.CountAtShiro(a));
    t.SendGunsen(a, 0, d, 20, false);  // the whole entry is sent
    EXPECT_EQ(50, t.CountOrderedBetween(a, d));
}

TEST_F(GunsenTest, SendGunsenSpillsToTheNearestCastlesWithinTheLimit)
{
    // A line of ports by sea: from(0) - nearby(1) - to(2) - other(3) - distant(4).
    const int from = Castle(0), nearby = Castle(0), to = Castle(0), other = Castle(0), distant = Castle(0);
    Join(from, nearby, ROUTE_SEA);
    Join(nearby, to, ROUTE_SEA);
    Join(to, other, ROUTE_SEA);
    Join(other, distant, ROUTE_SEA);
    Put(0, 0, to, 150);
    Put(0, 1, distant, 50, to);  // bound for `to`: counts against its room
    Put(0, 0, from, 300);
    t.SendGunsen(from, 0, to, 250, false);
    // `to` is full; nearby and other tie at one sea step from it: the lower
    // index first.
    EXPECT_EQ(0, t.CountOrderedBetween(from, to));
    EXPECT_EQ(200, t.CountOrderedBetween(from, nearby));
    EXPECT_EQ(50, t.CountOrderedBetween(from, other));
    EXPECT_EQ(50, t.CountIdleAtShiro(from));
}

TEST_F(GunsenTest, SendGunsenBeyondTheLimitWhenNothingIsWithinIt)
{
    // `from` has no sea route through its clan's castles to the others.
    const int from = Castle(0), to = Castle(0), next = Castle(0);
    Join(to, next, ROUTE_SEA);
    Put(0, 0, to, 200);
    Put(0, 0, from, 30);
    t.SendGunsen(from, 0, to, 30, false);
    EXPECT_EQ(30, t.CountOrderedBetween(from, next));
}

TEST_F(GunsenTest, SendGunsenSendsBlockadingShipsOfTheBlockadersSide)
{
    const int enemy = Castle(1), own = Castle(0);
    Join(enemy, own, ROUTE_SEA);
    g_shiro[enemy].fuusaDaimyou = 0;
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 40);
    Put(0, 0, enemy, 99);  // not in the state being sent
    t.SendGunsen(enemy, 0, own, 100, true);
    EXPECT_EQ(0, t.CountIdleBlockadeAt(enemy));
    EXPECT_EQ(own, t.m_entries[0].destination);
    EXPECT_EQ(-1, t.m_entries[1].destination);
    EXPECT_EQ(40, t.CountBoundFor(own, 0));
}

TEST_F(GunsenTest, WithdrawBlockadeIgnoresAForeignPortAndFillsPortsTo200)
{
    // enemy(0) - p1(1) - p2(2) by sea, p1 and p2 of clan 0.
    const int enemy = Castle(1), p1 = Castle(0), p2 = Castle(0);
    Join(enemy, p1, ROUTE_SEA);
    Join(p1, p2, ROUTE_SEA);
    g_shiro[enemy].fuusaDaimyou = 0;
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 250);
    t.WithdrawBlockade(enemy, -1, enemy, 250);  // `enemy` is no port of theirs
    EXPECT_EQ(200, t.CountAtShiro(p1));
    EXPECT_EQ(50, t.CountAtShiro(p2));
    EXPECT_EQ(0, t.CountBlockadeAt(enemy));
    EXPECT_EQ(-1, g_shiro[enemy].fuusaDaimyou);
}

TEST_F(GunsenTest, WithdrawBlockadeTries)
{
    struct Case {
        const char* name;
        bool p1Blockaded;
        bool p2Blockaded;
        bool vassal;  // the ports belong to clan 2, a vassal of clan 0
        int toP1, toP2, lost;
    };
    const Case cases[] = {
        {"nearest free port", false, false, false, 30, 0, 0},
        {"a blockaded port is passed over", true, false, false, 0, 30, 0},
        {"all blockaded: the third try takes the nearest", true, true, false, 30, 0, 0},
        {"a vassal's port counts for the master", false, false, true, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        SetUp();
        if (c.vassal) {
            g_daimyou[2].type = DAIMYOU_SHINJUU;
            g_daimyou[2].shuka = 0;
        }
        const int owner = c.vassal ? 2 : 0;
        const int enemy = Castle(1), p1 = Castle(owner), p2 = Castle(owner);
        Join(enemy, p1, ROUTE_SEA);
        Join(p1, p2, ROUTE_SEA);
        g_shiro[p1].fuusaDaimyou = c.p1Blockaded ? 1 : -1;
        g_shiro[p2].fuusaDaimyou = c.p2Blockaded ? 1 : -1;
        Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 30);
        t.WithdrawBlockade(enemy, 0, -1, 100);
        EXPECT_EQ(c.toP1, t.CountAtShiro(p1));
        EXPECT_EQ(c.toP2, t.CountAtShiro(p2));
        EXPECT_EQ(0, t.CountBlockadeAt(enemy));
    }
}

TEST_F(GunsenTest, WithdrawBlockadeLosesShipsWithoutPortOrRoom)
{
    const int enemy = Castle(1), own = Castle(0);
    Join(enemy, own, ROUTE_SEA);
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 30);
    Put(GUNSEN_FLAG_BLOCKADE, 1, enemy, 30);  // of clan 1: its own castle is the port
    Fill();
    t.WithdrawBlockade(enemy, 0, own, 10);  // split without room: the 10 are lost
    EXPECT_EQ(20, t.CountBlockadeAt(enemy) - 30);
    EXPECT_EQ(0, t.CountAtShiro(own));
    t.m_count = 2;
    Put(0, 0, own, 200);  // full port, no other one
    t.WithdrawBlockade(enemy, 0, own, 100);
    EXPECT_EQ(30, t.CountBlockadeAt(enemy));
    EXPECT_EQ(0, t.m_entries[0].ships);
    EXPECT_EQ(200, t.CountAtShiro(own));
}

TEST_F(GunsenTest, ListedTableFindsAPortThatChangedHands)
{
    const int enemy = Castle(1), port = Castle(1);
    Join(enemy, port, ROUTE_SEA);
    CGunsenIndexScope scope;
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 30);
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 20);
    t.WithdrawBlockade(enemy, 0, -1, 30);  // clan 0 has no port: lost
    EXPECT_EQ(0, t.m_entries[0].ships);
    g_shiro[port].daimyou = 0;
    t.ShiroOwnerChanged(port);
    t.WithdrawBlockade(enemy, 0, -1, 20);
    EXPECT_EQ(20, t.CountAtShiro(port));
    EXPECT_EQ(0, t.CountBlockadeAt(enemy));
}

TEST_F(GunsenTest, AOneWayRouteLeadsNowhereBack)
{
    // The port's only route runs to the blockaded castle: from there no
    // search reaches the port, with or without the table's castle lists.
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "plain");
        ResetWorld();
        SetUp();
        const int enemy = Castle(1), port = Castle(0);
        g_shiroInit[port].route[0] = static_cast<short>(enemy);
        g_shiroInit[port].routeKind[0] = ROUTE_SEA;
        std::unique_ptr<CGunsenIndexScope> scope(listed ? new CGunsenIndexScope : nullptr);
        Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 30);
        t.WithdrawBlockade(enemy, 0, -1, 30);
        EXPECT_EQ(0, t.CountAtShiro(port));
        EXPECT_EQ(0, t.m_entries[0].ships);
    }
}

TEST_F(GunsenTest, RelocateEntryPrefersTheClansOwnPortOnATie)
{
    g_daimyou[2].type = DAIMYOU_SHINJUU;
    g_daimyou[2].shuka = 0;
    const int lost = Castle(1), vassalPort = Castle(2), ownPort = Castle(0);
    Join(lost, vassalPort, ROUTE_SEA);
    Join(lost, ownPort, ROUTE_SEA);
    Put(0, 0, lost, 40, vassalPort);
    t.RelocateEntry(0, lost);
    EXPECT_EQ(ownPort, t.m_entries[0].shiro);
    EXPECT_EQ(-1, t.m_entries[0].destination);

    // The same with the vassal's ships: their own port wins.
    Put(0, 2, lost, 40);
    t.RelocateEntry(1, lost);
    EXPECT_EQ(vassalPort, t.m_entries[1].shiro);
}

TEST_F(GunsenTest, RelocateEntryFillsTheCastleThenTheNearestPorts)
{
    const int castle = Castle(0), next = Castle(0), inland = Castle(0, false);
    Join(castle, next, ROUTE_SEA);
    Join(castle, inland, ROUTE_BROAD);
    Put(0, 0, castle, 150);
    Put(GUNSEN_FLAG_BLOCKADE, 0, 7, 120, 3);
    t.RelocateEntry(1, castle);
    EXPECT_EQ(200, t.CountAtShiro(castle));
    EXPECT_EQ(70, t.CountAtShiro(next));
    EXPECT_EQ(0, t.CountAtShiro(inland));
    EXPECT_EQ(0, t.CountBlockadeAt(7));

    // Nowhere to go: lost.
    Put(0, 0, next, 130);
    Put(0, 0, castle, 9);
    t.RelocateEntry(t.m_count - 1, castle);
    EXPECT_EQ(0, t.m_entries[t.m_count - 1].ships);
}

TEST_F(GunsenTest, ArriveAllStationsEveryOrderedEntry)
{
    const int a = Castle(0), b = Castle(0), enemy = Castle(1);
    Put(0, 0, a, 10, b);
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 5, b);  // blockaders arrive stationed
    Put(0, 0, b, 3);
    Put(GUNSEN_FLAG_BLOCKADE, 0, enemy, 4);
    t.ArriveAll();
    ASSERT_EQ(2, t.m_count);  // merged by the consistency pass
    EXPECT_EQ(18, t.CountAtShiro(b));
    EXPECT_EQ(4, t.CountBlockadeAt(enemy));
    for (int i = 0; i < t.m_count; ++i)
        EXPECT_EQ(-1, t.m_entries[i].destination);
}

TEST_F(GunsenTest, CheckAndCompactRepairsWhatItSaysAndReportsTheRest)
{
    const int a = Castle(0), b = Castle(1), inland = Castle(0, false), c = Castle(-1);
    g_daimyou[2].toushu = TOUSHU_EXTINCT;
    Put(0, 0, a, 10, b);
    Put(0, 2, a, 7);                       // extinct, stationed: removed silently
    Put(GUNSEN_FLAG_BLOCKADE, 2, b, 6);    // extinct, blockading: stays
    Put(0, 0, inland, 4);                  // no water route: reported, removed
    Put(0, 0, b, 8);                       // foreign castle: reported, stays
    Put(0, 0, a, 195);                     // merged into the first: 205 reported
    Put(0, 0, a, 0);
    Put(0, 0, c, 3);                       // ownerless castle
    Put(GUNSEN_FLAG_BLOCKADE, 1, a, -2);   // negative: reported
    Put(GUNSEN_FLAG_BLOCKADE, 1, a, 203);  // merged with the negative one: 201

    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    t.CheckAndCompact();
    ASSERT_EQ(5, t.m_count);
    EXPECT_EQ(205, t.m_entries[0].ships);
    EXPECT_EQ(b, t.m_entries[0].destination);
    EXPECT_EQ(6, t.m_entries[1].ships);
    EXPECT_EQ(8, t.m_entries[2].ships);
    EXPECT_EQ(3, t.m_entries[3].ships);
    EXPECT_EQ(201, t.m_entries[4].ships);

    std::vector<std::string> expected = {
        "Debug Message : 水路がない城（城2）に軍船が存在します",
        "Debug Message : 城1で、軍船(家0)と城(家1)の所有大名が異なり、臣従関係でもありません",
        "Debug Message : 城3で、軍船(家0)と城(なし)の所有大名が異なり、臣従関係でもありません",
        "軍船数がマイナスです",
        "城0で軍船数が多すぎます",
        "城0で海上封鎖軍船数が多すぎます",
    };
    std::vector<std::string> shown;
    for (const CGameUiRecorder::Entry& e : ui.Entries())
        shown.push_back(e.text);
    EXPECT_EQ(expected, shown);
}

TEST_F(GunsenTest, RemoveAtLandlockedShiroEndsInTheConsistencyPass)
{
    const int a = Castle(0), inland = Castle(0, false);
    Put(0, 0, a, 3);
    Put(0, 0, inland, 4);
    Put(0, 0, a, 5);
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    t.RemoveAtLandlockedShiro();
    ASSERT_EQ(1, t.m_count);
    EXPECT_EQ(8, t.m_entries[0].ships);
    EXPECT_TRUE(ui.Entries().empty());
}

TEST_F(GunsenTest, CountsBoundForGoByTopClan)
{
    g_daimyou[2].type = DAIMYOU_SHINJUU;
    g_daimyou[2].shuka = 0;
    const int a = Castle(0), b = Castle(0);
    Put(0, 0, a, 3, b);
    Put(GUNSEN_FLAG_BLOCKADE, 2, 5, 4, b);
    Put(0, 1, a, 5, b);
    EXPECT_EQ(7, t.CountBoundFor(b, 0));
    EXPECT_EQ(5, t.CountBoundFor(b, 1));
    EXPECT_EQ(3 + 5, t.CountOrderedBetween(a, b));
    EXPECT_EQ(4, t.CountOfDaimyou(2));  // no top-clan rule
}

TEST_F(GunsenTest, CountSparePerShiroNarrowsTheCastlesOfACorps)
{
    g_heiUnit = 10;
    const int target = AddShiro({0, -1, 1});
    const int outside = AddShiro({0, -1, 2});
    const int elsewhere = AddShiro({0, -1, 3});
    const int enemy = AddShiro({1, -1, 1});
    const int blockaded = AddShiro({0, -1, 1});
    g_shiro[blockaded].fuusaDaimyou = 1;
    for (int c : {target, outside, elsewhere, enemy, blockaded})
        Put(0, g_shiro[c].daimyou, c, 20);
    Put(0, 0, target, 7, outside);  // ordered: not spare

    g_gundan[0].daimyou = 0;
    g_gundan[0].targetKuni[0] = 1;
    g_gundan[1].daimyou = 0;
    g_gundan[1].policy = GUNDAN_POLICY_SHINKOU;
    g_gundan[1].targetKuni[0] = 2;
    g_gundan[2].daimyou = 0;  // no delegation: reserves nothing
    g_gundan[2].targetKuni[0] = 2;
    AddBushou({0, 0, outside, 50, 0});
    AddBushou({0, 1, target, 51, 50});  // 1010 men: two ships reserved
    AddBushou({0, 2, target, 500, 0});

    short spare[5];
    t.CountSparePerShiro(spare, -1);
    EXPECT_EQ(20, spare[target]);
    EXPECT_EQ(20, spare[enemy]);
    EXPECT_EQ(0, spare[blockaded]);

    t.CountSparePerShiro(spare, 0);
    EXPECT_EQ(18, spare[target]);
    EXPECT_EQ(20, spare[outside]);   // a general of the corps stands there
    EXPECT_EQ(0, spare[elsewhere]);  // outside the targets, none of the corps
    EXPECT_EQ(20, spare[enemy]);     // another top clan: unfiltered
    EXPECT_EQ(0, spare[blockaded]);
}

}  // namespace

namespace {

// The consistency pass as a plain double loop: every kept entry takes in the
// ships of each later entry of its clan, castle and flags, in table order.
std::vector<std::string> PlainCheckAndCompact()
{
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    CGunsenTable& t = g_gunsenTable;
    char text[256];
    for (int i = 0; i < t.m_count; ++i) {
        GUNSEN_ENTRY& e = t.m_entries[i];
        if (e.ships == 0)
            continue;
        if (e.ships < 0)
            GameUi().Notice("軍船数がマイナスです");
        const bool blockading = (e.flags & GUNSEN_FLAG_BLOCKADE) != 0;
        const bool validClan = e.daimyou >= 0 && e.daimyou < g_daimyouInitCount;
        if (!blockading && validClan && g_daimyou[e.daimyou].toushu == TOUSHU_EXTINCT) {
            e.ships = 0;
            continue;
        }
        if (!(g_shiroInit[e.shiro].flags & SHIRO_FLAG_WATER_ROUTE)) {
            std::snprintf(text, sizeof text, "Debug Message : 水路がない城（%s）に軍船が存在します",
                          g_shiroInit[e.shiro].name);
            GameUi().DebugNotice(text);
            e.ships = 0;
            continue;
        }
        if (!blockading && GetTopDaimyou(e.daimyou) != GetTopDaimyou(g_shiro[e.shiro].daimyou))
            GameUi().DebugNotice("owner");
        for (int j = i + 1; j < t.m_count; ++j) {
            GUNSEN_ENTRY& later = t.m_entries[j];
            if (later.ships != 0 && later.shiro == e.shiro && later.daimyou == e.daimyou && later.flags == e.flags) {
                e.ships = static_cast<short>(e.ships + later.ships);
                later.ships = 0;
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < t.m_count; ++i)
        if (t.m_entries[i].ships != 0)
            t.m_entries[kept++] = t.m_entries[i];
    t.m_count = kept;
    std::vector<std::string> shown;
    for (const CGameUiRecorder::Entry& e : ui.Entries())
        shown.push_back(e.text.find("所有大名") != std::string::npos ? "owner" : e.text);
    return shown;
}

}  // namespace

TEST_F(GunsenTest, CheckAndCompactMergesAsThePlainDoubleLoop)
{
    const int castles[] = {Castle(0), Castle(1), Castle(0, false), Castle(-1), Castle(2)};
    g_daimyou[2].toushu = TOUSHU_EXTINCT;
    unsigned x = 12345;
    auto next = [&](unsigned n) {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 16) % n);
    };
    for (int i = 0; i < 3000; ++i) {
        const int kind = next(20);
        const int ships = kind == 0 ? 0 : kind == 1 ? -next(50) : kind == 2 ? 30000 : next(250);
        Put(next(4) == 0 ? GUNSEN_FLAG_BLOCKADE : 0, next(3), castles[next(5)], ships, next(3) - 1);
    }
    std::vector<GUNSEN_ENTRY> original(t.m_entries, t.m_entries + t.m_count);
    const int count = t.m_count;
    const std::vector<std::string> plainShown = PlainCheckAndCompact();
    const std::vector<GUNSEN_ENTRY> plain(t.m_entries, t.m_entries + t.m_count);

    // Without anyone to see the debug notices the pass repairs the same.
    std::copy(original.begin(), original.end(), t.m_entries);
    t.m_count = count;
    t.CheckAndCompact();
    ASSERT_EQ(static_cast<int>(plain.size()), t.m_count);
    for (int i = 0; i < t.m_count; ++i)
        EXPECT_EQ(plain[i].ships, t.m_entries[i].ships) << i;

    std::copy(original.begin(), original.end(), t.m_entries);
    t.m_count = count;
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    t.CheckAndCompact();
    std::vector<std::string> shown;
    for (const CGameUiRecorder::Entry& e : ui.Entries())
        shown.push_back(e.text.find("所有大名") != std::string::npos ? "owner" : e.text);
    // The plain pass leaves out the final per-castle counts.
    while (shown.size() > plainShown.size() && shown.back().find("多すぎます") != std::string::npos)
        shown.pop_back();
    EXPECT_EQ(plainShown, shown);
    ASSERT_EQ(static_cast<int>(plain.size()), t.m_count);
    for (int i = 0; i < t.m_count; ++i) {
        EXPECT_EQ(plain[i].ships, t.m_entries[i].ships) << i;
        EXPECT_EQ(plain[i].shiro, t.m_entries[i].shiro) << i;
        EXPECT_EQ(plain[i].daimyou, t.m_entries[i].daimyou) << i;
        EXPECT_EQ(plain[i].flags, t.m_entries[i].flags) << i;
        EXPECT_EQ(plain[i].destination, t.m_entries[i].destination) << i;
    }
}
