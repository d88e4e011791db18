// CPreviewView: the print preview. It stands in for the client of the
// printing view's top-level frame: the frame's client pane, its bars (all
// but the status bar) and its menu are put aside, a bar of buttons (Print,
// Next Page, Previous Page, One Page / Two Pages, Zoom In, Zoom Out, Close)
// runs along the top, and the view shows one or two pages of the printing
// view on page-coloured sheets with a shadow, scaled to fit the window or
// zoomed. Each page is drawn once, through the view's own printing path
// (OnPreparePrinting, OnBeginPrinting, OnPrepareDC, OnPrint, OnEndPrinting),
// into a recording in the printer's device units, and played back at the
// sheet's size. The page geometry is the default printer's; without a
// printer it is A4 portrait at the screen's resolution. The status bar shows
// the page number. Close (or Escape, or closing the frame) puts the frame's
// pane, bars, menu, active view, focus and status text back as they were.
#pragma once

#include "DialogBar.h"
#include "PreviewLayout.h"
#include "ScrollView.h"

#include <map>
#include <vector>

class CPreviewView : public CScrollView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    // Opens the preview of pPrintView. False when the view declined to print
    // or the preview could not be made (a message then says so); the frame
    // is left as it was.
    static BOOL Open(CView* pPrintView);
    // The preview of a frame, or null.
    static CPreviewView* FromFrame(CFrameWnd* pFrame);

    // Puts the frame back; the preview's windows go once the messages in
    // hand are done.
    void Close();

    UINT GetCurrentPage() const { return m_nCurPage; }
    UINT GetPageCount() const;
    int GetPagesShown() const { return m_layout.sheetCount; }
    int GetZoom() const { return m_nZoom; }
    const CPreviewPage& GetPage() const { return m_page; }
    const CPreviewLayout& GetLayout() const { return m_layout; }
    // Where page sheet nIndex (0 or 1) prints, in client coordinates.
    CRect GetPrintableRectOnScreen(int nIndex) const;
    CDialogBar& GetBar() { return m_bar; }

    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Commands.
    void OnPreviewClose();
    void OnPreviewPrint();
    // Print and direct print leave the preview and print the view.
    void OnFilePrintCmd(UINT nID);
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);

    // Handlers.
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    CPreviewView();
    ~CPreviewView() override;
    void PostNcDestroy() override;

private:
    // The state of the frame while the preview stands in for it.
    struct FrameState {
        HWND hPane = nullptr;
        HMENU hMenu = nullptr;
        std::vector<CControlBar*> hiddenBars;
        CView* pActiveView = nullptr;
        HWND hFocus = nullptr;
        CString strStatus;
        CString strLastMessage;
        BOOL bHasLastMessage = FALSE;
    };

    CFrameWnd* m_pFrame = nullptr;
    CView* m_pPrintView = nullptr;
    HWND m_hPrintView = nullptr;
    CPrintInfo m_info;
    HDC m_hRefDC = nullptr;        // the printer's DC, or the screen's
    BOOL m_bScreenRef = FALSE;     // m_hRefDC is the screen's (no printer)
    CPreviewPage m_page;
    CSize m_screenDpi{96, 96};
    CPreviewLayout m_layout;
    UINT m_nCurPage = 1;
    int m_nPages = 1;
    int m_nZoom = 0;
    std::map<UINT, HENHMETAFILE> m_recorded;
    FrameState m_saved;
    CDialogBar m_bar;
    BOOL m_bOpen = FALSE;
    BOOL m_bBegun = FALSE;         // OnBeginPrinting ran

    BOOL Begin(CView* pPrintView, CFrameWnd* pFrame);
    void TakeOverFrame();
    void RestoreFrame();
    void ReleasePrinting();
    BOOL PrintViewAlive() const;
    HENHMETAFILE RecordedPage(UINT nPage);
    void DrawSheet(CDC* pDC, int nIndex, UINT nPage);
    void Relayout();
    void SetPage(UINT nPage);
    void ShowPageNumber();
};
