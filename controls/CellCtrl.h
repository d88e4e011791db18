// The cell grid: lines of cells under a header of column titles, with an
// optional line-number column, a block of fixed leading columns, in-cell
// editing, three selection modes, column resizing and sorting. Every user
// action is reported to the parent as WM_NOTIFY (records in CellNotify.h).
//
// The grid's contents and behaviour are CCellGridModel's; this class adds the
// windows: two CCellPaneWnd panes and the separator bar between them.
#pragma once

#include "AfxWin.h"
#include "CellGridModel.h"
#include "CellNotify.h"

class CCellPaneWnd;
class CCellSeparatorWnd;

class CCellCtrl : public CWnd, public CCellGridModel {
public:
    CCellCtrl();
    ~CCellCtrl() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Inserts text at the caret of the open in-cell edit box (the fixed
    // pane's first); nothing when no edit box is open. The clipboard is not
    // touched.
    void InsertTextToEditCell(const char* text);
    // The font the cells and titles are drawn in (once the window exists).
    CFont& CellFont() { return m_Font; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void LocateWindow(CRect& client);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()

protected:
    bool WindowExists() const override { return m_hWnd != nullptr; }
    void LinesChanged() override;
    void RepaintPanes() override;

private:
    struct PaneBlock;
    CCellPaneWnd& Fixed();
    CCellPaneWnd& Scroll();

    PaneBlock* m_Panes;
    CFont m_Font;
    int m_FixedWidth;
    bool m_SepDragging;
    CPoint m_SepDragStart;
    int m_SepDragStartWidth;
};
