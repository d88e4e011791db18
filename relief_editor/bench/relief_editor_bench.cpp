// Speed of the editor's drawing path: a pen application with its partial
// refresh and the copy of its rectangle, and the undo of a transform on a
// large grid with the redraw of a 1280 x 1024 view.
#include "ReliefViewGeometry.h"
#include "ReliefwrightDoc.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void FillGrid(CReliefwrightDoc& doc, int w, int h)
{
    std::vector<short> s(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s[static_cast<size_t>(y) * w + x] = static_cast<short>((x * 7 + y * 13) % 3000);
    doc.m_ElvMap.SetElevationData(w, h, s.data());
}

// Steps 2 and 3 of a paint: the visible window rendered when stale.
void Paint(CReliefwrightDoc& doc, const ReliefViewGeometry& g)
{
    ReliefViewGeometry::Window w;
    if (!g.VisibleWindow(doc.m_ElvMap.m_Width, doc.m_ElvMap.m_Height, w))
        return;
    doc.RenderWindow(w.x, w.y, w.w, w.h, w.dw, w.dh);
}

ReliefViewGeometry View(int mul)
{
    ReliefViewGeometry g;
    g.mul = mul;
    g.client = CSize(1280, 1024);
    g.margin = CSize(640, 512);
    g.scroll = CPoint(640 + 200 * mul, 512 + 200 * mul);
    return g;
}

void BM_PenApplication(benchmark::State& state)
{
    const int mul = static_cast<int>(state.range(0));
    CReliefwrightDoc doc;
    FillGrid(doc, 2000, 2000);
    doc.SetZoom(1, mul);
    const ReliefViewGeometry g = View(mul);
    Paint(doc, g);
    doc.BeginStroke();
    std::vector<BYTE> screen(1280 * 1024 * 4);
    int i = 0;
    for (auto _ : state) {
        const int x = 200 + 10 + (i++ % 40);
        const CRect r = doc.ApplyPen(x, 220, 2, 3, 5, 0);
        Paint(doc, g);   // the window is unchanged: no render
        // Copy the rectangle of the render bitmap, as the paint does.
        const auto& bmp = doc.m_ElvMap.m_InternalBmp;
        const int bytes = bmp.GetPixelBytes();
        for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(r.bottom, static_cast<LONG>(bmp.GetHeight())); ++y) {
            const int left = std::max(0, static_cast<int>(r.left));
            const int right = std::min(static_cast<int>(r.right), bmp.GetWidth());
            if (right > left)
                std::memcpy(screen.data() + (static_cast<size_t>(y) * 1280 + left) * 4,
                            bmp.GetBufferTopLeftPtr() - static_cast<long>(y) * bmp.GetWidthBytes() +
                                left * bytes,
                            static_cast<size_t>(right - left) * bytes);
        }
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_PenApplication)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_UndoOfATransform(benchmark::State& state)
{
    CReliefwrightDoc doc;
    FillGrid(doc, 10000, 10000);
    const ReliefViewGeometry g = View(1);
    for (auto _ : state) {
        state.PauseTiming();
        doc.Sink(5, true, CRect(), false);
        Paint(doc, g);
        state.ResumeTiming();
        doc.OnEditUndo();
        Paint(doc, g);
    }
}
BENCHMARK(BM_UndoOfATransform)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
