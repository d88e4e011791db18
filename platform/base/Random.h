// The one random generator of the rules: the linear congruential generator of
// Microsoft's C library, bit for bit, so both builds draw the same numbers.
//   state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 0x7FFF
// The state starts as if MsSrand(1) had been called.
#pragma once

constexpr int MS_RAND_MAX = 32767;

// The generator's state: loops that draw many numbers in a row step a copy of
// it with MsRandStep (or jump it with MsRandJump) and hand it back with
// MsSrand, drawing exactly what as many MsRand() calls would.
constexpr unsigned int MS_RAND_MUL = 214013u;
constexpr unsigned int MS_RAND_ADD = 2531011u;
inline int MsRandStep(unsigned int& state)
{
    state = state * MS_RAND_MUL + MS_RAND_ADD;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

// The rules draw in their innermost loops: the calls are inline, the state
// is one variable of the library's (each module linking it has its own).
namespace ZoRandom {
extern unsigned int g_state;
}
inline void MsSrand(unsigned int seed)
{
    ZoRandom::g_state = seed;
}
inline int MsRand()
{
    return MsRandStep(ZoRandom::g_state);
}
inline unsigned int MsRandState()
{
    return ZoRandom::g_state;
}
// n steps at once: the state after them is state x mul + add.
struct MS_RAND_JUMP {
    unsigned int mul;
    unsigned int add;
};
constexpr MS_RAND_JUMP MsRandJump(long long n)
{
    MS_RAND_JUMP jump{1u, 0u};
    MS_RAND_JUMP power{MS_RAND_MUL, MS_RAND_ADD};  // 1, 2, 4 ... steps
    for (; n > 0; n >>= 1) {
        if (n & 1)
            jump = {jump.mul * power.mul, jump.add * power.mul + power.add};
        power = {power.mul * power.mul, power.add * power.mul + power.add};
    }
    return jump;
}
// Steps the generator as n MsRand() calls whose numbers are not used would.
void MsRandDiscard(long long n);
