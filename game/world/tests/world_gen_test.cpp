/*
 * Checks the world generator and the checksum over the world. CheckWorld walks the global tables
 * and names the first rule that is broken, and the generator tests run it on small, full, empty
 * and lopsided worlds. The checksum test relies on one setup giving the same world each time, so
 * it can generate anew, change one field and compare with a single base sum. All of this works on
 * global tables, so each test ends with ClearWorld.
 */
#include "WorldGenerator.h"

#include "ScenarioTables.h"
#include "World.h"
#include "WorldChecksum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What every running world holds to; returns the first broken rule.
std::string CheckWorld()
{
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        // The size is checked first because the loop below uses it to index the list.
        if (s.bushouCount < 0 || s.bushouCount > SHIRO_BUSHOU_MAX)
            return "castle " + std::to_string(i) + " list size";
        for (int k = 0; k < s.bushouCount; ++k) {
            const CBushou& b = g_bushou[s.bushouList[k]];
            // List and record have to agree in both directions; the loop over the generals further
            // down checks that each one with a clan is in his castle's list.
            if (b.shiro != i || b.daimyou != s.daimyou)
                return "castle " + std::to_string(i) + " holds a stranger";
        }
        // Only the upper end is checked, so a castle with a negative owner passes.
        if (s.daimyou >= g_activeDaimyouCount)
            return "castle " + std::to_string(i) + " owner";
        const SHIRO_INIT& init = g_shiroInit[i];
        if (init.kuni >= g_kuniCount || s.kokudaka > init.maxKokudaka)
            return "castle " + std::to_string(i) + " fixed data";
        // The first -1 ends a castle's routes, and slots behind it are not looked at.
        for (int r = 0; r < SHIRO_ROUTE_SLOTS && init.route[r] != -1; ++r) {
            const SHIRO_INIT& other = g_shiroInit[init.route[r]];
            bool back = false;
            // A route counts as two-way only if the other castle leads back here with the same
            // kind.
            for (int q = 0; q < SHIRO_ROUTE_SLOTS && other.route[q] != -1; ++q)
                back = back || (other.route[q] == i && other.routeKind[q] == init.routeKind[r]);
            if (!back)
                return "route " + std::to_string(i) + " one way";
        }
    }
    int stationed = 0;
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& b = g_bushou[g];
        if (b.daimyou >= 0) {
            ++stationed;
            // The castle is used as an index at once, so a general with a clan must have one.
            const CShiro& s = g_shiro[b.shiro];
            bool listed = false;
            for (int k = 0; k < s.bushouCount; ++k)
                listed = listed || s.bushouList[k] == g;
            if (!listed)
                return "general " + std::to_string(g) + " not listed";
            // A negative corps means none; otherwise the corps must belong to the general's own
            // clan.
            if (b.gundan >= 0 && g_gundan[b.gundan].daimyou != b.daimyou)
                return "general " + std::to_string(g) + " corps";
        } else if (b.daimyou != BUSHOU_RONIN) {
            return "general " + std::to_string(g) + " clan field";
        }
        // bushouNo leads to the fixed record, and the birth year, held in both places, shows
        // whether it is the right one.
        if (g_bushouInit[b.bushouNo].birthYear != b.birthYear)
            return "general " + std::to_string(g) + " record";
    }
    for (int c = 0; c < g_activeDaimyouCount; ++c) {
        const CDaimyou& d = g_daimyou[c];
        if (d.toushu >= 0 && g_bushou[d.toushu].daimyou != c)
            return "clan " + std::to_string(c) + " head";
        // A vassal's master must be independent, so vassals never form a chain, and the vassal's
        // relation to him must say the same.
        if (d.type == DAIMYOU_SHINJUU &&
            (g_daimyou[d.shuka].type != DAIMYOU_INDEPENDENT || RelationCode(d.relation[d.shuka]) != REL_SHINJUU))
            return "clan " + std::to_string(c) + " master";
    }
    // The last clan slot is the watcher's: it has no living head, and the player sits in it.
    const CDaimyou& watcher = g_daimyou[g_daimyouInitCount - 1];
    if (watcher.toushu != TOUSHU_EXTINCT || g_playerDaimyou != g_daimyouInitCount - 1)
        return "watcher slot";
    for (int e = 0; e < g_gunsenTable.m_count; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        if (!(g_shiroInit[entry.shiro].flags & SHIRO_FLAG_WATER_ROUTE) || entry.ships <= 0)
            return "war ships " + std::to_string(e);
    }
    return "";
}

}  // namespace

TEST(WorldGeneratorTest, ASmallWorldIsTheSameInBothBuilds)
{
    WORLD_GEN_SETUP setup;
    GenerateWorld(setup);
    EXPECT_EQ(CheckWorld(), "");
    // Eight clans play and the ninth slot is the watcher's, so the two counts differ by one.
    EXPECT_EQ(g_activeDaimyouCount, 8);
    EXPECT_EQ(g_daimyouInitCount, 9);
    EXPECT_EQ(g_shiroCount, 40);
    EXPECT_EQ(g_bushouCount, 160);
    EXPECT_EQ(g_phase, PHASE_JINJI);
    const std::uint64_t sum = WorldChecksum();
    // The fixed sum ties down both generator and checksum: a change in the result of either one
    // fails here.
    EXPECT_EQ(sum, 0x0B241644233CF6E4ULL);

    GenerateWorld(setup);
    // Generating over an existing world must give the same sum, so nothing of the previous one may
    // leak in.
    EXPECT_EQ(WorldChecksum(), sum);
    setup.seed = 2;
    GenerateWorld(setup);
    EXPECT_NE(WorldChecksum(), sum);
    ClearWorld();
}

TEST(WorldGeneratorTest, WorldsFillTheTablesToTheirCapacities)
{
    WORLD_GEN_SETUP setup = CapacityWorldSetup();
    setup.heiUnit = 10;
    GenerateWorld(setup);
    EXPECT_EQ(CheckWorld(), "");
    EXPECT_EQ(g_daimyouInitCount, DAIMYOU_MAX);
    EXPECT_EQ(g_bushouCount, BUSHOU_MAX);
    EXPECT_EQ(g_gunsenTable.m_count, GUNSEN_ENTRY_MAX);
    // An owner in the last corps slot shows that this table is filled to its end too.
    EXPECT_EQ(g_gundan[GUNDAN_MAX - 1].daimyou >= 0, true);
    EXPECT_EQ(g_heiUnit, 10);

    // More than the tables hold is cut to them.
    setup.bushou = BUSHOU_MAX + 5;
    setup.shiro = SHIRO_MAX + 5;
    setup.daimyou = DAIMYOU_MAX + 5;
    GenerateWorld(setup);
    EXPECT_EQ(CheckWorld(), "");
    EXPECT_EQ(g_bushouCount, BUSHOU_MAX);
    EXPECT_EQ(g_shiroCount, SHIRO_MAX);
    // The limit includes the watcher's slot.
    EXPECT_EQ(g_daimyouInitCount, DAIMYOU_MAX);
    ClearWorld();
}

TEST(WorldGeneratorTest, EmptyAndLopsidedWorldsStaySound)
{
    const WORLD_GEN_SETUP setups[] = {
        {1, 0, 0, 0, 0, 1, 0, 0, 1560, 1, 1},
        {3, 5, 2, 300, 4, 3, 5, 10, -5, 12, 1},  // more generals than castles hold
        {4, 20, 10, 10, 0, 2, 10, 100, 1, 6, 1},   // clans without castles
    };
    for (const WORLD_GEN_SETUP& setup : setups) {
        GenerateWorld(setup);
        EXPECT_EQ(CheckWorld(), "") << "seed " << setup.seed;
        // The year is taken over as given, even the -5 of the second setup.
        EXPECT_EQ(g_year, setup.year);
    }
    ClearWorld();
}

TEST(WorldChecksumTest, EveryTableInUseCountsAndNothingBeyond)
{
    WORLD_GEN_SETUP setup;
    GenerateWorld(setup);
    const std::uint64_t base = WorldChecksum();
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture locals and reach the world
        // through its globals.
        void (*apply)();
        bool counts;
    };
    // The default world has 9 clans, 40 castles and 160 generals. Indices 8, 39 and 159 are
    // therefore the last in use, and 9, 40 and 160 the first beyond.
    const Change changes[] = {
        {"month", [] { g_month = 2; }, true},
        {"phase", [] { g_phase = PHASE_GUNBI; }, true},
        {"clan funds", [] { g_daimyou[3].shikin += 1; }, true},
        {"watcher slot", [] { g_daimyou[8].riseCount = 1; }, true},
        {"general", [] { g_bushou[159].chibou ^= 1; }, true},
        {"reserve general", [] { g_mitoujouBushou[0].buyuu ^= 1; }, true},
        {"castle", [] { g_shiro[39].minshuu += 1; }, true},
        {"snapshot", [] { g_shiroSnapshot[0].kokudaka += 1; }, true},
        {"castle data", [] { g_shiroInit[5].maxKokudaka += 1; }, true},
        {"corps", [] { g_gundan[99].shikin = 1; }, true},
        {"war ships", [] { g_gunsenTable.m_entries[0].ships += 1; }, true},
        {"gun market", [] { g_teppouKounyuu[0].price += 0.5; }, true},
        {"gun production", [] { g_teppouSeisan[7].current += 1; }, true},
        {"trading partner", [] { g_tradingPartners[1].uriage[0] += 1; }, true},
        {"weather", [] { g_weather[0] = 1; }, true},
        {"order", [] { g_daimyouOrder[0] = 1; }, true},
        {"general beyond the count", [] { g_bushou[160].chibou = 99; }, false},
        {"castle beyond the count", [] { g_shiro[40].minshuu = 5; }, false},
        {"clan beyond the count", [] { g_daimyou[9].shikin = 5; }, false},
        {"war ships beyond the count", [] { g_gunsenTable.m_entries[g_gunsenTable.m_count].ships = 9; }, false},
    };
    for (const Change& c : changes) {
        // Each change starts from a newly generated world, so that changes do not add up and every
        // sum compares with the same base.
        GenerateWorld(setup);
        c.apply();
        if (c.counts)
            EXPECT_NE(WorldChecksum(), base) << c.what;
        else
            EXPECT_EQ(WorldChecksum(), base) << c.what;
    }
    // These slots lie beyond the counts, where the checksum would not reveal a leftover, so they
    // are emptied by hand.
    g_bushou[160] = CBushou();
    g_shiro[40] = CShiro();
    g_daimyou[9] = CDaimyou();
    ClearWorld();
}
