/*
 * Holds the shared state and skips draws in logarithmic time.
 */
#include "Random.h"

namespace ZoRandom {
unsigned int g_state = 1;
}

void MsRandDiscard(long long n)
{
    const MS_RAND_JUMP jump = MsRandJump(n);
    ZoRandom::g_state = ZoRandom::g_state * jump.mul + jump.add;
}
