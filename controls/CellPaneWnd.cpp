/*
 * Connects a grid pane's model to a real window. Input handlers unpack window messages and pass
 * them to the model. The model calls back through the overrides here to read scroll state, place
 * the in-cell editors, repaint or notify the grid's parent. Painting asks the model for sizes,
 * cell rectangles and texts and draws the header first, then the rows from top to bottom. Scroll
 * positions are kept in lines and turned into pixels by GetScrollPixels. Scroll handlers set the
 * scrolling rectangle before they move the position, and vertical moves are copied to the partner
 * pane.
 */
#include "CellPaneWnd.h"

#include "CellCtrl.h"
#include "CellNotify.h"
#include "ZoWndGdi.h"

using ZoWnd::Fill;

namespace {

constexpr UINT kEditBoxId = 1234;
// The message map uses this id to route the combo box's close-up notification to OnCloseUpList, so
// creation and map must share it.
constexpr UINT kDropListId = 2000;
constexpr UINT kResizeCursorId = 1001;
// COLORREF holds blue in the high byte, so 0xFFE6C8 is red 200, green 230, blue 255: a light blue.
constexpr COLORREF kSelectColor = 0xFFE6C8;
constexpr COLORREF kMultiCellColor = 0xFFD8D8;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

}  // namespace

BEGIN_MESSAGE_MAP(CCellPaneWnd, ZoWnd::CScrollWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_CREATE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CBN_CLOSEUP(kDropListId, OnCloseUpList)
END_MESSAGE_MAP()

CCellPaneWnd::CCellPaneWnd()
    : m_ArrowCursor(nullptr),
      m_ResizeCursorHandle(nullptr),
      m_CurrentCursor(nullptr),
      m_Font(nullptr),
      m_GridWnd(nullptr)
{
    // This field is inherited, so it cannot stand in the initializer list and is set in the body.
    m_LabelBackColor = ::GetSysColor(COLOR_BTNFACE);
}

CCellPaneWnd::~CCellPaneWnd() = default;

// ---------------------------------------------------------------------------
// Creation

int CCellPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the window creation fail, so nothing below runs on a window whose base
    // part did not start.
    if (ZoWnd::CScrollWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ZoWnd::CLibraryResources resources;
    RecalcScrollSizes();
    // A placeholder size: both editors are created without WS_VISIBLE and get their real place
    // when a cell is opened.
    const CRect small(0, 0, 10, 10);
    m_EditBox.Create(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, small, this, kEditBoxId);
    // The editors receive the font only here, so SetPaneFont must come before window creation for
    // them to use it.
    if (m_Font)
        m_EditBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font->m_hObject), FALSE);
    m_Combo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, small, this, kDropListId);
    if (m_Font)
        m_Combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font->m_hObject), FALSE);
    m_PopupClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    // The popup is a top-level window owned by the pane, not a child, so it can reach past the
    // pane's edges and is positioned in screen coordinates.
    m_Popup.CreateEx(0, m_PopupClass, "", WS_POPUP, 0, 0, 50, 50, m_hWnd, nullptr);
    m_ArrowCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    m_ResizeCursorHandle = ::LoadCursorW(ZoWnd::LibraryInstance(), MAKEINTRESOURCEW(kResizeCursorId));
    // If the library has no such cursor resource, the system's horizontal sizing cursor takes its
    // place, so the handle is usable either way.
    if (!m_ResizeCursorHandle)
        m_ResizeCursorHandle = ::LoadCursorA(nullptr, IDC_SIZEWE);
    m_CurrentCursor = m_ArrowCursor;
    m_EditBox.SetFocus();
    return 0;
}

void CCellPaneWnd::OnDestroy()
{
    // The popup goes first, while its owner still exists; the handle test covers a pane whose
    // creation stopped before the popup was made.
    if (m_Popup.m_hWnd)
        m_Popup.DestroyWindow();
    ZoWnd::CScrollWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Window side of the model

void CCellPaneWnd::SendNotify(CCellNotifyInfo& info)
{
    // The notification is sent in the grid's name to the grid's parent, so without a grid window
    // or a parent there is nobody to tell and the event is dropped.
    if (!m_GridWnd || !m_GridWnd->m_hWnd)
        return;
    HWND parent = ::GetParent(m_GridWnd->m_hWnd);
    if (!parent)
        return;
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_GridWnd->m_hWnd));
    NMHDR hdr;
    hdr.hwndFrom = m_GridWnd->m_hWnd;
    hdr.idFrom = id;
    hdr.code = static_cast<UINT>(info.code);
    // SendMessage returns only after the parent has handled the message, which is why the records
    // can live on this stack. A handler must copy what it wants to keep.
    auto send = [&](void* record) { ::SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(record)); };
    switch (info.code) {
    case CELLN_CLICK:
    case CELLN_RCLICK:
    case CELLN_RBUTTONUP:
    case CELLN_DBLCLICK: {
        // Each record begins with the NMHDR, so the receiver can read hdr.code first and then cast
        // to the record type that belongs to that code.
        NM_CELLCTRL_POINT rec = {hdr, info.column, info.line, info.x, info.y};
        send(&rec);
        break;
    }
    case CELLN_EDITEND: {
        NM_CELLCTRL_EDITEND rec;
        rec.hdr = hdr;
        rec.column = info.column;
        rec.line = info.line;
        rec.oldValue = info.oldValue;
        rec.oldText = info.oldText;
        send(&rec);
        break;
    }
    case CELLN_TITLECLICK: {
        NM_CELLCTRL_TITLE rec = {hdr, info.column};
        send(&rec);
        break;
    }
    case CELLN_LINESELECT:
        // This code carries no position, so the bare header is sent; a handler must not read
        // column or line from it.
        send(&hdr);
        break;
    default: {
        NM_CELLCTRL rec = {hdr, info.column, info.line};
        send(&rec);
        break;
    }
    }
}

CPoint CCellPaneWnd::PaneToGrid(CPoint p) const
{
    // Without both windows there is nothing to map between, and the point comes back unchanged.
    if (m_hWnd && m_GridWnd && m_GridWnd->m_hWnd)
        ::MapWindowPoints(m_hWnd, m_GridWnd->m_hWnd, &p, 1);
    return p;
}

CPoint CCellPaneWnd::GetScrollPixels() const
{
    if (!m_hWnd)
        return CPoint(0, 0);
    // Scroll positions count lines, not pixels. With a line height of 21, vertical position 3
    // gives 63 pixels.
    return CPoint(GetScrollPos(SB_HORZ) * m_LineSize.cx, GetScrollPos(SB_VERT) * m_LineSize.cy);
}

CSize CCellPaneWnd::GetClientSize() const
{
    if (!m_hWnd)
        return CSize(0, 0);
    CRect rc;
    GetClientRect(&rc);
    return CSize(rc.right, rc.bottom);
}

void CCellPaneWnd::ScrollToPosition(CPoint pos, const CRect& scrollRect)
{
    CRect r = scrollRect;
    // The rectangle is set before the position so that the move applies to the area the caller
    // chose.
    SetScrollRect(r);
    SetScrollPosition(pos);
}

void CCellPaneWnd::ApplyScrollSizes(CSize total, CSize page, CSize line)
{
    SetScrollSizes(total, page, line);
}

void CCellPaneWnd::OpenEditBox(const CRect& rect, const CString& text)
{
    m_EditBox.MoveWindow(&rect, TRUE);
    // The text is replaced before the box is shown, so the previous cell's content does not flash
    // up.
    m_EditBox.SetWindowText(text);
    m_EditBox.ShowWindow(SW_SHOW);
    m_EditBox.SetFocus();
}

CString CCellPaneWnd::ReadEditBox()
{
    CString text;
    m_EditBox.GetWindowText(text);
    return text;
}

void CCellPaneWnd::OpenDropList(const CRect& rect, const std::vector<CString>& items, int sel)
{
    // The box overlaps the cell by one pixel on each side. The height of 200 includes the dropped
    // list, not just the closed field.
    m_Combo.MoveWindow(rect.left - 1, rect.top - 1, rect.Width() + 2, 200, TRUE);
    m_Combo.ResetContent();
    for (const CString& item : items)
        m_Combo.AddString(item);
    // Index -1 addresses the closed selection field rather than a list item. A row height of 20
    // gives 17, and very low rows are held at 1.
    m_Combo.SetItemHeight(-1, static_cast<UINT>(std::max(1, GetRowHeight() - 3)));
    m_Combo.SetCurSel(sel);
    m_Combo.ShowWindow(SW_SHOW);
    m_Combo.ShowDropDown(TRUE);
    m_Combo.SetFocus();
}

int CCellPaneWnd::ReadDropList()
{
    // Gives -1 when no item is selected, so callers must test before using it as an index.
    return m_Combo.GetCurSel();
}

void CCellPaneWnd::OpenHintPopup(const CRect& cellRect, const std::vector<CString>& items)
{
    // The list must hold at least one item, because the first is read without a check.
    m_Popup.SetFirstItem(items[0]);
    for (size_t i = 1; i < items.size(); ++i)
        m_Popup.AddItem(items[i]);
    CSize size;
    {
        // The size depends on text measured in a device context; the inner block releases that
        // context before the popup is placed.
        CClientDC dc(this);
        size = m_Popup.GetListSize(dc);
    }
    CPoint topLeft(cellRect.left - 1, cellRect.bottom + 1);
    ClientToScreen(&topLeft);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Shifts the popup left until its right edge meets the desktop's. At x 1900 with width 100 on
    // a 1920 desktop it moves by 80 to 1820.
    if (topLeft.x + size.cx > desktop.right)
        topLeft.x -= topLeft.x + size.cx - desktop.right;
    if (topLeft.y + size.cy > desktop.bottom) {
        // With no room below, the popup goes above the cell. For a cell from 100 to 120 and row
        // height 20, this gives 121 - 22 = 99, one pixel above the cell's top, and the popup's
        // bottom edge is put there.
        CPoint bottom(0, (cellRect.bottom + 1) - (GetRowHeight() + 2));
        ClientToScreen(&bottom);
        topLeft.y = bottom.y - size.cy;
    }
    // SWP_NOACTIVATE lets the popup appear without taking activation, so typing continues where it
    // was.
    m_Popup.SetWindowPos(&CWnd::wndTop, topLeft.x, topLeft.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_Popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CCellPaneWnd::HideEditors()
{
    if (!m_hWnd)
        return;
    m_EditBox.ShowWindow(SW_HIDE);
    m_EditBox.SetWindowText("");
    // Closing a dropped list sends CBN_CLOSEUP at once, so OnCloseUpList and the model's
    // DropListCloseUp run before this method goes on.
    if (m_Combo.GetDroppedState())
        m_Combo.ShowDropDown(FALSE);
    m_Combo.ShowWindow(SW_HIDE);
    m_Popup.ShowWindow(SW_HIDE);
}

void CCellPaneWnd::FocusEditBox()
{
    if (m_EditBox.m_hWnd)
        m_EditBox.SetFocus();
}

void CCellPaneWnd::RepaintNow()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CCellPaneWnd::SetMouseCapture(bool on)
{
    // Capture is released only if this pane holds it; otherwise another window would lose its
    // mouse capture in the middle of a drag.
    if (on)
        SetCapture();
    else if (CWnd::GetCapture() && CWnd::GetCapture()->m_hWnd == m_hWnd)
        ReleaseCapture();
}

// ---------------------------------------------------------------------------
// Painting

void CCellPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}

// Paints into a device context the caller gives (PrintWindow, captures).
LRESULT CCellPaneWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    return ZoWnd::PrintClient(wParam, [this](CDC& dc) { Paint(dc); });
}

void CCellPaneWnd::Paint(CDC& dc)
{
    // The old font is kept and selected back at the end, since the context may belong to the
    // caller and m_Font must not stay selected in it.
    CFont* oldFont = m_Font ? dc.SelectObject(m_Font) : nullptr;
    CBrush focusBrush(0xFF0000);
    CRect client;
    GetClientRect(&client);
    const int W = client.right, H = client.bottom;
    const CPoint s = GetScrollPixels();
    const int sx = s.x, sy = s.y;
    const int hh = GetHeaderHeight(), rh = GetRowHeight(), lnw = GetLineNumWidth();

    // Header band.
    Fill(dc, 0, 0, W, hh - 1, m_LabelBackColor);
    // Fill leaves out its right and bottom edges, so this is a line one pixel high. White on top
    // and black at hh - 1 make the header look raised.
    Fill(dc, 0, 0, W, 1, kWhite);
    Fill(dc, 0, hh - 1, W, hh, kBlack);
    if (lnw != 0) {
        Fill(dc, 0, hh, lnw, hh + 1, kBlack);
        Fill(dc, lnw, hh, W, hh + 1, m_LineColor);
    } else {
        Fill(dc, 0, hh, W, hh + 1, m_LineColor);
    }

    // Titles.
    dc.SetTextColor(m_LabelTextColor);
    dc.SetBkMode(TRANSPARENT);
    // Starting at -sx moves the titles with the horizontal scroll, while the corner above the line
    // numbers is drawn at fixed positions.
    int x = -sx;
    if (lnw != 0) {
        Fill(dc, 0, 0, 1, hh - 1, kWhite);
        x += lnw;
        Fill(dc, lnw - 1, 0, lnw, hh - 1, kBlack);
        // Keeps titles that are scrolled to the left from painting over the line-number corner.
        dc.IntersectClipRect(lnw, 0, W, H);
    }
    Fill(dc, x, 0, x + 1, hh - 1, kBlack);
    ++x;
    for (const CCellColumn& col : m_Columns) {
        Fill(dc, x, 0, x + 1, hh - 1, kWhite);
        CRect tr = col.m_RightAlign ? CRect(x, 0, x + col.m_Width - 3, hh - 1) : CRect(x + 3, 0, x + col.m_Width, hh - 1);
        dc.DrawText(col.m_Title, &tr, kCellText | (col.m_RightAlign ? DT_RIGHT : DT_LEFT));
        // A column takes its width plus one pixel for the divider. PaintRow steps the same way, so
        // titles and cells stay aligned; change both together.
        x += col.m_Width;
        Fill(dc, x, 0, x + 1, hh - 1, kBlack);
        ++x;
    }
    dc.SelectClipRgn(nullptr);

    // Rows.
    const int painted = GetLineCount() + ((m_Style & CELLS_EDITEXTRA) ? 1 : 0);
    // Rows repeat every rh + 1 pixels, and starting one row early covers a partly visible one.
    // With sy 63 and rh 20, 63 / 21 - 1 starts at row 2.
    int r = sy / (rh + 1) - 1;
    if (r < 0)
        r = 0;
    bool stopped = false;
    for (; r < painted; ++r) {
        const int y = GetCellRect(0, r).top - sy;
        if (y > H) {
            stopped = true;
            break;
        }
        PaintRow(dc, r, y, W, H, sx, focusBrush);
    }
    dc.SelectClipRgn(nullptr);
    // The rows ended before the bottom of the window. The background is not erased beforehand, so
    // the rest must be filled here: one row-high band, then white down to the bottom.
    if (!stopped) {
        const int y = GetCellRect(0, r).top - sy;
        const bool selected = (m_Style & CELLS_SELECTLINE) && r == m_SelLine;
        Fill(dc, 0, y, W, y + rh, selected ? kSelectColor : m_BackColor);
        if (y + rh < H)
            Fill(dc, 0, y + rh, W, H, kWhite);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CCellPaneWnd::PaintRow(CDC& dc, int r, int y, int W, int H, int sx, CBrush& focusBrush)
{
    const int rh = GetRowHeight(), hh = GetHeaderHeight(), lnw = GetLineNumWidth();
    const CCellLine* line = Line(r);
    COLORREF bg = m_BackColor;
    if ((m_Style & CELLS_SELECTLINE) && r == m_SelLine)
        bg = kSelectColor;
    // Per-line selection overrides the single selected line. A row without a line object keeps the
    // colour chosen above.
    if ((m_Style & CELLS_MULTILINE) && line)
        bg = line->m_Selected ? kSelectColor : m_BackColor;

    // Drops the clip left by the previous row, then shuts out the header so that a row scrolled
    // partly under it does not overwrite the titles.
    dc.SelectClipRgn(nullptr);
    dc.ExcludeClipRect(0, 0, W, hh);
    int x = -sx;
    if (lnw != 0) {
        dc.SetTextColor(m_LabelTextColor);
        Fill(dc, 0, y, lnw - 1, y + rh, m_LabelBackColor);
        Fill(dc, 0, y, 1, y + rh, kWhite);
        Fill(dc, 0, y, lnw - 1, y + 1, kWhite);
        // Both sources count from 0 and are shown from 1, so a stored 4 prints as 5. The extra row
        // has no stored number and uses its position.
        const int number = ((m_Style & CELLS_STOREDNUMBER) && line) ? line->m_LineNumber + 1 : r + 1;
        CString text;
        text.Format("%d", number);
        CRect nr(0, y, lnw, y + rh);
        dc.DrawText(text, &nr, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        Fill(dc, 0, y + rh, lnw, y + rh + 1, kBlack);
        x += lnw;
        Fill(dc, lnw - 1, y, lnw, y + rh + 1, kBlack);
        // From here on, cells scrolled to the left cannot cover the line number.
        dc.IntersectClipRect(lnw, 0, W, H);
    }
    Fill(dc, 0, y, W, y + rh, bg);
    Fill(dc, x, y, x + 1, y + rh + 1, m_LineColor);
    ++x;
    dc.SetTextColor(m_TextColor);
    // Focus in the edit box counts as focus in the pane, so the frame stays while a cell is being
    // edited.
    const bool hasFocus = CWnd::GetFocus() != nullptr &&
                          (CWnd::GetFocus()->m_hWnd == m_hWnd || CWnd::GetFocus()->m_hWnd == m_EditBox.m_hWnd);
    for (int c = 0; c < GetColumnCountInPane(); ++c) {
        const CCellColumn& col = m_Columns[c];
        const int width = col.m_Width;
        CRect tr = col.m_RightAlign ? CRect(x, y, x + width - 2, y + rh) : CRect(x + 2, y, x + width, y + rh);
        const UINT align = col.m_RightAlign ? DT_RIGHT : DT_LEFT;
        if (m_Style & CELLS_MULTICELL) {
            // Item takes the row first, while GetCellText below takes the column first; swapped
            // arguments would still compile.
            const CCellItem* item = Item(r, c);
            if (item && item->m_MultiSelected)
                Fill(dc, x, y, x + width, y + rh, kMultiCellColor);
        }
        const CString text = GetCellText(c, r);
        const int m = (tr.top + tr.bottom) / 2;
        // Type 5 draws a pair of up and down buttons at the right of the cell, rh - 4 pixels wide,
        // and the text gets what is left.
        if (col.m_Type == 5) {
            const int tl = tr.left, tt = tr.top, trr = tr.right, tb = tr.bottom;
            const int bw = rh - 4;
            CRect textRect(tl, tt, trr - bw, tb);
            dc.DrawText(text, &textRect, kCellText | align);
            const int bl = trr - bw;
            Fill(dc, bl, tt, trr, tb, 0xC8C8C8);
            Fill(dc, bl + 1, tt + 1, trr - 1, tt + 2, kWhite);
            Fill(dc, bl + 1, tt + 1, bl + 2, m, kWhite);
            Fill(dc, bl + 1, m + 1, trr - 1, m + 2, kWhite);
            Fill(dc, bl + 1, m + 1, bl + 2, tb - 1, kWhite);
            Fill(dc, trr - 1, tt + 1, trr, tb, kBlack);
            Fill(dc, bl + 1, tb - 1, trr, tb, kBlack);
            Fill(dc, bl + 1, m, trr, m + 1, kBlack);
            const int cx = (bl + trr) / 2;
            // Builds the upward arrow row by row, each two pixels wider than the one above. With
            // tt 0 and rh 20, m is 10, so yy runs from 3 to 8 and the widths from 1 to 11.
            for (int k = 0, yy = tt + 3; yy <= m - 2; ++k, ++yy)
                Fill(dc, cx - k, yy, cx + 1 + k, yy + 1, kBlack);
            // The downward arrow grows from its tip at tb - 3 upwards; in the same example yy runs
            // from 17 to 13 and the widths from 1 to 9.
            for (int k = 0, yy = tb - 3; yy >= m + 3; ++k, --yy)
                Fill(dc, cx - k, yy, cx + 1 + k, yy + 1, kBlack);
        } else if (col.m_Type == 6) {
            // Type 6 has a square of 11 by 11 pixels around the middle line, so the text area
            // starts 12 pixels in.
            CRect textRect(tr.left + 12, tr.top, tr.right, tr.bottom);
            dc.DrawText(text, &textRect, kCellText | align);
            Fill(dc, tr.left, m - 5, tr.left + 11, m + 6, kBlack);
        } else {
            dc.DrawText(text, &tr, kCellText | align);
        }
        Fill(dc, x, y + rh, x + width, y + rh + 1, m_LineColor);
        Fill(dc, x + width, y, x + width + 1, y + rh + 1, m_LineColor);
        if (c == m_SelColumn && r == m_SelLine && !(m_Style & CELLS_NOFOCUSFRAME) &&
            (hasFocus || (m_Style & CELLS_ALWAYSFRAME))) {
            // The frame lies one pixel outside the cell, on the grid lines, so it must be drawn
            // after them.
            CRect fr(x - 1, y - 1, x + width + 1, y + rh + 1);
            dc.FrameRect(&fr, &focusBrush);
        }
        x += width + 1;
    }
    // Carries the row's bottom line on to the window's edge when the columns do not fill the
    // width.
    if (x < W)
        Fill(dc, x, y + rh, W, y + rh + 1, m_LineColor);
}

BOOL CCellPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing, which avoids flicker; Paint therefore has
    // to cover the whole client area itself.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Scrolling

void CCellPaneWnd::ScrollRectFor(bool vertical)
{
    const CSize c = GetClientSize();
    // A vertical scroll leaves the header out of the moving area, and a horizontal one leaves out
    // the line-number column.
    CRect r = vertical ? CRect(0, GetHeaderHeight(), c.cx, c.cy) : CRect(GetLineNumWidth(), 0, c.cx, c.cy);
    SetScrollRect(r);
}

void CCellPaneWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Editing ends before anything moves, because an open editor was placed for the cell's old
    // position.
    EndEdit();
    ScrollRectFor(false);
    NotifyEditEnd();
    ZoWnd::CScrollWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CCellPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    EndEdit();
    ScrollRectFor(true);
    ZoWnd::CScrollWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    if (auto* partner = dynamic_cast<CCellPaneWnd*>(m_Partner)) {
        partner->EndEdit();
        partner->ScrollRectFor(true);
        // The partner keeps its own horizontal position and takes over the vertical one. Its
        // OnVScroll is not used, since that would move its own partner in turn.
        partner->SetScrollPosition(CPoint(partner->GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)));
        partner->NotifyEditEnd();
    }
    NotifyEditEnd();
}

BOOL CCellPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CRect client;
    GetClientRect(&client);
    if (client.Height() < m_TotalSize.cy) {
        // One line per message, whatever the size of zDelta; a negative delta, the wheel turned
        // towards the user, moves down.
        const int pos = GetScrollPos(SB_VERT) + (zDelta < 0 ? 1 : -1);
        ScrollRectFor(true);
        SetScrollPosition(CPoint(GetScrollPos(SB_HORZ), pos));
        if (auto* partner = dynamic_cast<CCellPaneWnd*>(m_Partner)) {
            partner->ScrollRectFor(true);
            // The position is read back from this pane, so the partner follows what was really set
            // rather than what was asked for.
            partner->SetScrollPosition(CPoint(partner->GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)));
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Mouse and keys

void CCellPaneWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    MouseLButtonDown(point.x, point.y, (nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0);
}

void CCellPaneWnd::OnLButtonDblClk(UINT, CPoint point)
{
    MouseLButtonDblClk(point.x, point.y);
}

void CCellPaneWnd::OnLButtonUp(UINT, CPoint)
{
    MouseLButtonUp();
}

void CCellPaneWnd::OnRButtonDown(UINT, CPoint point)
{
    MouseRButtonDown(point.x, point.y);
}

void CCellPaneWnd::OnRButtonUp(UINT, CPoint point)
{
    MouseRButtonUp(point.x, point.y);
}

void CCellPaneWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    MouseMove(point.x, point.y, (nFlags & MK_LBUTTON) != 0);
    // Must follow MouseMove, so that the border test sees the new mouse position.
    m_CurrentCursor = IsOverBorderCursor() ? m_ResizeCursorHandle : m_ArrowCursor;
}

void CCellPaneWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_CurrentCursor = m_ArrowCursor;
    ZoWnd::CScrollWnd::OnNcMouseMove(nHitTest, point);
}

BOOL CCellPaneWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_CurrentCursor);
    // TRUE stops further processing, which would otherwise put the class cursor back.
    return TRUE;
}

void CCellPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyDownTyping(nChar);
    // Passes the message on with its original arguments, after the model has seen the key.
    Default();
}

void CCellPaneWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CCellPaneWnd::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    // Repaints so that the focus frame can disappear. A move into the edit box is left out because
    // PaintRow still counts it as focus; a null window means focus left for another application.
    if (pNewWnd == nullptr || pNewWnd->m_hWnd != m_EditBox.m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CCellPaneWnd::OnCloseUpList()
{
    DropListCloseUp();
}

BOOL CCellPaneWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        HWND h = pMsg->hwnd;
        // Keys are caught here before the edit box or combo box gets them. IsChild includes
        // windows nested inside the combo box.
        const bool ours = h == m_hWnd || h == m_EditBox.m_hWnd || h == m_Combo.m_hWnd ||
                          (m_Combo.m_hWnd && ::IsChild(m_Combo.m_hWnd, h));
        // TRUE consumes the key: it is neither translated to a character nor dispatched. The key
        // state is negative while Shift is down.
        if (ours && PreTranslateKeyDown(static_cast<UINT>(pMsg->wParam), ::GetKeyState(VK_SHIFT) < 0))
            return TRUE;
    }
    return ZoWnd::CScrollWnd::PreTranslateMessage(pMsg);
}
