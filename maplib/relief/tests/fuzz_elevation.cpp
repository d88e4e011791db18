// Fuzz target: an elevation block (a relief-map file) read through
// CCtrlElvMap::Serialize. A block that loads must store and load again to the
// same bytes, and must render without faults.
#include "CtrlElvMap.h"
#include "ReliefMessage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Zo3dMap;

namespace {

void Quiet(const char*) {}

bool Load(CCtrlElvMap& map, const BYTE* data, size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    try {
        map.Serialize(ar);
        return true;
    } catch (const CArchiveException&) {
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
    SetMessageSink(&Quiet);
    // Grids the format allows reach 2 GB; the fuzzer keeps to small ones.
    if (size >= 6) {
        const long long w = static_cast<int16_t>(data[2] | (data[3] << 8));
        const long long h = static_cast<int16_t>(data[4] | (data[5] << 8));
        if (w * h > (1 << 20))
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
