// The province map as the province map window shows it, without the window:
// which part of the map a province shows for a client size, the rendered
// bitmap with every castle, road, sea route, siege and label drawn over it,
// the view centres and the click tests. CProvinceMapWnd adds the window;
// tests and benchmarks use this class alone with a client size of their own.
//
// Units: grid samples of the map library; scenario units (one grid sample,
// two for an old-form map); route units (1/128 scenario unit); display pixels
// (a scenario unit is m_Magnify pixels).
#pragma once

#include "ControlBmp.h"
#include "MapTextPainter.h"
#include "World.h"

struct SHIRO_TYPE;

class CProvinceMapView {
public:
    CProvinceMapView();
    virtual ~CProvinceMapView();
    CProvinceMapView(const CProvinceMapView&) = delete;
    CProvinceMapView& operator=(const CProvinceMapView&) = delete;

    int m_Kuni = -1;
    ZoBmp::CControlBmp m_Bmp;
    double m_Magnify = 1.0;
    double m_RouteFactor = 1.0 / 128;
    double m_MapMagnify = 1.0;
    SIZE m_FrameSize = {0, 0};
    SIZE m_TotalArea = {100, 100};
    POINT m_MapOffset = {0, 0};
    RECT m_FrameRect = {0, 0, 0, 0};
    SIZE m_MapSize = {0, 0};
    RECT m_SourceRect = {0, 0, 0, 0};
    POINT m_RouteOrigin = {0, 0};
    MapFont m_Font16, m_Font14, m_Font12;
    RECT m_ShiroRect[SHIRO_MAX] = {};
    bool m_ShowOwnerNames = true;
    short m_RouteCost[SHIRO_MAX] = {};
    bool m_DistanceMode = false;
    int m_SelectedGundan = -1;
    int m_ClickedShiro = -1;
    int m_ClickedKuni = -1;
    int m_LastSource[6] = {};   // x, y, w, h in grid samples, dw, dh
    int m_SelectedShiro = -1;
    int m_BlinkStep = 0;
    int m_CloudOffsetX = 0;
    int m_CloudOffsetY = 0;
    ZoBmp::CControlBmp m_CleanBmp;
    int m_SkipFrames = 0;
    // Where ShowKuni centred the view (grid samples).
    POINT m_ViewCenter = {0, 0};
    IMapTextPainter* m_pTextPainter;

    // Shows a province: works out the part of the map, renders it, draws the
    // overlays and scrolls to the province's view centre.
    void ShowKuniView(int kuni);
    // Renders the current province again (after the world changed).
    void RedrawKuni();
    void DrawObjects(bool selectedOnly);
    // Blends the cloud layer over m_Bmp when the province clouds are on.
    void DrawCloud();
    // m_Bmp becomes the clean copy again (the animation frame's start).
    void RestoreCleanBmp();

    // The view centre (grid samples) for scroll positions and a client size.
    POINT CenterFromScroll(int sx, int sy, int clientWidth, int clientHeight) const;
    // Stores the view centre of the shown province.
    void StoreViewCenter(int sx, int sy, int clientWidth, int clientHeight);
    // A left click at a client point: sets m_ClickedShiro or m_ClickedKuni;
    // 1 a castle, 2 a province, 0 nothing hit.
    int HitTest(int x, int y);

    // Relation and castle classes seen from the viewpoint clan.
    int GetRelationClass(int clan) const;
    int GetShiroClass(int shiro) const;

    // Overlay pieces (DrawObjects calls them in order).
    void DrawRoad();
    void DrawShiroSub(int shiro, bool storeRect);
    void DrawSiegeMarks();
    void DrawOwnerLabel(int shiro);
    void DrawShiroName(int shiro);
    void DrawShipMark(int shiro);
    void DrawLabels();

    // Lays an 8-bit source halved onto the target inside a guard: a failure
    // is reported through the game interface and drawing goes on.
    static void ImposeGuarded(ZoBmp::CControlBmp* target, ZoBmp::CControlBmp* source, int x,
                              int y, const char* context);
    // Tests: replaces the impose (nullptr: the bitmap library's).
    using ImposeHook = void (*)(ZoBmp::CControlBmp* target, ZoBmp::CControlBmp* source, int x,
                                int y, int* step);
    static ImposeHook s_imposeHook;

    // The ship glyph with its number of war ships at origin (gx, gy).
    static void DrawShipGlyph(ZoBmp::CControlBmp& bmp, int gx, int gy, int ships, COLORREF mark);
    // A thick arc through three points (straight when they are collinear).
    static void DrawArc3(ZoBmp::CControlBmp& bmp, POINT s, POINT m, POINT e, int width, bool dash);
    // The angle at which sea route `route` of castle `shiro` leaves the
    // circle of radius `radius` round c (double-resolution pixels).
    double ExitAngle(int shiro, int route, POINT c, int radius) const;

protected:
    // The window's scroll bars: set the scroll sizes (total, page (64, 64),
    // line (1, 1)) and answer the client size afterwards; set a position.
    virtual SIZE ApplyScrollSizes(SIZE total);
    virtual void ApplyScrollPos(bool horizontal, int pos);
    // Without a window: the client size and the positions last set.
public:
    SIZE m_FakeClient = {640, 480};
    POINT m_FakeScroll = {0, 0};

private:
    void RenderGuarded(int x, int y, int w, int h, int dw, int dh);
    POINT DispFloor(int x, int y) const;
    POINT DispTrunc(int x, int y) const;
    POINT Disp2(int x, int y) const;
    bool InShownKuni(int shiro) const;
    void DrawPiece(ZoBmp::CControlBmp& work, POINT p, POINT q, int width, bool dash, BYTE style,
                   int lw, int lh);
    void DrawArcPiece(ZoBmp::CControlBmp& work, POINT s, POINT m, POINT e, int width, bool dash,
                      BYTE style, int lw, int lh);
};

// The castle type record of a castle (a blank record for a bad type index)
// and its signed 16-bit value at byte offset n of the stored record.
const SHIRO_TYPE& ShiroTypeOf(int shiro);
int ShiroTypeValue(const SHIRO_TYPE& t, int byteOffset);
