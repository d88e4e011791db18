// The running scramble of a saved game's scrambled values. One chain is bound
// to the file's archive for the whole file; every stored word depends on all
// scrambled values before it, so they are read in exactly the order they were
// written. Plain values and raw blocks do not touch the chain.
#pragma once

#include "Afx.h"

#include <cstdint>

namespace SaveScramble {
constexpr std::uint32_t kSeed = 0x6B2F1D47u;
constexpr std::uint32_t kAdd = 0x3C6EF372u;
constexpr std::uint32_t kXor = 0xA54FF53Au;
}  // namespace SaveScramble

class CScrambleArchive {
public:
    explicit CScrambleArchive(CArchive& ar) : m_ar(ar) {}

    // Stores ((state + value + kAdd) XOR kXor); the stored word is the new state.
    void Write(int value);
    // The value of the next stored word; throws the archive's end-of-file
    // exception when the file ends.
    int Read();

private:
    CArchive& m_ar;
    std::uint32_t m_state = SaveScramble::kSeed;
};
