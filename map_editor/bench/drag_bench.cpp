// Dragging an endpoint shared by three provinces of the sample map at x2, in
// a 1280 x 1024 view: the move plus the redraw into the render bitmap, and a
// full redraw for comparison.
#include "MapFixture.h"
#include "ScriptedEditorUi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>

namespace {

struct DragSetup {
    std::unique_ptr<CMapwrightDoc> doc;
    int endpoint = -1;
    RECT cells{0, 0, 0, 0};
};

// The sample map at x2 with the view centred on an endpoint of three provinces.
bool Setup(DragSetup& s)
{
    const std::vector<BYTE> bytes = MapFixture::ReadFile(MapFixture::SampleMapPath());
    if (bytes.empty())
        return false;
    s.doc.reset(new CMapwrightDoc);
    if (MapFixture::LoadBytes(*s.doc, bytes) != MapFixture::kLoaded)
        return false;
    CMapwrightDoc& d = *s.doc;
    for (int e = 0; e < d.m_endpointCount && s.endpoint < 0; ++e) {
        std::set<int> kuni;
        for (int p = 0; p < d.m_polygonCount; ++p)
            for (int k = d.m_polygons[p].FirstEntry; d.m_borderList[k] != -1; ++k) {
                const tagSEGMENT& seg = d.m_segments[d.m_borderList[k]];
                if (seg.From == e || seg.To == e)
                    kuni.insert(p);
            }
        if (kuni.size() == 3)
            s.endpoint = e;
    }
    if (s.endpoint < 0)
        return false;
    d.SetZoom(1, 2);
    const int w = d.m_elvMap.m_Width, h = d.m_elvMap.m_Height;
    const int cw = std::min(640, w), ch = std::min(512, h);
    const POINT c{d.m_endpoints[s.endpoint].x / 128, d.m_endpoints[s.endpoint].y / 128};
    const int x = std::max(0, std::min(c.x - cw / 2, w - cw));
    const int y = std::max(0, std::min(c.y - ch / 2, h - ch));
    s.cells = RECT{x, y, x + cw, y + ch};
    return true;
}

// Setup, then the first full drawing of the view; false (the benchmark
// skipped) without the sample map.
bool Prepare(benchmark::State& state, DragSetup& s, SIZE& view)
{
    if (!Setup(s)) {
        state.SkipWithError("no sample map with an endpoint of three provinces");
        return false;
    }
    view = SIZE{(s.cells.right - s.cells.left) * 2, (s.cells.bottom - s.cells.top) * 2};
    s.doc->RenderWindow(s.cells, view);
    return true;
}

void BM_DragEndpoint(benchmark::State& state)
{
    ScriptedEditorUi ui;
    ui.tool = TOOL_MOVE;
    DragSetup s;
    SIZE view;
    if (!Prepare(state, s, view))
        return;
    CMapwrightDoc& d = *s.doc;
    const CPoint start = d.MapToDisplay(d.m_endpoints[s.endpoint].x, d.m_endpoints[s.endpoint].y);
    d.BeginMoveItem(start);
    int i = 0;
    for (auto _ : state) {
        const int dx = (i % 8) - 4, dy = ((i / 8) % 8) - 4;
        d.MoveItem(POINT{start.x + dx, start.y + dy});
        d.RenderWindow(s.cells, view);
        ++i;
    }
}
BENCHMARK(BM_DragEndpoint)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state)
{
    ScriptedEditorUi ui;
    DragSetup s;
    SIZE view;
    if (!Prepare(state, s, view))
        return;
    CMapwrightDoc& d = *s.doc;
    for (auto _ : state) {
        d.InvalidateLayers();
        d.RenderWindow(s.cells, view);
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
