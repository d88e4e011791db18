// Relief rendering speed: resampling a 640 x 400 grid to 1280 x 1024 and
// rendering it, and the span fill of a large polygon.
#include "CtrlElvMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Zo3dMap;

namespace {

void MakeTerrain(CCtrlElvMap& map, int w, int h)
{
    map.CreateNewMap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = 1800 * std::sin(x * 0.021) * std::cos(y * 0.017) +
                             600 * std::sin(x * 0.11 + y * 0.07);
            // Rows are w + 1 samples apart because the grid has one extra column: in a 640-wide
            // map, sample (0, 1) is at index 641. Negative heights become 0, so the terrain has
            // areas of sea.
            map.m_Elevation[static_cast<size_t>(y) * (w + 1) + x] = v > 0 ? static_cast<short>(v) : 0;
        }
    // The loop leaves the extra row and column unset. They are filled from the finished samples,
    // so this has to come last.
    map.FillGapOfElevationData();
}

void BM_Resample(benchmark::State& state)
{
    CCtrlElvMap map;
    MakeTerrain(map, 640, 400);
    for (auto _ : state) {
        map.ElevationDataModified();
        map.StretchElevationData(0, 0, 640, 400, 1280, 1024);
        benchmark::DoNotOptimize(map.m_Stretched);
    }
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond);

void BM_RenderWholeMap(benchmark::State& state)
{
    CCtrlElvMap map;
    MakeTerrain(map, 640, 400);
    // Resampled once, before the loop, so that the timing covers only the drawing.
    map.StretchElevationData(0, 0, 640, 400, 1280, 1024);
    for (auto _ : state) {
        map.FillSeaColorOnBitmapBuffer();
        map.DrawAllMapOnBitmapBuffer(true, true, RGB(192, 192, 192), false);
        benchmark::DoNotOptimize(map.m_InternalBmp.GetBufferPtr());
    }
}
BENCHMARK(BM_RenderWholeMap)->Unit(benchmark::kMillisecond);

void BM_PolygonFill(benchmark::State& state)
{
    CCtrlElvMap map;
    MakeTerrain(map, 640, 400);
    map.StretchElevationData(0, 0, 640, 400, 1280, 1024);
    // A 2000-point star-shaped outline covering most of the display.
    std::vector<POINT> outline;
    for (int i = 0; i < 2000; ++i) {
        const double a = i * 2 * 3.14159265358979 / 2000;
        // The radius swings between 410 and 490 in 23 waves. Around (640, 512), the middle of the
        // display, y stays within 22 to 1002, so no part of the outline falls outside the 1024
        // rows.
        const double r = 450 + 40 * std::sin(a * 23);
        outline.push_back({static_cast<LONG>(640 + r * std::cos(a)),
                           static_cast<LONG>(512 + r * std::sin(a))});
    }
    for (auto _ : state)
        map.DrawPolygonOnBitmapBuffer(outline.data(), static_cast<int>(outline.size()), 0, true,
                                      true, RGB(192, 192, 192), false);
}
BENCHMARK(BM_PolygonFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
