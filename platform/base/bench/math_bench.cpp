// The portable math functions against the C library's, one call per iteration.
#include "PortableMath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Taking the lambda's own type lets the call be inlined, so the loop adds little to the time
// measured.
template <typename F>
void Run(benchmark::State& state, F f)
{
    double x = 1.0;
    for (auto _ : state) {
        // Keeps the optimiser from dropping a call whose result nobody reads.
        benchmark::DoNotOptimize(f(x));
        x += 1e-3;
        // The argument sweeps from 1 to 100 in about 99,000 steps and starts over, however many
        // iterations the library asks for.
        if (x > 100.0)
            x = 1.0;
    }
}

void BM_Pow(benchmark::State& s) { Run(s, [](double x) { return ZoMath::Pow(x, 0.3); }); }
void BM_StdPow(benchmark::State& s) { Run(s, [](double x) { return std::pow(x, 0.3); }); }
void BM_Exp(benchmark::State& s) { Run(s, [](double x) { return ZoMath::Exp(x); }); }
void BM_Log(benchmark::State& s) { Run(s, [](double x) { return ZoMath::Log(x); }); }
void BM_Sin(benchmark::State& s) { Run(s, [](double x) { return ZoMath::Sin(x); }); }
void BM_Atan2(benchmark::State& s) { Run(s, [](double x) { return ZoMath::Atan2(x, 3.0); }); }
BENCHMARK(BM_Pow);
BENCHMARK(BM_StdPow);
BENCHMARK(BM_Exp);
BENCHMARK(BM_Log);
BENCHMARK(BM_Sin);
BENCHMARK(BM_Atan2);

}  // namespace

BENCHMARK_MAIN();
