// CMapwrightView: one province map in a child frame. The map sits inside a
// margin of half a window on every side; the view paints the visible part
// (the document renders it), hands left clicks to the current tool, moves to
// the move tool, scrolls by right-button dragging and zooms by the wheel.
#pragma once

#include "AfxWin.h"

class CMapwrightDoc;

class CMapwrightView : public CScrollView {
    DECLARE_DYNCREATE(CMapwrightView)
public:
    CMapwrightDoc* GetDocument() const;

    CSize m_clientSize{0, 0};
    CPoint m_margin{0, 0};
    bool m_bHandScroll = false;
    CPoint m_handStart{0, 0};
    CPoint m_handScrollPos{0, 0};

    void UpdateScrollSizes();
    void ZoomStep(int direction);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // Printing (Ctrl+P): the page shows what the window shows, from its top-left corner.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnZoomUp() { ZoomStep(-1); }
    void OnZoomDown() { ZoomStep(1); }
    void RedrawNow();
    DECLARE_MESSAGE_MAP()
};
