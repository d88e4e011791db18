// Fuzz target: Mapwright's own document reader (the province-map file with
// its relief, pictures and texture sets) on arbitrary bytes. A refused file
// leaves the document as it was; a read one has sound geometry, draws, and
// saves to bytes that read back to the same tables and save identically.
#include "MapFixture.h"
#include "MsgBoxRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "mapwright file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static CMapwrightDoc* doc = [] {
        ZoMsgBoxRecorder::SetRecording(true);
        std::unique_ptr<CMapwrightDoc> d = MapFixture::NewDoc(16, 12, 4);
        MapFixture::AddSquare(*d, 2, 2, 6);
        MapFixture::AddLabel(*d, 3, 3, "label");
        return d.release();
    }();
    if (size > (1u << 20))
        return 0;
    const std::vector<BYTE> before = MapFixture::StoreBytes(*doc);
    const std::vector<BYTE> bytes(data, data + size);
    const MapFixture::LoadResult r = MapFixture::LoadBytes(*doc, bytes);
    ZoMsgBoxRecorder::Reset();
    if (r != MapFixture::kLoaded) {
        if (MapFixture::StoreBytes(*doc) != before)
            Fail("a refused file changed the document");
        return 0;
    }
    if (!MapFixture::IsSound(*doc))
        Fail("unsound geometry read");
    const int w = doc->m_elvMap.m_Width, h = doc->m_elvMap.m_Height;
    if (w > 0 && h > 0 && w <= 512 && h <= 512)
        doc->RenderWindow(RECT{0, 0, w, h}, SIZE{w, h});
    const std::vector<BYTE> saved = MapFixture::StoreBytes(*doc);
    static CMapwrightDoc* back = new CMapwrightDoc;
    if (MapFixture::LoadBytes(*back, saved) != MapFixture::kLoaded)
        Fail("a saved document does not read back");
    std::string why;
    if (!MapFixture::TablesEqual(*doc, *back, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        Fail("a saved document reads back different");
    }
    if (MapFixture::StoreBytes(*back) != saved)
        Fail("saving again gives other bytes");
    ZoMsgBoxRecorder::Reset();
    return 0;
}
