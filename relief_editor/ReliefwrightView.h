// CReliefwrightView: one relief document shown at its zoom in a scrolling
// window. The area tool drags a selection of grid cells, the pen edits
// heights under its brush, a paste is placed by dragging its blinking block;
// the view also serves sink, copy, paste, zoom in and out, the wheel,
// right-drag scrolling and printing.
#pragma once

#include "AfxWin.h"
#include "CtrlElvMap.h"
#include "ReliefPasteState.h"
#include "ReliefViewGeometry.h"

class CPasteDlg;
class CReliefwrightDoc;

class CReliefwrightView : public CScrollView {
    DECLARE_DYNCREATE(CReliefwrightView)
public:
    CReliefwrightView();
    ~CReliefwrightView() override;

    CReliefwrightDoc* GetDocument() const;

    // --- The members, in this order. ---
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    bool m_bAreaDrag = false;
    CRect m_rcSelection{0, 0, 0, 0};    // grid cells, not normalised
    bool m_bPenDrawing = false;
    CReliefPasteState m_paste;
    Zo3dMap::CCtrlElvMap m_previewMap;  // the paste's picture
    CPasteDlg* m_pPasteDlg = nullptr;   // owned
    bool m_bRightDrag = false;
    CPoint m_ptRightStart{0, 0};
    CPoint m_ptRightScroll{0, 0};

    bool HasSelection() const
    {
        return m_rcSelection.left != m_rcSelection.right || m_rcSelection.top != m_rcSelection.bottom;
    }
    // Ends a drag and empties the selection; repaints at once.
    void ClearSelection();
    // A zoom change abandons the paste being placed.
    void AbandonPaste();
    ReliefViewGeometry Geometry() const;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The page shows what the window shows, from its top-left corner.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { PrintWindowPicture(pDC, pInfo); }

    // Commands.
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnPasteConfirm(UINT id);
    void OnPasteCancel();
    void OnTransSink();
    void OnUpdateNoPaste(CCmdUI* pCmdUI);
    void OnZoomIn();
    void OnZoomOut();

    // Messages.
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateScrollSizes();
    void StepZoom(int direction);
    void PenAt(CPoint point);
    // The block's display rectangle in client pixels (corners exclusive).
    CRect PasteClientRect() const;
    void EndPastePanel();
    static void DrawOutline(CDC* pDC, const CRect& r, COLORREF colour);
};
