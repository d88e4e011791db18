/*
 * Shows the extended images as a grid of captioned thumbnails and turns mouse input into
 * selection, reordering and scrolling. Cells are numbered row by row, and the index equal to the
 * image count is the empty slot after the last image. A press selects and captures the mouse,
 * moves set the drop target and scroll speed, the timer scrolls, and the release moves the image
 * in the document. SetCellSize supplies the measures that Place and UpdateScrollSizes turn into
 * columns and scroll ranges.
 */
#include "ImageGridWnd.h"

#include "ExtImageDlg.h"
#include "MapwrightApp.h"
#include "MapwrightDoc.h"
#include "ZoWndGdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

BEGIN_MESSAGE_MAP(CImageGridWnd, ZoWnd::CScrollWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const COLORREF kLightBlue = RGB(0, 220, 255);
const COLORREF kGrey = RGB(128, 128, 128);

// Width and height include the border: x 0 with w 120 draws its vertical lines at 0 and 119.
void Frame(CDC& dc, int x, int y, int w, int h, COLORREF c)
{
    dc.FillSolidRect(x, y, w, 1, c);
    dc.FillSolidRect(x, y + h - 1, w, 1, c);
    dc.FillSolidRect(x, y, 1, h, c);
    dc.FillSolidRect(x + w - 1, y, 1, h, c);
}

}  // namespace

// The extra pixel in each cell measure is the border line shared with the neighbour: size 1 gives
// a box of 119, a cell width of 120 and, with a 12-pixel caption, a cell height of 132.
void CImageGridWnd::SetCellSize(int size)
{
    const int box = size == 0 ? 89 : size == 1 ? 119 : 149;
    m_boxWidth = m_boxHeight = box;
    m_cellWidth = box + 1;
    // The font is made on the first call only; later calls change just the boxes and reuse the
    // caption height.
    if (m_captionFont.m_hObject == nullptr) {
        LOGFONTA lf = {};
        lf.lfHeight = 12;
        lf.lfWidth = 6;
        lf.lfWeight = 500;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
        m_captionHeight = std::max(12, ZoWnd::CreateGridFont(m_captionFont, lf));
    }
    m_cellHeight = box + m_captionHeight + 1;
}

// Scroll positions count lines, not pixels: position 4 with a line of 30 is 120 pixels. The
// minimum of 1 covers a line size still at zero.
CPoint CImageGridWnd::Offset() const
{
    return CPoint(GetScrollPos(SB_HORZ) * std::max(1, static_cast<int>(m_LineSize.cx)),
                  GetScrollPos(SB_VERT) * std::max(1, static_cast<int>(m_LineSize.cy)));
}

void CImageGridWnd::Place(int left, int top, int right, int bottom)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The window does not have its new size yet, so the columns are worked out from the target
    // width less the present borders and scroll bar.
    const int frame = window.Width() - client.Width();
    m_columns = std::max(1, (right - left - frame) / m_cellWidth);
    // Rounds up: 10 images in 4 columns need (10 + 3) / 4 = 3 rows, and no images need none.
    const int rows = (m_doc->m_extImageCount + m_columns - 1) / m_columns;
    SetScrollSizes(CSize(m_columns * m_cellWidth + 1, rows * m_cellHeight + 1), CSize(m_cellWidth, m_cellHeight),
                   CSize(m_cellWidth / 4, m_cellHeight / 4));
    MoveWindow(left, top, right - left, bottom - top);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The counterpart of Place for a window that keeps its size; needed after the image count or the
// cell size changes.
void CImageGridWnd::UpdateScrollSizes()
{
    CRect client;
    GetClientRect(&client);
    // At least one column, since the count is used as a divisor here and in painting.
    m_columns = std::max(1, static_cast<int>(client.Width()) / m_cellWidth);
    const int rows = (m_doc->m_extImageCount + m_columns - 1) / m_columns;
    SetScrollSizes(CSize(m_columns * m_cellWidth + 1, rows * m_cellHeight + 1), CSize(m_cellWidth, m_cellHeight),
                   CSize(m_cellWidth / 4, m_cellHeight / 4));
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CImageGridWnd::CellAt(CPoint point, bool allowEnd) const
{
    const CPoint off = Offset();
    const int x = point.x + off.x, y = point.y + off.y;
    // Tested before dividing, because -1 / 120 truncates to 0 and would hit the first column or
    // row.
    if (x < 0 || y < 0)
        return kNone;
    const int column = x / m_cellWidth, row = y / m_cellHeight;
    // Without this, a point right of the last column would count as a cell of the next row.
    if (column >= m_columns)
        return kNone;
    const int index = row * m_columns + column;
    if (index > m_doc->m_extImageCount || (!allowEnd && index == m_doc->m_extImageCount))
        return kNone;
    return index;
}

// OnEraseBkgnd erases nothing, so this method has to cover the whole client area itself: image
// cells, grey for empty cells down to the bottom, and a grey strip to the right of the last
// column.
void CImageGridWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CPoint off = Offset();
    CFont* oldFont = dc.SelectObject(&m_captionFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0);
    dc.SetStretchBltMode(HALFTONE);
    const int count = m_doc->m_extImageCount;
    int firstRow = off.y / m_cellHeight;
    if (firstRow > 0)
        --firstRow;
    for (int row = firstRow;; ++row) {
        const int y = row * m_cellHeight + 1 - off.y;
        if (y >= client.bottom)
            break;
        for (int column = 0; column < m_columns; ++column) {
            const int i = row * m_columns + column;
            const int x = column * m_cellWidth + 1 - off.x;
            if (i >= count) {
                // In the first column and row the fill starts one pixel earlier, to cover the
                // outer border line.
                dc.FillSolidRect(x - (column == 0 ? 1 : 0), y - (row == 0 ? 1 : 0), m_cellWidth + 1, m_cellHeight + 1,
                                 kGrey);
                continue;
            }
            const bool selected = i == m_selection;
            dc.FillSolidRect(x, y, m_boxWidth, m_captionHeight, selected ? kLightBlue : RGB(255, 255, 255));
            Frame(dc, x - 1, y - 1, m_cellWidth + 1, m_cellHeight + 1, selected ? kLightBlue : 0);
            CString caption;
            caption.Format("%d:%s", i + 1, static_cast<const char*>(m_doc->m_extImageIds[i]));
            CRect text(x + 1, y, x + m_boxWidth, y + m_captionHeight);
            dc.DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            const int boxY = y + m_captionHeight;
            dc.FillSolidRect(x, boxY, m_boxWidth, m_boxHeight, kGrey);
            const ZoBmp::CControlBmp& image = m_doc->m_extImages[i];
            if (image.GetHbmp()) {
                int w = image.GetWidth(), h = image.GetHeight();
                // Large images shrink in proportion and small ones keep their size. In a 119 box,
                // 400 x 300 is scaled by 0.2975 to 119 x 89. The minimum of 1 keeps very thin
                // images visible.
                if (w > m_boxWidth || h > m_boxHeight) {
                    const double scale = std::min(static_cast<double>(m_boxWidth) / w,
                                                  static_cast<double>(m_boxHeight) / h);
                    w = std::max(1, static_cast<int>(std::floor(w * scale + 0.5)));
                    h = std::max(1, static_cast<int>(std::floor(h * scale + 0.5)));
                }
                CDC mem;
                mem.CreateCompatibleDC(&dc);
                // The old bitmap goes back in before the context is deleted, because a bitmap can
                // be selected into only one device context at a time.
                HGDIOBJ old = ::SelectObject(mem.m_hDC, image.GetHbmp());
                dc.StretchBlt(x, boxY, w, h, &mem, 0, 0, image.GetWidth(), image.GetHeight(), SRCCOPY);
                ::SelectObject(mem.m_hDC, old);
                mem.DeleteDC();
            }
        }
    }
    auto frameCell = [&](int i, COLORREF c) {
        if (i == kNone || i < 0)
            return;
        const int x = (i % m_columns) * m_cellWidth - off.x, y = (i / m_columns) * m_cellHeight - off.y;
        Frame(dc, x, y, m_cellWidth + 1, m_cellHeight + 1, c);
    };
    // Drawn after the cells, because neighbours share border lines and a later cell would paint
    // over the highlight. The drop target comes last, so red wins where the two meet.
    frameCell(m_selection, kLightBlue);
    frameCell(m_dropTarget, RGB(255, 0, 0));
    const int right = m_columns * m_cellWidth + 1 - off.x;
    if (right < client.right)
        dc.FillSolidRect(right, 0, client.right - right, client.bottom, kGrey);
    dc.SelectObject(oldFont);
}

void CImageGridWnd::OnLButtonDown(UINT, CPoint point)
{
    // The end slot may be selected, as a place to insert, and a click outside the cells clears the
    // selection. Only a real image starts a drag.
    const int index = CellAt(point, true);
    if (index != m_selection) {
        m_selection = index;
        if (m_owner)
            m_owner->UpdateButtons();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    if (m_selection >= 0 && m_selection < m_doc->m_extImageCount) {
        m_dragging = true;
        m_pressPoint = point;
        m_lastPoint = point;
        SetCapture();
    }
}

// The selected cell itself, the end slot and any point within 10 pixels of the press give no
// target, so a slightly unsteady click does not reorder anything.
void CImageGridWnd::DropTargetAt(CPoint point)
{
    int target = CellAt(point, false);
    const int dx = std::abs(point.x - m_pressPoint.x), dy = std::abs(point.y - m_pressPoint.y);
    if (target == m_selection || std::max(dx, dy) < 10)
        target = kNone;
    if (target != m_dropTarget) {
        m_dropTarget = target;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CImageGridWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    // Kept for the timer, which must find the target again when the grid scrolls under a resting
    // mouse.
    m_lastPoint = point;
    DropTargetAt(point);
    CRect client;
    GetClientRect(&client);
    // The capture delivers points outside the window. The sign is the direction and the size the
    // speed: y -10 gives -1 and y -40 gives -2; with a client height of 400, 400 to 429 give 1 and
    // 430 gives 2.
    if (point.y < -30)
        m_autoscroll = -2;
    else if (point.y < 0)
        m_autoscroll = -1;
    else if (point.y < client.bottom)
        m_autoscroll = 0;
    else if (point.y < client.bottom + 30)
        m_autoscroll = 1;
    else
        m_autoscroll = 2;
    ::SetCursor(m_dropTarget == kNone ? MapwrightApp()->m_hCursorArrow : MapwrightApp()->m_hCursorGrab);
}

void CImageGridWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_dragging && m_selection >= 0 && m_dropTarget >= 0) {
        m_doc->MoveExtImage(m_selection, m_dropTarget);
        // The selection follows the image to its new place.
        m_selection = m_dropTarget;
        if (m_owner)
            m_owner->UpdateButtons();
    }
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; OnCaptureChanged then returns
    // at once.
    m_dragging = false;
    m_dropTarget = kNone;
    m_autoscroll = 0;
    ReleaseCapture();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::SetCursor(MapwrightApp()->m_hCursorArrow);
}

// Reached with a drag still active when the capture goes elsewhere: the drag is dropped and the
// document stays unchanged.
void CImageGridWnd::OnCaptureChanged(CWnd*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dropTarget = kNone;
    m_autoscroll = 0;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Relies on the first click of the pair having set the selection. An image opens for editing,
// while the end slot adds a new one there.
void CImageGridWnd::OnLButtonDblClk(UINT, CPoint)
{
    if (!m_owner || m_selection == kNone)
        return;
    if (m_selection < m_doc->m_extImageCount)
        m_owner->EditAt(m_selection);
    else
        m_owner->AddAt(m_selection);
}

void CImageGridWnd::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    ++m_tick;
    if (!m_dragging || m_autoscroll == 0)
        return;
    // Slow speed acts on even ticks only, about one line per 100 ms; fast speed acts on each tick.
    if ((m_autoscroll == 1 || m_autoscroll == -1) && (m_tick % 2) != 0)
        return;
    // The timer stops during the scroll and starts afresh afterwards, so a slow redraw is followed
    // by a full 50 ms pause.
    KillTimer(1);
    SendMessage(WM_VSCROLL, m_autoscroll < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    // The content has moved under the pointer, so a different cell may now be the target.
    DropTargetAt(m_lastPoint);
    SetTimer(1, 50, nullptr);
}
