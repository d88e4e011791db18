// CCtrlElvMap: the object, its texture sets and the grid operations.
#include "CtrlElvMap.h"

#include "BuiltinTexture.h"

#include <algorithm>
#include <cstring>

namespace Zo3dMap {

namespace {

// The grid has one spare column and one spare row: a 3 x 2 map takes 4 x 3 = 12 samples, all zero
// at first. FillGapOfElevationData gives the spare ones their values.
short* NewGrid(int width, int height)
{
    return new short[static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1)]();
}

}  // namespace

CCtrlElvMap::CCtrlElvMap()
    : m_FourSeasons(),
      m_TextureCount(0),
      m_SelectedTexture(0),
      m_Season(0),
      m_Elevation(nullptr),
      m_Width(0),
      m_Height(0),
      m_Stride(0),
      m_Rows(0),
      m_StrideBytes(0),
      m_Stretched(nullptr),
      m_StretchX(0),
      m_StretchY(0),
      m_StretchW(0),
      m_StretchH(0),
      m_DispWidth(0),
      m_DispHeight(0),
      m_StretchedWidth(0),
      m_StretchedHeight(0),
      m_StretchedStrideBytes(0),
      m_Scale(0.0),
      m_Reserved(0),
      m_pTargetBmp(&m_InternalBmp),
      m_OverlapArg1(0),
      m_OverlapArg2(0),
      m_pOverlap(nullptr),
      m_OverlapWidth(0),
      m_OverlapHeight(0),
      m_OverlapStrideBytes(0),
      m_pStretchedOverlap(nullptr),
      m_StretchedOverlapWidth(0),
      m_StretchedOverlapHeight(0),
      m_StretchedOverlapStrideBytes(0),
      m_ReliefLevel(1),
      m_pJpegData(nullptr),
      m_JpegSize(0),
      m_JpegMaxLevel(0),
      m_SaveType(0)
{
    // Must come after the members are set, since AddTexture stores at index m_TextureCount. The
    // default pictures thus become set 0.
    LoadDefaultTexture();
}

CCtrlElvMap::~CCtrlElvMap()
{
    RemoveAllTexture();
    delete[] m_Elevation;
    delete[] m_Stretched;
    delete[] m_pOverlap;
    delete[] m_pStretchedOverlap;
    delete[] m_pJpegData;
}

// --- Texture sets. ---------------------------------------------------------

void CCtrlElvMap::RemoveAllTexture()
{
    for (int i = 0; i < m_TextureCount; ++i) {
        for (tagTEXTURE_TILE& tile : m_Texture[i]) {
            // One delete frees land and sea together, because pSea points into the block of pLand.
            delete[] tile.pLand;
            tile = tagTEXTURE_TILE();
        }
        m_FourSeasons[i] = false;
    }
    m_TextureCount = 0;
    m_SelectedTexture = 0;
    m_Season = 0;
}

int CCtrlElvMap::AddTexture(tagTEXTURE_SET* set)
{
    // At most 100 sets are held; a full list or a null set gives -1.
    if (m_TextureCount >= 100 || !set)
        return -1;
    const int index = m_TextureCount;
    // Bit 0 of Flags says that the set has four seasons. Without it only season 0 of the images
    // and values is read.
    const bool four = (set->Flags & 1) != 0;
    const int seasons = four ? 4 : 1;
    for (int s = 0; s < seasons; ++s) {
        // Every image at 32 bits a pixel; rows read top row first.
        ZoBmp::CControlBmp converted[3];
        // Points at the source picture when it is already 32 bits or empty, otherwise at the
        // converted copy, which lives until this season's tile is built.
        const ZoBmp::CControlBmp* image[3];
        for (int k = 0; k < 3; ++k) {
            const ZoBmp::CControlBmp& src = set->Image[k][s];
            image[k] = &src;
            if (src.GetHbmp() && src.GetBitCount() != 32) {
                converted[k].CreateDuplicate(src.GetHbmp(), 32, 0, nullptr);
                image[k] = &converted[k];
            }
        }
        tagTEXTURE_TILE& tile = m_Texture[index][s];
        tile = tagTEXTURE_TILE();
        tile.BlendHeight = std::max(1, static_cast<int>(set->Value[0][s]));
        tile.SummitTop = std::max(1, static_cast<int>(set->Value[1][s]));
        tile.SummitBottom = std::max(1, static_cast<int>(set->Value[2][s]));
        const ZoBmp::CControlBmp& low = *image[0];
        // The tile takes 12 bytes a pixel, 8 for land and 4 for sea, and that total must fit in an
        // int.
        if (!low.GetBufferPtr() || low.GetBitCount() != 32 ||
            static_cast<long long>(low.GetWidth()) * low.GetHeight() * 12 > 0x7FFFFFFF)
            continue;   // no usable low-land picture: the season stays unprepared
        tile.Width = low.GetWidth();
        tile.Height = low.GetHeight();
        tile.StrideBytes = tile.Width * 4;
        tile.ImageBytes = tile.StrideBytes * tile.Height;
        // Land fills the first two thirds and sea the last: at 60 x 60 ImageBytes is 14400, the
        // block 43200 and the sea starts at 28800. Zero filling gives a defined content to a part
        // whose picture is missing or of another size.
        tile.pLand = new BYTE[3 * static_cast<size_t>(tile.ImageBytes)]();
        tile.pSea = tile.pLand + 2 * static_cast<size_t>(tile.ImageBytes);

        auto matches = [&tile](const ZoBmp::CControlBmp& b) {
            return b.GetBufferPtr() && b.GetBitCount() == 32 && b.GetWidth() == tile.Width &&
                   b.GetHeight() == tile.Height;
        };
        const ZoBmp::CControlBmp& sea = *image[2];
        if (matches(sea)) {
            // The source rows lie bottom-up, so each step down the picture goes back by one row in
            // memory, while the tile is written forwards.
            for (int r = 0; r < tile.Height; ++r)
                std::memcpy(tile.pSea + static_cast<size_t>(r) * tile.StrideBytes,
                            sea.GetBufferTopLeftPtr() - static_cast<long>(r) * sea.GetWidthBytes(),
                            tile.StrideBytes);
        }
        const ZoBmp::CControlBmp& high = *image[1];
        if (matches(high)) {
            for (int r = 0; r < tile.Height; ++r) {
                const BYTE* p0 = low.GetBufferTopLeftPtr() - static_cast<long>(r) * low.GetWidthBytes();
                const BYTE* p1 = high.GetBufferTopLeftPtr() - static_cast<long>(r) * high.GetWidthBytes();
                BYTE* out = tile.pLand + static_cast<size_t>(r) * tile.StrideBytes * 2;
                // Low and high land are interleaved channel by channel, so one 8-byte read yields
                // both. Low 10, 20, 30 and high 110, 120, 130 become 10, 110, 20, 120, 30, 130, 0,
                // 0.
                for (int x = 0; x < tile.Width; ++x, p0 += 4, p1 += 4, out += 8) {
                    out[0] = p0[0];
                    out[1] = p1[0];
                    out[2] = p0[1];
                    out[3] = p1[1];
                    out[4] = p0[2];
                    out[5] = p1[2];
                    out[6] = 0;
                    out[7] = 0;
                }
            }
        }
    }
    for (int s = seasons; s < 4; ++s)
        m_Texture[index][s] = tagTEXTURE_TILE();
    m_FourSeasons[index] = four;
    // The set is counted even if no season could be prepared; CurrentTile then returns null for
    // it.
    m_TextureCount = index + 1;
    return index;
}

int CCtrlElvMap::LoadDefaultTexture()
{
    // The bitmap resources 2000, 2001 and 2002 are drawn by the library itself.
    tagTEXTURE_SET set;
    // These pictures have 24 bits a pixel, so AddTexture converts them. It copies the pixels into
    // its tile, which is why the set can be a local variable.
    LoadBuiltinTexture(IDB_TEXTURE_LOWLAND, set.Image[0][0]);
    LoadBuiltinTexture(IDB_TEXTURE_HIGHLAND, set.Image[1][0]);
    LoadBuiltinTexture(IDB_TEXTURE_SEA, set.Image[2][0]);
    set.Flags = 0;
    for (int k = 0; k < 3; ++k)
        set.Value[k][0] = 2000;
    return AddTexture(&set);
}

const tagTEXTURE_TILE* CCtrlElvMap::CurrentTile(int set) const
{
    // A set out of range, or a season without a prepared tile, falls back to
    // the set's season 0; with none prepared there is nothing to draw with.
    if (set < 0 || set >= m_TextureCount)
        return nullptr;
    // A set with one season ignores m_Season, and a value outside 0 to 3 also selects season 0.
    const int season = (m_FourSeasons[set] && m_Season >= 0 && m_Season < 4) ? m_Season : 0;
    const tagTEXTURE_TILE* tile = &m_Texture[set][season];
    if (!tile->pLand || tile->ImageBytes <= 0)
        tile = &m_Texture[set][0];
    if (!tile->pLand || tile->ImageBytes <= 0)
        return nullptr;
    return tile;
}

// --- The grid. -------------------------------------------------------------

void CCtrlElvMap::DropStretched()
{
    // Sizes and rectangle are zeroed along with the pointer, so they never describe the freed
    // buffer.
    delete[] m_Stretched;
    m_Stretched = nullptr;
    m_StretchX = m_StretchY = m_StretchW = m_StretchH = 0;
    m_DispWidth = m_DispHeight = 0;
    m_StretchedWidth = m_StretchedHeight = m_StretchedStrideBytes = 0;
}

void CCtrlElvMap::ReplaceGrid(short* grid, int width, int height, bool freeOld)
{
    // The object takes over grid, and the old buffer is freed here, so callers must have copied
    // what they need from it before the call. With freeOld false the old buffer is left to whoever
    // else holds it.
    if (freeOld)
        delete[] m_Elevation;
    m_Elevation = grid;
    // A null grid gives an empty map with all sizes 0, whatever width and height were passed.
    m_Width = grid ? width : 0;
    m_Height = grid ? height : 0;
    m_Stride = grid ? width + 1 : 0;
    m_Rows = grid ? height + 1 : 0;
    m_StrideBytes = m_Stride * 2;
    FillGapOfElevationData();
}

void CCtrlElvMap::CreateNewMap(int width, int height)
{
    // A width or height below 1 leads to an empty map, not to an error.
    short* grid = (width >= 1 && height >= 1) ? NewGrid(width, height) : nullptr;
    ReplaceGrid(grid, width, height, true);
    DropStretched();
}

void CCtrlElvMap::SetElevationData(int width, int height, short* samples)
{
    short* grid = nullptr;
    if (width >= 1 && height >= 1 && samples) {
        grid = NewGrid(width, height);
        // The samples come without the spare column, so the strides differ: in a map 3 wide, row 1
        // goes from sample 3 to grid position 4. The caller keeps its array.
        for (int r = 0; r < height; ++r)
            std::memcpy(grid + static_cast<size_t>(r) * (width + 1),
                        samples + static_cast<size_t>(r) * width, sizeof(short) * width);
    }
    ReplaceGrid(grid, width, height, true);
}

void CCtrlElvMap::ClearElevationData()
{
    if (m_Elevation)
        std::fill_n(m_Elevation, static_cast<size_t>(m_Stride) * m_Rows, short(0));
}

void CCtrlElvMap::ChangeCanvasSize(int width, int height)
{
    if (!m_Elevation || width < 1 || height < 1)
        return;
    short* grid = NewGrid(width, height);
    // The top left part common to both sizes is kept and new ground is 0: from 4 x 4 to 6 x 3,
    // three rows of 4 samples are copied and columns 4 and 5 stay zero.
    const int w = std::min(width, m_Width), h = std::min(height, m_Height);
    for (int r = 0; r < h; ++r)
        std::memcpy(grid + static_cast<size_t>(r) * (width + 1),
                    m_Elevation + static_cast<size_t>(r) * m_Stride, sizeof(short) * w);
    ReplaceGrid(grid, width, height, true);
}

void CCtrlElvMap::ClipArea(int x, int y, int w, int h)
{
    if (!m_Elevation)
        return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Cuts the area at the right edge: in a map 100 wide, x = 80 and w = 50 leave 20 columns. The
    // height is cut the same way.
    w = static_cast<int>(std::min<long long>(w, static_cast<long long>(m_Width) - x));
    h = static_cast<int>(std::min<long long>(h, static_cast<long long>(m_Height) - y));
    // When nothing of the area lies inside the map, the whole map is kept.
    if (w < 1 || h < 1) {
        x = y = 0;
        w = m_Width;
        h = m_Height;
    }
    short* grid = NewGrid(w, h);
    for (int r = 0; r < h; ++r)
        std::memcpy(grid + static_cast<size_t>(r) * (w + 1),
                    m_Elevation + static_cast<size_t>(y + r) * m_Stride + x, sizeof(short) * w);
    ReplaceGrid(grid, w, h, true);
}

void CCtrlElvMap::CopyElevationDataToNewBuffer()
{
    if (!m_Elevation)
        return;
    // The spare column and row are copied too, so the sizes and the filled edge remain valid for
    // the new buffer.
    const size_t n = static_cast<size_t>(m_Stride) * m_Rows;
    short* grid = new short[n];
    std::memcpy(grid, m_Elevation, n * sizeof(short));
    m_Elevation = grid;   // the old buffer stays with the caller
}

void CCtrlElvMap::FillGapOfElevationData()
{
    if (!m_Elevation || m_Width < 1 || m_Height < 1)
        return;
    // Columns go first, so that the row copy below also fills the corner. In a 3 x 2 map, column 3
    // repeats column 2, then row 2 repeats row 1. Has to run again whenever samples at the right
    // or bottom edge change.
    for (int r = 0; r < m_Height; ++r) {
        short* row = m_Elevation + static_cast<size_t>(r) * m_Stride;
        row[m_Width] = row[m_Width - 1];
    }
    std::memcpy(m_Elevation + static_cast<size_t>(m_Height) * m_Stride,
                m_Elevation + static_cast<size_t>(m_Height - 1) * m_Stride,
                sizeof(short) * m_Stride);
}

void CCtrlElvMap::ElevationDataModified()
{
    // Unlike DropStretched, this keeps the stretched buffer allocated and only sets the rectangle
    // and display size recorded for it to -1.
    m_StretchX = m_StretchY = m_StretchW = m_StretchH = -1;
    m_DispWidth = m_DispHeight = -1;
}

void CCtrlElvMap::EraseLandTopography()
{
    if (m_Elevation) {
        const size_t n = static_cast<size_t>(m_Stride) * m_Rows;
        // Flattens the relief but keeps zero samples apart from the rest: 0, 350 and -20 become 0,
        // 1 and 1.
        for (size_t i = 0; i < n; ++i)
            if (m_Elevation[i] != 0)
                m_Elevation[i] = 1;
    }
    DeleteCompressedData();
}

void CCtrlElvMap::DeleteCompressedData()
{
    delete[] m_pJpegData;
    // Clearing the pointer keeps the destructor or a second call from freeing the same memory
    // again.
    m_pJpegData = nullptr;
    m_JpegSize = 0;
}

void CCtrlElvMap::SetOverlapBitmap(HBITMAP bitmap, int arg1, int arg2)
{
    m_OverlapArg1 = arg1;
    m_OverlapArg2 = arg2;
    // The old picture goes before the new one is tried, so a null or unreadable bitmap leaves no
    // overlap picture, though the two arguments are still stored.
    delete[] m_pOverlap;
    m_pOverlap = nullptr;
    m_OverlapWidth = m_OverlapHeight = m_OverlapStrideBytes = 0;
    if (!bitmap)
        return;
    // A 32-bit copy of the picture (any GDI bitmap on Windows, a
    // CControlBmp's handle in both builds), its bottom-up rows turned top row
    // first.
    ZoBmp::CControlBmp copy;
    if (!copy.CreateDuplicate(bitmap, 32, 0, nullptr) || !copy.GetBufferPtr())
        return;
    const int w = copy.GetWidth(), h = copy.GetHeight();
    m_pOverlap = new DWORD[static_cast<size_t>(w) * h];
    for (int r = 0; r < h; ++r)
        std::memcpy(m_pOverlap + static_cast<size_t>(r) * w,
                    copy.GetBufferTopLeftPtr() - static_cast<long>(r) * copy.GetWidthBytes(),
                    static_cast<size_t>(w) * 4);
    // The sizes are set only once the pixels are in place, so non-zero sizes imply a filled
    // buffer.
    m_OverlapWidth = w;
    m_OverlapHeight = h;
    m_OverlapStrideBytes = w * 4;
}

}  // namespace Zo3dMap
