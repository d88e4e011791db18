// The map windows' drawing without windows, at 1280 x 1024 on a generated
// 68-province map with 1,000 castles: the province window's animation frame,
// the national map's recolour after a month and its refit.
#include "../tests/map_sample.h"

#include "NationalMapView.h"
#include "ProvinceMapView.h"
#include "ScenarioTables.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void Sample()
{
    static bool built = false;
    if (built)
        return;
    MapSampleSetup setup;
    setup.gridW = 640;
    setup.gridH = 512;
    setup.castles = 1000;
    BuildMapSample(setup);
    built = true;
}

// Restore the clean copy, blink the selected castle, labels over it.
void BM_ProvinceAnimationFrame(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CProvinceMapView>();
    view->m_FakeClient = SIZE{1280, 1024};
    view->ShowKuniView(20);
    view->m_CleanBmp.Duplicate(&view->m_Bmp);
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiroInit[i].kuni == 20) {
            view->m_SelectedShiro = i;
            break;
        }
    int step = 0;
    for (auto _ : state) {
        view->RestoreCleanBmp();
        view->m_BlinkStep = step++ & 3;
        view->DrawObjects(true);
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_ProvinceAnimationFrame)->Unit(benchmark::kMillisecond);

// The whole province shown: render, roads, castles, sieges, labels.
void BM_ProvinceShowKuni(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CProvinceMapView>();
    view->m_FakeClient = SIZE{1280, 1024};
    int k = 0;
    for (auto _ : state) {
        view->ShowKuniView(k);
        k = (k + 7) % 68;
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_ProvinceShowKuni)->Unit(benchmark::kMillisecond);

// After a month: the clean map back, every castle coloured by relation.
void BM_NationalRecolour(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{1280, 1024};
    view->FitMap(-1);
    view->m_CleanBmp.Duplicate(&view->m_Bmp);
    for (auto _ : state) {
        view->RestoreCleanBmp();
        view->PaintShiroByDaimyou(0, RGB(60, 70, 255));
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_NationalRecolour)->Unit(benchmark::kMillisecond);

// A refit at an unchanged fit, season, map and province (a size message
// that changes nothing, a dialog opened again).
void BM_NationalRefit(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{1280, 1024};
    view->FitMap(-1);
    for (auto _ : state) {
        view->FitMap(-1);
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_NationalRefit)->Unit(benchmark::kMillisecond);

// A refit at an unchanged fit, season and map, the highlighted province
// changing each time: the provinces drawn again.
void BM_NationalRefitNewHighlight(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CNationalMapView>();
    view->m_FakeClient = SIZE{1280, 1024};
    view->FitMap(-1);
    int k = 0;
    for (auto _ : state) {
        view->FitMap(k);
        k = (k + 5) % 68 - 1;
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_NationalRefitNewHighlight)->Unit(benchmark::kMillisecond);

// A refit from scratch (a new fit: the relief rendered again).
void BM_NationalFitFromScratch(benchmark::State& state)
{
    Sample();
    auto view = std::make_unique<CNationalMapView>();
    int h = 1024;
    for (auto _ : state) {
        view->m_FakeClient = SIZE{1280, h};
        h = h == 1024 ? 1000 : 1024;
        view->FitMap(-1);
        benchmark::DoNotOptimize(view->m_Bmp.GetBufferPtr());
    }
}
BENCHMARK(BM_NationalFitFromScratch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
