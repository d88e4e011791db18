// The bar between a grid's fixed and scrolling panes; dragging it changes
// the fixed pane's width (the grid does the work).
#pragma once

#include "AfxWin.h"

class CCellSeparatorWnd : public CWnd {
public:
    CCellSeparatorWnd();
    ~CCellSeparatorWnd() override;

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    void Forward(UINT message, UINT nFlags, CPoint point);
    bool m_Capture;
    HCURSOR m_Cursor;
};
