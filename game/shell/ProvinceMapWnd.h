// The province map window: one province of the map at its own magnification
// with everything CProvinceMapView draws over it, in a framed area of a grey
// client; scrolled by the bars or by dragging with the right button; left
// clicks on a castle or a province go to the parent as WM_COMMAND (sent, with
// the window as lParam), which then reads m_ClickedShiro and m_ClickedKuni.
// Windows only.
#pragma once

#include "ProvinceMapView.h"
#include "MapWndPaint.h"
#include "ScrollWnd.h"

class CProvinceMapWnd : public ZoWnd::CScrollWnd, public CProvinceMapView {
public:
    enum { ID = 2002 };

    CProvinceMapWnd();
    ~CProvinceMapWnd() override;

    // Shows a province (redrawing off meanwhile); the owner invalidates.
    void ShowKuni(int kuni);

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

    MapWndPaint::MapDrag m_Drag;

    DECLARE_MESSAGE_MAP()

protected:
    SIZE ApplyScrollSizes(SIZE total) override;
    void ApplyScrollPos(bool horizontal, int pos) override;

private:
    void Paint(HDC dc);
    SIZE Client() const;
    void StoreCentre();
    HBITMAP m_Checker = nullptr;
};
