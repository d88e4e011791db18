/*
 * Shows a view's printed pages on screen by recording each one as an enhanced metafile and scaling
 * it onto drawn sheets. Open makes the object; Begin prepares the reference device, page geometry,
 * windows and first recording before TakeOverFrame hides the frame's menu, pane and bars. What was
 * hidden is kept in m_saved, and m_bOpen makes sure it is put back once, by Close or by OnDestroy.
 * Paging and zooming change the page, sheet count or zoom step and repaint from the recordings in
 * m_recorded.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <algorithm>

namespace {

const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kShadow = RGB(64, 64, 64);
const COLORREF kEdge = RGB(0, 0, 0);
constexpr int kShadowDepth = 3;

// The frame at the top of the window's chain of frames.
CFrameWnd* TopLevelFrame(CWnd* pWnd)
{
    // The outermost frame is wanted because in an MDI program the nearest one is just the child.
    // Null if the view has no parent frame.
    CFrameWnd* top = nullptr;
    for (CFrameWnd* frame = AfxGetParentFrame(pWnd); frame != nullptr; frame = AfxGetParentFrame(frame))
        top = frame;
    return top;
}

CString PageText(UINT nFirst, UINT nLast)
{
    // Replacing a mark that the text lacks changes nothing, so the one-page and two-page texts
    // share this path.
    CString text = AfxLoadFrameworkString(nFirst == nLast ? AFX_IDS_PREVIEW_PAGE : AFX_IDS_PREVIEW_PAGES);
    CString first, last;
    first.Format("%u", nFirst);
    last.Format("%u", nLast);
    text.Replace("%1", first);
    text.Replace("%2", last);
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND_RANGE(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, OnFilePrintCmd)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PRINT, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_CLOSE, OnUpdateAlways)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// Also covers a preview whose window was never made; after an earlier release the call finds
// nothing left to do.
CPreviewView::~CPreviewView()
{
    ReleasePrinting();
}

void CPreviewView::PostNcDestroy()
{
    // The object goes with its window, so it must live on the heap and nobody may delete it while
    // the window exists.
    delete this;
}

CPreviewView* CPreviewView::FromFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->m_pPreviewPane == nullptr ||
        !pFrame->m_pPreviewPane->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return nullptr;
    return static_cast<CPreviewView*>(pFrame->m_pPreviewPane);
}

BOOL CPreviewView::Open(CView* pPrintView)
{
    CFrameWnd* frame = TopLevelFrame(pPrintView);
    // A frame holds one preview at a time.
    if (frame == nullptr || frame->m_pPreviewPane != nullptr)
        return FALSE;
    CPreviewView* preview = new CPreviewView;
    if (!preview->Begin(pPrintView, frame)) {
        // Copied out first, because either branch below deletes the object that holds it.
        const HWND focus = preview->m_saved.hFocus;
        if (preview->GetSafeHwnd() != nullptr)
            preview->DestroyWindow();  // deletes it
        else
            delete preview;
        if (focus != nullptr && ::IsWindow(focus) && ::GetFocus() != focus)
            ::SetFocus(focus);
        return FALSE;
    }
    return TRUE;
}

BOOL CPreviewView::Begin(CView* pPrintView, CFrameWnd* pFrame)
{
    // The focus before anything is made (the bar's dialog takes it).
    m_saved.hFocus = ::GetFocus();
    m_pFrame = pFrame;
    m_pPrintView = pPrintView;
    // The handle is kept beside the pointer so that PrintViewAlive can check the view without
    // touching it.
    m_hPrintView = pPrintView->GetSafeHwnd();
    m_info.m_bPreview = TRUE;
    if (CWinApp* app = AfxGetApp())
        m_info.m_strPrinterName = app->m_strPrinterName;
    // The view may decline (its message, if any, is its own).
    if (!pPrintView->OnPreparePrinting(&m_info)) {
        // The view may have opened the printer before declining. It is closed here because
        // m_hRefDC is not set yet and ReleasePrinting would return early.
        if (m_info.m_hPrinterDC != nullptr)
            AfxGetPrinterSeam()->ClosePrinter(m_info.m_hPrinterDC);
        m_info.m_hPrinterDC = nullptr;
        return FALSE;
    }
    // The screen's resolution is needed in both cases. With a printer this DC is released at once;
    // without one it becomes the reference DC and is held until ReleasePrinting.
    HDC screen = ::GetDC(nullptr);
    if (screen != nullptr)
        m_screenDpi = CSize(::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY));
    if (m_info.m_hPrinterDC != nullptr) {
        m_hRefDC = m_info.m_hPrinterDC;
        if (screen != nullptr)
            ::ReleaseDC(nullptr, screen);
        const HDC p = m_hRefDC;
        m_page = PreviewPageFromCaps(::GetDeviceCaps(p, HORZRES), ::GetDeviceCaps(p, VERTRES),
                                     ::GetDeviceCaps(p, PHYSICALWIDTH), ::GetDeviceCaps(p, PHYSICALHEIGHT),
                                     ::GetDeviceCaps(p, PHYSICALOFFSETX), ::GetDeviceCaps(p, PHYSICALOFFSETY),
                                     ::GetDeviceCaps(p, LOGPIXELSX), ::GetDeviceCaps(p, LOGPIXELSY));
    } else {
        // No printer: A4 portrait, drawn with the screen's measures.
        m_hRefDC = screen;
        m_bScreenRef = TRUE;
        m_page = PreviewA4Portrait(m_screenDpi.cx, m_screenDpi.cy);
    }
    // Starts at 0,0 because a printer DC has its origin at the corner of the printable area, not
    // of the paper.
    m_info.m_rectDraw = CRect(0, 0, m_page.printable.Width(), m_page.printable.Height());
    m_nCurPage = m_info.GetMinPage();
    m_nPages = 1;

    const CString failed = AfxLoadFrameworkString(AFX_IDS_PREVIEW_FAILED);
    CCreateContext context;
    // The tests stop at the first failure, so the bar is made only once the preview window exists.
    // Open cleans up whatever was made.
    if (m_hRefDC == nullptr ||
        !Create(nullptr, nullptr, WS_CHILD | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_LAST,
                &context) ||
        !m_bar.Create(pFrame, AFX_IDD_PREVIEW_TOOLBAR, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        AfxMessageBox(failed, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The page is recorded before the frame changes: a page that cannot be
    // recorded leaves everything as it was.
    {
        // The wrapper only borrows the DC: without Detach its destructor would delete it. m_bBegun
        // then obliges ReleasePrinting to make the matching OnEndPrinting call.
        CDC dc;
        dc.Attach(m_hRefDC);
        dc.m_bPrinting = TRUE;
        pPrintView->OnBeginPrinting(&dc, &m_info);
        dc.Detach();
        m_bBegun = TRUE;
    }
    if (RecordedPage(m_nCurPage) == nullptr) {
        AfxMessageBox(failed, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    TakeOverFrame();
    return TRUE;
}

void CPreviewView::TakeOverFrame()
{
    CFrameWnd* frame = m_pFrame;
    // Everything is read before anything is hidden; afterwards the menu would be gone and the bars
    // would count as invisible.
    m_saved.hPane = frame->GetClientPane();
    m_saved.hMenu = ::GetMenu(frame->m_hWnd);
    m_saved.pActiveView = frame->m_pViewActive;
    m_saved.strLastMessage = frame->m_strLastMessage;
    m_saved.bHasLastMessage = frame->m_bHasLastMessage;
    if (CStatusBar* status = frame->GetStatusBar())
        m_saved.strStatus = status->GetPaneText(0);
    // Only bars visible now are noted, so one the user had already hidden stays hidden later. The
    // status bar is left out because it shows the page number.
    for (CControlBar* bar : frame->m_listControlBars) {
        if (bar != &m_bar && bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible() &&
            bar->GetDlgCtrlID() != AFX_IDW_STATUS_BAR)
            m_saved.hiddenBars.push_back(bar);
    }
    // While this is set, CMDIFrameWnd no longer offers commands and keys to the active child.
    frame->m_pPreviewPane = this;
    m_bOpen = TRUE;
    for (CControlBar* bar : m_saved.hiddenBars)
        bar->ShowWindow(SW_HIDE);
    if (m_saved.hPane != nullptr)
        ::ShowWindow(m_saved.hPane, SW_HIDE);
    if (m_saved.hMenu != nullptr)
        ::SetMenu(frame->m_hWnd, nullptr);
    m_bar.ShowWindow(SW_SHOWNOACTIVATE);
    ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    // Has to come before ShowPageNumber, whose text depends on the number of sheets in the layout.
    Relayout();
    SetFocus();
    ShowPageNumber();
    frame->OnIdleUpdateCmdUI();
}

void CPreviewView::Close()
{
    if (!m_bOpen)
        return;
    // Cleared first, so the later OnDestroy does not restore the frame a second time.
    m_bOpen = FALSE;
    ReleasePrinting();
    RestoreFrame();
    // This may run inside a click on the bar: the windows go afterwards.
    PostMessage(WM_CLOSE);
}

void CPreviewView::ReleasePrinting()
{
    for (auto& recorded : m_recorded)
        ::DeleteEnhMetaFile(recorded.second);
    m_recorded.clear();
    // A null reference DC means there is nothing to end or give back, which makes repeated calls
    // harmless.
    if (m_hRefDC == nullptr)
        return;
    // OnEndPrinting answers an earlier OnBeginPrinting, and is skipped if the view has been
    // destroyed in the meantime.
    if (m_bBegun && PrintViewAlive()) {
        CDC dc;
        dc.Attach(m_hRefDC);
        dc.m_bPrinting = TRUE;
        m_pPrintView->OnEndPrinting(&dc, &m_info);
        dc.Detach();
    }
    // A DC from GetDC goes back through ReleaseDC; the printer's has to be closed where it was
    // opened.
    if (m_bScreenRef)
        ::ReleaseDC(nullptr, m_hRefDC);
    else
        AfxGetPrinterSeam()->ClosePrinter(m_hRefDC);
    m_hRefDC = nullptr;
    m_info.m_hPrinterDC = nullptr;
    // From here PrintViewAlive is false, so no further page can be recorded.
    m_pPrintView = nullptr;
}

void CPreviewView::RestoreFrame()
{
    CFrameWnd* frame = m_pFrame;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    frame->m_pPreviewPane = nullptr;
    ShowWindow(SW_HIDE);
    m_bar.ShowWindow(SW_HIDE);
    frame->RemoveControlBar(&m_bar);
    // Tells OnDestroy that the bar has already been taken off the frame.
    m_bar.m_pDockSite = nullptr;
    // The saved menu and windows may have been destroyed during the preview, so each handle is
    // tested before use.
    if (m_saved.hMenu != nullptr && ::IsMenu(m_saved.hMenu)) {
        ::SetMenu(frame->m_hWnd, m_saved.hMenu);
        ::DrawMenuBar(frame->m_hWnd);
    }
    if (m_saved.hPane != nullptr && ::IsWindow(m_saved.hPane))
        ::ShowWindow(m_saved.hPane, SW_SHOW);
    for (CControlBar* bar : m_saved.hiddenBars) {
        // The pointer is looked up in the frame's list before it is used, so a bar removed during
        // the preview is not touched.
        const auto& bars = frame->m_listControlBars;
        if (std::find(bars.begin(), bars.end(), bar) != bars.end() && bar->GetSafeHwnd() != nullptr)
            bar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    frame->RecalcLayout();
    // A view that became active in the meantime keeps its place.
    if (frame->m_pViewActive == this || frame->m_pViewActive == nullptr)
        frame->m_pViewActive = m_saved.pActiveView;
    frame->m_strLastMessage = m_saved.strLastMessage;
    frame->m_bHasLastMessage = m_saved.bHasLastMessage;
    if (CStatusBar* status = frame->GetStatusBar())
        status->SetPaneText(0, m_saved.strStatus);
    if (m_saved.hFocus != nullptr && ::IsWindow(m_saved.hFocus))
        ::SetFocus(m_saved.hFocus);
    else
        frame->SetFocus();
}

void CPreviewView::OnDestroy()
{
    // Closing without Close (the frame going away) still puts it back.
    if (m_bOpen) {
        // The same steps in the same order as Close, but without posting WM_CLOSE, as the window
        // is already going.
        m_bOpen = FALSE;
        ReleasePrinting();
        RestoreFrame();
    }
    if (m_bar.GetSafeHwnd() != nullptr) {
        // The bar is still docked here when Begin failed after creating it, since RestoreFrame
        // never ran.
        if (m_pFrame != nullptr && m_bar.m_pDockSite == m_pFrame)
            m_pFrame->RemoveControlBar(&m_bar);
        m_bar.m_pDockSite = nullptr;
        m_bar.DestroyWindow();
    }
    // Without this the frame would keep a pointer to a view that is about to be deleted.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr && m_pFrame->m_pViewActive == this)
        m_pFrame->m_pViewActive = m_saved.pActiveView;
    CScrollView::OnDestroy();
}

BOOL CPreviewView::PrintViewAlive() const
{
    // Windows can reuse a handle, so being a window is not enough: it must still map to the same
    // object. The pointer is only compared, never followed.
    return m_pPrintView != nullptr && ::IsWindow(m_hPrintView) &&
           CWnd::FromHandlePermanent(m_hPrintView) == m_pPrintView;
}

UINT CPreviewView::GetPageCount() const
{
    // Both ends count: pages 3 to 7 make 5. A reversed range counts as one page.
    const UINT first = m_info.GetMinPage(), last = m_info.GetMaxPage();
    return last >= first ? last - first + 1 : 1;
}

// ---------------------------------------------------------------- pages

HENHMETAFILE CPreviewView::RecordedPage(UINT nPage)
{
    // The view draws a page once; later repaints and zoom steps replay the stored recording.
    const auto found = m_recorded.find(nPage);
    if (found != m_recorded.end())
        return found->second;
    if (!PrintViewAlive() || m_hRefDC == nullptr)
        return nullptr;
    // The recording's frame is the printable area, in hundredths of a
    // millimetre by the device's own measure of its pixels.
    const int horzRes = std::max(1, ::GetDeviceCaps(m_hRefDC, HORZRES));
    // At least 1, so that a device reporting 0 never gives a zero divisor or an empty frame.
    const int vertRes = std::max(1, ::GetDeviceCaps(m_hRefDC, VERTRES));
    const int horzSize = std::max(1, ::GetDeviceCaps(m_hRefDC, HORZSIZE));
    const int vertSize = std::max(1, ::GetDeviceCaps(m_hRefDC, VERTSIZE));
    // Pixels times hundredths of a millimetre, divided by the device's pixels: 4800 pixels on a
    // device 4800 pixels and 203 mm wide give 4800 * 20300 / 4800 = 20300, or 203 mm.
    const RECT frame = {0, 0, ::MulDiv(m_page.printable.Width(), horzSize * 100, horzRes),
                        ::MulDiv(m_page.printable.Height(), vertSize * 100, vertRes)};
    HDC record = ::CreateEnhMetaFileW(m_hRefDC, nullptr, &frame, nullptr);
    if (record == nullptr)
        return nullptr;
    // Text in the DC's default font gets that font as one of its own: the
    // stock font is recorded so that under Wine only the first double-byte
    // character of a text plays back.
    LOGFONTW standard = {};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(standard), &standard);
    HFONT font = ::CreateFontIndirectW(&standard);
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(record, font) : nullptr;
    {
        CDC dc;
        dc.Attach(record);
        dc.m_bPrinting = TRUE;
        // Measurements are asked of the reference device while the drawing goes into the
        // recording.
        dc.m_hAttribDC = m_hRefDC;
        // Both fields are set before OnPrepareDC, which may clear m_bContinuePrinting to say that
        // the document has ended.
        m_info.m_nCurPage = nPage;
        m_info.m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(&dc, &m_info);
        // A page the view does not go on to stays blank.
        if (m_info.m_bContinuePrinting) {
            const int saved = dc.SaveDC();
            m_pPrintView->OnPrint(&dc, &m_info);
            dc.RestoreDC(saved);
        }
        // Both handles belong to others and must leave the wrapper before its destructor runs.
        dc.m_hAttribDC = nullptr;
        dc.Detach();
    }
    // A font cannot be deleted properly while it is selected, so the old one goes back before the
    // recording closes.
    if (oldFont != nullptr)
        ::SelectObject(record, oldFont);
    HENHMETAFILE page = ::CloseEnhMetaFile(record);
    if (font != nullptr)
        ::DeleteObject(font);
    // A failed recording is not stored, so the next request tries again.
    if (page != nullptr)
        m_recorded[nPage] = page;
    return page;
}

CRect CPreviewView::GetPrintableRectOnScreen(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_layout.sheetCount)
        return CRect();
    // Layout coordinates ignore scrolling: a sheet part at x = 10 with the view scrolled by 40
    // lies at -30 in the window.
    CRect r = PreviewPrintableRect(m_page, m_layout.sheets[nIndex]);
    const CPoint scroll = GetScrollPosition();
    r.OffsetRect(-scroll.x, -scroll.y);
    return r;
}

void CPreviewView::DrawSheet(CDC* pDC, int nIndex, UINT nPage)
{
    const CRect sheet = m_layout.sheets[nIndex];
    CRect shadow = sheet;
    shadow.OffsetRect(kShadowDepth, kShadowDepth);
    pDC->FillSolidRect(&shadow, kShadow);
    pDC->FillSolidRect(&sheet, kPaper);
    CBrush edge(kEdge);
    pDC->FrameRect(&sheet, &edge);
    // The blank paper is already drawn. With 5 pages and two sheets starting at page 5, the second
    // sheet stays empty.
    if (nPage > m_info.GetMaxPage())
        return;
    HENHMETAFILE page = RecordedPage(nPage);
    if (page == nullptr)
        return;
    // Played into a bitmap of the visible printable part, which also clips
    // whatever the view drew beyond the page.
    CRect target = PreviewPrintableRect(m_page, sheet);
    // Turns the scrolled logical position into client pixels, so that it can be cut against the
    // client area.
    pDC->LPtoDP(&target);
    CRect client;
    GetClientRect(&client);
    CRect visible;
    if (!visible.IntersectRect(&target, &client))
        return;
    HDC mem = ::CreateCompatibleDC(pDC->m_hDC);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = visible.Width();
    // A negative height makes the bitmap run from the top row down.
    bi.bmiHeader.biHeight = -visible.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (mem == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        if (mem != nullptr)
            ::DeleteDC(mem);
        return;
    }
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    ::PatBlt(mem, 0, 0, visible.Width(), visible.Height(), WHITENESS);
    ::SetStretchBltMode(mem, HALFTONE);
    ::SetBrushOrgEx(mem, 0, 0, nullptr);
    // The whole page is placed relative to the bitmap's corner, so the scale does not depend on
    // what is visible. With target.left = -30 and visible.left = 0, dest.left is -30 and the first
    // 30 pixels are cut off.
    RECT dest = {target.left - visible.left, target.top - visible.top, target.right - visible.left,
                 target.bottom - visible.top};
    ::PlayEnhMetaFile(mem, page, &dest);
    // The rectangle is already in device pixels, so scrolling must not be applied again. The
    // restore brings the mapping back for the next sheet.
    const int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    ::BitBlt(pDC->m_hDC, visible.left, visible.top, visible.Width(), visible.Height(), mem, 0, 0, SRCCOPY);
    pDC->RestoreDC(saved);
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    // The window's ground around the sheets, then each sheet.
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    // The DC is shifted by the scroll position, so the client area has to be moved into the same
    // coordinates.
    client.OffsetRect(scroll.x, scroll.y);
    const int saved = pDC->SaveDC();
    // Leaving the sheets out of the ground fill keeps them from flashing grey on each repaint. The
    // restore lifts the exclusion before they are drawn.
    for (int i = 0; i < m_layout.sheetCount; ++i) {
        pDC->ExcludeClipRect(&m_layout.sheets[i]);
    }
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    pDC->RestoreDC(saved);
    for (int i = 0; i < m_layout.sheetCount; ++i)
        DrawSheet(pDC, i, m_nCurPage + static_cast<UINT>(i));
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // OnDraw covers the window
}

LRESULT CPreviewView::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    const int saved = dc.SaveDC();
    // The given DC carries no scroll offset of its own, so it is prepared here as for painting.
    // The caller gets it back with its state restored.
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.RestoreDC(saved);
    dc.Detach();
    return 0;
}

// ---------------------------------------------------------------- layout

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    Relayout();
}

void CPreviewView::Relayout()
{
    // Without a window there is no client area to lay out for.
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CPreviewLayout layout = PreviewLayout(m_page, m_screenDpi, client.Size(), m_nPages, m_nZoom);
    const bool changed = layout.total != m_layout.total || layout.sheetCount != m_layout.sheetCount ||
                         layout.sheets[0] != m_layout.sheets[0];
    // Stored before SetScrollSizes: scroll bars that appear or vanish change the client size and
    // lead back here through OnSize. The nested call then compares against the new layout, and
    // stops when nothing differs.
    m_layout = layout;
    if (changed) {
        SetScrollSizes(MM_TEXT, m_layout.total);
        Invalidate(FALSE);
    }
}

void CPreviewView::SetPage(UINT nPage)
{
    const UINT last = m_info.GetMaxPage();
    // Clamped to the document: with pages 2 to 5, a request for 9 gives 5 and one for 0 gives 2.
    nPage = std::max(m_info.GetMinPage(), std::min(nPage, last));
    if (nPage == m_nCurPage)
        return;
    m_nCurPage = nPage;
    ShowPageNumber();
    Invalidate(FALSE);
}

void CPreviewView::ShowPageNumber()
{
    if (m_pFrame == nullptr)
        return;
    // Two sheets from page 4 of 5 read as 4 and 5; from page 5 the second sheet is blank, so only
    // 5 is named.
    const UINT last = m_layout.sheetCount == 2 && m_nCurPage < m_info.GetMaxPage() ? m_nCurPage + 1 : m_nCurPage;
    m_pFrame->SetMessageText(PageText(m_nCurPage, last));
}

// ---------------------------------------------------------------- commands

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg)
{
    if (m_bOpen && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        OnPreviewClose();
        return TRUE;
    }
    return FALSE;
}

void CPreviewView::OnPreviewClose()
{
    Close();
}

void CPreviewView::OnPreviewPrint()
{
    OnFilePrintCmd(ID_FILE_PRINT);
}

void CPreviewView::OnFilePrintCmd(UINT nID)
{
    // Has to be read before Close, which clears the view pointer and would make PrintViewAlive
    // false.
    const HWND view = PrintViewAlive() ? m_hPrintView : nullptr;
    Close();
    // Printed by the view itself once the click is done (not the preview's
    // own drawing).
    if (view != nullptr)
        ::PostMessageW(view, WM_COMMAND, nID, 0);
}

void CPreviewView::OnNextPage()
{
    // Going past the end is caught by the clamp in SetPage.
    SetPage(m_nCurPage + 1);
}

void CPreviewView::OnPrevPage()
{
    // Tested before subtracting because page numbers are unsigned: 0 - 1 would wrap to 4294967295,
    // and SetPage would clamp that to the last page.
    if (m_nCurPage > m_info.GetMinPage())
        SetPage(m_nCurPage - 1);
}

void CPreviewView::OnNumPageChange()
{
    if (GetPageCount() < 2)
        return;
    // From what shows: a zoomed page goes to two pages that fit.
    m_nPages = GetPagesShown() == 1 ? 2 : 1;
    m_nZoom = 0;
    Relayout();
    ShowPageNumber();
    // Relayout repaints only when the layout differs, so the repaint is asked for here in any
    // case.
    Invalidate(FALSE);
}

void CPreviewView::OnZoomIn()
{
    // Steps run from 0 to kPreviewZoomSteps - 1.
    if (m_nZoom + 1 >= kPreviewZoomSteps)
        return;
    ++m_nZoom;
    Relayout();
    // Zooming can change how many sheets are shown, and with it the page text.
    ShowPageNumber();
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoom == 0)
        return;
    --m_nZoom;
    Relayout();
    ShowPageNumber();
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Moves go by single pages, so with pages 4 and 5 of 5 on show the command is still enabled.
    pCmdUI->Enable(m_nCurPage < m_info.GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurPage > m_info.GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetPageCount() > 1);
    // The text names what a click will do, not the current state: two pages on show offer one
    // page.
    pCmdUI->SetText(AfxLoadFrameworkString(GetPagesShown() == 2 ? AFX_IDS_PREVIEW_ONEPAGE : AFX_IDS_PREVIEW_TWOPAGE));
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    // The same limit as in OnZoomIn, so the button is greyed exactly when a click would do
    // nothing.
    pCmdUI->Enable(m_nZoom + 1 < kPreviewZoomSteps);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoom > 0);
}

void CPreviewView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
