/*
 * Divides a window into a fixed grid of child panes, separated by bars that the mouse can drag.
 * CreateStatic sets up the grid and the window, and must come before CreateView, which fills one
 * cell per call. RecalcLayout turns ideal sizes into current ones and moves the panes; resizing,
 * adding a pane and dragging all end there. Painting and hit testing place the bars from those
 * current sizes. No list of panes is kept: a pane is found by its child window id, which encodes
 * row and column.
 */
#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Keeps the background erase that follows each layout from painting over the panes.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // The limit of 16 fits the pane ids, which hold the column as the remainder by 16.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    // The grid is set before the window is created, because creation can already send WM_SIZE and
    // so run RecalcLayout.
    m_nRows = nRows;
    m_nCols = nCols;
    m_rows.assign(static_cast<size_t>(nRows), Info{0, 0, 0});
    m_cols.assign(static_cast<size_t>(nCols), Info{0, 0, 0});
    CRect rc;
    pParentWnd->GetClientRect(&rc);
    return CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, rc, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr)
        return FALSE;
    // The size belongs to the whole row and column, so among panes sharing a row the height given
    // last wins.
    m_rows[static_cast<size_t>(row)].ideal = sizeInit.cy;
    m_cols[static_cast<size_t>(col)].ideal = sizeInit.cx;
    CObject* object = pViewClass->CreateObject();
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return FALSE;
    }
    // A local copy takes the view class, so the caller's context stays unchanged and may be null.
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    CWnd* view = static_cast<CWnd*>(object);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, sizeInit.cx, sizeInit.cy), this,
                      static_cast<UINT>(IdFromRowCol(row, col)), &context))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    // Null when the cell has no pane yet, or its window has no permanent object.
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    // Only direct children count; a view nested deeper inside a pane is refused.
    if (pWnd == nullptr || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd)
        return FALSE;
    // An id 18 above the first pane id is row 1, column 2.
    const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    if (pRow != nullptr)
        *pRow = id / 16;
    if (pCol != nullptr)
        *pCol = id % 16;
    return TRUE;
}

// Changes the ideal and minimum sizes only; the panes stay where they are until the next
// RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row >= 0 && row < m_nRows)
        m_rows[static_cast<size_t>(row)] = Info{cyIdeal, cyMin, m_rows[static_cast<size_t>(row)].cur};
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col >= 0 && col < m_nCols)
        m_cols[static_cast<size_t>(col)] = Info{cxIdeal, cxMin, m_cols[static_cast<size_t>(col)].cur};
}

// The row must exist, as it indexes the array directly. The current size is the one from the last
// layout.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_rows[static_cast<size_t>(row)].cur;
    cyMin = m_rows[static_cast<size_t>(row)].min;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_cols[static_cast<size_t>(col)].cur;
    cxMin = m_cols[static_cast<size_t>(col)].min;
}

namespace {

// Sizes along one direction: each but the last its ideal size while room
// is left, the last the rest.
void Distribute(std::vector<int>& sizes, const std::vector<int>& ideal, int total, int bar)
{
    const size_t n = ideal.size();
    sizes.assign(n, 0);
    // With a total of 300, bars of 4 and three panes whose first two ideals are 100 and 250, 292
    // is left for panes, and the sizes become 100, 192 and 0.
    int left = total - bar * static_cast<int>(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        sizes[i] = std::max(0, std::min(ideal[i], left));
        left -= sizes[i];
    }
    sizes[n - 1] = std::max(0, left);
}

}  // namespace

// Minimum sizes play no part in the layout; they limit a drag in OnMouseMove. Ideal sizes are left
// untouched, so panes squeezed by a small window regain their size when it grows.
void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    std::vector<int> idealRows, idealCols, heights, widths;
    for (const Info& r : m_rows)
        idealRows.push_back(r.ideal);
    for (const Info& c : m_cols)
        idealCols.push_back(c.ideal);
    Distribute(heights, idealRows, rc.Height(), m_cxSplitter);
    Distribute(widths, idealCols, rc.Width(), m_cxSplitter);
    int y = 0;
    for (int r = 0; r < m_nRows; ++r) {
        m_rows[static_cast<size_t>(r)].cur = heights[static_cast<size_t>(r)];
        int x = 0;
        for (int c = 0; c < m_nCols; ++c) {
            m_cols[static_cast<size_t>(c)].cur = widths[static_cast<size_t>(c)];
            // A cell without a pane still takes up its room.
            if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c)))
                ::MoveWindow(pane, x, y, widths[static_cast<size_t>(c)], heights[static_cast<size_t>(r)], TRUE);
            x += widths[static_cast<size_t>(c)] + m_cxSplitter;
        }
        y += heights[static_cast<size_t>(r)] + m_cxSplitter;
    }
    Invalidate(TRUE);
}

// Returns the index of the row or column just before the bar, or -1, and writes isRow only on a
// hit. Rows are tested first, so a crossing of two bars counts as the row's. With a first row of
// 100 and a bar of 4, y from 100 to 103 hits bar 0.
int CSplitterWnd::HitBar(CPoint point, bool* isRow) const
{
    int y = 0;
    for (int r = 0; r + 1 < m_nRows; ++r) {
        y += m_rows[static_cast<size_t>(r)].cur;
        if (point.y >= y && point.y < y + m_cxSplitter) {
            *isRow = true;
            return r;
        }
        y += m_cxSplitter;
    }
    int x = 0;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += m_cols[static_cast<size_t>(c)].cur;
        if (point.x >= x && point.x < x + m_cxSplitter) {
            *isRow = false;
            return c;
        }
        x += m_cxSplitter;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    int y = 0;
    for (int r = 0; r + 1 < m_nRows; ++r) {
        y += m_rows[static_cast<size_t>(r)].cur;
        CRect bar(rc.left, y, rc.right, y + m_cxSplitter);
        dc.FillSolidRect(&bar, face);
        dc.Draw3dRect(&bar, light, shadow);
        y += m_cxSplitter;
    }
    // Painted second, the column bars lie over the row bars where they cross.
    int x = 0;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += m_cols[static_cast<size_t>(c)].cur;
        CRect bar(x, rc.top, x + m_cxSplitter, rc.bottom);
        dc.FillSolidRect(&bar, face);
        dc.Draw3dRect(&bar, light, shadow);
        x += m_cxSplitter;
    }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A pane's cursor message can also reach its parent, so the splitter answers only when the
    // pointer is over itself.
    if (pWnd == this && nHitTest == HTCLIENT) {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        bool isRow = false;
        if (HitBar(CPoint(pt), &isRow) >= 0 || m_dragRow >= 0 || m_dragCol >= 0) {
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(isRow || m_dragRow >= 0 ? 32645 : 32644)));
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void CSplitterWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    bool isRow = false;
    const int bar = HitBar(point, &isRow);
    if (bar < 0)
        return;
    m_dragRow = isRow ? bar : -1;
    m_dragCol = isRow ? -1 : bar;
    // Finds where the bar begins, to remember how far into it the press landed. With a first row
    // of 100, a press at y 102 gives an offset of 2, and the bar does not jump at the first move.
    int start = 0;
    const std::vector<Info>& infos = isRow ? m_rows : m_cols;
    for (int i = 0; i <= bar; ++i)
        start += infos[static_cast<size_t>(i)].cur + (i < bar ? m_cxSplitter : 0);
    m_dragOffset = (isRow ? point.y : point.x) - start;
    // Capture keeps the mouse messages coming when the pointer crosses a pane or leaves the
    // window.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_dragRow < 0 && m_dragCol < 0)
        return;
    // The bar follows the mouse: the pane before it takes the new size.
    if (m_dragRow >= 0) {
        int start = 0;
        for (int r = 0; r < m_dragRow; ++r)
            start += m_rows[static_cast<size_t>(r)].cur + m_cxSplitter;
        // Continuing that example, moving to y 152 gives 152 - 2 - 0 = 150 as the first row's
        // ideal height, unless its minimum is larger.
        m_rows[static_cast<size_t>(m_dragRow)].ideal =
            std::max(m_rows[static_cast<size_t>(m_dragRow)].min, static_cast<int>(point.y) - m_dragOffset - start);
    } else {
        int start = 0;
        for (int c = 0; c < m_dragCol; ++c)
            start += m_cols[static_cast<size_t>(c)].cur + m_cxSplitter;
        m_cols[static_cast<size_t>(m_dragCol)].ideal =
            std::max(m_cols[static_cast<size_t>(m_dragCol)].min, static_cast<int>(point.x) - m_dragOffset - start);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragRow < 0 && m_dragCol < 0)
        return;
    // The release point is applied while the drag indices are still set, since OnMouseMove does
    // nothing without them.
    OnMouseMove(nFlags, point);
    m_dragRow = m_dragCol = -1;
    ReleaseCapture();
}

void CSplitterWnd::OnCaptureChanged(CWnd* /*pWnd*/)
{
    // Also reached when another window takes the capture; the drag ends and the sizes reached so
    // far stay.
    m_dragRow = m_dragCol = -1;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    CFrameWnd* frame = AfxGetParentFrame(this);
    if (frame == nullptr)
        return;
    const int count = m_nRows * m_nCols;
    // If the active view is not a direct pane, the search counts from the first cell.
    int current = 0;
    int row = 0, col = 0;
    if (IsChildPane(frame->GetActiveView(), &row, &col))
        current = row * m_nCols + col;
    for (int step = 1; step <= count; ++step) {
        // The second remainder keeps the index from going negative: one step back from cell 0 of 4
        // gives -1, then 3. Cells that are empty or hold no view are passed over, and the last
        // step comes back to the starting cell.
        const int next = ((current + (bPrev ? -step : step)) % count + count) % count;
        CWnd* pane = GetPane(next / m_nCols, next % m_nCols);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            frame->SetActiveView(static_cast<CView*>(pane));
            return;
        }
    }
}
