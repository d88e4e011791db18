// CDocument: the data of one open file, its path, title and modified flag,
// its views, and the framework's new, open, save and close steps.
//
// Saving never half-writes the user's file: Serialize writes a temporary file
// beside the target, the archive is flushed and the file closed, and only
// then is it renamed over the target. The archive's file reports the
// target's path (GetFilePath) throughout. On any failure the target is
// untouched, the temporary file removed, a message names the file and the
// document keeps its flag, path and title.
//
// A Serialize that has shown its own message throws AfxThrowUserException:
// the open or save fails without a second message.
//
// The window side (views, frames, templates, the recent-file list, the Save As
// dialog) is reached through CDocumentHost, which the window half installs;
// the build without windows has none, so a document there has no views.
#pragma once

#include "AfxString.h"
#include "CmdTarget.h"
#include "Object.h"
#include "ZoBase.h"

#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// Thrown by AfxThrowUserException: the operation stops, its message has been
// shown already.
class CUserException {
public:
    CUserException() = default;
};

[[noreturn]] void AfxThrowUserException();

// What documents ask of the window side. Every member has a harmless default,
// which is what a document gets without a host.
class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;
    // The view's OnUpdate(sender, hint, object).
    virtual void UpdateView(CView* pView, CView* pSender, LPARAM lHint, CObject* pHint);
    // Destroys every frame that shows one of the document's views.
    virtual void DestroyFrames(CDocument* pDoc);
    // The document's title or view list changed: frame titles follow.
    virtual void TitleChanged(CDocument* pDoc);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // The Save As question: FALSE when cancelled (the default: no dialog).
    virtual BOOL PromptSaveAs(CDocument* pDoc, CString& rPathName);
    // Whether pFrame is the last frame showing the document (default TRUE).
    virtual BOOL IsLastFrame(CDocument* pDoc, CFrameWnd* pFrame);
    // The document is being destroyed: its template and views forget it.
    virtual void DocumentDestroyed(CDocument* pDoc);
};

// The installed host (never null: a do-nothing host when none is installed).
CDocumentHost* AfxGetDocumentHost();
// Installs a host; null goes back to the do-nothing host.
void AfxSetDocumentHost(CDocumentHost* pHost);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and, as title, its file name; with bAddToMRU also adds
    // it to the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views (the window half adds and removes them).
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate(pSender, lHint, pHint) of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // The last view went away: an auto-deleting document closes.
    virtual void OnChangedViewList();

    virtual void DeleteContents();
    // Empties the document and its path; clears the modified flag.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize. A file that cannot be opened or read
    // gives one message naming it (none after AfxThrowUserException) and
    // FALSE; the contents are deleted then.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the file through Serialize safely (see above); success clears
    // the modified flag.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the document's frames, deletes its contents and, when it
    // deletes itself (m_bAutoDelete), the document.
    virtual void OnCloseDocument();
    // Whether pFrame may close: asks SaveModified when it is the last frame.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Unsaved changes: asks Yes/No/Cancel naming the document. Yes saves (a
    // failed save answers FALSE: do not close), No answers TRUE, Cancel FALSE.
    virtual BOOL SaveModified();
    // Saves to lpszPathName, or to a path from the Save As question when it
    // is null or empty; with bReplace the document takes the new path, title
    // and recent-list entry only after the file was written.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Save: to the document's path, Save As when it has none.
    virtual BOOL DoFileSave();

    // The file commands (57602 close, 57603 save, 57604 save as), for
    // documents' own handlers too.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

    DECLARE_MESSAGE_MAP()

protected:
    // The name a message uses: the path's file name, else the title.
    CString NameForMessages() const;

    std::vector<CView*> m_viewList;
};
