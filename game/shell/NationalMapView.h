// The national map as the national map window shows it, without the window:
// the fit of the whole map (or the scenario's main-map rectangle) to a client
// size, the rendered bitmap with its labels, the castle squares in the
// colours of the four painting operations, and the click test.
// CNationalMapWnd adds the window; tests and benchmarks use this class with
// a client size of their own.
#pragma once

#include "ControlBmp.h"
#include "MapTextPainter.h"
#include "ZoBase.h"

class CNationalMapView {
public:
    CNationalMapView();
    virtual ~CNationalMapView();
    CNationalMapView(const CNationalMapView&) = delete;
    CNationalMapView& operator=(const CNationalMapView&) = delete;

    bool m_NoRefit = false;
    ZoBmp::CControlBmp m_Bmp;
    ZoBmp::CControlBmp m_CleanBmp;
    double m_Scale = 1.0;
    int m_HighlightKuni = -1;
    int m_ClickedKuni = -1;
    SIZE m_TotalArea = {100, 100};
    RECT m_FrameRect = {0, 0, 0, 0};
    bool m_Blink = false;
    bool m_BlinkPhase = false;
    int m_CloudOffsetX = 0;
    int m_CloudOffsetY = 0;
    // The display size of the last fit and how many passes it took.
    SIZE m_DispSize = {0, 0};
    int m_FitPasses = 0;
    IMapTextPainter* m_pTextPainter;

    // Fits and renders the map; kuni is drawn as selected (-1 none).
    void FitMap(int kuni);
    void PaintShiroByDaimyou(int daimyou, COLORREF color);
    void PaintShiroByRelation(int daimyou, int gundan, COLORREF color);
    void PaintShiroByList(const int* daimyou, const COLORREF* colors, int count);
    void FrameBesiegedShiro(int daimyou, int grow, COLORREF color);
    void PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief);
    void DrawLine();
    void DrawCloud();
    // m_Bmp becomes the clean copy again.
    void RestoreCleanBmp();
    void DrawLabels(int displayWidth);
    // The province under a client point (from m_FrameRect's top left), -1
    // none. A point on a castle's square is that castle's province, also
    // where the square reaches over a border (the nearest centre among the
    // squares under the point).
    int KuniAt(int x, int y) const;
    // A castle's centre on the bitmap.
    POINT ShiroCenter(int shiro) const;
    // A bevelled castle square of side size centred at (cx, cy).
    static void PaintShiroSquare(ZoBmp::CControlBmp& bmp, int cx, int cy, int size, COLORREF color);

    // Without a window: the client size, and the client size once the
    // scroll sizes of a total size are set (scroll bars appearing or not).
    SIZE m_FakeClient = {640, 480};
    SIZE (*m_FakeClientAfter)(SIZE total, SIZE client) = nullptr;

protected:
    virtual SIZE ClientSize();
    // Sets the scroll sizes (total, page (64, 64), line (1, 1)).
    virtual void ApplyScrollSizes(SIZE total);

private:
    // The picture of the last render and what it was rendered from: a refit
    // from the same window, display size, province, season and map copies it
    // instead of rendering the map again.
    ZoBmp::CControlBmp m_BaseBmp;
    unsigned long long m_BaseKey[9] = {};
    bool m_HaveBase = false;
    SIZE m_FakeApplied = {0, 0};
    bool m_FakeAppliedSet = false;
};
