// The extended images as a scrolling grid of thumbnails: select by click,
// reorder by drag and drop, with autoscroll while dragging near the edges.
#pragma once

#include "AfxWin.h"
#include "ScrollWnd.h"

class CMapwrightDoc;
class CExtImageDlg;

class CImageGridWnd : public ZoWnd::CScrollWnd {
public:
    static const int kNone = -32768;
    CMapwrightDoc* m_doc = nullptr;
    CExtImageDlg* m_owner = nullptr;
    int m_columns = 1;
    int m_selection = kNone;
    int m_dropTarget = kNone;
    bool m_dragging = false;
    CPoint m_pressPoint{0, 0};
    CPoint m_lastPoint{0, 0};
    int m_autoscroll = 0;
    int m_tick = 0;
    int m_cellWidth = 120, m_cellHeight = 132, m_boxWidth = 119, m_boxHeight = 119;
    // The caption band over each image: as tall as its font's glyph cell.
    int m_captionHeight = 12;
    CFont m_captionFont;

    void SetCellSize(int size);
    void Place(int left, int top, int right, int bottom);
    void UpdateScrollSizes();
    // The cell under a client point (kNone outside); allowEnd admits the cell
    // after the last image.
    int CellAt(CPoint client, bool allowEnd) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void DropTargetAt(CPoint point);
    CPoint Offset() const;
};
