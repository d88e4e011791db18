// Speed of the per-frame pixel work on a window-sized bitmap: laying a
// double-resolution 8-bit work image halved onto it, and mixing with white.
#include "ControlBmp.h"

#include <benchmark/benchmark.h>

using ZoBmp::CControlBmp;

namespace {

void Prepare(CControlBmp& target, CControlBmp& work)
{
    target.CreateBitmap(1280, 1024, 24, 0, nullptr);
    for (int i = 0; i < target.GetWidthBytes() * target.GetHeight(); ++i)
        target.GetBufferPtr()[i] = static_cast<BYTE>(i * 31);
    RGBQUAD pal[256] = {};
    pal[1] = RGBQUAD{150, 215, 230, 0};
    pal[4] = RGBQUAD{255, 255, 0, 0};
    work.CreateBitmap(2560, 2048, 8, 256, pal);
    // Roads-like content: mostly holes, some thick lines.
    work.SetDrawColor(1);
    for (int k = 0; k < 200; ++k)
        work.DrawThickLine((k * 97) % 2560, (k * 53) % 2048, (k * 211) % 2560, (k * 173) % 2048, 8);
}

void BM_Impose8BitBmpWithCompress(benchmark::State& state)
{
    CControlBmp target, work;
    Prepare(target, work);
    for (auto _ : state) {
        target.Impose8BitBmpWithCompress(&work, 0, 0);
        benchmark::DoNotOptimize(target.GetBufferPtr());
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 1024);
}
BENCHMARK(BM_Impose8BitBmpWithCompress)->Unit(benchmark::kMillisecond);

void BM_MixWhite(benchmark::State& state)
{
    CControlBmp source, work, mixed;
    Prepare(source, work);
    for (auto _ : state) {
        mixed.MixWhite(&source, 2.0 / 3);
        benchmark::DoNotOptimize(mixed.GetBufferPtr());
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 1024);
}
BENCHMARK(BM_MixWhite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
