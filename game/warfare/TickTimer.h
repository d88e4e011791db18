// A stopwatch in milliseconds on the system's 32-bit tick count; the
// difference is taken unsigned, so a wrap of the counter does no harm.
#pragma once

#include <cstdint>

class CTickTimer {
public:
    CTickTimer() = default;
    virtual ~CTickTimer() = default;

    // Stores the current tick count as the start and returns it.
    uint32_t Start();
    // Milliseconds since the start.
    uint32_t GetElapsed() const;
    // The system's tick count.
    static uint32_t Now();

    uint32_t m_start = 0;
};

// The least time a battle screen's turn lasts, flashes included (400 ms; a
// test may shorten it), and the pause of the engines' flashes (100 ms).
extern uint32_t g_battleTurnMinimumMs;
extern uint32_t g_battleFlashMs;
