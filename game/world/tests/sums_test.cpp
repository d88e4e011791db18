/*
 * Checks the sums over castles and generals for three scopes: a clan together with its vassals,
 * its direct holdings, and a single corps. ScopeTest builds one world of four clans that both
 * scope tests read, so changing an amount there changes the expected numbers in both. The last
 * test sets up its own two castles for ports and marching soldiers.
 */
#include "world_fixture.h"

#include "WorldSums.h"

namespace {

// Clan 0 independent with a corps 5; clan 1 its vassal; clan 2 its
// subordinate; clan 3 another independent clan.
class ScopeTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The reset comes first because AddShiro and AddBushou append to global tables.
        WorldTest::SetUp();
        AddDaimyou(0);
        AddDaimyou(1, DAIMYOU_SHINJUU, 0);
        AddDaimyou(2, DAIMYOU_JUUZOKU, 0);
        AddDaimyou(3);
        const int s0 = AddShiro({0, -1, 0, 1000, 100, 10});
        const int s1 = AddShiro({0, 5, 1, 2000, 200, 20});
        const int s2 = AddShiro({1, -1, 1, 400, 40, 4});
        const int s3 = AddShiro({2, -1, 2, 300, 30, 3});
        AddShiro({3, -1, 2, 50, 5, 0});
        AddBushou({0, -1, s0, 10, 100, 5});
        AddBushou({0, 5, s1, 20, 50, 0});
        AddBushou({1, -1, s2, 1, 2, 3});
        AddBushou({2, -1, s3, 7, 7, 7});
        // A held general in clan 0's castle: his 1000s would show in the soldier sums if they went
        // by castle instead of by clan.
        AddBushou({BUSHOU_HELD, -1, s0, 1000, 1000, 1000});
    }
};

}  // namespace

TEST_F(ScopeTest, CastleSumsByScope)
{
    // For the master, 1000 + 2000 + 400 gives 3400: the vassal's koku is in, the subordinate's 300
    // is not.
    struct Case {
        const char* what;
        int got;
        int expected;
    } cases[] = {
        {"total koku of master includes vassal", SumKokudaka(0), 3400},
        {"direct koku of master", SumChokkatsuKokudaka(0), 3000},
        {"corps -1 koku", SumGundanKokudaka(0, -1), 1000},
        {"corps 5 koku", SumGundanKokudaka(0, 5), 2000},
        {"vassal counts only its own", SumKokudaka(1), 400},
        {"subordinate counts for itself", SumKokudaka(2), 300},
        {"total economy", SumKeizai(0), 340},
        {"direct economy", SumChokkatsuKeizai(0), 300},
        {"corps economy", SumGundanKeizai(0, 5), 200},
        {"direct mine", SumChokkatsuKouzan(0), 30},
        {"corps mine", SumGundanKouzan(0, -1), 10},
        {"castles total", CountShiro(0), 3},
        {"castles direct", CountChokkatsuShiro(0), 2},
        {"castles corps", CountGundanShiro(0, 5), 1},
        {"castles of a clan without any", CountShiro(7), 0},
        {"castles in province 1", CountShiroInKuni(1), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got) << c.what;
}

TEST_F(ScopeTest, SoldierSumsByScope)
{
    int foot, cav, guns;
    SumHeisuu(0, foot, cav, guns);
    // Foot is 100 + 50 + 2, the last from the vassal; clan 2's 7 stay out.
    EXPECT_EQ(152, foot);
    EXPECT_EQ(31, cav);
    EXPECT_EQ(8, guns);
    SumChokkatsuHeisuu(0, foot, cav, guns);
    EXPECT_EQ(150, foot);
    EXPECT_EQ(30, cav);
    EXPECT_EQ(5, guns);
    SumHeisuu(1, foot, cav, guns);  // a vassal: its own generals only
    EXPECT_EQ(2, foot);
    EXPECT_EQ(1, cav);
    EXPECT_EQ(70, SumGundanHeisuu(0, 5));
    // A horseman weighs three foot soldiers and guns add nothing: 93 + 152 = 245.
    EXPECT_EQ(3 * 31 + 152, SumHeiryoku(0));
    EXPECT_EQ(3 * 30 + 150, SumChokkatsuHeiryoku(0));
    EXPECT_EQ(3 * 10 + 100, SumGundanHeiryoku(0, -1));
    EXPECT_EQ(3 * 7 + 7, SumHeiryoku(2));
}

TEST_F(WorldTest, PortsAndMovingSoldiers)
{
    const int a = AddShiro({0});
    const int b = AddShiro({0});
    g_shiroInit[b].flags = SHIRO_FLAG_PORT | SHIRO_FLAG_WATER_ROUTE;
    g_shiroInit[a].flags = SHIRO_FLAG_WATER_ROUTE;
    // Castle a has a water route but no port flag, so it is not counted.
    EXPECT_EQ(1, CountPortShiro());
    const int m = AddBushou({0, -1, a, 3, 4});
    AddBushou({0, -1, a, 10, 10});
    g_bushou[m].moveTarget = static_cast<short>(b);
    // Only general m is bound for b, with 3 + 4 men; the other general's 20 stay out.
    EXPECT_EQ(7, SumIdouHeisuu(a, b));
    EXPECT_EQ(0, SumIdouHeisuu(b, a));
}
