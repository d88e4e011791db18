// The scenario cipher's fixed parts: the key table and the running state.
// A plain byte a is written as one character ((a - 32 + k) mod 88) + 32 when
// 32 <= a < 120, else as the pair 120 + a / 64, ((a mod 64) + k) mod 88 + 32,
// k being the key of the current state. Both directions use this one table
// and schedule; a file can be read only with the ones it was written with.
#pragma once

#include <cstdint>

namespace ScenarioCipher {

// The key for the state (count + sum) modulo 100.
int Key(std::uint32_t count, std::uint32_t sum);

// Advances the state past one plain byte.
void Advance(std::uint32_t& count, std::uint32_t& sum, int plain);

}  // namespace ScenarioCipher
