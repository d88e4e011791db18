/*
 * Builds a document with its frame and views, and gives documents their window-side services
 * through the CDocumentHost that every template constructor installs. OpenDocumentFile drives the
 * main path: it creates and lists the document, hands it with the view class to a new frame
 * through a CCreateContext, fills the document, and only then lets the views do their initial
 * update. Document and template know each other: the document points at its template while
 * CMultiDocTemplate lists its documents, and AddDocument and RemoveDocument change both sides
 * together. Loops that may close or destroy something walk a copied list.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <algorithm>
#include <set>

namespace {

// The window side of documents: views, frames, titles, the recent list and
// the Save As dialog.
class CWindowDocumentHost : public CDocumentHost {
public:
    // The result is a snapshot, so callers can destroy windows or clear pointers while looping
    // without following a list that changes under them.
    static std::vector<CView*> Views(CDocument* pDoc)
    {
        std::vector<CView*> views;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
            views.push_back(pDoc->GetNextView(pos));
        return views;
    }
    // A frame that holds several views of the document, as with a splitter, is listed once; views
    // without a parent frame add nothing.
    static std::vector<CFrameWnd*> Frames(CDocument* pDoc)
    {
        std::vector<CFrameWnd*> frames;
        for (CView* view : Views(pDoc)) {
            CFrameWnd* frame = view->GetParentFrame();
            if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
        }
        return frames;
    }

    void UpdateView(CView* pView, CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        pView->OnUpdate(pSender, lHint, pHint);
    }
    void DestroyFrames(CDocument* pDoc) override
    {
        // Each frame goes with its views; a view without a frame goes alone.
        for (CView* view : Views(pDoc)) {
            // Destroying one frame can take several views along, so a pointer from the outer
            // snapshot may be dead. It is compared by address with a fresh list before anything is
            // called on it. The document itself must stay alive through the whole loop, because
            // its list is read again after each frame.
            bool stillThere = false;
            for (CView* v : Views(pDoc))
                stillThere = stillThere || v == view;
            if (!stillThere)
                continue;
            CFrameWnd* frame = view->GetParentFrame();
            if (frame != nullptr)
                frame->DestroyWindow();
            else
                view->DestroyWindow();
        }
    }
    void TitleChanged(CDocument* pDoc) override
    {
        for (CFrameWnd* frame : Frames(pDoc))
            frame->OnUpdateFrameTitle(TRUE);
        // The main frame may hold no view of this document and so be absent from Frames, yet its
        // title can still depend on the document.
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->GetSafeHwnd() != nullptr && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            static_cast<CFrameWnd*>(main)->OnUpdateFrameTitle(TRUE);
    }
    void AddToRecentFileList(LPCTSTR lpszPathName) override
    {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(lpszPathName);
    }
    BOOL PromptSaveAs(CDocument* pDoc, CString& rPathName) override
    {
        CWinApp* app = AfxGetApp();
        if (app == nullptr)
            return FALSE;
        CDocTemplate* tmpl = pDoc->GetDocTemplate();
        CString name = pDoc->GetPathName();
        // A document never saved has no path, so its title is proposed. The extension is added
        // only when the title has no dot: "Map1" with ".map" becomes "Map1.map", while "a.b" stays
        // as it is.
        if (name.IsEmpty()) {
            name = pDoc->GetTitle();
            CString ext;
            if (tmpl != nullptr && tmpl->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
                name.Find('.') < 0)
                name += ext;
        }
        // A cancelled dialog leaves rPathName untouched.
        if (!app->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE, tmpl))
            return FALSE;
        rPathName = name;
        return TRUE;
    }
    // TRUE when no other frame shows the document, which includes a document without any frame.
    BOOL IsLastFrame(CDocument* pDoc, CFrameWnd* pFrame) override
    {
        for (CFrameWnd* frame : Frames(pDoc)) {
            if (frame != pFrame)
                return FALSE;
        }
        return TRUE;
    }
    // Views that outlive the document must not follow a dead pointer, and the template must drop
    // it from its list.
    void DocumentDestroyed(CDocument* pDoc) override
    {
        for (CView* view : Views(pDoc))
            view->m_pDocument = nullptr;
        if (CDocTemplate* tmpl = pDoc->GetDocTemplate())
            tmpl->RemoveDocument(pDoc);
    }
};

CWindowDocumentHost g_windowHost;

}  // namespace

// ---------------------------------------------------------------- template

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxSetDocumentHost(&g_windowHost);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string already loaded is kept; one that came back empty is looked up again at the next
    // call.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings = AfxLoadFrameworkString(m_nIDResource);
}

// The enum values are the zero-based field numbers: filterExt is 4, so "\nMap\n\nMaps\n.map"
// yields ".map". A missing field and an empty one both return FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString = AfxTextField(m_strDocStrings, static_cast<int>(index));
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

// The document is registered with the template before it is returned; deleting it on a later
// failure is left to the caller.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete object;
        return nullptr;
    }
    CDocument* doc = static_cast<CDocument*>(object);
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context lives on this stack frame. That is enough, because LoadFrame creates the frame
    // window and its view before it returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete object;
        return nullptr;
    }
    CFrameWnd* frame = static_cast<CFrameWnd*>(object);
    // A frame that fails deletes itself (PostNcDestroy) once it had a window.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The first refusal ends the loop, so documents asked earlier may already have been saved when
// FALSE is returned.
BOOL CDocTemplate::SaveAllModified()
{
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs) {
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL /*bEndSession*/)
{
    // Closing a document can take it off the list, which would shift the index behind a POSITION;
    // hence the copy.
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

// ---------------------------------------------------------------- several documents

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// Documents are not owned here. Those still open lose their pointer so that DocumentDestroyed does
// not call into a dead template.
CMultiDocTemplate::~CMultiDocTemplate()
{
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The null tests keep a second call from loading, and leaking, another menu.
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDResource));
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDResource));
}

// A POSITION is a one-based index cast to a pointer, so that null can mean the end. Three
// documents give 1, 2, 3, then null.
POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    // With three documents, position 2 gives index 1: the second document is returned and rPos
    // becomes 3. Adding or removing documents in between makes a held position point at another
    // entry.
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(rPos) - 1;
    if (rPos == nullptr || index >= m_docList.size()) {
        rPos = nullptr;
        return nullptr;
    }
    rPos = index + 1 < m_docList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_docList[index];
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
        m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    CString title;
    // The counter is only read here. OpenDocumentFile raises it once OnNewDocument has succeeded,
    // so a failed attempt does not use up a number: with a count of 2, "Map" gives "Map3" until
    // one succeeds.
    title.Format("%s%u", static_cast<const char*>(name), m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (doc == nullptr) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDS_CREATE_FAILED), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The document must outlive a frame that fails.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    // Restored before the document is filled, since the failure paths below rely on it going away
    // with its last view.
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDS_CREATE_FAILED), MB_OK | MB_ICONEXCLAMATION);
        // No view is left to take the document along, so it is deleted by hand.
        delete doc;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();  // the document goes with its last view
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    // The views' first update comes last, when the document already has its contents and its name.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
