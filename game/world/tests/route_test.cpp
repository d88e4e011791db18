#include "world_fixture.h"

#include "PortSearch.h"
#include "RouteCost.h"
#include "RouteGuide.h"

#include "Random.h"
#include "WorldGenerator.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int U = ROUTE_COST_UNREACHABLE;

std::vector<int> SearchedCosts(int clan, int start, int type)
{
    std::vector<short> costs(g_shiroCount, 1);
    CalcRouteCost(clan, 0, start, costs.data(), type);
    return {costs.begin(), costs.end()};
}

// Castles 0-4 of clan 0, 5 of clan 1, 6 alone without routes.
//   0 -broad- 1 -narrow- 2 -mountain- 4 -broad- 5
//   0 -sea- 3 -sea- 2
// Provinces: {0, 1} 0, {2, 3} 1, {4, 5} 2, {6} 3.
class RouteTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        AddDaimyou(0);
        AddDaimyou(1);
        const int kuni[] = {0, 0, 1, 1, 2, 2, 3};
        for (int i = 0; i < 7; ++i)
            AddShiro({i == 5 ? 1 : 0, -1, kuni[i]});
        Join(0, 1, ROUTE_BROAD);
        Join(0, 3, ROUTE_SEA);
        Join(1, 2, ROUTE_NARROW);
        Join(3, 2, ROUTE_SEA);
        Join(2, 4, ROUTE_MOUNTAIN);
        Join(4, 5, ROUTE_BROAD);
    }

    std::vector<int> Costs(int clan, int start, int type) { return SearchedCosts(clan, start, type); }
};

}  // namespace

TEST_F(RouteTest, CostsByRouteType)
{
    struct Case {
        const char* what;
        int clan;
        int type;
        int distanceLimit;
        std::vector<int> expected;
    } cases[] = {
        // 2 costs 20 by sea, but the mountain road after the sea route would
        // start at the next multiple of 150: 4 is cheaper by land (50 + 50).
        {"all routes", -1, ROUTE_TYPE_ALL, 150, {0, 20, 20, 10, 100, 120, U}},
        {"land only", -1, ROUTE_TYPE_LAND, 150, {0, 20, 50, U, 100, 120, U}},
        {"sea only", -1, ROUTE_TYPE_SEA, 150, {0, U, 20, 10, U, U, U}},
        // sea costs 100 (twice the mountain road): land wins everywhere
        {"dear sea", -1, ROUTE_TYPE_DEAR_SEA, 150, {0, 20, 50, 100, 100, 120, U}},
        {"clan filter", 0, ROUTE_TYPE_ALL, 150, {0, 20, 20, 10, 100, U, U}},
        {"other clan", 1, ROUTE_TYPE_ALL, 150, {0, U, U, U, U, U, U}},
        // 20 is a multiple of 10 and is still raised, to 30: 4 costs 30 + 50
        // after the sea routes, below 100 by land
        {"limit 10", -1, ROUTE_TYPE_ALL, 10, {0, 20, 20, 10, 80, 100, U}},
        // no limit: no rounding and no division by zero
        {"limit 0", -1, ROUTE_TYPE_ALL, 0, {0, 20, 20, 10, 70, 90, U}},
    };
    for (const Case& c : cases) {
        g_distanceLimit = c.distanceLimit;
        EXPECT_EQ(c.expected, Costs(c.clan, 0, c.type)) << c.what;
    }
}

TEST_F(RouteTest, StartWithoutRoutesAndCostCap)
{
    EXPECT_EQ((std::vector<int>{U, U, U, U, U, U, 0}), Costs(-1, 6, ROUTE_TYPE_ALL));
    g_roadCost[ROUTE_BROAD] = 30000;
    g_roadCost[ROUTE_MOUNTAIN] = 32760;
    const std::vector<int> costs = Costs(-1, 1, ROUTE_TYPE_LAND);
    EXPECT_EQ(30000, costs[0]);
    EXPECT_EQ(ROUTE_COST_MAX, costs[4]);
    EXPECT_EQ(ROUTE_COST_MAX, costs[5]);
}

TEST_F(RouteTest, ConnectedCastlesOfOneSide)
{
    std::vector<BYTE> marks(g_shiroCount, 9);
    MarkConnectedShiro(0, 0, marks.data());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 1, 1, 1, 0, 0}), marks);
    // The start need not belong to the clan.
    MarkConnectedShiro(0, 5, marks.data());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 1, 1, 1, 1, 0}), marks);
    // A vassal's castles count for its master.
    g_daimyou[1].type = DAIMYOU_SHINJUU;
    g_daimyou[1].shuka = 0;
    MarkConnectedShiro(0, 0, marks.data());
    EXPECT_EQ(1, marks[5]);
}

TEST_F(RouteTest, RoadKinds)
{
    Join(1, 2, ROUTE_SEA);
    Join(4, 5, ROUTE_NARROW);
    EXPECT_EQ(0, GetRoadKind(0, 1));
    EXPECT_EQ(3, GetRoadKind(0, 3));
    EXPECT_EQ(5, GetRoadKind(2, 1));  // sea and narrow
    EXPECT_EQ(0, GetRoadKind(5, 4));  // broad and narrow
    EXPECT_EQ(7, GetRoadKind(0, 2));
    EXPECT_EQ(7, GetRoadKind(0, 0));
}

TEST_F(RouteTest, Adjacency)
{
    EXPECT_TRUE(IsDaimyouAdjacent(0, 1));
    EXPECT_TRUE(IsDaimyouAdjacent(1, 0));
    EXPECT_FALSE(IsDaimyouAdjacent(1, 1));
    EXPECT_TRUE(IsKuniAdjacent(0, 1));
    EXPECT_FALSE(IsKuniAdjacent(0, 2));
    EXPECT_TRUE(IsKuniAdjacent(0, 0));   // castles 0 and 1 are joined
    EXPECT_FALSE(IsKuniAdjacent(3, 3));  // one castle alone
}

TEST_F(RouteTest, FrontLine)
{
    g_daimyou[0].SetRelation(1, REL_NOTHING);
    EXPECT_TRUE(IsZensenShiro(4));
    EXPECT_FALSE(IsZensenShiro(2));
    g_daimyou[0].SetRelation(1, REL_FUSEN);
    EXPECT_FALSE(IsZensenShiro(4));
    g_shiro[5].daimyou = -1;  // a castle without owner counts as hostile
    EXPECT_TRUE(IsZensenShiro(4));
}

TEST_F(RouteTest, NegativeRoadCostEndsTheSearch)
{
    g_roadCost[ROUTE_BROAD] = -5;
    const std::vector<int> costs = Costs(-1, 0, ROUTE_TYPE_LAND);
    EXPECT_EQ(0, costs[0]);
    EXPECT_EQ(0, costs[1]);
    EXPECT_EQ(30, costs[2]);
}

namespace {

// A generated world of 300 generals in 12 provinces.
void GenerateTestWorld(unsigned seed, int clans, int castles)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = clans;
    setup.shiro = castles;
    setup.bushou = 300;
    setup.kuni = 12;
    GenerateWorld(setup);
}

// A distance limit and route costs (land routes by kind from `land` up in
// tens, sea routes `sea`) for the searches.
struct RouteCostSetting {
    int limit, land, sea;
    void Set() const
    {
        g_distanceLimit = limit;
        for (int kind = 0; kind < 3; ++kind)
            g_roadCost[kind] = land + 10 * kind;
        g_roadCost[ROUTE_SEA] = sea;
    }
};
// The settings the searches are compared under: no limit, and costs near the
// cap among them.
constexpr RouteCostSetting COST_SETTINGS[] = {{150, 20, 10}, {0, 20, 10}, {35, 300, 700}, {150, 3000, 2000}};

// A small random world: castles of three clans (clan 2 a vassal of clan 0 in
// some), random land and sea routes, road costs, distance limit and now and
// then costs near the cap.
void MakeRandomWorld(unsigned seed)
{
    ResetWorld();
    MsSrand(seed);
    AddDaimyou(0);
    AddDaimyou(1);
    if (MsRand() % 2)
        AddDaimyou(2, DAIMYOU_SHINJUU, 0);
    else
        AddDaimyou(2);
    const int n = 2 + MsRand() % 11;
    for (int i = 0; i < n; ++i)
        AddShiro({static_cast<int>(MsRand() % 4) - 1, -1, 0});
    const int links = MsRand() % (3 * n);
    for (int k = 0; k < links; ++k) {
        const int a = MsRand() % n;
        const int b = MsRand() % n;
        const int kind = MsRand() % 5 < 2 ? ROUTE_SEA : MsRand() % 3;
        JoinShiro(a, b, kind);
    }
    const bool dear = MsRand() % 6 == 0;
    for (int k = 0; k < 4; ++k)
        g_roadCost[k] = dear ? 5000 + MsRand() % 9000 : static_cast<int>(MsRand() % 70) - 5;
    const int limits[] = {0, -3, 7, 10, 25, 150};
    g_distanceLimit = limits[MsRand() % 6];
}

// The cheapest costs by plain relaxation of every state (castle, how it was
// entered: start, land, sea) until nothing changes.
std::vector<int> BruteForceCosts(int clan, int start, int type)
{
    constexpr long long INF = 1LL << 40;
    const int n = g_shiroCount;
    int kindCost[4];
    for (int k = 0; k < 4; ++k)
        kindCost[k] = std::max(g_roadCost[k], 0);
    if (type == ROUTE_TYPE_DEAR_SEA)
        kindCost[ROUTE_SEA] = std::max(kindCost[ROUTE_SEA], 2 * std::max({kindCost[0], kindCost[1], kindCost[2]}));
    std::vector<long long> dist(static_cast<size_t>(n) * 3, INF);
    dist[static_cast<size_t>(start) * 3] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int s = 0; s < n * 3; ++s) {
            if (dist[s] == INF)
                continue;
            const SHIRO_INIT& init = g_shiroInit[s / 3];
            for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
                const int to = init.route[r];
                const bool sea = init.routeKind[r] == ROUTE_SEA;
                if ((type == ROUTE_TYPE_SEA && !sea) || (type == ROUTE_TYPE_LAND && sea))
                    continue;
                if (clan != -1 && GetTopDaimyou(g_shiro[to].daimyou) != clan)
                    continue;
                long long cost = dist[s];
                if (s % 3 != 0 && (s % 3 == 2) != sea && g_distanceLimit > 0)
                    cost = (cost / g_distanceLimit + 1) * g_distanceLimit;
                cost = std::min<long long>(cost + kindCost[init.routeKind[r]], ROUTE_COST_MAX);
                const int t = to * 3 + (sea ? 2 : 1);
                if (cost < dist[t]) {
                    dist[t] = cost;
                    changed = true;
                }
            }
        }
    }
    std::vector<int> costs(n);
    for (int i = 0; i < n; ++i) {
        const long long best = std::min({dist[i * 3], dist[i * 3 + 1], dist[i * 3 + 2]});
        costs[i] = best == INF ? U : static_cast<int>(best);
    }
    return costs;
}

}  // namespace

TEST(RouteCostProperty, CheapestCostsOnRandomWorlds)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        MakeRandomWorld(seed);
        for (int start = 0; start < g_shiroCount; ++start) {
            for (int clan = -1; clan <= 2; ++clan) {
                for (int type = ROUTE_TYPE_ALL; type <= ROUTE_TYPE_DEAR_SEA; ++type) {
                    ASSERT_EQ(BruteForceCosts(clan, start, type), SearchedCosts(clan, start, type))
                        << "seed " << seed << " start " << start << " clan " << clan << " type " << type;
                }
            }
        }
    }
    ResetWorld();
}

// The early-stopping search picks what the whole cost array scanned in index
// order picks: the cheapest castle that qualifies, the lowest index of equal
// ones, none when no reachable castle qualifies. Asked from the first castle
// walked that qualifies (the castles before it known not to) it answers the
// same as a fresh walk, and a search that stopped there goes on to the costs
// of the whole search (road costs of 0 included).
TEST(RouteCostProperty, EarlyStopEqualsFullScan)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        MakeRandomWorld(seed);
        const int n = g_shiroCount;
        for (int start = 0; start < n; ++start) {
            const int type = static_cast<int>(MsRand() % 4);
            const int clan = static_cast<int>(MsRand() % 4) - 1;
            std::vector<BYTE> qualifies(n);
            for (BYTE& q : qualifies)
                q = MsRand() % 3 == 0;
            const std::vector<int> costs = SearchedCosts(clan, start, type);
            int expected = -1;
            for (int i = 0; i < n; ++i) {
                if (qualifies[i] && costs[i] < U && (expected == -1 || costs[i] < costs[expected]))
                    expected = i;
            }
            const bool walkFirst = MsRand() % 2;
            CRouteSearch search(clan, start, type);
            int from = 0;
            for (int c = 0, cost = 0; walkFirst && search.Settled(from, &c, &cost) && !qualifies[c];)
                ++from;
            const short* found = nullptr;
            int count = 0;
            // Asked twice: the second question replays what the first settled.
            for (int round = 0; round < 2; ++round) {
                const int cost = search.Cheapest([&](int c) { return qualifies[c] != 0; }, &found, &count,
                                                 round == 0 ? from : 0);
                ASSERT_EQ(expected == -1 ? 0 : 1, std::min(count, 1)) << "seed " << seed;
                if (expected == -1) {
                    EXPECT_EQ(U, cost);
                    continue;
                }
                EXPECT_EQ(costs[expected], cost) << "seed " << seed;
                EXPECT_EQ(expected, found[0]) << "seed " << seed;
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(costs[expected], costs[found[i]]);
                int atCost = 0;
                for (int i = 0; i < n; ++i)
                    atCost += qualifies[i] && costs[i] == cost;
                EXPECT_EQ(atCost, count) << "seed " << seed;
            }
            std::vector<int> walked(static_cast<size_t>(n), U);
            int last = 0;
            for (int i = 0, c = 0, cost = 0; search.Settled(i, &c, &cost); ++i) {
                EXPECT_LE(last, cost) << "seed " << seed;
                last = cost;
                walked[static_cast<size_t>(c)] = cost;
            }
            EXPECT_EQ(costs, walked) << "seed " << seed;
        }
    }
    ResetWorld();
}

// On generated worlds (hundreds of castles, costs up to thousands) searches
// follow each other as the month's moves make them: a walk that stops after
// a few castles, then a search to the end from another castle. Both give the
// costs that relaxing every route gives, whatever the search before left.
TEST(RouteCostProperty, SearchesInTurnOnGeneratedWorlds)
{
    for (const unsigned seed : {3u, 8u}) {
        GenerateTestWorld(seed, 12, 240);
        const int n = g_shiroCount;
        for (const RouteCostSetting& k : COST_SETTINGS) {
            k.Set();
            MsSrand(seed);
            for (int i = 0; i < 30; ++i) {
                const int type = static_cast<int>(MsRand() % 4);
                const int walkFrom = static_cast<int>(MsRand() % n);
                const int clan = MsRand() % 3 == 0 ? GetTopDaimyou(g_shiro[walkFrom].daimyou) : -1;
                const std::vector<int> walkCosts = BruteForceCosts(clan, walkFrom, type);
                CRouteSearch walk(clan, walkFrom, type);
                const int steps = 1 + static_cast<int>(MsRand() % 12);
                int shiro = 0, cost = 0, last = 0;
                for (int s = 0; s < steps && walk.Settled(s, &shiro, &cost); ++s) {
                    ASSERT_EQ(walkCosts[static_cast<size_t>(shiro)], cost) << "seed " << seed << " walk " << i;
                    ASSERT_LE(last, cost);
                    last = cost;
                }
                const int start = static_cast<int>(MsRand() % n);
                ASSERT_EQ(BruteForceCosts(-1, start, type), SearchedCosts(-1, start, type))
                    << "seed " << seed << " limit " << k.limit << " search " << i;
            }
        }
    }
    ResetWorld();
}

// A search that reaches hundreds of castles outgrows the work area that
// short searches keep their castles in and goes on in another: walked in
// steps, with pauses at a cost cap on either side of that move, with and
// without a clan filter, it still settles every reachable castle once, by
// rising cost, at the costs that relaxing every route gives.
TEST(RouteCostProperty, LongWalksOnGeneratedWorlds)
{
    GenerateTestWorld(5, 3, 1200);
    COST_SETTINGS[0].Set();
    MsSrand(5);
    const int types[] = {ROUTE_TYPE_ALL, ROUTE_TYPE_LAND, ROUTE_TYPE_DEAR_SEA};
    for (int i = 0; i < 6; ++i) {
        const int type = types[i % 3];
        const int start = static_cast<int>(MsRand() % g_shiroCount);
        const int clan = i >= 3 ? GetTopDaimyou(g_shiro[start].daimyou) : -1;
        std::vector<int> expected = BruteForceCosts(clan, start, type);
        const int reachable =
            static_cast<int>(std::count_if(expected.begin(), expected.end(), [](int c) { return c < U; }));
        ASSERT_GT(reachable, 300) << "search " << i;
        CRouteSearch search(clan, start, type);
        std::vector<int> walked(expected.size(), U);
        int settled = 0, last = 0, shiro = 0, cost = 0;
        for (; search.Settled(settled, &shiro, &cost); ++settled) {
            ASSERT_EQ(U, walked[static_cast<size_t>(shiro)]) << "settled twice: " << shiro;
            walked[static_cast<size_t>(shiro)] = cost;
            ASSERT_LE(last, cost);
            last = cost;
            if (settled % 97 == 0) {
                // Nothing dearer than the cost just settled: the next castle
                // is refused unless it costs the same, then the walk goes on.
                if (search.SettledWithin(settled + 1, cost, &shiro, &cost)) {
                    ASSERT_EQ(last, cost);
                }
            }
        }
        EXPECT_EQ(reachable, settled) << "search " << i;
        EXPECT_EQ(expected, walked) << "search " << i;
    }
    ResetWorld();
}

// Without the raise where land and sea meet, the bounds towards a set of
// castles are the cheapest costs to the nearest of them: on random worlds
// (some with routes dear enough for the bounds' heap) they equal the costs
// found by relaxing every route until nothing changes.
TEST(RouteCostProperty, BoundsAreCheapestCostsWithoutRaise)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        MakeRandomWorld(seed);
        if (seed % 7 == 0) {
            for (int k = 0; k < 4; ++k)
                g_roadCost[k] = 60000 + static_cast<int>(MsRand() % 20000);
        }
        const int n = g_shiroCount;
        std::vector<short> targets;
        for (int c = 0; c < n; ++c) {
            if (MsRand() % 4 == 0)
                targets.push_back(static_cast<short>(c));
        }
        for (const int type : {ROUTE_TYPE_SEA, ROUTE_TYPE_ALL, ROUTE_TYPE_DEAR_SEA}) {
            long long kindCost[4];
            for (int k = 0; k < 4; ++k)
                kindCost[k] = std::max(g_roadCost[k], 0);
            if (type == ROUTE_TYPE_DEAR_SEA)
                kindCost[ROUTE_SEA] =
                    std::max(kindCost[ROUTE_SEA], 2 * std::max({kindCost[0], kindCost[1], kindCost[2]}));
            constexpr long long INF = 1LL << 50;
            std::vector<long long> expected(static_cast<size_t>(n), INF);
            for (short t : targets)
                expected[static_cast<size_t>(t)] = 0;
            for (bool changed = true; changed;) {
                changed = false;
                for (int c = 0; c < n; ++c) {
                    const SHIRO_INIT& init = g_shiroInit[c];
                    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
                        const int to = init.route[r];
                        if (type == ROUTE_TYPE_SEA && init.routeKind[r] != ROUTE_SEA)
                            continue;
                        if (expected[static_cast<size_t>(to)] == INF)
                            continue;
                        const long long cost = expected[static_cast<size_t>(to)] + kindCost[init.routeKind[r]];
                        if (cost < expected[static_cast<size_t>(c)]) {
                            expected[static_cast<size_t>(c)] = cost;
                            changed = true;
                        }
                    }
                }
            }
            const std::vector<int> bounds = RouteCostBoundsTo(CurrentRouteTables(), targets, type);
            for (int c = 0; c < n; ++c) {
                const long long e = expected[static_cast<size_t>(c)];
                ASSERT_EQ(e == INF ? INT_MAX : e, bounds[static_cast<size_t>(c)])
                    << "seed " << seed << " type " << type << " castle " << c;
            }
        }
    }
    ResetWorld();
}

// The tables are compared with the routes once while pinned; once the last
// pin ends, a route joined since is seen.
TEST_F(RouteTest, RouteTablesSeeRoutesJoinedAfterThePin)
{
    {
        CRouteTablesPin pin;
        {
            CRouteTablesPin inner;
            EXPECT_NE(CurrentRouteTables().part[1][6], CurrentRouteTables().part[1][5]);
        }
        EXPECT_NE(CurrentRouteTables().part[1][6], CurrentRouteTables().part[1][5]);
    }
    ASSERT_TRUE(JoinShiro(6, 5, ROUTE_BROAD));
    EXPECT_EQ(CurrentRouteTables().part[1][6], CurrentRouteTables().part[1][5]);
    const std::vector<int> bounds = RouteCostBoundsTo(CurrentRouteTables(), {5}, ROUTE_TYPE_ALL);
    EXPECT_EQ(g_roadCost[ROUTE_BROAD], bounds[6]);
}

// The landmarks' bounds towards a few targets never exceed the exact bounds
// (and say "no route" only where there is none), and the search guided by
// them finds what the exact bounds and the plain search find: on generated
// worlds, with every route both ways and with some routes one way only (the
// last route of every fifth castle dropped: castles no route leads to, costs
// that differ by direction), at several road costs (each making landmarks
// anew), from a table of starts towards a few targets, near and far.
TEST(RouteCostProperty, LandmarkBoundsGuideToTheCheapestTargets)
{
    int compared = 0;
    for (const bool oneWay : {false, true}) {
        const unsigned seed = oneWay ? 5 : 3;
        GenerateTestWorld(seed, 12, 300);
        const int n = g_shiroCount;
        if (oneWay) {
            for (int c = 0; c < n; c += 5) {
                short* route = g_shiroInit[c].route;
                int last = SHIRO_ROUTE_MAX - 1;
                while (last >= 0 && route[last] < 0)
                    --last;
                if (last >= 0)
                    route[last] = -1;
            }
        }
        for (const RouteCostSetting& k : COST_SETTINGS) {
            k.Set();
            MsSrand(seed);
            for (int i = 0; i < 24; ++i) {
                const int type = i % 3 == 0 ? ROUTE_TYPE_SEA : i % 3 == 1 ? ROUTE_TYPE_ALL : ROUTE_TYPE_DEAR_SEA;
                const int start = static_cast<int>(MsRand() % n);
                // One to five targets anywhere, or a block of castles far
                // from the start.
                std::vector<short> targets;
                const int count = 1 + static_cast<int>(MsRand() % 5);
                const int opposite = (start + n / 2) % n;
                for (int t = 0; t < count; ++t) {
                    const int c = i % 2 ? static_cast<int>(MsRand() % n) : (opposite + t * 3) % n;
                    if (std::find(targets.begin(), targets.end(), c) == targets.end())
                        targets.push_back(static_cast<short>(c));
                }
                const CRouteTables& tables = CurrentRouteTables();
                const CRouteLandmarks* landmarks = RouteLandmarks(tables, type);
                ASSERT_NE(nullptr, landmarks);
                const std::vector<int> exact = RouteCostBoundsTo(tables, targets, type);
                const int goals = static_cast<int>(targets.size());
                std::vector<short> byExact(targets.size()), byLandmarks(targets.size());
                const int exactCount =
                    CheapestGoalsGuided(tables, start, type, exact, targets.data(), goals, byExact.data());
                int landmarkCount = 0;
                {
                    const CLandmarkBound bound(tables, *landmarks, targets);
                    for (int c = 0; c < n; ++c) {
                        const int b = bound(c);
                        ASSERT_LE(b, exact[static_cast<size_t>(c)]) << "world " << oneWay << " search " << i;
                        ASSERT_GE(b, 0);
                    }
                    landmarkCount =
                        CheapestGoalsGuided(tables, start, type, bound, targets.data(), goals, byLandmarks.data());
                }
                CRouteSearch plain(-1, start, type);
                const short* found = nullptr;
                int plainCount = 0;
                plain.Cheapest([&](int c) { return std::count(targets.begin(), targets.end(), c) > 0; }, &found,
                               &plainCount);
                const std::vector<short> expected(found, found + plainCount);
                for (auto [guided, got] : {std::pair{exactCount, &byExact}, std::pair{landmarkCount, &byLandmarks}}) {
                    // At the cost cap the caller searches plainly.
                    if (guided < 0)
                        continue;
                    got->resize(static_cast<size_t>(guided));
                    std::sort(got->begin(), got->end());
                    EXPECT_EQ(expected, *got) << "world " << oneWay << " limit " << k.limit << " search " << i;
                    ++compared;
                }
            }
        }
    }
    // Most searches stay below the cap.
    EXPECT_GT(compared, 2 * 2 * 24 * 3);
    ResetWorld();
}
