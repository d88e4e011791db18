/*
 * Checks the generator against known first values, then its range, its restart on reseeding and
 * its shortcuts for moving ahead. MsRand draws from state that MsSrand sets and that outlives a
 * test, so each sequence here begins with its own seeding.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SeedCase {
    unsigned int seed;
    std::vector<int> first;
};

TEST(MsRandTest, FirstValuesMatchMicrosoftCRuntime)
{
    const SeedCase cases[] = {
        {0, {38, 7719, 21238, 2437, 8855}},
        {1, {41, 18467, 6334, 26500, 19169}},
    };
    for (const SeedCase& c : cases) {
        MsSrand(c.seed);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(MsRand(), c.first[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST(MsRandTest, ReseedingRestartsTheSequenceAndStaysInRange)
{
    MsSrand(12345);
    std::vector<int> a;
    for (int i = 0; i < 1000; ++i) {
        a.push_back(MsRand());
        ASSERT_GE(a.back(), 0);
        ASSERT_LE(a.back(), MS_RAND_MAX);
    }
    MsSrand(12345);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(MsRand(), a[static_cast<size_t>(i)]);
}

// Loops that step a copy of the state, jump it or discard draws end where as
// many MsRand() calls end, for counts across the doubling's bit patterns.
TEST(MsRandTest, StepsJumpsAndDiscardsFollowTheCalls)
{
    for (long long n : {0LL, 1LL, 2LL, 3LL, 7LL, 82LL, 1000LL, 9999LL, 65537LL}) {
        MsSrand(777);
        for (long long i = 0; i < n; ++i)
            MsRand();
        // The state after n real calls is the reference for the shortcuts below.
        const unsigned int called = MsRandState();

        MsSrand(777);
        MsRandDiscard(n);
        EXPECT_EQ(MsRandState(), called) << n;

        const MS_RAND_JUMP jump = MsRandJump(n);
        // One multiplication and addition, wrapping at 32 bits, stands for n steps; n = 0 must
        // leave 777 unchanged.
        EXPECT_EQ(777u * jump.mul + jump.add, called) << n;

        unsigned int state = 777;
        MsSrand(777);
        // The local copy and the shared generator advance side by side; 100 draws are enough here.
        for (long long i = 0; i < n && i < 100; ++i)
            ASSERT_EQ(MsRandStep(state), MsRand()) << n;
    }
}

}  // namespace
