// The bar between the main dialog's map area and its log pane: shows the
// vertical-resize cursor and hands left-button presses and mouse moves to
// its parent at the same screen point. Windows only.
#pragma once

#include "AfxWin.h"

class CMapCursorWnd : public CWnd {
public:
    CMapCursorWnd();
    ~CMapCursorWnd() override;

    void OnPaint();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void Forward(UINT message, UINT flags, CPoint point);
};
