/*
 * Loads pictures by name from one folder into bitmaps the callers own, and lays a repeating cloud
 * picture over 24-bit bitmaps. SetPictureFolder has to succeed first, since Load simply joins the
 * folder and the name. BuildCloudLayer encodes the picture's rows as skip and paint records in
 * m_cloud, with m_rowStarts telling where a row begins; BlendCloud then works from those records
 * without the source picture. A cloud width of 0 marks the absence of a layer, and BlendCloud and
 * WrapCloudOffset test for it before they divide by the layer's size.
 */
#include "PictureStore.h"

#include "FileUtil.h"
#include "ScenarioTables.h"

#include <algorithm>
#include <cstring>

using ZoBmp::CControlBmp;

CPictureStore g_pictureStore;

namespace {

// A picture pixel at most this bright is transparent.
constexpr int kCloudClear = 10;
constexpr int kRunMax = 255;

// Remainder that stays in 0 .. n - 1 for a negative a as well: Mod(-30, 100) is 70, where % alone
// gives -30. n must be above 0.
inline int Mod(int a, int n)
{
    const int m = a % n;
    return m < 0 ? m + n : m;
}

}  // namespace

CPictureStore::~CPictureStore() = default;

bool CPictureStore::SetPictureFolder()
{
    // When no folder is found, m_folder keeps its former value.
    const std::string folder = FindFolderBesideProgram(g_programFolder, "picture");
    if (folder.empty())
        return false;
    m_folder = folder.c_str();
    return true;
}

void CPictureStore::Load(CControlBmp& bmp, LPCSTR name, bool to24) const
{
    const CString path = m_folder + name;
    const size_t n = std::strlen(name);
    // The comparison is case-sensitive, and a name without this exact ending goes to the JPEG
    // loader.
    if (n >= 4 && std::strcmp(name + n - 4, ".bmp") == 0)
        bmp.LoadBmpFile(path, to24);
    else
        bmp.LoadJpegFile(path, to24);
}

void CPictureStore::LoadKaisen(CControlBmp& background, CControlBmp& unitLeft, CControlBmp& unitRight)
{
    Load(background, "KaisenBackGround.jpg");
    Load(unitLeft, "GunsenUnitLeft.bmp", false);
    Load(unitRight, "GunsenUnitRight.bmp", false);
}

void CPictureStore::LoadYasenSpring(CControlBmp& bmp) { Load(bmp, "YasenSpring.jpg"); }
void CPictureStore::LoadYasenSummer(CControlBmp& bmp) { Load(bmp, "YasenSummer.jpg"); }
void CPictureStore::LoadYasenAutumn(CControlBmp& bmp) { Load(bmp, "YasenAutumn.jpg"); }
void CPictureStore::LoadYasenWinter(CControlBmp& bmp) { Load(bmp, "YasenWinter.jpg"); }
void CPictureStore::LoadShiro(CControlBmp& bmp) { Load(bmp, "shiro.jpg"); }
void CPictureStore::LoadChina(CControlBmp& bmp) { Load(bmp, "china.jpg"); }
void CPictureStore::LoadEurope(CControlBmp& bmp) { Load(bmp, "europe.jpg"); }
void CPictureStore::LoadGendai(CControlBmp& bmp) { Load(bmp, "gendai.jpg"); }
void CPictureStore::LoadShip(CControlBmp& bmp) { Load(bmp, "ship.jpg"); }
void CPictureStore::LoadGunsen(CControlBmp& bmp) { Load(bmp, "gunsen.jpg"); }
void CPictureStore::LoadSuigun(CControlBmp& bmp) { Load(bmp, "suigun.jpg"); }
void CPictureStore::LoadTitle(CControlBmp& bmp) { Load(bmp, "title.jpg"); }
void CPictureStore::LoadKouzan(CControlBmp& bmp) { Load(bmp, "Kouzan.bmp"); }
void CPictureStore::LoadKouekisenSmall(CControlBmp& bmp) { Load(bmp, "KouekisenSmall.bmp"); }
void CPictureStore::LoadGunsenSmall(CControlBmp& bmp) { Load(bmp, "GunsenSmall.bmp"); }
void CPictureStore::LoadTitleBar(CControlBmp& bmp) { Load(bmp, "TitleBar.jpg"); }
void CPictureStore::LoadBanner(CControlBmp& bmp) { Load(bmp, "banner.jpg"); }
void CPictureStore::LoadTeppou(CControlBmp& bmp) { Load(bmp, "teppou.jpg"); }

void CPictureStore::FreeCloudLayer()
{
    // HasCloudLayer reads the width, so from here on BlendCloud does nothing until a layer is
    // built again.
    m_cloudWidth = m_cloudHeight = 0;
    m_rowStarts.clear();
    m_rowStarts.shrink_to_fit();
    m_cloud.clear();
    m_cloud.shrink_to_fit();
}

void CPictureStore::BuildCloudLayer()
{
    CControlBmp picture;
    if (!picture.LoadJpegFile(m_folder + "kumo.jpg", true)) {
        FreeCloudLayer();
        return;
    }
    BuildCloudLayer(picture);
}

void CPictureStore::BuildCloudLayer(const CControlBmp& picture)
{
    // The old layer goes first, so a picture refused below leaves no layer instead of a stale one.
    FreeCloudLayer();
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const int pixelBytes = picture.GetPixelBytes();
    if (w <= 0 || h <= 0 || pixelBytes <= 0)
        return;
    m_cloudWidth = w;
    m_cloudHeight = h;
    m_rowStarts.resize(static_cast<size_t>(h));
    // Worst case of a row: 3 bytes a pixel, 2 for each run of at most 255
    // pixels, 2 for the row's end.
    m_cloud.reserve(static_cast<size_t>(h) * (3 * static_cast<size_t>(w) + 2 * (w / kRunMax + 1) + 2));
    const BYTE* top = picture.GetBufferTopLeftPtr();
    for (int y = 0; y < h; ++y) {
        m_rowStarts[y] = static_cast<int>(m_cloud.size());
        // The picture's top row lies last in memory, so lower rows are reached by stepping back
        // from it.
        const BYTE* row = top - static_cast<ptrdiff_t>(y) * picture.GetWidthBytes();
        auto v = [row, pixelBytes](int x) { return static_cast<int>(row[x * pixelBytes]); };
        // The same byte is stored three times, once per colour channel, so that BlendCloud can run
        // over bytes without counting pixels.
        auto paint = [this](int value) {
            const BYTE a = static_cast<BYTE>(255 - value);
            m_cloud.insert(m_cloud.end(), 3, a);
        };
        int j = 0;
        while (j < w) {
            const int s = j;
            const int vs = v(s);
            j = s + 1;
            // A skip record needs two clear pixels in a row and a further column after them. A
            // lone clear pixel is painted instead: skipping it would cost one byte plus a new
            // two-byte paint header, no less than its three bytes.
            if (vs <= kCloudClear && s + 2 < w && v(s + 1) <= kCloudClear) {
                while (j < w && v(j) <= kCloudClear && j - s < kRunMax)
                    ++j;
                m_cloud.push_back(static_cast<BYTE>(j - s));
            } else {
                // The run's length is not known yet, so its place is remembered as an index; a
                // pointer would break when the vector grows.
                const size_t header = m_cloud.size();
                m_cloud.push_back(0);
                m_cloud.push_back(0);
                paint(vs);
                while (j < w) {
                    if (v(j) <= kCloudClear && j + 1 < w && v(j + 1) <= kCloudClear)
                        break;
                    // The length has to fit one byte. Since the first pixel is painted before this
                    // loop, it is also at least 1, which keeps 0, 0 free to mean the end of the
                    // row.
                    if (j - s >= kRunMax)
                        break;
                    paint(v(j));
                    ++j;
                }
                m_cloud[header + 1] = static_cast<BYTE>(j - s);
            }
        }
        m_cloud.push_back(0);
        m_cloud.push_back(0);
    }
    m_cloud.shrink_to_fit();
}

void CPictureStore::BlendCloud(CControlBmp& target, int xOffset, int yOffset) const
{
    if (target.GetBitCount() != 24 || !HasCloudLayer())
        return;
    const int tw = target.GetWidth();
    const int th = target.GetHeight();
    const int widthBytes = target.GetWidthBytes();
    const BYTE* cloud = m_cloud.data();
    int r = Mod(yOffset, m_cloudHeight);
    const int g0 = Mod(xOffset, m_cloudWidth);
    BYTE* top = target.GetBufferTopLeftPtr();
    for (int ty = 0; ty < th; ++ty, r = (r + 1 == m_cloudHeight ? 0 : r + 1)) {
        BYTE* out = top - static_cast<ptrdiff_t>(ty) * widthBytes;
        const BYTE* rowStart = cloud + m_rowStarts[r];
        // Find the record holding column g0: p points at it, `left` pixels of
        // it remain from that column on.
        const BYTE* p = rowStart;
        int g = g0;
        int left;
        bool painting;
        // A row's records add up to the layer's width and g0 is below it, so the search ends
        // before the end mark. With a skip of 50, then a paint run of 50, and g0 = 70, g becomes
        // 20, 30 pixels remain and p passes 2 + 60 bytes.
        for (;;) {
            if (p[0] != 0) {
                if (g < p[0]) {
                    left = p[0] - g;
                    painting = false;
                    ++p;
                    break;
                }
                g -= p[0];
                ++p;
            } else {
                const int m = p[1];  // never 0 here: column g0 lies inside the row
                if (g < m) {
                    left = m - g;
                    painting = true;
                    p += 2 + 3 * g;
                    break;
                }
                g -= m;
                p += 2 + 3 * m;
            }
        }
        int x = 0;
        for (;;) {
            // If the target row goes on after this piece, n was equal to left, so p then stands
            // exactly on the next record's header.
            const int n = std::min(left, tw - x);
            if (painting) {
                BYTE* o = out + 3 * x;
                for (int i = 0; i < 3 * n; ++i) {
                    const int a = p[i];
                    // Adds the cloud's brightness to the target dimmed by a / 256. For v = 100, a
                    // is 155; a target byte of 200 gives (12800 + 15500) >> 7 = 221.
                    const int v = ((255 - a) * 128 + ((o[i] * a) >> 1)) >> 7;
                    o[i] = static_cast<BYTE>(v > 255 ? 255 : v);
                }
                p += 3 * n;
            }
            x += n;
            if (x >= tw)
                break;
            // The next record; the end of the row starts it again.
            for (;;) {
                if (p[0] != 0) {
                    left = p[0];
                    painting = false;
                    ++p;
                    break;
                }
                if (p[1] != 0) {
                    left = p[1];
                    painting = true;
                    p += 2;
                    break;
                }
                p = rowStart;
            }
        }
    }
}

int CPictureStore::WrapCloudOffset(int offset, int step) const
{
    if (!HasCloudLayer())
        return offset;
    // Both parts are reduced before they are added, so the sum stays below twice the width and
    // cannot overflow for large inputs. With width 640, offset 10 and step -20 this is 10 + 620 =
    // 630.
    return Mod(Mod(offset, m_cloudWidth) + Mod(step, m_cloudWidth), m_cloudWidth);
}
