// The national map window: the whole map (or the scenario's main-map
// rectangle) fitted to the client, castles painted by the owner through the
// painting operations of CNationalMapView; scrolled by the bars or by
// dragging with the right button; a left click on a province goes to the
// parent as WM_COMMAND and a right click as WM_NOTIFY NM_RCLICK (both sent),
// after which the parent reads m_ClickedKuni. Blinks between m_Bmp and
// m_CleanBmp every 300 ms while m_Blink is set. Windows only.
#pragma once

#include "NationalMapView.h"
#include "MapWndPaint.h"
#include "ScrollWnd.h"

class CNationalMapWnd : public ZoWnd::CScrollWnd, public CNationalMapView {
public:
    enum { ID = 2001 };

    CNationalMapWnd();
    ~CNationalMapWnd() override;

    void ResetScrollSizes();

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    MapWndPaint::MapDrag m_Drag;

    DECLARE_MESSAGE_MAP()

protected:
    SIZE ClientSize() override;
    void ApplyScrollSizes(SIZE total) override;

private:
    // m_FrameRect from the fit, the client size and the scroll positions.
    void UpdateFrameRect();
    void Paint(HDC dc);
};
