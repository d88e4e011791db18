// Fuzz target: every 16 input bytes are one random tool operation on a small
// province map; the geometry must stay sound and survive save and load.
#include "MsgBoxRecorder.h"
#include "Replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Fail(const char* what, size_t step)
{
    std::fprintf(stderr, "replay: %s after step %zu\n", what, step);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::unique_ptr<CMapwrightDoc> d = Replay::GridDoc();
    ScriptedEditorUi ui;
    size_t step = 0;
    for (size_t at = 0; at + 16 <= size && step < 64; at += 16, ++step) {
        unsigned v[4];
        std::memcpy(v, data + at, sizeof v);
        Replay::Step(*d, ui, v[0], v[1], v[2], v[3]);
        ZoMsgBoxRecorder::Reset();
        if (!MapFixture::IsSound(*d))
            Fail("unsound geometry", step);
    }
    d->RenderWindow(RECT{0, 0, d->m_elvMap.m_Width, d->m_elvMap.m_Height},
                    SIZE{d->m_elvMap.m_Width, d->m_elvMap.m_Height});
    const std::vector<BYTE> saved = MapFixture::StoreBytes(*d);
    std::unique_ptr<CMapwrightDoc> back(new CMapwrightDoc);
    if (MapFixture::LoadBytes(*back, saved) != MapFixture::kLoaded || !MapFixture::TablesEqual(*d, *back))
        Fail("save and load differ", step);
    return 0;
}
