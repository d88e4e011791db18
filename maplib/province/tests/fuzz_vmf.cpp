// Fuzz target: the province-map reader on arbitrary bytes. A map that loads
// is also drawn, hit-tested and written again; a refused one must be left as
// it was.
#include "CtrlDulMap.h"
#include "ReliefMessage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void Quiet(const char*) {}

std::vector<BYTE> Store(ZoDulMap::CCtrlDulMap& m)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m.Serialize(ar);
        ar.Close();
    }
    return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZoDulMap::CCtrlDulMap* map = [] {
        Zo3dMap::SetMessageSink(Quiet);
        return new ZoDulMap::CCtrlDulMap;
    }();
    if (size > (1u << 20))
        return 0;
    const std::vector<BYTE> before = Store(*map);
    CMemFile file(size ? data : nullptr, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    const bool ok = map->Serialize(ar);
    ar.Close();
    if (!ok) {
        if (Store(*map) != before)
            std::abort();           // a refused file changed the map
        return 0;
    }
    map->TextureSetup();
    const int w = map->GetMapWidth(), h = map->GetMapHeight();
    if (w > 0 && h > 0 && w <= 512 && h <= 512) {
        map->DrawMap(0, 0, w, h, 64, 48);
        map->PaintKuni(0, RGB(1, 2, 3), true, 1, true);
        for (int i = 0; i < 8; ++i)
            map->DetectKuni(CPoint(i * w / 8, i * h / 8));
    }
    Store(*map);
    return 0;
}
