/*
 * Measures elapsed milliseconds by subtracting a stored start from a fresh tick reading; until
 * Start has run the start is 0, so GetElapsed returns the raw count.
 */
#include "TickTimer.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

uint32_t g_battleTurnMinimumMs = 400;
uint32_t g_battleFlashMs = 100;

uint32_t CTickTimer::Now()
{
#ifdef _WIN32
    return static_cast<uint32_t>(::GetTickCount());
#else
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
#endif
}

uint32_t CTickTimer::Start()
{
    m_start = Now();
    return m_start;
}

uint32_t CTickTimer::GetElapsed() const
{
    return Now() - m_start;
}
