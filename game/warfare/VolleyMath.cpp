#include "VolleyMath.h"

#include "PortableMath.h"

#include <cstdint>
#include <cstring>
#include <memory>

double PowNineTenths(double x)
{
    constexpr int SLOTS = 64;
    static std::uint64_t s_key[SLOTS];
    static double s_value[SLOTS];
    static bool s_used[SLOTS];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int slot = static_cast<int>((bits ^ (bits >> 23) ^ (bits >> 47)) % SLOTS);
    if (!s_used[slot] || s_key[slot] != bits) {
        s_used[slot] = true;
        s_key[slot] = bits;
        s_value[slot] = ZoMath::Pow(x, 0.9);
    }
    return s_value[slot];
}

double PowNineTenths(int n)
{
    if (n < 0 || n >= VOLLEY_POW_TABLE_SIZE)
        return PowNineTenths(static_cast<double>(n));
    // Made at the first use; a value is filled the first time it is asked.
    static std::unique_ptr<double[]> s_value(new double[VOLLEY_POW_TABLE_SIZE]);
    static std::unique_ptr<bool[]> s_filled(new bool[VOLLEY_POW_TABLE_SIZE]());
    if (!s_filled[n]) {
        s_value[n] = ZoMath::Pow(static_cast<double>(n), 0.9);
        s_filled[n] = true;
    }
    return s_value[n];
}

double DeathChanceBase(int chance)
{
    static bool s_made = false;
    static int s_chance = 0;
    static double s_value = 0;
    if (!s_made || s_chance != chance) {
        s_made = true;
        s_chance = chance;
        s_value = ZoMath::Pow(0.8, chance / 5.0);
    }
    return s_value;
}
