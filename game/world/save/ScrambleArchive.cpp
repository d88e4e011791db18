/*
 * The stored word doubles as the next state, so reading undoes the XOR first, then the additions,
 * in unsigned arithmetic that wraps.
 */
#include "ScrambleArchive.h"

void CScrambleArchive::Write(int value)
{
    const std::uint32_t stored =
        (m_state + static_cast<std::uint32_t>(value) + SaveScramble::kAdd) ^ SaveScramble::kXor;
    m_ar << static_cast<unsigned int>(stored);
    m_state = stored;
}

int CScrambleArchive::Read()
{
    unsigned int stored = 0;
    m_ar >> stored;
    const std::uint32_t value = (stored ^ SaveScramble::kXor) - m_state - SaveScramble::kAdd;
    m_state = stored;
    return static_cast<int>(value);
}
