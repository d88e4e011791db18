// Fuzz target: an elevation block (a relief-map file) read through
// CCtrlElvMap::Serialize. A block that loads must store and load again to the
// same bytes, and must render without faults. A refused block must leave the
// map as it was, and one refused as bad (not merely cut short) must have said
// so once; a grid too large to allocate is such a block.
#include "CtrlElvMap.h"
#include "ReliefMessage.h"
#include "fuzz_driver.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Zo3dMap;

namespace {

int s_messages = 0;

void Count(const char*) { ++s_messages; }

bool Load(CCtrlElvMap& map, const BYTE* data, size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    const short* grid = map.m_Elevation;
    const int w = map.m_Width, h = map.m_Height;
    s_messages = 0;
    try {
        map.Serialize(ar);
        return true;
    } catch (const CArchiveException& e) {
        if (map.m_Elevation != grid || map.m_Width != w || map.m_Height != h)
            std::abort();   // a refused block changed the map
        if (e.m_cause == CArchiveException::badSchema && s_messages != 1)
            std::abort();   // refused without its message
        return false;
    }
}

std::vector<BYTE> Store(CCtrlElvMap& map)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        map.Serialize(ar);
        ar.Close();
    }
    return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetMessageSink(&Count);
    // Grids the format allows reach 2 GB. The fuzzer keeps to small ones, and
    // to those beyond what the driver grants, which must be refused.
    if (size >= 6) {
        const long long w = static_cast<int16_t>(data[2] | (data[3] << 8));
        const long long h = static_cast<int16_t>(data[4] | (data[5] << 8));
        const long long gridBytes = (w + 1) * (h + 1) * 2;
        if (w * h > (1 << 20) && gridBytes <= static_cast<long long>(FuzzAllocationLimit()))
            return 0;
    }
    static CCtrlElvMap map;   // one object across inputs: a refused block must leave it usable
    if (!Load(map, data, size))
        return 0;
    const std::vector<BYTE> first = Store(map);
    CCtrlElvMap again;
    if (!Load(again, first.data(), first.size()) || Store(again) != first)
        std::abort();
    if (map.m_Elevation && map.m_Width <= 256 && map.m_Height <= 256) {
        map.StretchElevationData(0, 0, map.m_Width, map.m_Height, 48, 40);
        map.DrawAllMapOnBitmapBuffer(true, true, RGB(192, 192, 192), false);
        map.StretchElevationData(1, 1, map.m_Width, map.m_Height, 7, 5);
        map.FillSeaColorOnBitmapBuffer();
        map.DrawAllMapOnBitmapBuffer(true, false, RGB(1, 2, 3), true);
    }
    return 0;
}
