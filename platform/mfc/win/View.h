// CView: a window showing a document inside a frame. The framework creates
// views from their run-time class (CCreateContext) and attaches them to the
// document; OnInitialUpdate (through OnUpdate(0, 0)) runs when the frame is
// ready, OnDraw paints (after OnPrepareDC), a click activates the frame and
// the view. Commands reach the view first, then its document.
//
// Printing (57607 with the print dialog, 57608 on the default printer):
// OnPreparePrinting (DoPreparePrinting asks the printer seam), then
// OnBeginPrinting, OnPrepareDC and OnPrint (which calls OnDraw) for each
// page, and OnEndPrinting; the job is named after the document. The print
// preview (57609, CPreviewView) runs the same path on the default printer
// without the dialog; with no printer it previews on A4 and says nothing.
#pragma once

#include "Afx.h"
#include "Dc.h"
#include "FrameWnd.h"
#include "Wnd.h"

class CSplitterWnd;

class CPrintInfo {
public:
    CPrintInfo() = default;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;          // print on the default printer without the dialog
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;                // the page's printable area, device units
    HDC m_hPrinterDC = nullptr;      // filled by DoPreparePrinting
    CString m_strPrinterName;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};

// The printer, behind a seam that tests replace. The default asks the
// system: the print dialog, or the default printer when direct.
class CPrinterSeam {
public:
    virtual ~CPrinterSeam() = default;
    // A DC for the job (pInfo->m_bDirect: no dialog), or null when there is
    // no printer or the dialog was cancelled (*pCancelled then TRUE).
    virtual HDC OpenPrinter(CPrintInfo* pInfo, BOOL* pCancelled);
    virtual int StartDoc(HDC hDC, LPCTSTR lpszDocName);
    virtual int StartPage(HDC hDC);
    virtual int EndPage(HDC hDC);
    virtual int EndDoc(HDC hDC);
    virtual void ClosePrinter(HDC hDC);
    // The print set-up dialog (57606).
    virtual void PrintSetup(CWnd* pOwner);
};
CPrinterSeam* AfxGetPrinterSeam();
// Installs a seam (null: the system's printers again).
void AfxSetPrinterSeam(CPrinterSeam* pSeam);

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return AfxGetParentFrame(this); }

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Printing.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnFilePrint();
    void OnFilePrintDirect();
    // The print preview (57609) in the view's top-level frame.
    void OnFilePrintPreview();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void PostNcDestroy() override;

    // Handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnNextPaneCmd(UINT nID);
    void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    // The static splitter the view is a pane of, or null.
    CSplitterWnd* GetParentSplitter() const;

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    void PrintDocument(BOOL bDirect);
};
