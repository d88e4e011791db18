// One pane of a cell grid: a scroll window that shows the pane's columns and
// lines, with its own three in-cell editors. The behaviour lives in
// CCellPaneModel; this class is its window side.
#pragma once

#include "CellEditBox.h"
#include "CellListPopup.h"
#include "CellPaneModel.h"
#include "ScrollWnd.h"

// A forward declaration is enough, as this header only stores and passes a pointer.
class CCellCtrl;

// The window base comes first because MFC message maps expect the CWnd-derived base in that place.
// The model reaches the window through the protected overrides below.
class CCellPaneWnd : public ZoWnd::CScrollWnd, public CCellPaneModel {
public:
    CCellPaneWnd();
    ~CCellPaneWnd() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The grid is not owned. Until it is set, SendNotify drops its events and PaneToGrid returns
    // points unchanged.
    void SetGridWnd(CCellCtrl* grid) { m_GridWnd = grid; }
    // Stores the pointer without taking ownership or repainting, so the font must outlive its use
    // by the pane.
    void SetPaneFont(CFont* font) { m_Font = font; }
    CCellEditBox& EditBox() { return m_EditBox; }
    // Gives outside callers access to the protected RepaintNow, which does nothing before the
    // window exists.
    void RepaintPane() { RepaintNow(); }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCloseUpList();

    DECLARE_MESSAGE_MAP()

protected:
    // These overrides are how the model acts on the window. Several test for a window handle
    // first, so the model can call them before creation.
    void SendNotify(CCellNotifyInfo& info) override;
    CPoint PaneToGrid(CPoint p) const override;
    CPoint GetScrollPixels() const override;
    CSize GetClientSize() const override;
    void ScrollToPosition(CPoint pos, const CRect& scrollRect) override;
    void ApplyScrollSizes(CSize total, CSize page, CSize line) override;
    void OpenEditBox(const CRect& rect, const CString& text) override;
    CString ReadEditBox() override;
    void OpenDropList(const CRect& rect, const std::vector<CString>& items, int sel) override;
    int ReadDropList() override;
    void OpenHintPopup(const CRect& cellRect, const std::vector<CString>& items) override;
    void HideEditors() override;
    void FocusEditBox() override;
    void RepaintNow() override;
    void SetMouseCapture(bool on) override;

private:
    void Paint(CDC& dc);
    void PaintRow(CDC& dc, int r, int y, int W, int H, int sx, CBrush& focusBrush);
    // Call this before each scroll; it picks the part of the client area that moves.
    void ScrollRectFor(bool vertical);

    CCellEditBox m_EditBox;
    CComboBox m_Combo;
    CCellListPopup m_Popup;
    // Name of the window class registered in OnCreate for the popup.
    CString m_PopupClass;
    HCURSOR m_ArrowCursor;
    HCURSOR m_ResizeCursorHandle;
    // The cursor OnSetCursor shows: after creation it is one of the two handles above, chosen by
    // the mouse-move handlers.
    HCURSOR m_CurrentCursor;
    CFont* m_Font;
    CCellCtrl* m_GridWnd;
};
