// CSplitterWnd (static): a grid of panes (views) with bars between them that
// the mouse drags. Pane (row, col) has the id 59648 + 16 row + col; the
// first row and column get their initial size, the last the rest. Commands
// 57680 and 57681 activate the next and the previous pane.
#pragma once

#include "FrameWnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    virtual void RecalcLayout();
    // Activates the next (or previous) pane in the frame.
    virtual void ActivateNext(BOOL bPrev = FALSE);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Handlers.
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCaptureChanged(CWnd* pWnd);

    int m_cxSplitter = 6;   // width of a bar

    DECLARE_MESSAGE_MAP()

private:
    struct Info {
        int ideal;
        int min;
        int cur;
    };
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<Info> m_rows;
    std::vector<Info> m_cols;
    // The bar being dragged: row bar index (>= 0) or column bar index.
    int m_dragRow = -1;
    int m_dragCol = -1;
    int m_dragOffset = 0;   // where in the bar the mouse took it
    int HitBar(CPoint point, bool* isRow) const;
};
