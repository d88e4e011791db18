// CMapwrightDoc: one province map in the editor.
//
// The whole map lives in fixed-capacity tables with a count beside each; the
// tables refer to one another by index, runs end with markers ((-1, -1) for
// via points, -1 for border lists), and every insert or delete renumbers the
// references to later entries. Positions are map units, 128 to a display
// pixel at 1:1 (one cell of the elevation grid).
//
// The document draws into its relief map's render bitmap and edits through
// the tools the view hands clicks to; it opens no window itself: dialogs,
// tool and prompt go through the editor UI (EditorUi.h), messages through
// AfxMessageBox. The file is read and written by the map library's own file
// code (CCtrlDulMap), through a staging map.
#pragma once

#include "Afx.h"
#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "CtrlElvMap.h"
#include "EditorUi.h"
#include "PristineDocument.h"

#include <memory>
#include <vector>

using ZoDulMap::tagKUNI;
using ZoDulMap::tagPOLYGON;
using ZoDulMap::tagREGION;
using ZoDulMap::tagSEGMENT;
using Zo3dMap::tagTEXTURE_SET;

enum {
    MAP_MAX_TEXTURE_SETS = 100,
    MAP_MAX_EXT_IMAGES = 5000,
    MAP_MAX_ENDPOINTS = 4000,
    MAP_MAX_VIA_POINTS = 200000,
    MAP_MAX_SEGMENTS = 4000,
    MAP_MAX_BORDER_LIST = 10000,
    MAP_MAX_POLYGONS = 3000,
    MAP_MAX_LABELS = 1000,
    MAP_PALETTE_SIZE = 32,
    MAP_MAX_REGIONS = 50,
    MAP_MAX_KUNI = 250,
    MAP_OUTLINE_LIMIT = 10000,
};

// Selected or dragged item kinds.
enum { SEL_NONE = 0, SEL_ENDPOINT = 1, SEL_VIA = 2, SEL_SEGMENT = 3, SEL_POLYGON = 4, SEL_LABEL = 5 };

const COLORREF MAP_DEFAULT_SEA_COLOR = 0x806400;

class CMapwrightDoc : public CDocument, public IPristineDocument {
    DECLARE_DYNCREATE(CMapwrightDoc)
public:
    CMapwrightDoc();
    ~CMapwrightDoc() override;

    // --- The members, in this order. ---------------------------------------
    BYTE m_bPristine;
    int m_zoomDivisor;
    int m_zoomFactor;
    BYTE m_bShowOverlay;
    HBITMAP m_hOverlayBitmap;   // owned (Windows build)
    CString m_overlayPath;
    Zo3dMap::CCtrlElvMap m_elvMap;
    CString m_terrainFileName;
    int m_season;
    int m_textureSetCount;
    int m_selectedTextureSet;
    int m_textureNo[MAP_MAX_TEXTURE_SETS];
    tagTEXTURE_SET m_textureSets[MAP_MAX_TEXTURE_SETS];
    int m_extImageCount;
    ZoBmp::CControlBmp m_extImages[MAP_MAX_EXT_IMAGES];
    CString m_extImageIds[MAP_MAX_EXT_IMAGES];
    int m_endpointCount;
    POINT m_endpoints[MAP_MAX_ENDPOINTS];
    int m_viaPointCount;
    POINT m_viaPoints[MAP_MAX_VIA_POINTS];
    int m_segmentCount;
    tagSEGMENT m_segments[MAP_MAX_SEGMENTS];
    int m_borderListCount;
    int m_borderList[MAP_MAX_BORDER_LIST];
    int m_polygonCount;
    tagPOLYGON m_polygons[MAP_MAX_POLYGONS];
    COLORREF m_palette[MAP_PALETTE_SIZE];
    COLORREF m_seaColor;
    int m_labelCount;
    POINT m_labelPos[MAP_MAX_LABELS];
    CString m_labelText[MAP_MAX_LABELS];
    WORD m_labelStyle[MAP_MAX_LABELS];
    int m_regionCount;
    tagREGION m_regions[MAP_MAX_REGIONS];
    int m_kuniCount;
    tagKUNI m_kuni[MAP_MAX_KUNI];
    int m_selKind;
    int m_selIndex;
    BYTE m_bShowEndpoints;
    BYTE m_bShowViaPoints;
    BYTE m_bShowPolygons;
    BYTE m_bRealDisplay;
    int m_bSegmentPending;
    int m_pendingViaEnd;
    int m_bPolygonPending;
    int m_pendingListEnd;
    int m_dragKind;
    int m_dragIndex;
    POINT m_dragStart;
    POINT m_dragOrigin;
    RECT m_renderRect;
    SIZE m_renderSize;

    // --- File. ---------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    bool IsPristine() const override { return m_bPristine != 0; }

    // --- Conversions and zoom. -----------------------------------------------
    CSize GetViewSize() const;
    CPoint DisplayToMap(int x, int y) const;
    CPoint MapToDisplay(int x, int y) const;
    void SetZoom(int divisor, int factor);
    // direction >= 0 zooms out one step, < 0 in.
    void StepZoom(int direction);
    // The zoom command (32771-32777) of the current state.
    int ZoomCommand() const;
    // Sets the zoom of a command 32771-32777.
    void OnZoomCommand(UINT id);

    // --- Drawing into the relief map's render bitmap. ------------------------
    void RedrawRelief();
    int BuildPolygonOutline(int polygon, POINT* buffer, POINT origin, int limit) const;
    void DrawPolygons(POINT origin);
    void DrawSegments(POINT origin);
    void DrawViaMarker(POINT p, COLORREF colour);
    void DrawLabels(IMapPainter& painter, POINT origin);
    void DrawEndpoints(IMapPainter& painter, POINT origin);
    void DrawLabelsAndEndpoints(IMapPainter& painter, POINT cellOrigin);
    // The view's drawing: the window of cells at the display size into the
    // render bitmap (resampled only when the window or size changed), then
    // polygons and segments. After a drag only the part the drag changed is
    // filled again; the pixels equal those of a full drawing.
    void RenderWindow(const RECT& cells, SIZE display);
    // The next RenderWindow draws everything again.
    void InvalidateLayers() { m_layersValid = false; }
    // Display origin of a window of cells.
    POINT CellsToDisplay(POINT cells) const;

    // --- Hit tests (display points). -----------------------------------------
    int HitTestEndpoint(POINT p) const;
    int HitTestViaPoint(POINT p) const;
    int HitTestSegment(POINT p, int* insertAt = nullptr) const;
    int HitTestLabel(POINT p) const;
    int HitTestPolygon(POINT p, int previous);

    // --- Tools (display points). ---------------------------------------------
    void SelectItem(POINT p);
    void BeginMoveItem(POINT p);
    void MoveItem(POINT p);
    void PlaceEndpoint(POINT p);
    void PlaceSegment(POINT p);
    void EditSegmentAt(POINT p);
    void EditPolygonAt(POINT p);
    void AddViaPoint(POINT p);
    void SplitSegment(POINT p);
    void JoinSegments(POINT p);
    void PlacePolygon(POINT p);
    // The tool's click operation: tools 0-4 and 6-10; the label tool has none.
    void ToolClick(int tool, POINT p);
    // The palette chose tool again: a staged segment or polygon is dropped.
    void DropPending();

    // --- Deleting and list order. --------------------------------------------
    void DeleteEndpoint(int i);
    void DeleteViaPoint(int i);
    void DeleteSegment(int s);
    void DeletePolygon(int p);
    void DeleteLabel(int i);
    void OrderBorderList(int p);

    // --- Palette commands. ---------------------------------------------------
    void OnAttrChange();        // 1016
    void OnDelete();            // 1017
    BOOL CanAttrChange() const { return m_selKind == SEL_SEGMENT || m_selKind == SEL_POLYGON || m_selKind == SEL_LABEL; }
    BOOL CanDelete() const { return m_selKind != SEL_NONE; }
    void ToggleDisplay(UINT id);  // 1018-1021
    void SetSeason(int season);   // 32780-32783
    // The display settings were confirmed: overlay on or off, relief again.
    // The document takes the bitmap over (the dialog freed one it replaced).
    void ApplyOverlay(BOOL show, HBITMAP bitmap, const CString& path);

    // --- Texture sets and extended images. -----------------------------------
    void RebuildTextures();
    void InsertTextureSet(int p, const tagTEXTURE_SET& set);
    void DeleteTextureSet(int p);
    void InsertExtImage(int p, const CString& id, const ZoBmp::CControlBmp& image);
    void DeleteExtImage(int p);
    void MoveExtImageUp(int p);
    void MoveExtImageDown(int p);

    // --- The terrain-data, texture and extended-image dialogs' operations. ---
    // Reads a relief-map file into the relief map. A file that cannot be
    // opened gives "ファイルを開けません", a damaged or short one the relief
    // map's message; either way relief, file name and modified flag stay.
    BOOL LoadReliefFile(LPCTSTR path);
    // Writes the relief map as a relief-map file, never half over an existing one.
    BOOL SaveReliefFile(LPCTSTR path);
    // The default texture set (the relief's and the sea's); marks modified.
    void SetDefaultTextureSet(int i);
    // Replaces set i by a copy of set (the texture dialog's OK).
    void ReplaceTextureSet(int i, const tagTEXTURE_SET& set);
    // Inserts one image at pos; at 5000 images "拡張画像数MAX" and no change.
    BOOL AddExtImage(int pos, const CString& id, const ZoBmp::CControlBmp& image);
    // Bulk add: the files in the order given, the first at pos and each later
    // one after the one before it (so the first ends after the others); a file
    // that is no picture is skipped; at 5000 images "拡張画像数MAX" and the
    // rest is left out. The number inserted.
    int AddExtImageFiles(int pos, const std::vector<CString>& paths);
    // Moves image from to the place to (the grid's drop), marks modified.
    void MoveExtImage(int from, int to);
    // The duplicate-ID report ("重複はありません" when there is none).
    CString DuplicateIdText() const;
    // The region and province dialogs' length rules: null, or the message.
    static const char* CheckRegionTexts(const CString& id, const CString& name);
    static const char* CheckKuniTexts(const CString& id, const CString& name);

    // --- Regions and provinces (the list dialogs' document operations). -----
    // Each keeps the references (province -> region, polygon -> province)
    // on the same entries; false when the table is full or the index is out
    // of range (nothing changes then). Positions beyond the count append.
    bool InsertRegion(int pos, const tagREGION& r);
    bool DeleteRegion(int r);     // its provinces become undefined
    bool SwapRegions(int a, int b);
    bool InsertKuni(int pos, const tagKUNI& k);
    bool DeleteKuni(int k);       // its polygons become undefined
    bool SwapKuni(int a, int b);

    // --- Attribute words. ----------------------------------------------------
    static WORD ComposeSegmentAttr(const SegmentAttrValues& v);
    static SegmentAttrValues SplitSegmentAttr(WORD attr);
    static WORD ComposeLabelStyle(const LabelValues& v);
    static void SplitLabelStyle(WORD style, LabelValues& v);

    // Marks modified and redraws every view (the layers are drawn again).
    void Changed();
    // Redraws every view (the layers are drawn again).
    void RedrawAll();

    // Map extent in map units (grid width and height x 128).
    int MapWidthUnits() const { return m_elvMap.m_Width * 128; }
    int MapHeightUnits() const { return m_elvMap.m_Height * 128; }

protected:
    void DeleteContents() override;
#ifdef ZO_WINDOWS
    // The document's commands (MapwrightDocWin.cpp).
    void OnZoom(UINT id);
    void OnUpdateZoom(CCmdUI* pCmdUI);
    void OnAttrChangeCmd() { OnAttrChange(); }
    void OnUpdateAttrChange(CCmdUI* pCmdUI);
    void OnDeleteCmd() { OnDelete(); }
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    void OnSeason(UINT id);
    void OnUpdateSeason(CCmdUI* pCmdUI);
    void OnRegions();
    void OnProvinces();
    void OnTerrainData();
    void OnDisplaySettings();
    void OnResourceUsage();
    void OnPalette();
    void OnExtImagesCmd();
    DECLARE_MESSAGE_MAP()
#endif

private:
    void ResetToNew();
    void LoadFile(CArchive& ar);
    void StoreFile(CArchive& ar);
    void TakeOver(ZoDulMap::CCtrlDulMap& map);
    void FillLibraryMap(ZoDulMap::CCtrlDulMap& map);

    // Chain ends of the border entries [first, end): (a, b).
    void ChainEnds(int first, int end, int& a, int& b) const;
    int ViaRunEnd(int first) const;
    // Inserts one via-point entry at k; later runs move up.
    void InsertViaEntry(int k, POINT entry);
    void EditSegment(int s);
    void EditPolygon(int p);
    void EditLabel(int i);
    int BorderListEnd(int p) const;
    void DrawSegmentRun(const tagSEGMENT& s, int viaEnd, COLORREF colour, bool markers,
                        bool selectedViaMarks, POINT origin, bool endAtTo);

    // The drag's dirty rectangle (map units) and the layers kept for it.
    void AddDirtySegment(int s);
    void AddDirtyPolygonsOf(const std::vector<char>& segs);
    void AddDirtyPoint(POINT p);
    void FillPolygon(int p, POINT origin, bool relief, bool texture, COLORREF colour, bool sea,
                     bool shadow, const RECT* clip);
    void DrawPolygonsClipped(POINT origin, const RECT* clip);
    unsigned long long LayerKey() const;
    unsigned long long ReliefKey() const;
    void RenderBase();

    std::unique_ptr<POINT[]> m_outline;             // MAP_OUTLINE_LIMIT points
    std::vector<Zo3dMap::tagHorzLine> m_spans;
    bool m_layersValid = false;
    unsigned m_reliefStamp = 0;                     // grows when textures, season, overlay or grid change
    unsigned long long m_reliefKey = 0;             // what m_reliefLayer was drawn with
    unsigned long long m_layerKey = 0;
    bool m_dirtyValid = false;                      // a drag left a dirty rectangle
    bool m_dirtyAll = false;                        // ... or more than one can say
    RECT m_dirty{0, 0, 0, 0};                       // map units, inclusive
    ZoBmp::CControlBmp m_reliefLayer;               // relief (and overlay) of the window
    ZoBmp::CControlBmp m_polygonLayer;              // ... with the polygons
};
