// CMapwrightDoc: construction, the file, zoom and the list operations.
#include "MapwrightDoc.h"

#include "BuiltinTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CMapwrightDoc, CDocument)

using ZoDulMap::CopyTextureSet;
using ZoDulMap::ResetTextureSet;

namespace {

const char kNotMapText[] = "開こうとしたファイルはValdrimoreマップファイルではありません";
const char kNewerVersionText[] =
    "対応できないデータ形式です。プログラムをバージョンアップしてください。";
const char kInitialTextureName[] = "T_INITIAL";

// The initial texture set: the program's low-land, high-land and sea pictures.
void MakeInitialTextureSet(tagTEXTURE_SET& set)
{
    // The reset comes first, so that slots other than the three loaded below hold nothing from an
    // earlier set.
    ResetTextureSet(set);
    set.Name = kInitialTextureName;
    Zo3dMap::LoadBuiltinTexture(Zo3dMap::IDB_TEXTURE_LOWLAND, set.Image[0][0]);
    Zo3dMap::LoadBuiltinTexture(Zo3dMap::IDB_TEXTURE_HIGHLAND, set.Image[1][0]);
    Zo3dMap::LoadBuiltinTexture(Zo3dMap::IDB_TEXTURE_SEA, set.Image[2][0]);
}

// Copies count items into a new array, or returns null for an empty table. FillLibraryMap releases
// the result into the library map's raw pointers.
template <class T>
std::unique_ptr<T[]> CopyOut(const T* items, int count)
{
    if (count <= 0)
        return nullptr;
    std::unique_ptr<T[]> a(new T[count]);
    std::copy(items, items + count, a.get());
    return a;
}

// In each ladder entry the divisor or the factor is 1. A factor of 5 draws a cell 5 pixels wide; a
// divisor of 5 puts 5 cells into one pixel.
struct Zoom {
    int divisor, factor;
    UINT command;
};
// Ladder order, the largest picture first.
const Zoom kZoomLadder[] = {
    {1, 10, 32777}, {1, 5, 32776}, {1, 2, 32775}, {1, 1, 32771},
    {2, 1, 32772},  {5, 1, 32773}, {10, 1, 32774},
};
const int kZoomSteps = sizeof kZoomLadder / sizeof kZoomLadder[0];

}  // namespace

CMapwrightDoc::CMapwrightDoc()
    : m_outline(new POINT[MAP_OUTLINE_LIMIT]), m_spans(20000)
{
    m_elvMap.SetSaveType(1);
    // These must be set before ResetToNew, which deletes the overlay bitmap it finds and loops up
    // to the image and label counts.
    m_hOverlayBitmap = nullptr;
    m_extImageCount = 0;
    m_labelCount = 0;
    for (ZoBmp::CControlBmp& b : m_extImages)
        b.SetGhostBitmapType(true);
    ResetToNew();
}

CMapwrightDoc::~CMapwrightDoc()
{
#ifdef ZO_WINDOWS
    // The document owns the overlay bitmap it was last given by ApplyOverlay.
    if (m_hOverlayBitmap)
        DeleteObject(m_hOverlayBitmap);
#endif
}

void CMapwrightDoc::ResetToNew()
{
    m_bPristine = 1;
    m_zoomDivisor = m_zoomFactor = 1;
    m_bShowOverlay = 0;
    // The elevation map lets go of the overlay before the bitmap is deleted, so it is not left
    // with a dead handle.
    m_elvMap.SetOverlapBitmap(nullptr, 0, 0);
#ifdef ZO_WINDOWS
    if (m_hOverlayBitmap)
        DeleteObject(m_hOverlayBitmap);
#endif
    m_hOverlayBitmap = nullptr;
    m_overlayPath = "";
    m_elvMap.ClearElevationData();
    m_terrainFileName = "";
    m_season = 0;
    for (int i = 1; i < MAP_MAX_TEXTURE_SETS; ++i)
        ResetTextureSet(m_textureSets[i]);
    MakeInitialTextureSet(m_textureSets[0]);
    m_textureSetCount = 1;
    m_selectedTextureSet = 0;
    std::fill(m_textureNo, m_textureNo + MAP_MAX_TEXTURE_SETS, 0);
    // Slots beyond the count are kept empty by the insert, delete and load code, so clearing the
    // used ones is enough. The count itself must be zeroed after the loop.
    for (int i = 0; i < m_extImageCount; ++i) {
        m_extImages[i].FreeBitmap();
        m_extImageIds[i] = "";
    }
    m_extImageCount = 0;
    m_endpointCount = m_viaPointCount = m_segmentCount = m_borderListCount = m_polygonCount = 0;
    std::fill(m_palette, m_palette + MAP_PALETTE_SIZE, 0);
    m_seaColor = MAP_DEFAULT_SEA_COLOR;
    for (int i = 0; i < m_labelCount; ++i)
        m_labelText[i] = "";
    m_labelCount = 0;
    m_regionCount = m_kuniCount = 0;
    m_selKind = SEL_NONE;
    m_selIndex = 0;
    m_bShowEndpoints = m_bShowViaPoints = m_bShowPolygons = 1;
    m_bRealDisplay = 0;
    m_bSegmentPending = 0;
    m_pendingViaEnd = 0;
    m_bPolygonPending = 0;
    m_pendingListEnd = 0;
    m_dragKind = 0;
    m_dragIndex = 0;
    m_dragStart = POINT{0, 0};
    m_dragOrigin = POINT{0, 0};
    m_renderRect = RECT{0, 0, 0, 0};
    m_renderSize = SIZE{0, 0};
    m_layersValid = false;
    m_dirtyValid = m_dirtyAll = false;
    // Comes last, because it hands the texture sets set up above to the elevation map and applies
    // m_season.
    RebuildTextures();
}

void CMapwrightDoc::DeleteContents()
{
    // The constructor's state: what a failed open leaves and a load starts from.
    ResetToNew();
}

// --- File. -------------------------------------------------------------------

void CMapwrightDoc::Serialize(CArchive& ar)
{
    // Saving as well as loading ends the untouched state of a new document; ResetToNew sets it
    // again.
    m_bPristine = 0;
    if (ar.IsStoring())
        StoreFile(ar);
    else
        LoadFile(ar);
}

void CMapwrightDoc::LoadFile(CArchive& ar)
{
    // The file is read into a separate map, and the document takes it over only after a good read,
    // so a failed one leaves no half-filled tables here.
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    switch (map->ReadEditorFile(ar)) {
    case ZoDulMap::DULMAP_READ_OK:
        break;
    case ZoDulMap::DULMAP_READ_WRONG_TAG:
    case ZoDulMap::DULMAP_READ_OLD_FORM:
        // The reason is shown here. The framework treats a user exception as already reported and
        // ends the open without a second message.
        AfxMessageBox(kNotMapText, MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    case ZoDulMap::DULMAP_READ_NEWER_VERSION:
        AfxMessageBox(kNewerVersionText, MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    default:
        // Damaged: the framework names the file it could not read.
        throw CArchiveException(CArchiveException::badSchema);
    }
    TakeOver(*map);
    // Needs the texture sets that TakeOver has just stored, so it cannot come earlier.
    RebuildTextures();
    m_zoomDivisor = m_zoomFactor = 1;
    RedrawRelief();
}

// Moves a successfully read map into the document. The elevation grid is swapped rather than
// copied, so map ends up with the document's former grid; the other tables are copied.
void CMapwrightDoc::TakeOver(ZoDulMap::CCtrlDulMap& map)
{
    // The library checked every count against the same capacities.
    ZoDulMap::SwapElevationGrid(map.m_ElvMap, m_elvMap);
    m_elvMap.ElevationDataModified();

    // Runs to the larger of the two counts so that leftovers are cleared as well: with 5 old
    // images and 2 new ones, slots 0 and 1 are filled and 2 to 4 are freed. The old count must
    // stay in place until the loop is done.
    for (int i = 0; i < std::max(m_extImageCount, map.m_ImageCount); ++i) {
        if (i < map.m_ImageCount) {
            m_extImages[i].Duplicate(&map.m_Image[i]);
            m_extImageIds[i] = map.m_ImageId[i];
        } else {
            m_extImages[i].FreeBitmap();
            m_extImageIds[i] = "";
        }
    }
    m_extImageCount = map.m_ImageCount;

    for (int i = 0; i < MAP_MAX_TEXTURE_SETS; ++i) {
        if (i < map.m_TextureSetCount)
            CopyTextureSet(m_textureSets[i], map.m_TextureSet[i]);
        else if (i < m_textureSetCount)
            ResetTextureSet(m_textureSets[i]);
    }
    m_textureSetCount = map.m_TextureSetCount;
    // The library keeps the file's default set as it is; here it indexes the
    // sets, so one that names no set selects the first.
    m_selectedTextureSet = map.m_DefaultTextureSet;
    // With 3 sets, a default of 3 or -1 becomes 0. The max keeps 0 acceptable when there are no
    // sets at all.
    if (m_selectedTextureSet < 0 || m_selectedTextureSet >= std::max(m_textureSetCount, 1))
        m_selectedTextureSet = 0;

    m_endpointCount = map.m_EndPointCount;
    std::copy(map.m_pEndPoint, map.m_pEndPoint + m_endpointCount, m_endpoints);
    m_viaPointCount = map.m_ViaPointCount;
    std::copy(map.m_pViaPoint, map.m_pViaPoint + m_viaPointCount, m_viaPoints);
    m_segmentCount = map.m_SegmentCount;
    std::copy(map.m_pSegment, map.m_pSegment + m_segmentCount, m_segments);
    m_borderListCount = map.m_PolygonBufferCount;
    std::copy(map.m_pPolygonBuffer, map.m_pPolygonBuffer + m_borderListCount, m_borderList);
    m_polygonCount = map.m_PolygonCount;
    std::copy(map.m_pPolygon, map.m_pPolygon + m_polygonCount, m_polygons);

    std::copy(map.m_Palette, map.m_Palette + MAP_PALETTE_SIZE, m_palette);
    m_seaColor = map.m_LakeColor;
    // As with the images, running to the larger count clears label texts that the new map does not
    // replace.
    for (int i = 0; i < std::max(m_labelCount, map.m_LabelCount); ++i) {
        if (i < map.m_LabelCount) {
            m_labelPos[i] = map.m_LabelPos[i];
            m_labelText[i] = map.m_LabelText[i];
            m_labelStyle[i] = map.m_LabelStyle[i];
        } else {
            m_labelText[i] = "";
        }
    }
    m_labelCount = map.m_LabelCount;
    m_regionCount = map.m_RegionCount;
    std::copy(map.m_pRegion, map.m_pRegion + m_regionCount, m_regions);
    m_kuniCount = map.m_KuniCount;
    std::copy(map.m_pKuni, map.m_pKuni + m_kuniCount, m_kuni);
    m_layersValid = false;
}

// Copies everything but the elevation grid, which StoreFile lends separately. The map must be
// freshly built, because its table pointers are overwritten without freeing what they held; the
// arrays released here pass to it.
void CMapwrightDoc::FillLibraryMap(ZoDulMap::CCtrlDulMap& map)
{
    map.m_OldForm = false;
    map.m_ImageCount = m_extImageCount;
    for (int i = 0; i < m_extImageCount; ++i) {
        map.m_Image[i].Duplicate(&m_extImages[i]);
        map.m_ImageId[i] = m_extImageIds[i];
    }
    map.m_TextureSetCount = m_textureSetCount;
    map.m_DefaultTextureSet = m_selectedTextureSet;
    for (int i = 0; i < m_textureSetCount; ++i)
        CopyTextureSet(map.m_TextureSet[i], m_textureSets[i]);
    map.m_EndPointCount = m_endpointCount;
    map.m_pEndPoint = CopyOut(m_endpoints, m_endpointCount).release();
    map.m_ViaPointCount = m_viaPointCount;
    map.m_pViaPoint = CopyOut(m_viaPoints, m_viaPointCount).release();
    map.m_SegmentCount = m_segmentCount;
    map.m_pSegment = CopyOut(m_segments, m_segmentCount).release();
    map.m_PolygonBufferCount = m_borderListCount;
    map.m_pPolygonBuffer = CopyOut(m_borderList, m_borderListCount).release();
    map.m_PolygonCount = m_polygonCount;
    map.m_pPolygon = CopyOut(m_polygons, m_polygonCount).release();
    std::copy(m_palette, m_palette + MAP_PALETTE_SIZE, map.m_Palette);
    map.m_LakeColor = m_seaColor;
    map.m_LabelCount = m_labelCount;
    for (int i = 0; i < m_labelCount; ++i) {
        map.m_LabelPos[i] = m_labelPos[i];
        map.m_LabelText[i] = m_labelText[i];
        map.m_LabelStyle[i] = m_labelStyle[i];
    }
    map.m_RegionCount = m_regionCount;
    map.m_pRegion = CopyOut(m_regions, m_regionCount).release();
    map.m_KuniCount = m_kuniCount;
    map.m_pKuni = CopyOut(m_kuni, m_kuniCount).release();
}

void CMapwrightDoc::StoreFile(CArchive& ar)
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    FillLibraryMap(*map);
    map->m_ElvMap.SetSaveType(m_elvMap.m_SaveType);
    // The grid is lent to the library's writer and always taken back.
    ZoDulMap::SwapElevationGrid(map->m_ElvMap, m_elvMap);
    try {
        map->Serialize(ar);
    } catch (...) {
        // Without this a failed save would leave the document's grid in the temporary map, which
        // is destroyed as the exception leaves.
        ZoDulMap::SwapElevationGrid(map->m_ElvMap, m_elvMap);
        throw;
    }
    ZoDulMap::SwapElevationGrid(map->m_ElvMap, m_elvMap);
}

// --- Zoom. -------------------------------------------------------------------

CSize CMapwrightDoc::GetViewSize() const
{
    // Without elevation data the view size is zero, whatever width and height the map still holds.
    const int w = m_elvMap.m_Elevation ? m_elvMap.m_Width : 0;
    const int h = m_elvMap.m_Elevation ? m_elvMap.m_Height : 0;
    if (m_zoomDivisor == 1)
        return CSize(w * m_zoomFactor, h * m_zoomFactor);
    // Whole-number division drops the cells that do not fill a last pixel: 1025 cells at divisor
    // 10 give 102 pixels.
    return CSize(w / m_zoomDivisor, h / m_zoomDivisor);
}

// One cell is 128 map units. Display x 5 becomes 64 at factor 10 and 1280 at divisor 2, and
// fractions are cut off.
CPoint CMapwrightDoc::DisplayToMap(int x, int y) const
{
    if (m_zoomDivisor == 1 && m_zoomFactor != 1)
        return CPoint(static_cast<int>(x * 128.0 / m_zoomFactor),
                      static_cast<int>(y * 128.0 / m_zoomFactor));
    return CPoint(x * 128 * m_zoomDivisor, y * 128 * m_zoomDivisor);
}

// Truncates as DisplayToMap does, so a round trip may lose a pixel: at factor 10, display 7
// becomes map 89, which comes back as 6. Do not compare points for equality after converting both
// ways.
CPoint CMapwrightDoc::MapToDisplay(int x, int y) const
{
    if (m_zoomDivisor == 1 && m_zoomFactor != 1)
        return CPoint(static_cast<int>(x / 128.0 * m_zoomFactor),
                      static_cast<int>(y / 128.0 * m_zoomFactor));
    return CPoint(static_cast<int>(x / 128.0 / m_zoomDivisor),
                  static_cast<int>(y / 128.0 / m_zoomDivisor));
}

// Takes whole cells, not map units, so the factor of 128 does not appear.
POINT CMapwrightDoc::CellsToDisplay(POINT cells) const
{
    if (m_zoomDivisor == 1)
        return POINT{cells.x * m_zoomFactor, cells.y * m_zoomFactor};
    return POINT{cells.x / m_zoomDivisor, cells.y / m_zoomDivisor};
}

void CMapwrightDoc::SetZoom(int divisor, int factor)
{
    m_zoomDivisor = divisor;
    m_zoomFactor = factor;
    RedrawAll();
}

// Moves one step along the ladder: a direction of zero or more goes to a smaller picture, a
// negative one to a larger. From 1:1 at index 3, direction 1 leads to divisor 2 and direction -1
// to factor 2. At either end the zoom stays as it is.
void CMapwrightDoc::StepZoom(int direction)
{
    int i = 0;
    while (i < kZoomSteps &&
           !(kZoomLadder[i].divisor == m_zoomDivisor && kZoomLadder[i].factor == m_zoomFactor))
        ++i;
    // A zoom that is not on the ladder is treated as 1:1, the entry at index 3.
    if (i == kZoomSteps)
        i = 3;
    i = direction >= 0 ? std::min(i + 1, kZoomSteps - 1) : std::max(i - 1, 0);
    SetZoom(kZoomLadder[i].divisor, kZoomLadder[i].factor);
}

int CMapwrightDoc::ZoomCommand() const
{
    for (const Zoom& z : kZoomLadder)
        if (z.divisor == m_zoomDivisor && z.factor == m_zoomFactor)
            return static_cast<int>(z.command);
    // Zero means that the current zoom matches no menu command.
    return 0;
}

void CMapwrightDoc::OnZoomCommand(UINT id)
{
    for (const Zoom& z : kZoomLadder)
        if (z.command == id)
            SetZoom(z.divisor, z.factor);
}

// --- Common. -----------------------------------------------------------------

void CMapwrightDoc::Changed()
{
    SetModifiedFlag(TRUE);
    RedrawAll();
}

void CMapwrightDoc::RedrawAll()
{
    // Marked stale before the views are told, so that a redraw does not rely on layers made for
    // the former state.
    m_layersValid = false;
    UpdateAllViews(nullptr);
}

// --- Palette commands. ---------------------------------------------------------

void CMapwrightDoc::ToggleDisplay(UINT id)
{
    BYTE* flag = id == 1018 ? &m_bShowEndpoints
                 : id == 1019 ? &m_bShowViaPoints
                 : id == 1020 ? &m_bShowPolygons
                 : id == 1021 ? &m_bRealDisplay
                              : nullptr;
    // An id that belongs to none of the four flags changes nothing and causes no redraw.
    if (!flag)
        return;
    *flag = *flag ? 0 : 1;
    RedrawAll();
    GetEditorUi()->FocusActiveView();
}

void CMapwrightDoc::SetSeason(int season)
{
    if (season == m_season)
        return;
    // The season is not written by FillLibraryMap, so changing it does not mark the document
    // modified. RebuildTextures applies it again after replacing the textures.
    m_season = season;
    m_elvMap.SetSeason(season);
    // The view draws its base again for the new season.
    RedrawAll();
}

void CMapwrightDoc::ApplyOverlay(BOOL show, HBITMAP bitmap, const CString& path)
{
    // The display-settings dialog has deleted a bitmap it replaced.
    m_bShowOverlay = show ? 1 : 0;
    // The document takes ownership here and deletes the bitmap in ResetToNew or its destructor.
    // The former handle is overwritten without being deleted.
    m_hOverlayBitmap = bitmap;
    m_overlayPath = path;
    // The bitmap is kept while hidden, but the elevation map is given it only when it is to be
    // shown.
    if (m_bShowOverlay && m_hOverlayBitmap)
        m_elvMap.SetOverlapBitmap(m_hOverlayBitmap, 0, 0);
    else
        m_elvMap.SetOverlapBitmap(nullptr, 0, 0);
    RedrawRelief();
    RedrawAll();
}

// --- Texture sets. -------------------------------------------------------------

void CMapwrightDoc::RebuildTextures()
{
    // The elevation map's textures are removed and added again in order, so m_textureNo[i] holds
    // the number AddTexture gave for set i. Numbers taken before this call must not be used
    // afterwards.
    m_elvMap.RemoveAllTexture();
    for (int i = 0; i < m_textureSetCount; ++i)
        m_textureNo[i] = m_elvMap.AddTexture(&m_textureSets[i]);
    m_elvMap.SetSeason(m_season);
    // The stamp goes up on every rebuild, so a value remembered earlier no longer matches.
    ++m_reliefStamp;
    m_layersValid = false;
}

void CMapwrightDoc::InsertTextureSet(int p, const tagTEXTURE_SET& set)
{
    // A full table or a negative position is silently refused. A position past the end appends
    // instead.
    if (m_textureSetCount >= MAP_MAX_TEXTURE_SETS || p < 0)
        return;
    p = std::min(p, m_textureSetCount);
    // Copies from the end downwards, so that a set is moved before its slot is overwritten.
    for (int i = m_textureSetCount; i > p; --i)
        CopyTextureSet(m_textureSets[i], m_textureSets[i - 1]);
    CopyTextureSet(m_textureSets[p], set);
    ++m_textureSetCount;
    // Keeps the same set selected: with set 2 selected, an insertion at 1 moves the selection to
    // 3.
    if (m_selectedTextureSet >= p)
        ++m_selectedTextureSet;
    // SubKind is a texture-set index only for texture polygons, so other kinds keep theirs. Those
    // at or after p follow their set one place up.
    for (int i = 0; i < m_polygonCount; ++i)
        if ((m_polygons[i].Kind & ZoDulMap::POLY_TYPE_MASK) == ZoDulMap::POLY_TEXTURE &&
            m_polygons[i].SubKind >= p)
            ++m_polygons[i].SubKind;
    SetModifiedFlag(TRUE);
    RebuildTextures();
}

void CMapwrightDoc::DeleteTextureSet(int p)
{
    if (p < 0 || p >= m_textureSetCount)
        return;
    for (int i = p; i + 1 < m_textureSetCount; ++i)
        CopyTextureSet(m_textureSets[i], m_textureSets[i + 1]);
    --m_textureSetCount;
    // The shift left a second copy of the last set in the slot that has just become free.
    ResetTextureSet(m_textureSets[m_textureSetCount]);
    if (m_selectedTextureSet > p)
        --m_selectedTextureSet;
    // Reached when the selected set was the last one and is deleted: of 3 sets with 2 selected,
    // deleting 2 selects set 0. If the selected set was not the last, the index stays and names
    // the set that moved into its place.
    if (m_selectedTextureSet >= m_textureSetCount)
        m_selectedTextureSet = 0;
    for (int i = 0; i < m_polygonCount; ++i) {
        tagPOLYGON& poly = m_polygons[i];
        if ((poly.Kind & ZoDulMap::POLY_TYPE_MASK) != ZoDulMap::POLY_TEXTURE)
            continue;
        // A polygon that used the deleted set falls back to set 0, while later indices move down
        // with their sets. Deleting 2 turns 1, 2, 3 into 1, 0, 2.
        if (poly.SubKind == p)
            poly.SubKind = 0;
        else if (poly.SubKind > p)
            --poly.SubKind;
    }
    SetModifiedFlag(TRUE);
    RebuildTextures();
}

// --- Extended images. ----------------------------------------------------------

void CMapwrightDoc::InsertExtImage(int p, const CString& id, const ZoBmp::CControlBmp& image)
{
    if (m_extImageCount >= MAP_MAX_EXT_IMAGES || p < 0)
        return;
    p = std::min(p, m_extImageCount);
    // Images and ids are parallel arrays, so both are shifted together, again from the end
    // downwards.
    for (int i = m_extImageCount; i > p; --i) {
        m_extImages[i].Duplicate(&m_extImages[i - 1]);
        m_extImageIds[i] = m_extImageIds[i - 1];
    }
    m_extImages[p].Duplicate(&image);
    m_extImageIds[p] = id;
    ++m_extImageCount;
}

void CMapwrightDoc::DeleteExtImage(int p)
{
    if (p < 0 || p >= m_extImageCount)
        return;
    for (int i = p; i + 1 < m_extImageCount; ++i) {
        m_extImages[i].Duplicate(&m_extImages[i + 1]);
        m_extImageIds[i] = m_extImageIds[i + 1];
    }
    --m_extImageCount;
    // The last image is now in the slot before, or was the one deleted, so its old slot gives up
    // the bitmap and id.
    m_extImages[m_extImageCount].FreeBitmap();
    m_extImageIds[m_extImageCount] = "";
}

namespace {

// Exchanges the pictures by three Duplicate calls through a temporary, which leaves both objects
// at their places in the image array.
void SwapImages(ZoBmp::CControlBmp& a, ZoBmp::CControlBmp& b)
{
    ZoBmp::CControlBmp t;
    t.Duplicate(&a);
    a.Duplicate(&b);
    b.Duplicate(&t);
}

}  // namespace

void CMapwrightDoc::MoveExtImageUp(int p)
{
    // The first image has nothing above it, so p must be at least 1.
    if (p < 1 || p >= m_extImageCount)
        return;
    SwapImages(m_extImages[p], m_extImages[p - 1]);
    std::swap(m_extImageIds[p], m_extImageIds[p - 1]);
}

void CMapwrightDoc::MoveExtImageDown(int p)
{
    if (p < 0 || p >= m_extImageCount - 1)
        return;
    SwapImages(m_extImages[p], m_extImages[p + 1]);
    std::swap(m_extImageIds[p], m_extImageIds[p + 1]);
}

// --- Regions and provinces. ------------------------------------------------------

namespace {

// Ordered tables whose entries others refer to by index: each operation keeps
// the references on the same entries. refs(f) calls f on every reference.
template <class T, class Refs>
bool InsertEntry(T* table, int& count, int capacity, int pos, const T& item, Refs refs)
{
    // count below capacity guarantees that table[count] exists for the shift. item must not refer
    // to an entry of this table at or after pos, since the shift would overwrite it before it is
    // copied.
    if (count >= capacity || pos < 0)
        return false;
    pos = std::min(pos, count);
    std::copy_backward(table + pos, table + count, table + count + 1);
    table[pos] = item;
    ++count;
    // Inserting at 1 turns references 0, 1, 2 into 0, 2, 3. The -1 that DeleteEntry leaves stays
    // as it is, because pos is not negative here.
    refs([pos](short& r) {
        if (r >= pos)
            ++r;
    });
    return true;
}

// Closes the gap and renumbers. References to the deleted entry become -1, later ones move down:
// deleting 2 turns 1, 2, 3 into 1, -1, 2.
template <class T, class Refs>
bool DeleteEntry(T* table, int& count, int i, Refs refs)
{
    if (i < 0 || i >= count)
        return false;
    std::copy(table + i + 1, table + count, table + i);
    --count;
    refs([i](short& r) {
        if (r == i)
            r = -1;
        else if (r > i)
            --r;
    });
    return true;
}

template <class T, class Refs>
bool SwapEntries(T* table, int count, int a, int b, Refs refs)
{
    // Swapping an entry with itself counts as not done, so MarkIf does not mark the document
    // modified for it.
    if (a < 0 || b < 0 || a >= count || b >= count || a == b)
        return false;
    std::swap(table[a], table[b]);
    refs([a, b](short& r) {
        if (r == a)
            r = static_cast<short>(b);
        else if (r == b)
            r = static_cast<short>(a);
    });
    return true;
}

}  // namespace

namespace {

// The references to regions (the provinces') and to provinces (the polygons').
auto RegionRefs(CMapwrightDoc* d)
{
    // f is given the field itself, not a copy, so it can renumber it in place. The lambda is
    // generic because each table operation passes its own closure type.
    return [d](auto f) {
        for (int i = 0; i < d->m_kuniCount; ++i)
            f(d->m_kuni[i].Region);
    };
}

auto KuniRefs(CMapwrightDoc* d)
{
    return [d](auto f) {
        for (int i = 0; i < d->m_polygonCount; ++i)
            f(d->m_polygons[i].Kuni);
    };
}

// The table operation runs while the argument is evaluated, so done is its result. A refused
// operation leaves the modified flag as it was, and the result goes on to the caller.
bool MarkIf(CMapwrightDoc* d, bool done)
{
    if (done)
        d->SetModifiedFlag(TRUE);
    return done;
}

}  // namespace

bool CMapwrightDoc::InsertRegion(int pos, const tagREGION& r)
{
    return MarkIf(this, InsertEntry(m_regions, m_regionCount, MAP_MAX_REGIONS, pos, r, RegionRefs(this)));
}

// Provinces that belonged to the deleted region stay in the table with Region set to -1.
bool CMapwrightDoc::DeleteRegion(int r)
{
    return MarkIf(this, DeleteEntry(m_regions, m_regionCount, r, RegionRefs(this)));
}

bool CMapwrightDoc::SwapRegions(int a, int b)
{
    return MarkIf(this, SwapEntries(m_regions, m_regionCount, a, b, RegionRefs(this)));
}

bool CMapwrightDoc::InsertKuni(int pos, const tagKUNI& k)
{
    return MarkIf(this, InsertEntry(m_kuni, m_kuniCount, MAP_MAX_KUNI, pos, k, KuniRefs(this)));
}

// Polygons that referred to the deleted entry remain, with Kuni set to -1.
bool CMapwrightDoc::DeleteKuni(int k)
{
    return MarkIf(this, DeleteEntry(m_kuni, m_kuniCount, k, KuniRefs(this)));
}

bool CMapwrightDoc::SwapKuni(int a, int b)
{
    return MarkIf(this, SwapEntries(m_kuni, m_kuniCount, a, b, KuniRefs(this)));
}

// --- Attribute words. ------------------------------------------------------------

WORD CMapwrightDoc::ComposeSegmentAttr(const SegmentAttrValues& v)
{
    // Kind 3 is a palette colour and is stored as 20 plus its index; another kind is stored as
    // itself and must stay below 20 to be told apart. Bit 15 holds the thickness: kind 3, index 5,
    // thick gives 25 with the top bit, 0x8019.
    const int code = v.kind == 3 ? 20 + v.paletteIndex : v.kind;
    return static_cast<WORD>((code & 0x7FFF) | (v.thick ? 0x8000 : 0));
}

SegmentAttrValues CMapwrightDoc::SplitSegmentAttr(WORD attr)
{
    SegmentAttrValues v;
    // The thickness bit must be masked off before the comparison with 20. 0x8019 leaves 25, which
    // is kind 3 with index 5; below 20 the palette index keeps its default.
    const int code = attr & 0x7FFF;
    if (code >= 20) {
        v.kind = 3;
        v.paletteIndex = code - 20;
    } else {
        v.kind = code;
    }
    v.thick = (attr & 0x8000) != 0;
    return v;
}

WORD CMapwrightDoc::ComposeLabelStyle(const LabelValues& v)
{
    // The high byte is 0 for no palette colour and index + 1 otherwise, so that entry 0 can be
    // told from none. Index 4, form 2 and font 1 give 5 * 256 + 32 + 1 = 1313. Form and font must
    // be 0 to 3, as SplitLabelStyle reads two bits of each.
    const int colour = v.colour == 1 ? 1 + v.paletteIndex : 0;
    return static_cast<WORD>(colour * 256 + v.form * 16 + v.font);
}

// Writes only the style's parts into v and leaves its other values alone. From 1313 it gets font
// 1, form 2 and palette index 4. Without a palette colour, paletteIndex keeps what the caller had
// in it.
void CMapwrightDoc::SplitLabelStyle(WORD style, LabelValues& v)
{
    v.font = style & 3;
    v.form = (style / 16) & 3;
    if (style > 255) {
        v.colour = 1;
        v.paletteIndex = style / 256 - 1;
    } else {
        v.colour = 0;
    }
}
