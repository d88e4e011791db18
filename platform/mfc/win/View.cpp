/*
 * Ties a view to its document and frame and runs its printing. OnCreate registers the view with
 * the document from the creation context, and the destructor takes it off again; in between,
 * paint, activation and command messages pass through virtual methods that derived views override.
 * OnPaint and PrintDocument both end in OnDraw, after OnPrepareDC has set up the DC. Printer
 * access goes through the replaceable CPrinterSeam, so PrintDocument holds the order of a print
 * job while the seam makes the system calls.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>

// ---------------------------------------------------------------- printer seam

namespace {

CPrinterSeam g_systemPrinter;
CPrinterSeam* g_printer = nullptr;

}  // namespace

CPrinterSeam* AfxGetPrinterSeam()
{
    // Null stands for the system printer, so passing null to AfxSetPrinterSeam restores it.
    return g_printer != nullptr ? g_printer : &g_systemPrinter;
}

void AfxSetPrinterSeam(CPrinterSeam* pSeam)
{
    // Just the pointer is kept; the object stays the caller's and must live until another one is
    // set.
    g_printer = pSeam;
}

HDC CPrinterSeam::OpenPrinter(CPrintInfo* pInfo, BOOL* pCancelled)
{
    *pCancelled = FALSE;
    // A printer given by name is opened directly, with no dialog. Null from here is not a cancel,
    // so the caller reports it.
    if (!pInfo->m_strPrinterName.IsEmpty())
        return ::CreateDCW(nullptr, AfxWide(pInfo->m_strPrinterName).c_str(), nullptr, nullptr);
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    // With PD_RETURNDEFAULT the default printer comes back without a dialog being shown.
    if (pInfo->m_bDirect || pInfo->m_bPreview)
        pd.Flags |= PD_RETURNDEFAULT;
    pd.nMinPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.nMaxPage = static_cast<WORD>(pInfo->GetMaxPage());
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    pd.nCopies = 1;
    const BOOL ok = ::PrintDlgW(&pd);
    // The dialog allocates both blocks and leaves them to the caller. They are freed whether it
    // succeeded or not, and the DC does not depend on them.
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
    if (!ok) {
        *pCancelled = !pInfo->m_bDirect && !pInfo->m_bPreview && ::CommDlgExtendedError() == 0;
        return nullptr;
    }
    return pd.hDC;
}

int CPrinterSeam::StartDoc(HDC hDC, LPCTSTR lpszDocName)
{
    // Held in a local because DOCINFOW keeps a bare pointer to the text until StartDocW returns.
    const std::wstring name = AfxWide(lpszDocName);
    DOCINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = name.c_str();
    return ::StartDocW(hDC, &info);
}

int CPrinterSeam::StartPage(HDC hDC) { return ::StartPage(hDC); }
int CPrinterSeam::EndPage(HDC hDC) { return ::EndPage(hDC); }
int CPrinterSeam::EndDoc(HDC hDC) { return ::EndDoc(hDC); }
void CPrinterSeam::ClosePrinter(HDC hDC) { ::DeleteDC(hDC); }

void CPrinterSeam::PrintSetup(CWnd* pOwner)
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    pd.Flags = PD_PRINTSETUP;
    // PrintDlgW also returns zero when the user cancels; the message appears only for a real
    // error.
    if (!::PrintDlgW(&pd) && ::CommDlgExtendedError() != 0)
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDS_NO_PRINTER), MB_OK | MB_ICONEXCLAMATION);
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
}

// ---------------------------------------------------------------- view

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPaneCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateNextPaneMenu)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr) {
        CDocument* doc = m_pDocument;
        // Cleared before RemoveView, so that whatever the document does in that call finds the
        // view already detached.
        m_pDocument = nullptr;
        doc->RemoveView(this);
    }
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(WS_EX_CLIENTEDGE, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived view is kept. The default one repaints the whole view on a size
    // change; COLOR_WINDOW + 1 is the Windows way of giving a system colour as a brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1)
        return -1;
    // The cast is unchecked, so the creation parameter must be a CCreateContext or null. Without a
    // document in it the view simply stays unattached.
    CCreateContext* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddView(this);
    }
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* frame = GetParentFrame();
    // The frame must let go of the view while its window still exists, or it would keep a pointer
    // to an object about to be deleted.
    if (frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    Default();
}

void CView::PostNcDestroy()
{
    // Views must therefore be created with new, and a pointer to one is dead once its window is
    // gone. The destructor run here unregisters it from the document.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    const int result = static_cast<int>(Default());
    // A refusal to activate is passed on with the active view unchanged.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
    Invalidate(TRUE);
}

void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* pInfo)
{
    // Null when painting the screen. For printing, page 1 is let through whatever the maximum;
    // with a maximum of 3, page 4 ends the job. An override that decides for itself must set the
    // flag after calling this.
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1 || pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* /*pDeactiveView*/)
{
    if (bActivate && pActivateView == this && GetSafeHwnd() != nullptr) {
        CFrameWnd* frame = GetParentFrame();
        // The focus follows only inside the frame that has it.
        HWND focus = ::GetFocus();
        if (frame == nullptr || focus == nullptr || focus == frame->m_hWnd || ::IsChild(frame->m_hWnd, focus) ||
            ::GetActiveWindow() == frame->GetTopLevelParent()->GetSafeHwnd())
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT /*nState*/, CFrameWnd* /*pFrameWnd*/) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The view's own handlers come first, so a command handled in both places does not reach the
    // document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CSplitterWnd* CView::GetParentSplitter() const
{
    // Looks at the direct parent alone, and only at permanent objects, since a temporary wrapper
    // would not be a CSplitterWnd.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return static_cast<CSplitterWnd*>(parent);
    return nullptr;
}

void CView::OnNextPaneCmd(UINT nID)
{
    if (CSplitterWnd* splitter = GetParentSplitter())
        splitter->ActivateNext(nID == ID_PREV_PANE);
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetParentSplitter() != nullptr);
}

// ---------------------------------------------------------------- printing

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    BOOL cancelled = FALSE;
    HDC dc = AfxGetPrinterSeam()->OpenPrinter(pInfo, &cancelled);
    if (dc == nullptr) {
        // The preview does without a printer (A4).
        if (pInfo->m_bPreview)
            return TRUE;
        if (!cancelled)
            AfxMessageBox(AfxLoadFrameworkString(AFX_IDS_NO_PRINTER), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // From here the DC must be handed back through ClosePrinter, as PrintDocument does at its end.
    pInfo->m_hPrinterDC = dc;
    return TRUE;
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    OnDraw(pDC);
}

void CView::OnFilePrint()
{
    PrintDocument(FALSE);
}

void CView::OnFilePrintDirect()
{
    PrintDocument(TRUE);
}

void CView::OnFilePrintPreview()
{
    CPreviewView::Open(this);
}

// Runs a whole job: prepare, StartDoc, OnBeginPrinting, the pages, OnEndPrinting, EndDoc, close.
// OnBeginPrinting and OnEndPrinting are thus paired, and neither is called if the document could
// not be started.
void CView::PrintDocument(BOOL bDirect)
{
    CPrintInfo info;
    info.m_bDirect = bDirect;
    if (CWinApp* app = AfxGetApp())
        info.m_strPrinterName = app->m_strPrinterName;
    if (!OnPreparePrinting(&info) || info.m_hPrinterDC == nullptr)
        return;
    CPrinterSeam* seam = AfxGetPrinterSeam();
    CDC dc;
    dc.Attach(info.m_hPrinterDC);
    dc.m_bPrinting = TRUE;
    CString name = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    if (name.IsEmpty())
        name = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    if (seam->StartDoc(dc.m_hDC, name) <= 0) {
        // Detached first, because the CDC would otherwise delete the same handle that the seam
        // closes.
        dc.Detach();
        seam->ClosePrinter(info.m_hPrinterDC);
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDS_PRINT_FAILED), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    OnBeginPrinting(&dc, &info);
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // The maximum is read again on each pass, so OnBeginPrinting or a page's own code may still
    // change it.
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && info.m_bContinuePrinting; ++page) {
        info.m_nCurPage = page;
        // Asked before StartPage, so a job that stops here does not put out an empty page.
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        seam->StartPage(dc.m_hDC);
        // Whatever OnPrint selects or changes is undone before the next page. What OnPrepareDC set
        // up comes before the save and is not undone.
        const int saved = dc.SaveDC();
        OnPrint(&dc, &info);
        dc.RestoreDC(saved);
        seam->EndPage(dc.m_hDC);
    }
    OnEndPrinting(&dc, &info);
    seam->EndDoc(dc.m_hDC);
    dc.Detach();
    seam->ClosePrinter(info.m_hPrinterDC);
}
