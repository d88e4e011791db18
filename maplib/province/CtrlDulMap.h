// ZoDulMap::CCtrlDulMap: the province map.
//
// The political map drawn over a relief map: the embedded relief map, its
// texture sets, named pictures, the border geometry (end points, via points,
// segments, polygon buffer, polygons), palette and lake colour, place-name
// labels and the tables of regions and provinces.
//
// The programs read the data members directly, so every member is public and
// their order is part of the library's interface.
//
// Coordinates of the border geometry and labels are map units: m_Unit units
// (128; 100 for a map read in the old form) to one relief-grid sample. A
// display coordinate is map coordinate / m_Unit x scale, truncated toward zero.
//
// The dynamic arrays (m_pEndPoint ... m_pPolygonRect, m_pRegion, m_pKuni) are
// owned by the object, allocated with new[] with exactly their count of
// elements, and null when empty.
#pragma once

#include "Afx.h"
#include "ControlBmp.h"
#include "CtrlElvMap.h"

#include <cstddef>

namespace ZoDulMap {

#pragma pack(push, 1)
// One border segment, 10 bytes as stored in the file: from end point From
// through its via points (from FirstVia up to the (-1, -1) pair) to end point
// To. Attr bits 0-14: line colour (0 black, 1 white, 2 invisible, 20 + n
// palette colour n); bit 15: thick when zoomed in (kept, not drawn).
struct tagSEGMENT {
    short From;
    short To;
    int FirstVia;
    short Attr;
};
#pragma pack(pop)
static_assert(sizeof(tagSEGMENT) == 10 && offsetof(tagSEGMENT, FirstVia) == 4 &&
                  offsetof(tagSEGMENT, Attr) == 8,
              "tagSEGMENT is the 10-byte file record");

// One polygon, 6 bytes: its segment indexes start at polygon-buffer entry
// FirstEntry and end with -1. Kind bits 0-3: draw type (0 textured land,
// 1 custom colour, 2 lake, 3 invisible); flags 0x80 shadow, 0x40 painted over
// sea too, 0x20 no relief shading, 0x10 only when zoomed in (kept, not used).
// SubKind: texture set (type 0) or palette index (type 1). Kuni: province, -1
// none.
struct tagPOLYGON {
    short FirstEntry;
    BYTE Kind;
    BYTE SubKind;
    short Kuni;
};
static_assert(sizeof(tagPOLYGON) == 6 && offsetof(tagPOLYGON, Kuni) == 4,
              "tagPOLYGON is the 6-byte file record");

struct tagREGION {
    char Id[31];                    // NUL-terminated
    char Name[31];
};
static_assert(sizeof(tagREGION) == 62, "tagREGION is the 62-byte file record");

struct tagKUNI {
    char Id[31];                    // NUL-terminated
    char Name[31];
    short Region;                   // region index, -1 none
};
static_assert(sizeof(tagKUNI) == 64 && offsetof(tagKUNI, Region) == 62,
              "tagKUNI is the 64-byte file record");

enum {
    DULMAP_MAX_IMAGES = 5000,
    DULMAP_MAX_TEXTURE_SETS = 100,
    DULMAP_MAX_LABELS = 1000,
    DULMAP_PALETTE_SIZE = 32,
    // The province-map editor's tables: no map file holds more.
    DULMAP_MAX_END_POINTS = 4000,
    DULMAP_MAX_VIA_POINTS = 200000,
    DULMAP_MAX_SEGMENTS = 4000,
    DULMAP_MAX_POLYGON_BUFFER = 10000,
    DULMAP_MAX_POLYGONS = 3000,
    DULMAP_MAX_REGIONS = 50,
    DULMAP_MAX_KUNI = 250,
    // Outline points per polygon when drawing and hit testing.
    DULMAP_MAX_OUTLINE = 10000,
    // The version of the new form that this library writes (and the newest it reads).
    DULMAP_VERSION = 4,
};

// Polygon draw types (Kind bits 0-3) and flags.
enum {
    POLY_TEXTURE = 0,
    POLY_COLOR = 1,
    POLY_LAKE = 2,
    POLY_INVISIBLE = 3,
    POLY_TYPE_MASK = 0x0F,
    POLY_ZOOM_ONLY = 0x10,
    POLY_NO_RELIEF = 0x20,
    POLY_FILL_SEA = 0x40,
    POLY_SHADOW = 0x80,
};

// Result of LoadDulMap. DULMAP_TOO_MANY_KUNI is bad contents of one kind: a
// file that holds more provinces than the tables (DULMAP_MAX_KUNI); callers
// that do not tell it apart treat every result but 0 and 1 as bad contents.
enum {
    DULMAP_LOADED = 0,
    DULMAP_CANNOT_OPEN = 1,
    DULMAP_BAD_CONTENTS = 2,
    DULMAP_TOO_MANY_KUNI = 3,
};

// Result of ReadEditorFile: why a file was refused.
enum {
    DULMAP_READ_OK = 0,
    DULMAP_READ_WRONG_TAG = 1,      // neither form's tag
    DULMAP_READ_OLD_FORM = 2,       // the old form (text header), which the editor does not read
    DULMAP_READ_NEWER_VERSION = 3,  // new form of a version above DULMAP_VERSION
    DULMAP_READ_DAMAGED = 4,        // cut short, counts over the tables, broken references
};

const COLORREF DULMAP_DEFAULT_LAKE_COLOR = 0x806400;

struct GeometryView;    // DulMapGeometry.h

class CCtrlDulMap {
public:
    CCtrlDulMap();
    virtual ~CCtrlDulMap();
    CCtrlDulMap(const CCtrlDulMap&) = delete;
    CCtrlDulMap& operator=(const CCtrlDulMap&) = delete;

    // --- The members, in this order. ---------------------------------------
    Zo3dMap::CCtrlElvMap m_ElvMap;
    bool m_OldForm;
    RECT m_MapRect;                 // old form only: extent in grid samples
    double m_ScaleX;
    double m_ScaleY;
    int m_OriginX;
    int m_OriginY;
    int m_Unit;
    int m_SelectedKuni;             // -2 none
    int m_SelectedBrightType;
    int m_OtherBrightType;
    int m_TextureSetCount;
    int m_DefaultTextureSet;
    Zo3dMap::tagTEXTURE_SET m_TextureSet[DULMAP_MAX_TEXTURE_SETS];
    int m_ImageCount;
    ZoBmp::CControlBmp m_Image[DULMAP_MAX_IMAGES];
    CString m_ImageId[DULMAP_MAX_IMAGES];
    int m_EndPointCount;
    POINT* m_pEndPoint;
    int m_ViaPointCount;
    POINT* m_pViaPoint;
    int m_SegmentCount;
    tagSEGMENT* m_pSegment;
    int m_PolygonBufferCount;
    int* m_pPolygonBuffer;
    int m_PolygonCount;
    tagPOLYGON* m_pPolygon;
    RECT* m_pPolygonRect;
    COLORREF m_Palette[DULMAP_PALETTE_SIZE];
    COLORREF m_LakeColor;
    int m_LabelCount;
    POINT m_LabelPos[DULMAP_MAX_LABELS];
    CString m_LabelText[DULMAP_MAX_LABELS];
    WORD m_LabelStyle[DULMAP_MAX_LABELS];
    int m_RegionCount;
    tagREGION* m_pRegion;
    int m_KuniCount;
    tagKUNI* m_pKuni;

    // --- Object and look-ups. ----------------------------------------------
    void DeleteAll();
    CPoint ConvertToDispPoint(POINT& p);
    int RegionIdToNo(char* id);
    int KuniIdToNo(char* id);
    char* RegionName(int i) { return m_pRegion[i].Name; }
    char* KuniName(int i) { return m_pKuni[i].Name; }
    char* KuniId(int i) { return m_pKuni[i].Id; }
    int GetMapWidth() const { return m_ElvMap.m_Width; }
    int GetMapHeight() const { return m_ElvMap.m_Height; }
    void SetSelectedKuni(int kuni) { m_SelectedKuni = kuni == -1 ? -2 : kuni; }
    void SetBrightType(int selected, int others)
    {
        m_SelectedBrightType = selected;
        m_OtherBrightType = others;
    }
    void SetSeason(int season) { m_ElvMap.SetSeason(season); }
    void SetExternalBmp(ZoBmp::CControlBmp* bmp) { m_ElvMap.SetExternalBmp(bmp); }
    void SetInternalBmp() { m_ElvMap.SetInternalBmp(); }
    HBITMAP GetHbmp() const { return m_ElvMap.GetHbmp(); }
    void TextureSetup();

    // --- The province-map file. --------------------------------------------
    // Loading reads either form into a staging copy and takes it over only
    // when the whole file was read and checked; on any failure the map stays
    // as it was and the result is false (a file of neither form, or of a newer
    // version, also shows a message). Storing writes the form that was read:
    // the old form again for a map read in it, else the new form, version 4.
    bool Serialize(CArchive& ar);
    // 0 loaded, 1 the file cannot be opened, 2 the contents are bad, 3 the
    // file holds more provinces than the tables (the map is unchanged on
    // every failure).
    int LoadDulMap(const char* path);
    // The province-map editor's reading: the new form only, into a staging
    // copy as above, showing no message (the relief block's message
    // included); the result (DULMAP_READ_...) says why a file was refused,
    // and the map is unchanged then.
    int ReadEditorFile(CArchive& ar);

    // --- Drawing and hit testing. ------------------------------------------
    int ArrangePolygonPointList(int polygon, POINT* out, CSize& origin, int max);
    void CalcPolygonRect();
    void DrawMap(int x, int y, int w, int h, int dw, int dh);
    // The state DrawMap(x, y, w, h, dw, dh) leaves (scale, origin, the
    // resampled relief, a new dw x dh target) without drawing anything: for a
    // caller that keeps the picture an earlier DrawMap with the same
    // arguments made, so that PaintKuni and DrawLine work on it again.
    void SetDrawWindow(int x, int y, int w, int h, int dw, int dh);
    void DrawLine();
    void PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief);
    int DetectKuni(CPoint pt);

private:
    struct Staging;
    int Load(CArchive& ar);   // a LoadDulMap result other than 1
    // Reads and takes over a file; quiet: no message and the new form only.
    // A DULMAP_READ_... result; *tooManyKuni tells the province case apart.
    int Read(CArchive& ar, bool quiet, bool* tooManyKuni);
    bool ReadNewForm(CArchive& ar, Staging& st, bool quiet);
    bool ReadOldForm(CArchive& ar, Staging& st);
    void TakeOver(Staging& st);
    void StoreNewForm(CArchive& ar);
    void StoreOldForm(CArchive& ar);
    GeometryView Geometry() const;
    POINT DispPoint(const POINT& p) const;
    void FillPolygon(int p, POINT* buf, int originX, int originY, int mode, bool relief,
                     bool texture, COLORREF color, bool fillSea);
    int BrightTypeOf(const tagPOLYGON& poly) const;
};

// A texture set emptied: flags 0, no name, no images, every value 1500.
void ResetTextureSet(Zo3dMap::tagTEXTURE_SET& set);
// to becomes its own copy of from (flags, name, the 12 images and values).
void CopyTextureSet(Zo3dMap::tagTEXTURE_SET& to, const Zo3dMap::tagTEXTURE_SET& from);

// Exchanges the height grids of two relief maps with everything that belongs
// to a grid (kept JPEG stream, resampled copy and its window); textures,
// render bitmaps and overlays stay where they are.
void SwapElevationGrid(Zo3dMap::CCtrlElvMap& a, Zo3dMap::CCtrlElvMap& b);

}  // namespace ZoDulMap
