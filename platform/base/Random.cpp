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
    g_msRandState = g_msRandState * 214013u + 2531011u;
    return static_cast<int>((g_msRandState >> 16) & 0x7FFFu);
}
