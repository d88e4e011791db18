// The one random generator of the rules: the linear congruential generator of
// Microsoft's C library, bit for bit, so both builds draw the same numbers.
//   state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 0x7FFF
// The state starts as if MsSrand(1) had been called.
#pragma once

constexpr int MS_RAND_MAX = 32767;

void MsSrand(unsigned int seed);
int MsRand();
