// The siege estimate's simulation on soldier counts must give the months and
// leave the generator exactly as the simulation on copies of the general
// records does, over sieges of every kind: no or more than twenty generals
// on a side, generals without soldiers (or with a negative count), attackers
// without soldiers, defenders with and without guns (or guns without foot
// soldiers), castles of scale 0, progress already made, blockaded ports.
#include "Random.h"
#include "SiegeBattle.h"
#include "World.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small hash for the cases' choices (the game's generator is what is
// compared, so it is not used for them).
unsigned Mix(unsigned x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// A small generated world: 20 clans, 120 castles, 900 generals.
void GenerateSmallWorld(unsigned seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 20;
    setup.shiro = 120;
    setup.bushou = 900;
    setup.kuni = 10;
    setup.gunsen = 100;
    GenerateWorld(setup);
}

TEST(SiegeSimulationTest, CountsGiveTheMonthsAndDrawsOfTheRecordCopies)
{
    // The kinds of answer met: impossible, no progress, taken within the
    // year, extrapolated beyond it.
    bool seen[4] = {};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        GenerateSmallWorld(seed);
        // Soldiers from none to many, guns on some.
        for (int b = 0; b < g_bushouCount; ++b) {
            const unsigned h = Mix(seed * 100003U + static_cast<unsigned>(b));
            CBushou& r = g_bushou[b];
            switch (h % 6) {
            case 0: r.ashigaruhei = r.kibahei = 0; break;
            case 1: r.ashigaruhei = static_cast<short>(h % 30000); break;
            case 2: r.kibahei = static_cast<short>(h % 5000); break;
            default: break;
            }
            r.teppou = static_cast<short>(h % 3 == 0 ? r.ashigaruhei : h % 3 == 1 ? 0 : r.ashigaruhei / 4);
            if (h % 61 == 0)
                r.kibahei = static_cast<short>(-static_cast<int>(h % 300));  // damaged records count too
        }
        for (int c = 0; c < g_shiroCount; ++c) {
            const unsigned h = Mix(seed * 7919U + static_cast<unsigned>(c));
            CShiro& s = g_shiro[c];
            if (h % 7 == 0)
                s.level = 0;
            s.siegeProgress = static_cast<short>(h % 5 == 0 ? (h >> 8) % 400 : 0);
            if (h % 4 == 0)
                s.shubihei = 0;
            int attackers[30], defenders[30];
            // A few generals against many as well as full lists.
            const int attackerCount = static_cast<int>((h >> 24) % 3 == 0 ? 1 + (h >> 4) % 2 : (h >> 4) % 26);
            const int defenderCount = static_cast<int>((h >> 12) % 24);
            for (int k = 0; k < attackerCount; ++k)
                attackers[k] = static_cast<int>(Mix(h + static_cast<unsigned>(k)) % static_cast<unsigned>(g_bushouCount));
            for (int k = 0; k < defenderCount; ++k)
                defenders[k] = static_cast<int>(Mix(~h + static_cast<unsigned>(k)) % static_cast<unsigned>(g_bushouCount));
            const bool blockaded = (h >> 20) % 2 == 0;
            const int attacker = static_cast<int>((h >> 21) % static_cast<unsigned>(g_activeDaimyouCount));

            // Now and then the only gunner has no foot soldiers and the
            // attackers none at all.
            if (h % 9 == 0 && defenderCount > 0) {
                CBushou& gunner = g_bushou[defenders[0]];
                gunner.teppou = 40;
                gunner.ashigaruhei = 0;
                for (int k = 1; k < defenderCount; ++k)
                    g_bushou[defenders[k]].teppou = 0;
                for (int k = 0; k < attackerCount; ++k)
                    g_bushou[attackers[k]].ashigaruhei = g_bushou[attackers[k]].kibahei = 0;
            }
            MsSrand(h);
            const int plain =
                SimulateSiegeMonthsOnCopies(blockaded, attacker, c, attackerCount, attackers, defenderCount, defenders);
            const unsigned plainState = MsRandState();
            MsSrand(h);
            const int fast = SimulateSiegeMonths(blockaded, attacker, c, attackerCount, attackers, defenderCount, defenders);
            ASSERT_EQ(plain, fast) << "seed " << seed << " castle " << c;
            ASSERT_EQ(plainState, MsRandState()) << "seed " << seed << " castle " << c;
            seen[fast == SIEGE_IMPOSSIBLE ? 0 : fast == SIEGE_NO_PROGRESS ? 1 : fast <= 12 ? 2 : 3] = true;
        }
    }
    for (bool kind : seen)
        EXPECT_TRUE(kind);
    ClearWorld();
}

// Most sieges are one general against the garrison alone, which has its own
// loop: soldiers of one kind only or none, garrisons that no longer shrink
// (6 and less) or are empty, every scale, a few months or a year to go.
TEST(SiegeSimulationTest, OneGeneralAgainstTheGarrisonGivesTheMonthsAndDrawsOfTheRecordCopies)
{
    GenerateSmallWorld(7);
    // Impossible, taken within the year, extrapolated beyond it (each
    // assault gains at least 1 and no guns throw it back).
    bool seen[3] = {};
    for (int c = 0; c < g_shiroCount; ++c) {
        for (unsigned trial = 0; trial < 8; ++trial) {
            const unsigned h = Mix(static_cast<unsigned>(c) * 131U + trial);
            CShiro& s = g_shiro[c];
            s.level = static_cast<BYTE>(h % 11 == 0 ? 0 : 1 + (h >> 3) % 8);
            s.siegeProgress = static_cast<short>(h % 5 == 0 ? (h >> 8) % 300 : 0);
            const int garrisons[] = {0, 3, 6, 7, 150, 2000, 9000, 20000};
            s.shubihei = static_cast<short>(garrisons[(h >> 11) % 8]);
            const int attacker = static_cast<int>((h >> 14) % static_cast<unsigned>(g_bushouCount));
            CBushou& b = g_bushou[attacker];
            const int counts[] = {0, 1, 2, 40, 900, 5000, 15000, 30000};
            b.ashigaruhei = static_cast<short>(counts[(h >> 17) % 8]);
            b.kibahei = static_cast<short>(h % 3 == 0 ? 0 : counts[(h >> 20) % 8]);
            if (h % 97 == 0)
                b.kibahei = -5;  // a damaged record takes the general loop
            const bool blockaded = (h >> 23) % 2 == 0;
            MsSrand(h);
            const int plain = SimulateSiegeMonthsOnCopies(blockaded, 0, c, 1, &attacker, 0, nullptr);
            const unsigned plainState = MsRandState();
            MsSrand(h);
            const int fast = SimulateSiegeMonths(blockaded, 0, c, 1, &attacker, 0, nullptr);
            ASSERT_EQ(plain, fast) << "castle " << c << " trial " << trial;
            ASSERT_EQ(plainState, MsRandState()) << "castle " << c << " trial " << trial;
            seen[fast == SIEGE_IMPOSSIBLE ? 0 : fast <= 12 ? 1 : 2] = true;
        }
    }
    for (bool kind : seen)
        EXPECT_TRUE(kind);
    ClearWorld();
}

}  // namespace
