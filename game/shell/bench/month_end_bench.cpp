// A month end with the world steps on a world at the tables' capacities.
// The generated world's first month end archives its many ronin (the
// consistency pass takes them out of the table one by one), so the world is
// settled by one month end first and the next one is measured, in January
// and in September (harvest, tax levels, koku growth).
//
// The month end's last step starts the personnel phase of the next month
// (the computer players' first half); the month end's own steps and that
// phase start are measured apart, and together as the whole.
#include "GameFlow.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

// A flow whose phase starts can be held back, so that the month end's own
// steps are timed without the phase start they end in.
class CHeldFlow : public CGameFlow {
public:
    void StartPhase(int phase) override
    {
        if (m_hold) {
            m_held = phase;
            return;
        }
        CGameFlow::StartPhase(phase);
    }
    bool m_hold = false;
    int m_held = 0;
};

// The timed calls, kept out of line so that a profile can tell them from the
// set-up's month end.
__attribute__((noinline)) void TimedMonthEnd(CGameFlow& flow)
{
    flow.ProcessMonthEnd();
    benchmark::ClobberMemory();
}
__attribute__((noinline)) void TimedPhaseStart(CGameFlow& flow, int phase)
{
    flow.StartPhase(phase);
    benchmark::ClobberMemory();
}

enum class Part { Whole, StepsOnly, PhaseStartOnly };

void SetUpWorld(CHeldFlow& flow, int month, bool settle)
{
    WORLD_GEN_SETUP setup = CapacityWorldSetup();
    setup.month = month;
    GenerateWorld(setup);
    g_fullDelegation = 1;
    g_viewDaimyou = g_playerDaimyou = g_daimyouInitCount - 1;
    g_autoRunning = 1;
    if (settle) {
        flow.ProcessMonthEnd();
        g_month = month;
    }
}

void MonthEnd(benchmark::State& state, int month, bool settle, Part part)
{
    for (auto _ : state) {
        state.PauseTiming();
        CHeldFlow flow;
        SetUpWorld(flow, month, settle);
        flow.m_hold = part != Part::Whole;
        if (part == Part::PhaseStartOnly) {
            flow.ProcessMonthEnd();
            flow.m_hold = false;
        }
        state.ResumeTiming();
        if (part == Part::PhaseStartOnly)
            TimedPhaseStart(flow, flow.m_held);
        else
            TimedMonthEnd(flow);
    }
}

}  // namespace

static void BM_MonthEndAtCapacity_January(benchmark::State& state) { MonthEnd(state, 1, true, Part::Whole); }
static void BM_MonthEndAtCapacity_September(benchmark::State& state) { MonthEnd(state, 9, true, Part::Whole); }
static void BM_MonthEndStepsAtCapacity_January(benchmark::State& state) { MonthEnd(state, 1, true, Part::StepsOnly); }
static void BM_MonthEndStepsAtCapacity_September(benchmark::State& state)
{
    MonthEnd(state, 9, true, Part::StepsOnly);
}
static void BM_PhaseOneStartAtCapacity_January(benchmark::State& state)
{
    MonthEnd(state, 1, true, Part::PhaseStartOnly);
}
static void BM_PhaseOneStartAtCapacity_September(benchmark::State& state)
{
    MonthEnd(state, 9, true, Part::PhaseStartOnly);
}
static void BM_FirstMonthEndOfGeneratedWorld(benchmark::State& state) { MonthEnd(state, 1, false, Part::Whole); }
BENCHMARK(BM_MonthEndAtCapacity_January)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthEndAtCapacity_September)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthEndStepsAtCapacity_January)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthEndStepsAtCapacity_September)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhaseOneStartAtCapacity_January)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhaseOneStartAtCapacity_September)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstMonthEndOfGeneratedWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
