// Small fixtures shared by the relief-map tests.
#pragma once

#include "CtrlElvMap.h"
#include "ReliefMessage.h"

#include <string>
#include <vector>

namespace ReliefTest {

// A bitmap of the given depth whose pixel (x, y) (y from the top) is colour(x, y).
template <class F>
void Fill(ZoBmp::CControlBmp& bmp, int w, int h, int bits, F colour)
{
    bmp.CreateBitmap(w, h, bits, 0, nullptr);
    for (int y = 0; y < h; ++y) {
        BYTE* row = bmp.GetBufferTopLeftPtr() - y * bmp.GetWidthBytes();
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            BYTE* p = row + x * (bits / 8);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
}

// The colour of pixel (x, y) of a 24- or 32-bit bitmap.
inline COLORREF PixelAt(const ZoBmp::CControlBmp& bmp, int x, int y)
{
    const BYTE* p = bmp.GetBufferTopLeftPtr() - y * bmp.GetWidthBytes() + x * bmp.GetPixelBytes();
    return RGB(p[2], p[1], p[0]);
}

// A map whose grid is w x h with sample (x, y) = f(x, y).
template <class F>
void SetGrid(Zo3dMap::CCtrlElvMap& map, int w, int h, F f)
{
    std::vector<short> s(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s[static_cast<size_t>(y) * w + x] = static_cast<short>(f(x, y));
    map.SetElevationData(w, h, s.data());
}

inline short Sample(const Zo3dMap::CCtrlElvMap& map, int x, int y)
{
    return map.m_Elevation[static_cast<size_t>(y) * map.m_Stride + x];
}

inline std::vector<BYTE> Store(Zo3dMap::CCtrlElvMap& map)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        map.Serialize(ar);
        ar.Close();
    }
    return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

inline void Load(Zo3dMap::CCtrlElvMap& map, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    map.Serialize(ar);
}

// Records the library's messages while alive.
class MessageRecorder {
public:
    MessageRecorder() { m_old = Zo3dMap::SetMessageSink(&Record); Messages().clear(); }
    ~MessageRecorder() { Zo3dMap::SetMessageSink(m_old); }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> m;
        return m;
    }

private:
    static void Record(const char* text) { Messages().push_back(text); }
    Zo3dMap::MessageSink m_old;
};

}  // namespace ReliefTest
