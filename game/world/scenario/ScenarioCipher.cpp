#include "ScenarioCipher.h"

namespace ScenarioCipher {

namespace {
const unsigned char kKeyTable[100] = {
    39, 87, 39, 42, 69, 15, 30,  2, 76, 17,
    63, 53, 72, 80, 65, 21, 13, 77, 15,  1,
    39, 35, 37, 58, 71, 64, 12,  7,  1, 51,
    38, 32, 30, 61,  8, 52,  4, 18, 58, 83,
    14, 45, 23, 51, 37, 52, 61, 20, 36, 64,
     4, 42, 68, 19, 71, 21, 69, 63, 35, 42,
    87, 75, 42, 47, 11, 69, 15, 81, 44,  5,
    15, 46, 85, 63, 44, 34, 33, 46, 80,  1,
    37, 81, 51, 41, 87, 79, 77, 29, 10, 26,
    43, 81, 64, 53, 26, 82, 15,  5, 28,  9
};

// Bits by which a plain byte is shifted before it joins the running sum,
// taken from the new character count.
int Shift(std::uint32_t count)
{
    return static_cast<int>((count * 5u) % 25u);
}
}  // namespace

int Key(std::uint32_t count, std::uint32_t sum)
{
    return kKeyTable[(count + sum) % 100u];
}

void Advance(std::uint32_t& count, std::uint32_t& sum, int plain)
{
    ++count;
    sum += static_cast<std::uint32_t>(plain & 0xFF) << Shift(count);
}

}  // namespace ScenarioCipher
