// Drawing a whole 68-province map at 1280 x 1024, and province look-ups.
#include "CtrlDulMap.h"
#include "DulMapFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<ZoDulMap::CCtrlDulMap> MakeMap()
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> m(new ZoDulMap::CCtrlDulMap);
    DulMapFixture::BuildGridMap(*m, 17, 4, 640, 512);
    return m;
}

void BM_DrawWholeMap(benchmark::State& state)
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> m = MakeMap();
    for (auto _ : state) {
        m->m_ElvMap.ElevationDataModified();     // resample every time, as on a new window
        m->DrawMap(0, 0, 640, 512, 1280, 1024);
        benchmark::DoNotOptimize(m->m_ElvMap.m_InternalBmp.GetBufferPtr());
    }
}
BENCHMARK(BM_DrawWholeMap)->Unit(benchmark::kMillisecond);

// One iteration is 1000 look-ups, so the reported time is per thousand. The map is built once,
// outside the timed loop.
void BM_DetectKuni1000(benchmark::State& state)
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> m = MakeMap();
    for (auto _ : state) {
        int sum = 0;
        // 37 shares no factor with 640, nor 53 with 512, so the 1000 points are all different and
        // spread over the whole grid: i = 18 gives (26, 442).
        for (int i = 0; i < 1000; ++i)
            sum += m->DetectKuni(CPoint((i * 37) % 640, (i * 53) % 512));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DetectKuni1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
