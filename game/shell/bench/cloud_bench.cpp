// Blending the cloud layer over a 1280 x 1024 map bitmap, as every animation
// frame does: a 640 x 480 layer of soft clouds (about half of it clear sky)
// and a layer that is cloud everywhere (the worst case: every byte blended).
#include "PictureStore.h"

#include <benchmark/benchmark.h>

using ZoBmp::CControlBmp;

namespace {

void MakeLayer(CPictureStore& store, bool everywhere)
{
    CControlBmp picture;
    picture.CreateBitmap(640, 480, 24, 0, nullptr);
    for (int y = 0; y < 480; ++y) {
        BYTE* row = picture.GetBufferTopLeftPtr() - y * picture.GetWidthBytes();
        for (int x = 0; x < 640; ++x) {
            // Blobs from overlapping waves; clear where they are low.
            const int u = (x * 7 + y * 3) % 256, w = (x * 2 + y * 5) % 300;
            int v = (u < 128 ? u : 255 - u) + (w < 150 ? w : 299 - w) - 120;
            if (everywhere)
                v = 40 + (u + w) % 200;
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<BYTE>(v);
        }
    }
    store.BuildCloudLayer(picture);
}

void Blend(benchmark::State& state, bool everywhere)
{
    CPictureStore store;
    MakeLayer(store, everywhere);
    CControlBmp target;
    target.CreateBitmap(1280, 1024, 24, 0, nullptr);
    for (int i = 0; i < target.GetWidthBytes() * 1024; ++i)
        target.GetBufferTopLeftPtr()[-target.GetWidthBytes() * 1023 + i] = static_cast<BYTE>(i * 31);
    int offset = 0;
    for (auto _ : state) {
        store.BlendCloud(target, offset, 0);
        offset = store.WrapCloudOffset(offset, 2);
        benchmark::ClobberMemory();
    }
}

void BM_BlendCloudHalfClear(benchmark::State& state) { Blend(state, false); }
void BM_BlendCloudEverywhere(benchmark::State& state) { Blend(state, true); }
BENCHMARK(BM_BlendCloudHalfClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendCloudEverywhere)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
