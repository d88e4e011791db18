/*
 * Turns window input into edits of the relief document and paints the result. Points and scroll
 * positions become grid cells through Geometry(), which combines the document's zoom with the
 * cached client size and margins, so those must be current before drawing or hit-testing. A paste
 * lives in m_paste: a command begins it, the mouse moves it, a timer blinks it, and confirming,
 * cancelling or a zoom change ends it and closes its panel. While active, it takes the left button
 * ahead of the tools.
 */
#include "ReliefwrightView.h"

#include "PasteDlg.h"
#include "ReliefwrightApp.h"
#include "ReliefClipboard.h"
#include "ReliefwrightDoc.h"
#include "ReliefwrightRes.h"
#include "SinkDlg.h"

#include <algorithm>

// The run-time class made here is also what the document's walk over its views tests with
// IsKindOf.
IMPLEMENT_DYNCREATE(CReliefwrightView, CScrollView)

BEGIN_MESSAGE_MAP(CReliefwrightView, CScrollView)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND_RANGE(ID_PASTE_OVERWRITE, ID_PASTE_SUBTRACT, OnPasteConfirm)
    ON_COMMAND(ID_PASTE_CANCEL, OnPasteCancel)
    ON_COMMAND(ID_TRANS_SINK, OnTransSink)
    ON_UPDATE_COMMAND_UI(ID_TRANS_BARREL, OnUpdateNoPaste)
    ON_UPDATE_COMMAND_UI(ID_TRANS_SINK, OnUpdateNoPaste)
    ON_UPDATE_COMMAND_UI(ID_TRANS_ROTATE, OnUpdateNoPaste)
    ON_UPDATE_COMMAND_UI(ID_TRANS_SCALE, OnUpdateNoPaste)
    ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CReliefwrightView::CReliefwrightView() = default;

CReliefwrightView::~CReliefwrightView()
{
    // The panel object outlives its window, which OnDestroy closes; the object itself is freed
    // here.
    delete m_pPasteDlg;
}

CReliefwrightDoc* CReliefwrightView::GetDocument() const
{
    return static_cast<CReliefwrightDoc*>(m_pDocument);
}

ReliefViewGeometry CReliefwrightView::Geometry() const
{
    // This is a snapshot: after a scroll, resize or zoom step it is stale and has to be built
    // again.
    ReliefViewGeometry g;
    const CReliefwrightDoc* doc = GetDocument();
    g.div = doc->m_nZoomDiv;
    g.mul = doc->m_nZoomMul;
    g.scroll = GetScrollPosition();
    g.margin = CSize(m_nMarginX, m_nMarginY);
    g.client = CSize(m_nClientWidth, m_nClientHeight);
    return g;
}

void CReliefwrightView::UpdateScrollSizes()
{
    const CSize display = GetDocument()->GetDisplaySize();
    // One client size is added to the map's, leaving half a window of room on each side. A
    // 400-pixel-wide map in a 1000-pixel client gives an extent of 1400, so the scroll position
    // runs from 0 to 400.
    SetScrollSizes(MM_TEXT, CSize(display.cx + m_nClientWidth, display.cy + m_nClientHeight));
}

void CReliefwrightView::OnInitialUpdate()
{
    CRect client;
    GetClientRect(&client);
    m_nClientWidth = client.Width();
    m_nClientHeight = client.Height();
    m_nMarginX = m_nClientWidth / 2;
    m_nMarginY = m_nClientHeight / 2;
    UpdateScrollSizes();
    // The extent must be set before this, as it limits the position. Scrolling by one margin
    // brings the map's top-left corner to the window's.
    ScrollToPosition(CPoint(m_nClientWidth / 2, m_nClientHeight / 2));
    CScrollView::OnInitialUpdate();
}

void CReliefwrightView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (!GetSafeHwnd())
        return;
    UpdateScrollSizes();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CReliefwrightView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    m_nMarginX = cx / 2;
    m_nMarginY = cy / 2;
    // Size messages can arrive while the window is being created, before a document is attached,
    // and UpdateScrollSizes reads the document.
    if (GetDocument())
        UpdateScrollSizes();
}

BOOL CReliefwrightView::OnEraseBkgnd(CDC*)
{
    return TRUE;   // the drawing covers the whole client area
}

// The lines run on the given right and bottom coordinates themselves, whereas GDI's clip and fill
// rectangles leave those out.
void CReliefwrightView::DrawOutline(CDC* pDC, const CRect& r, COLORREF colour)
{
    CPen pen(PS_DOT, 1, colour);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    pDC->LineTo(r.left, r.top);
    // The pen is destroyed when this scope ends and must not still be selected then.
    pDC->SelectObject(old);
}

void CReliefwrightView::OnDraw(CDC* pDC)
{
    CReliefwrightDoc* doc = GetDocument();
    Zo3dMap::CCtrlElvMap& map = doc->m_ElvMap;
    const ReliefViewGeometry g = Geometry();
    const int d = g.div, m = g.mul;
    const CRect mapRect = g.MapDisplayRect(doc->GetDisplaySize());
    // In the blink phase the picture is left out and the map shows through, so the user can see
    // what the block would cover.
    const bool picture = m_paste.active && !m_paste.blink;
    CRect block;
    if (m_paste.active) {
        block = g.GridRectToDisplay(m_paste.Cells());
        // The outline lies on the right and bottom coordinates, which a clip rectangle excludes.
        // With edges at 10 and 19, the clip becomes 10 to 20 and takes in pixel 19.
        block.right += 1;
        block.bottom += 1;
    }
    const int saved = pDC->SaveDC();
    // 1. The block's picture is drawn instead of the map under it.
    if (picture)
        pDC->ExcludeClipRect(&block);
    // 2, 3. The visible part of the map.
    ReliefViewGeometry::Window w;
    if (g.VisibleWindow(map.m_Width, map.m_Height, w)) {
        // The bitmap has to be rendered for this window before it is copied. Its origin is the
        // window's corner, so the copy reads from 0, 0 however far the view is scrolled.
        doc->RenderWindow(w.x, w.y, w.w, w.h, w.dw, w.dh);
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), map.GetHbmp());
        pDC->BitBlt(w.dest.x, w.dest.y, w.dw, w.dh, &mem, 0, 0, SRCCOPY);
        ::SelectObject(mem.GetSafeHdc(), old);
    }
    // 4. From here on the clip is the map alone (the block drawn in again).
    pDC->RestoreDC(saved);
    const int clipped = pDC->SaveDC();
    pDC->IntersectClipRect(&mapRect);
    // 5. The paste's picture.
    if (picture && m_previewMap.GetHbmp()) {
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_previewMap.GetHbmp());
        // Begin was given the zoom divisor for this picture, so a reduced one is copied as it is:
        // 120 cells at divisor 4 take 30 pixels. Only at divisor 1 with a multiplier is it
        // stretched: 120 cells at multiplier 3 take 360.
        if (d != 1 || m == 1) {
            pDC->BitBlt(block.left, block.top, m_paste.width / d, m_paste.height / d, &mem, 0, 0,
                        SRCCOPY);
        } else {
            // This mode does not blend neighbouring pixels, so each enlarged cell keeps one solid
            // colour.
            pDC->SetStretchBltMode(COLORONCOLOR);
            pDC->StretchBlt(block.left, block.top, m_paste.width * m, m_paste.height * m, &mem, 0, 0,
                            m_paste.width, m_paste.height, SRCCOPY);
        }
        ::SelectObject(mem.GetSafeHdc(), old);
    }
    // 6. The selection.
    if (HasSelection()) {
        // A drag up or to the left leaves the corners reversed. Only the copy is put in order,
        // because the stored rectangle's left and top are the anchor of a drag still in progress.
        CRect sel = m_rcSelection;
        sel.NormalizeRect();
        DrawOutline(pDC, g.GridRectToDisplay(sel), RGB(0, 0, 0));
    }
    // 7. The paste's outline, in both blink phases.
    if (m_paste.active)
        DrawOutline(pDC, g.GridRectToDisplay(m_paste.Cells()), RGB(255, 0, 0));
    pDC->RestoreDC(clipped);
    // 8. White around the map.
    const int saved2 = pDC->SaveDC();
    // OnEraseBkgnd clears nothing, so this fill has to cover what surrounds the map. Leaving the
    // map out of it avoids flicker.
    pDC->ExcludeClipRect(&mapRect);
    const CPoint scroll = GetScrollPosition();
    // Drawing coordinates are offset by the scroll position, so the visible area starts at scroll
    // and not at 0, 0.
    pDC->FillSolidRect(scroll.x, scroll.y, m_nClientWidth, m_nClientHeight, RGB(255, 255, 255));
    pDC->RestoreDC(saved2);
}

BOOL CReliefwrightView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// --- Selection and paste helpers. -----------------------------------------------------------

void CReliefwrightView::ClearSelection()
{
    m_bAreaDrag = false;
    m_rcSelection = CRect(0, 0, 0, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CRect CReliefwrightView::PasteClientRect() const
{
    CRect r = Geometry().GridRectToDisplay(m_paste.Cells());
    const CPoint scroll = GetScrollPosition();
    // Invalidation works in client pixels: a block at display x 900 in a view scrolled to 640 lies
    // at client x 260. The extra pixel below takes in the outline, as in OnDraw.
    r.OffsetRect(-scroll.x, -scroll.y);
    r.right += 1;
    r.bottom += 1;
    return r;
}

void CReliefwrightView::EndPastePanel()
{
    // The window may already be gone while the object is still held, so the flag is checked first.
    // That makes repeated calls harmless; the pointer stays valid until the next paste or the
    // destructor deletes it.
    if (m_pPasteDlg && !m_pPasteDlg->m_bDestroyed)
        m_pPasteDlg->DestroyWindow();
}

void CReliefwrightView::AbandonPaste()
{
    if (!m_paste.active)
        return;
    m_paste.Cancel();
    EndPastePanel();
    Invalidate(FALSE);
}

// --- Commands. -----------------------------------------------------------------------------------

void CReliefwrightView::OnEditCopy()
{
    ReliefClipboard::Copy(GetSafeHwnd(), ReliefApp()->m_nClipFormat, GetDocument()->m_ElvMap, m_rcSelection);
}

void CReliefwrightView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

void CReliefwrightView::OnEditPaste()
{
    m_bAreaDrag = false;
    m_rcSelection = CRect(0, 0, 0, 0);
    std::vector<short> samples;
    int w = 0, h = 0;
    if (ReliefClipboard::Read(GetSafeHwnd(), ReliefApp()->m_nClipFormat, samples, w, h) !=
        ReliefClipboard::ReadResult::block)
        return;
    CReliefwrightDoc* doc = GetDocument();
    bool enlarged = false;
    // The samples are moved into the paste, which starts at the top-left visible cell. If Begin
    // refuses, neither panel nor timer is started.
    if (!m_paste.Begin(*doc, std::move(samples), w, h, Geometry().TopLeftVisibleCell(),
                       m_previewMap, doc->m_nZoomDiv, enlarged))
        return;
    // The new extent must be in place before scrolling, as it limits the position. The view goes
    // to the left end and keeps its height.
    if (enlarged) {
        UpdateScrollSizes();
        ScrollToPosition(CPoint(0, GetScrollPosition().y));
    }
    // A panel left from an earlier paste is closed and freed first, so the view owns at most one.
    EndPastePanel();
    delete m_pPasteDlg;
    m_pPasteDlg = new CPasteDlg(this);
    if (m_pPasteDlg->Create(this)) {
        CRect client, panel;
        GetClientRect(&client);
        // GetWindowRect reports screen coordinates, so the client rectangle is converted to match.
        // With a client from 100 to 900 the centre is 500, and a panel 200 wide starts at 400.
        ClientToScreen(&client);
        m_pPasteDlg->GetWindowRect(&panel);
        m_pPasteDlg->MoveWindow(client.CenterPoint().x - panel.Width() / 2,
                                client.CenterPoint().y - panel.Height() / 2, panel.Width(),
                                panel.Height());
        m_pPasteDlg->ShowWindow(SW_SHOW);
    }
    // Setting timer 1 again replaces the running one, so repeated pastes do not add timers. One
    // tick comes about every 300 ms.
    SetTimer(1, 300);
    Invalidate(FALSE);
}

void CReliefwrightView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_paste.active && ReliefClipboard::HasBlock(ReliefApp()->m_nClipFormat));
}

void CReliefwrightView::OnPasteConfirm(UINT id)
{
    CReliefwrightDoc* doc = GetDocument();
    // The command's offset in its id range is the paste mode, so the ids must stay consecutive and
    // in the order Confirm expects; ID_PASTE_OVERWRITE gives 0.
    m_paste.Confirm(*doc, static_cast<int>(id - ID_PASTE_OVERWRITE));
    EndPastePanel();
    // Confirming changes the document, so its other views need repainting too; cancelling repaints
    // this one alone.
    doc->UpdateAllViews(nullptr);
    Invalidate(FALSE);
}

void CReliefwrightView::OnPasteCancel()
{
    m_paste.Cancel();
    EndPastePanel();
    Invalidate(FALSE);
}

void CReliefwrightView::OnUpdateNoPaste(CCmdUI* pCmdUI)
{
    // Serves the four transform commands, which are greyed while a block is still being placed.
    pCmdUI->Enable(!m_paste.active);
}

void CReliefwrightView::OnTransSink()
{
    CReliefwrightDoc* doc = GetDocument();
    if (!doc->HasMap())
        return;
    CSinkDlg dlg;
    dlg.m_bHasSelection = HasSelection();
    // Area 1 is the whole grid. The dialog presets it when nothing is selected, so the empty
    // rectangle is not offered as the area.
    if (dlg.DoModal() == IDOK)
        doc->Sink(dlg.m_nAmount, dlg.m_nArea == 1, m_rcSelection, dlg.m_bKeepLand != FALSE);
}

void CReliefwrightView::StepZoom(int direction)
{
    // A right drag remembers a scroll position of the old zoom, which would make the view jump
    // under the new one.
    m_bRightDrag = false;
    CReliefwrightDoc* doc = GetDocument();
    SetRedraw(FALSE);
    // The position is kept in grid units across the step and converted back with the new zoom, so
    // the view holds its place on the map.
    const CPoint grid = ReliefViewGeometry::ScrollToGrid(GetScrollPosition(), doc->m_nZoomDiv,
                                                         doc->m_nZoomMul);
    doc->StepZoom(direction);
    UpdateScrollSizes();
    ScrollToPosition(ReliefViewGeometry::GridToScroll(grid, doc->m_nZoomDiv, doc->m_nZoomMul));
    // Redrawing was off to hide the half-changed state. It must be on again before UpdateAllViews,
    // because OnUpdate repaints at once.
    SetRedraw(TRUE);
    doc->UpdateAllViews(nullptr);
}

// Minus one is a step in and plus one a step out; the wheel handler uses the same signs.
void CReliefwrightView::OnZoomIn() { StepZoom(-1); }
void CReliefwrightView::OnZoomOut() { StepZoom(1); }

// --- Mouse. --------------------------------------------------------------------------------------

void CReliefwrightView::PenAt(CPoint point)
{
    CReliefwrightDoc* doc = GetDocument();
    const ReliefShell::PenSettings pen = ReliefApp()->GetPenSettings();
    // The cell is not clamped, so a brush centred just outside the map reaches ApplyPen as it is.
    const CPoint cell = Geometry().ClientToCell(point);
    const CRect rect = doc->ApplyPen(cell.x, cell.y, pen.content, pen.size, pen.amount, pen.target);
    if (!rect.IsRectEmpty()) {
        const CRect client = Geometry().PenRepaintRect(rect);
        InvalidateRect(&client, FALSE);
        // Painting at once, without waiting for the queue to empty, lets the stroke keep up with
        // the mouse.
        UpdateWindow();
    }
    doc->SetModifiedFlag(TRUE);
}

void CReliefwrightView::OnLButtonDown(UINT, CPoint point)
{
    CReliefwrightDoc* doc = GetDocument();
    const CPoint cell = Geometry().ClientToCell(point);
    if (m_paste.active) {
        m_paste.BeginDrag(cell);
        return;
    }
    switch (ReliefApp()->m_nTool) {
    case 0:
        if (cell.x >= 0 && cell.y >= 0 && cell.x < doc->m_ElvMap.m_Width &&
            cell.y < doc->m_ElvMap.m_Height) {
            m_bAreaDrag = true;
            // Both corners are the same cell, which HasSelection counts as empty, so a plain click
            // deselects. Dragging from (3, 4) to (3, 9) already selects, as the rows differ.
            m_rcSelection = CRect(cell, cell);
        } else {
            m_bAreaDrag = false;
            m_rcSelection = CRect(0, 0, 0, 0);
        }
        Invalidate(FALSE);
        break;
    case 1:
        // If the document refuses the stroke, m_bPenDrawing is not set here and this press draws
        // nothing.
        if (!doc->BeginStroke())
            return;
        PenAt(point);
        m_bPenDrawing = true;
        break;
    default:
        break;   // the polygon tool draws nothing
    }
}

void CReliefwrightView::OnLButtonUp(UINT, CPoint)
{
    m_bAreaDrag = false;
    m_paste.EndDrag();
}

void CReliefwrightView::OnMouseMove(UINT nFlags, CPoint point)
{
    CReliefwrightDoc* doc = GetDocument();
    if (m_bRightDrag) {
        if (!(nFlags & MK_RBUTTON)) {
            m_bRightDrag = false;
        } else {
            // The position is computed from where the drag began, so rounding or limits do not add
            // up. Pressed at x 300 with scroll 500, a move to 280 scrolls to 520.
            ScrollToPosition(CPoint(m_ptRightScroll.x + m_ptRightStart.x - point.x,
                                    m_ptRightScroll.y + m_ptRightStart.y - point.y));
            Invalidate(FALSE);
        }
    }
    // The mouse is not captured, so the release may go to another window. The first move without
    // the button ends whatever was being dragged.
    if (!(nFlags & MK_LBUTTON)) {
        m_bPenDrawing = false;
        m_bAreaDrag = false;
        m_paste.EndDrag();
        return;
    }
    // Clamping keeps a selection or paste drag on the map when the mouse leaves it; the pen below
    // uses the raw point.
    const CPoint clamped = ClampCell(Geometry().ClientToCell(point), doc->m_ElvMap.m_Width,
                                     doc->m_ElvMap.m_Height);
    if (m_paste.DragTo(clamped)) {
        Invalidate(FALSE);
    } else if (m_bAreaDrag) {
        m_rcSelection.right = clamped.x;
        m_rcSelection.bottom = clamped.y;
        Invalidate(FALSE);
    } else if (m_bPenDrawing) {
        PenAt(point);
    }
}

void CReliefwrightView::OnRButtonDown(UINT, CPoint point)
{
    m_bRightDrag = true;
    m_ptRightStart = point;
    m_ptRightScroll = GetScrollPosition();
    ::SetCursor(ReliefApp()->m_hMoveCursor);
}

void CReliefwrightView::OnRButtonUp(UINT, CPoint)
{
    m_bRightDrag = false;
    ::SetCursor(ReliefApp()->m_hArrowCursor);
}

BOOL CReliefwrightView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    m_bRightDrag = false;
    // Only the sign counts, so each wheel message is one zoom step whatever its size.
    if (zDelta != 0)
        StepZoom(zDelta > 0 ? -1 : 1);
    return TRUE;
}

BOOL CReliefwrightView::OnSetCursor(CWnd*, UINT, UINT)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const bool over = m_paste.IsOver(Geometry().ClientToCell(point));
    HCURSOR cursor = over || m_bRightDrag ? ReliefApp()->m_hMoveCursor : ReliefApp()->m_hArrowCursor;
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));   // arrow until start-up ends
    return TRUE;
}

void CReliefwrightView::OnTimer(UINT_PTR nIDEvent)
{
    // No handler here stops the timer when a paste ends, so later ticks rely on Tick returning
    // false.
    if (nIDEvent != 1 || !m_paste.Tick())
        return;
    const CRect r = PasteClientRect();
    InvalidateRect(&r, FALSE);
}

void CReliefwrightView::OnDestroy()
{
    EndPastePanel();
    CScrollView::OnDestroy();
}
