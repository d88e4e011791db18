// CScenwrightView: the scenario's province map with castles, routes and
// labels, in the lower pane of a scenario window. The map lies inside a
// margin of half a window on every side. Left clicks go to the document's
// map-edit mode, mouse moves drag items and show a castle's tip, the right
// button drags the map, the wheel zooms; the drag rectangle edits display
// areas and a timer blinks the selected item.
#pragma once

#include "AfxWin.h"
#include "DragRectWnd.h"
#include "ScenwrightSeams.h"
#include "TipWnd.h"

class CScenwrightDoc;

class CScenwrightView : public CScrollView, public IScenwrightMapView {
    DECLARE_DYNCREATE(CScenwrightView)
public:
    static constexpr UINT DRAG_RECT_ID = 5000;
    static constexpr UINT_PTR BLINK_TIMER = 1;

    CScenwrightDoc* GetDocument() const;

    // The zoom commands of the active frame and the wheel.
    void ChangeZoom(int direction);

    // IScenwrightMapView
    void Redraw() override;
    POINT MapOrigin() const override;
    void SetDragRect(const RECT& limit, const RECT& rect) override;
    void HideDragRect() override;
    void EnableDragRect(bool on) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The page shows what the window shows, from its top-left corner.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { PrintWindowPicture(pDC, pInfo); }

    CSize m_clientSize{0, 0};
    CPoint m_margin{0, 0};
    bool m_bRightDrag = false;
    CPoint m_rightDragStart{0, 0};
    CPoint m_rightDragScroll{0, 0};
    ZoWnd::CDragRectWnd m_dragRect;
    ZoWnd::CTipWnd m_tip;
    int m_lastTipShiro = -1;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDragRectChanged(NMHDR* header, LRESULT* result);
    void OnFilePrint() { CView::OnFilePrint(); }
    void OnFilePrintDirect() { CView::OnFilePrintDirect(); }
    void OnFilePrintPreview() { CView::OnFilePrintPreview(); }

    void Click(CPoint point);
    void UpdateScrollSizes();
    void PlaceDragRectForMode();
    DECLARE_MESSAGE_MAP()
};
