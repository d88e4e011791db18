/*
 * Measures how long parts of the program run and appends reports to the file named by an
 * environment variable; without it the calls do nothing. Scope objects charge elapsed ticks to one
 * part at a time: an inner scope pauses the outer part and resumes it on leaving. Begin clears the
 * totals, Snapshot reports them and End also closes the run. The state is shared without a lock,
 * so use belongs on one thread.
 */
#include "ScreenTimes.h"

#include <cstdio>
#include <cstdlib>

namespace ScreenTimes {
namespace {

// Indexed by Part, so the order must follow that enum.
const char* const kNames[PART_COUNT] = {"national fit", "national clean copy", "national clouds",
                                        "national castles", "national paint", "national show",
                                        "status board", "panel", "ranking", "log", "timer", "wait", "rules", "music"};

struct State {
    bool checked = false;
    const char* path = nullptr;
    LONGLONG frequency = 1;
    LONGLONG runStart = 0;
    LONGLONG total[PART_COUNT] = {};
    long calls[PART_COUNT] = {};
    // The part running now and when it (re)started; -1 none.
    int current = -1;
    LONGLONG since = 0;
    int depth = 0;
    int stack[64] = {};
};

State& S()
{
    static State s;
    // The variable is read once, on first use; an empty value counts as unset.
    if (!s.checked) {
        s.checked = true;
        s.path = std::getenv("ZO_SCREEN_TIMES");
        if (s.path && !*s.path)
            s.path = nullptr;
        LARGE_INTEGER f;
        if (::QueryPerformanceFrequency(&f) && f.QuadPart > 0)
            s.frequency = f.QuadPart;
    }
    return s;
}

LONGLONG Now()
{
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t.QuadPart;
}

}  // namespace

bool Enabled() { return S().path != nullptr; }

void Begin()
{
    State& s = S();
    if (!s.path)
        return;
    for (int i = 0; i < PART_COUNT; ++i) {
        s.total[i] = 0;
        s.calls[i] = 0;
    }
    s.runStart = Now();
}

void End(const char* title)
{
    Snapshot(title);
    S().runStart = 0;
}

void Note(const char* text)
{
    State& s = S();
    if (!s.path || !text)
        return;
    if (std::FILE* f = std::fopen(s.path, "a")) {
        std::fprintf(f, "%s\n", text);
        std::fclose(f);
    }
}

void Snapshot(const char* title)
{
    State& s = S();
    // A zero runStart means no run is open, so nothing is written before Begin or after End.
    if (!s.path || !s.runStart)
        return;
    const LONGLONG run = Now() - s.runStart;
    std::FILE* f = std::fopen(s.path, "a");
    if (!f)
        return;
    // Ticks to milliseconds: 25,000 ticks at a frequency of 10,000,000 are 2.5 ms.
    auto ms = [&s](LONGLONG t) { return 1000.0 * static_cast<double>(t) / static_cast<double>(s.frequency); };
    LONGLONG screen = 0;
    for (int i = 0; i < PART_COUNT; ++i)
        screen += s.total[i];
    std::fprintf(f, "%s: run %.1f ms\n", title, ms(run));
    for (int i = 0; i < PART_COUNT; ++i)
        if (s.calls[i])
            std::fprintf(f, "  %-20s %9.1f ms %5.1f %%  %ld calls\n", kNames[i], ms(s.total[i]),
                         run ? 100.0 * static_cast<double>(s.total[i]) / static_cast<double>(run) : 0.0,
                         s.calls[i]);
    // The run time not charged to a part; totals grow only when a scope opens or closes.
    std::fprintf(f, "  %-20s %9.1f ms %5.1f %%\n", "rest", ms(run - screen),
                 run ? 100.0 * static_cast<double>(run - screen) / static_cast<double>(run) : 0.0);
    std::fclose(f);
}

// m_on is fixed here so that the destructor pops only what was pushed. With 64 scopes open, a
// further one is ignored and its time stays with the enclosing part.
Scope::Scope(Part part) : m_part(part), m_on(S().path != nullptr && S().depth < 64)
{
    if (!m_on)
        return;
    State& s = S();
    const LONGLONG now = Now();
    if (s.current >= 0)
        s.total[s.current] += now - s.since;
    // The outermost scope pushes -1. If one part runs from 0 to 100 and another inside it from 30
    // to 50, they get 80 and 20.
    s.stack[s.depth++] = s.current;
    s.current = part;
    s.since = now;
    ++s.calls[part];
}

Scope::~Scope()
{
    if (!m_on)
        return;
    State& s = S();
    const LONGLONG now = Now();
    s.total[s.current] += now - s.since;
    // Restores the paused part, which requires scopes to end in reverse order, as local objects
    // do.
    s.current = s.stack[--s.depth];
    s.since = now;
}

}  // namespace ScreenTimes
