// Withdrawals look for the nearest castle (a general's new post) and the
// nearest port (a fleet's new station) by a search that stops at the first
// cost above the answer's, guided towards the castles that qualify when none
// lies near. On generated worlds at war, the answers equal those of the whole
// cost array scanned in index order.
#include "GeneralPlacement.h"
#include "GunsenTable.h"
#include "Random.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

void MakeWorldAtWar(unsigned seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 30;
    setup.shiro = 300;
    setup.bushou = 1200;
    setup.kuni = 20;
    setup.gundan = 10;
    setup.gunsen = 400;
    GenerateWorld(setup);
    GiveWorldSortieOrders(3, 2);
}

int Top(int shiro) { return GetTopDaimyou(g_shiro[shiro].daimyou); }

// The table's ships at the castle by a scan of every entry: stationed (not
// blockading) or blockading, all or idle only.
int PlainCount(int shiro, bool blockading, bool idleOnly)
{
    int sum = 0;
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        if (e.shiro == shiro && ((e.flags & GUNSEN_FLAG_BLOCKADE) != 0) == blockading &&
            (!idleOnly || e.destination == -1))
            sum += e.ships;
    }
    return sum;
}

std::vector<short> FullCosts(int start, int type)
{
    std::vector<short> costs(static_cast<size_t>(g_shiroCount));
    CalcRouteCost(-1, 0, start, costs.data(), type);
    return costs;
}

// The general's new castle by the whole cost array: the castle itself when
// it is his side's, free of sieges and has room; else the cheapest castle of
// his side (lowest index of equal ones, unreachable ones last) without a
// siege and with room, then with room, then (forced) any.
int ExpectedPost(int bushou, int shiro, bool force, bool expensiveSea)
{
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    auto room = [](int c) { return g_shiro[c].bushouCount < SHIRO_BUSHOU_MAX; };
    if (Top(shiro) == top && room(shiro) && g_shiro[shiro].houiBushouCount == 0)
        return shiro;
    const std::vector<short> costs = FullCosts(shiro, expensiveSea ? ROUTE_TYPE_DEAR_SEA : ROUTE_TYPE_ALL);
    for (int pass = 0; pass < (force ? 3 : 2); ++pass) {
        int chosen = -1;
        int best = 1000000;
        for (int c = 0; c < g_shiroCount; ++c) {
            if (Top(c) != top || (pass < 2 && !room(c)) || (pass == 0 && g_shiro[c].houiBushouCount != 0))
                continue;
            if (costs[c] < best) {
                best = costs[c];
                chosen = c;
            }
        }
        if (chosen != -1)
            return chosen;
    }
    return -1;
}

// The fleet's new station by the whole cost arrays: the nearest port of the
// side with room and without a blockade by sea, then by any route, then also
// a blockaded one; of equal costs the first, or the last of `own`.
int ExpectedPort(int shiro, int top, int own)
{
    const std::vector<short> bySea = FullCosts(shiro, ROUTE_TYPE_SEA);
    const std::vector<short> byAny = FullCosts(shiro, ROUTE_TYPE_ALL);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::vector<short>& costs = attempt == 1 ? bySea : byAny;
        int best = ROUTE_COST_UNREACHABLE;
        int port = -1;
        for (int c = 0; c < g_shiroCount; ++c) {
            const int cost = costs[c];
            if (cost > best || cost >= ROUTE_COST_UNREACHABLE)
                continue;
            if (cost == best && (own == -1 || g_shiro[c].daimyou != own))
                continue;
            if (!(g_shiroInit[c].flags & SHIRO_FLAG_WATER_ROUTE) || Top(c) != top)
                continue;
            if ((attempt < 3 && g_shiro[c].fuusaDaimyou != -1) || PlainCount(c, false, false) >= 200)
                continue;
            best = cost;
            port = c;
        }
        if (port != -1)
            return port;
    }
    return -1;
}

// Relocates the entry, cut to one ship so that it goes whole to the first
// port found, from the castle, and checks it lands where the full scan says;
// true when it was stationed.
bool RelocatesAsFullScan(int entry, int shiro, const std::string& where)
{
    GUNSEN_ENTRY& e = g_gunsenTable.m_entries[entry];
    e.ships = 1;
    const int top = GetTopDaimyou(e.daimyou);
    int expected = shiro;
    if (Top(shiro) != top || g_shiro[shiro].fuusaDaimyou != -1 || PlainCount(shiro, false, false) >= 200)
        expected = ExpectedPort(shiro, top, e.daimyou);
    g_gunsenTable.RelocateEntry(entry, shiro);
    if (expected == -1) {
        EXPECT_EQ(0, g_gunsenTable.m_entries[entry].ships) << where;
        return false;
    }
    EXPECT_EQ(expected, g_gunsenTable.m_entries[entry].shiro) << where;
    return true;
}

class NearestCastleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearWorld();
        ResetScenarioSettings();
    }
};

// Also with the table's castle lists, whose castles' sides the search then
// reads (castles change hands on the way).
TEST_F(NearestCastleTest, GeneralsPostEqualsFullScan)
{
    for (const bool listed : {false, true}) {
        for (const unsigned seed : {1u, 5u, 9u}) {
            MakeWorldAtWar(seed);
            MsSrand(seed);
            std::unique_ptr<CGunsenIndexScope> scope(listed ? new CGunsenIndexScope : nullptr);
            if (listed) {
                // A search for a port (from a castle of another side) lists
                // the castles' sides.
                int away = 0;
                while (Top(away) == GetTopDaimyou(g_gunsenTable.m_entries[0].daimyou))
                    ++away;
                g_gunsenTable.RelocateEntry(0, away);
                ASSERT_NE(nullptr, g_gunsenTable.ShiroTops());
            }
            for (int i = 0; i < 150; ++i) {
                const int g = MsRand() % g_bushouCount;
                if (g_bushou[g].daimyou < 0 || g_bushou[g].shiro < 0)
                    continue;
                if (listed && i % 3 == 0) {
                    // A castle passes to the general's clan.
                    const int c = MsRand() % g_shiroCount;
                    g_shiro[c].daimyou = g_bushou[g].daimyou;
                    g_gunsenTable.ShiroOwnerChanged(c);
                }
                const int shiro = MsRand() % g_shiroCount;
                const bool force = MsRand() % 2;
                const bool expensiveSea = MsRand() % 2;
                const int expected = ExpectedPost(g, shiro, force, expensiveSea);
                const int before = g_bushou[g].shiro;
                EXPECT_EQ(expected != -1, MoveBushouToShiro(g, shiro, force, expensiveSea)) << "seed " << seed;
                EXPECT_EQ(expected == -1 ? before : expected, g_bushou[g].shiro) << "seed " << seed << " " << i;
            }
        }
    }
}

// Also with the table's castle lists (CGunsenIndexScope); castles change
// hands on the way.
TEST_F(NearestCastleTest, FleetsStationEqualsFullScan)
{
    for (const bool listed : {false, true}) {
        for (const unsigned seed : {2u, 6u, 11u}) {
            MakeWorldAtWar(seed);
            MsSrand(seed);
            std::unique_ptr<CGunsenIndexScope> scope(listed ? new CGunsenIndexScope : nullptr);
            int stationed = 0;
            for (int i = 0; i < 150 && g_gunsenTable.m_count > 0; ++i) {
                const int entry = MsRand() % g_gunsenTable.m_count;
                GUNSEN_ENTRY& e = g_gunsenTable.m_entries[entry];
                if (e.daimyou < 0 || e.ships <= 0)
                    continue;
                if (i % 3 == 0) {
                    // A castle (often a port: the answer) passes to the fleet's clan.
                    const int c = MsRand() % g_shiroCount;
                    g_shiro[c].daimyou = e.daimyou;
                    g_gunsenTable.ShiroOwnerChanged(c);
                }
                const int shiro = MsRand() % g_shiroCount;
                if (RelocatesAsFullScan(entry, shiro, "seed " + std::to_string(seed) + " " + std::to_string(i)))
                    ++stationed;
            }
            EXPECT_GT(stationed, 0);
        }
    }
}

// With the castle lists, a search for a port that goes far is guided by
// lower bounds that leave out the raise where land and sea routes meet; the
// port is the full scan's whatever that raise and the routes' costs (costs
// that reach the cap send the search back to the plain walk; bounds over
// routes dearer than 65535 are made another way), and for sides that keep
// only a few ports far apart.
TEST_F(NearestCastleTest, GuidedPortSearchEqualsFullScan)
{
    struct Case {
        int limit, land, sea;
    };
    const Case cases[] = {{150, 20, 10}, {0, 20, 10}, {35, 30, 50}, {150, 9000, 9000}, {150, 20, 70000}};
    for (const Case& k : cases) {
        for (const unsigned seed : {4u, 9u}) {
            MakeWorldAtWar(seed);
            g_distanceLimit = k.limit;
            for (int kind = 0; kind < 3; ++kind)
                g_roadCost[kind] = k.land + 10 * kind;
            g_roadCost[3] = k.sea;
            // Every other port of the first clans passes to the clan after
            // them, so that they keep few ports far from each other.
            for (int c = 0; c < g_shiroCount; c += 2) {
                if ((g_shiroInit[c].flags & SHIRO_FLAG_WATER_ROUTE) && g_shiro[c].daimyou >= 0 && g_shiro[c].daimyou < 5)
                    g_shiro[c].daimyou = 5;
            }
            MsSrand(seed);
            CGunsenIndexScope scope;
            int stationed = 0;
            for (int i = 0; i < 120 && g_gunsenTable.m_count > 0; ++i) {
                const int entry = MsRand() % g_gunsenTable.m_count;
                if (g_gunsenTable.m_entries[entry].daimyou < 0)
                    continue;
                const int shiro = MsRand() % g_shiroCount;
                if (RelocatesAsFullScan(entry, shiro,
                                        "limit " + std::to_string(k.limit) + " land " + std::to_string(k.land) +
                                            " seed " + std::to_string(seed) + " " + std::to_string(i)))
                    ++stationed;
            }
            EXPECT_GT(stationed, 0);
        }
    }
}

// What the scopes keep (the entries' castle lists and the lower bounds for
// later scopes, the searches' answers within one) leaves the port the full
// scan's when, between scopes, fleets have moved, the side gains a port near
// a castle it searches from (behind it, seen from its other ports) or the
// routes' costs fall, and within one scope the ports found fill up or are
// blockaded while the same castles are searched from again.
TEST_F(NearestCastleTest, KeptPortSearchesEqualFullScan)
{
    auto isPort = [](int c) { return (g_shiroInit[c].flags & SHIRO_FLAG_WATER_ROUTE) != 0; };
    int gained = 0;
    for (const unsigned seed : {4u, 9u, 12u, 15u}) {
        MakeWorldAtWar(seed);
        // The side with the most ports.
        std::vector<int> ports(static_cast<size_t>(g_daimyouCount), 0);
        int top = 0;
        for (int c = 0; c < g_shiroCount; ++c) {
            if (isPort(c) && Top(c) >= 0 && ++ports[static_cast<size_t>(Top(c))] > ports[static_cast<size_t>(top)])
                top = Top(c);
        }
        const int clan = top;
        // Every castle's costs, and its lowest cost to a port of the side.
        std::vector<std::vector<short>> costs;
        std::vector<int> toSide;
        for (int from = 0; from < g_shiroCount; ++from) {
            costs.push_back(FullCosts(from, ROUTE_TYPE_ALL));
            int best = ROUTE_COST_UNREACHABLE;
            for (int c = 0; c < g_shiroCount; ++c) {
                if (isPort(c) && Top(c) == top)
                    best = std::min<int>(best, costs.back()[c]);
            }
            toSide.push_back(best);
        }
        // The castle farthest from the side's ports, and the castle and port
        // (free, nearer to it than the side's ports) that lie farthest behind
        // each other, seen from those ports.
        int farthest = 0, start = 0, gain = -1, behind = 0;
        for (int from = 0; from < g_shiroCount; ++from) {
            if (toSide[from] >= ROUTE_COST_UNREACHABLE)
                continue;
            if (toSide[from] > toSide[farthest] || toSide[farthest] >= ROUTE_COST_UNREACHABLE)
                farthest = from;
            for (int c = 0; c < g_shiroCount; ++c) {
                const int cost = costs[from][c];
                if (!isPort(c) || Top(c) == top || cost >= toSide[from] || g_shiro[c].fuusaDaimyou != -1)
                    continue;
                const int away = cost + toSide[c] - toSide[from];
                if (gain == -1 || away > behind) {
                    start = from;
                    gain = c;
                    behind = away;
                }
            }
        }
        MsSrand(seed);
        for (int month = 0; month < 4; ++month) {
            const std::string where = "seed " + std::to_string(seed) + " month " + std::to_string(month);
            // Outside a scope a castle changes hands without a word to the
            // table.
            if (month == 1 && gain != -1) {
                g_shiro[gain].daimyou = static_cast<short>(clan);
                ++gained;
            }
            if (month == 2) {
                for (int& cost : g_roadCost)
                    cost /= 2;
            }
            CGunsenIndexScope scope;
            for (int i = 0; i < 16 && g_gunsenTable.m_count > 0; ++i) {
                const int entry = MsRand() % g_gunsenTable.m_count;
                g_gunsenTable.m_entries[entry].daimyou = static_cast<short>(clan);
                const int from = i % 2 ? start : farthest;
                if (!RelocatesAsFullScan(entry, from, where + " " + std::to_string(i)))
                    continue;
                const int port = g_gunsenTable.m_entries[entry].shiro;
                if (i == 6)
                    g_gunsenTable.AddGunsen(clan, port, 200);
                else if (i == 11 && port != from)
                    g_shiro[port].fuusaDaimyou = 0;
            }
        }
    }
    EXPECT_GT(gained, 0);
}

// A run of the table's operations and direct writes gives the same table with
// the castle lists as without, and the counts at every castle (the spare
// ships too) equal the scans' after each step.
TEST_F(NearestCastleTest, ListedTableEqualsPlainTable)
{
    auto run = [](unsigned seed, bool listed) {
        MakeWorldAtWar(seed);
        CGunsenTable& t = g_gunsenTable;
        for (int i = 0; i < t.m_count; i += 3)
            t.m_entries[i].flags = GUNSEN_FLAG_BLOCKADE;  // some blockades to lift
        std::unique_ptr<CGunsenIndexScope> scope(listed ? new CGunsenIndexScope : nullptr);
        MsSrand(seed);
        for (int step = 0; step < 300; ++step) {
            const int c = MsRand() % g_shiroCount, d = MsRand() % g_shiroCount;
            const int e = t.m_count > 0 ? MsRand() % t.m_count : 0;
            const int clan = MsRand() % g_daimyouInitCount;
            const int ships = 1 + MsRand() % 150;
            switch (MsRand() % 11) {
            case 0: t.MoveGunsen(c, MsRand() % 2 ? -1 : clan, d, ships); break;
            case 1: t.SetDestination(c, -1, d, ships); break;
            case 2: t.SendGunsen(c, -1, d, ships, MsRand() % 2 != 0); break;
            case 3: t.WithdrawBlockade(c, -1, MsRand() % 2 ? -1 : d, ships); break;
            case 4: t.RelocateEntry(e, c); break;
            case 5: t.SetEntryShiro(e, c); break;
            case 6: {
                GUNSEN_ENTRY copy = t.m_entries[e];
                copy.shiro = static_cast<short>(c);
                t.AppendEntry(copy);
                break;
            }
            case 7:
                g_shiro[c].daimyou = static_cast<short>(clan);
                t.ShiroOwnerChanged(c);
                break;
            case 8:
                t.m_entries[e].ships = static_cast<short>(ships);
                t.m_entries[e].destination = static_cast<short>(MsRand() % 2 ? -1 : d);
                break;
            case 9: t.m_entries[e].flags ^= GUNSEN_FLAG_BLOCKADE; break;
            default: MsRand() % 2 ? t.ArriveAll() : t.CheckAndCompact(); break;
            }
            if (!listed)
                continue;
            // Every castle now and then, else the two just named.
            std::vector<int> checked = {c, d};
            if (step % 25 == 0 || step == 299) {
                checked.clear();
                for (int k = 0; k < g_shiroCount; ++k)
                    checked.push_back(k);
            }
            // The castles of an owner and the entries at a castle, as the
            // scans find them.
            for (const int owner : {clan, static_cast<int>(g_shiro[c].daimyou)}) {
                if (owner < 0)
                    continue;
                std::vector<int> scanned, listedOwn;
                ASSERT_TRUE(t.ShiroOfOwner(owner, listedOwn));
                for (int k = 0; k < g_shiroCount; ++k) {
                    if (g_shiro[k].daimyou == owner)
                        scanned.push_back(k);
                }
                std::sort(listedOwn.begin(), listedOwn.end());
                ASSERT_EQ(scanned, listedOwn) << seed << " step " << step << " owner " << owner;
            }
            std::vector<int> here, scannedHere;
            ASSERT_TRUE(t.EntriesAtShiro(c, here));
            for (int k = 0; k < t.m_count; ++k) {
                if (t.m_entries[k].shiro == c)
                    scannedHere.push_back(k);
            }
            ASSERT_EQ(scannedHere, here) << seed << " step " << step;
            std::vector<short> spare(static_cast<size_t>(g_shiroCount));
            t.CountSparePerShiro(spare.data(), -1);
            for (int k : checked) {
                const int idle = g_shiro[k].fuusaDaimyou == -1 ? PlainCount(k, false, true) : 0;
                ASSERT_EQ(idle, spare[static_cast<size_t>(k)]) << seed << " step " << step;
                ASSERT_EQ(PlainCount(k, false, false), t.CountAtShiro(k)) << seed << " step " << step;
                ASSERT_EQ(PlainCount(k, false, true), t.CountIdleAtShiro(k)) << seed << " step " << step;
                ASSERT_EQ(PlainCount(k, true, false), t.CountBlockadeAt(k)) << seed << " step " << step;
                ASSERT_EQ(PlainCount(k, true, true), t.CountIdleBlockadeAt(k)) << seed << " step " << step;
            }
        }
    };
    for (const unsigned seed : {3u, 8u}) {
        run(seed, false);
        const std::vector<GUNSEN_ENTRY> plain(g_gunsenTable.m_entries, g_gunsenTable.m_entries + g_gunsenTable.m_count);
        std::vector<short> blockaders;
        for (int c = 0; c < g_shiroCount; ++c)
            blockaders.push_back(g_shiro[c].fuusaDaimyou);
        run(seed, true);
        ASSERT_EQ(plain.size(), static_cast<size_t>(g_gunsenTable.m_count)) << seed;
        for (size_t i = 0; i < plain.size(); ++i) {
            const GUNSEN_ENTRY& a = plain[i];
            const GUNSEN_ENTRY& b = g_gunsenTable.m_entries[i];
            EXPECT_TRUE(a.flags == b.flags && a.daimyou == b.daimyou && a.shiro == b.shiro && a.ships == b.ships &&
                        a.destination == b.destination)
                << seed << " entry " << i;
        }
        for (int c = 0; c < g_shiroCount; ++c)
            EXPECT_EQ(blockaders[static_cast<size_t>(c)], g_shiro[c].fuusaDaimyou) << seed << " castle " << c;
    }
}

}  // namespace
