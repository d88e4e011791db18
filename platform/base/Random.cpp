#include "Random.h"

#include <cstdint>

namespace {
std::uint32_t g_msRandState = 1;
}

void MsSrand(unsigned int seed)
{
    g_msRandState = static_cast<std::uint32_t>(seed);
}

int MsRand()
{
    unsigned int state = g_msRandState;
    const int r = MsRandStep(state);
    g_msRandState = state;
    return r;
}

unsigned int MsRandState()
{
    return g_msRandState;
}

void MsRandDiscard(long long n)
{
    const MS_RAND_JUMP jump = MsRandJump(n);
    g_msRandState = g_msRandState * jump.mul + jump.add;
}
