/*
 * Carries a document through new, open, save and close, calling the virtual Serialize for the data
 * and an installed host for everything that concerns windows. The Save and Save As commands end in
 * DoSave, which settles the path, has OnSaveDocument write the file and only then adopts the new
 * path. Closing first asks SaveModified, then OnCloseDocument destroys the frames and contents. An
 * auto-deleting document deletes itself there, so nothing may touch it after that call or after
 * removing its last view.
 */
#include "Document.h"

#include "AfxArchive.h"
#include "AfxFile.h"
#include "AfxMsgBox.h"
#include "AfxRes.h"
#include "FileUtil.h"

#include <cstdint>
#include <string>

namespace {

// The framework's messages about documents.
const char kSaveChangesFormat[] = "%s への変更を保存しますか?";
const char kCannotOpenFormat[] = "%s を開けません。\nファイルがあるか、ほかのプログラムが使っていないか確かめてください。";
const char kCannotReadFormat[] = "%s を読み込めません。\nファイルが壊れているか、形式が違います。";
const char kCannotSaveFormat[] = "%s を保存できませんでした。\nファイルは元のままです。";
const char kUntitled[] = "無題";

CDocumentHost g_nullHost;
// Not owned: installing another host does not delete the previous one.
CDocumentHost* g_host = nullptr;

void ShowFileMessage(const char* format, const CString& name)
{
    CString text;
    text.Format(format, static_cast<const char*>(name));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The file a storing archive writes: a temporary file beside the target,
// reporting the target's path.
class CSafeSaveFile : public CFile {
public:
    explicit CSafeSaveFile(const CString& target) : m_target(target) {}
    BOOL OpenTemporary(const std::string& temporary)
    {
        if (!Open(temporary.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
            return FALSE;
        // Set only after Open, which needs the temporary path; from here Serialize sees the
        // target's name while its bytes go to the temporary file.
        m_strFileName = m_target;
        return TRUE;
    }

private:
    CString m_target;
};

}  // namespace

void AfxThrowUserException()
{
    throw CUserException();
}

// ---------------------------------------------------------------- host

void CDocumentHost::UpdateView(CView*, CView*, LPARAM, CObject*) {}
void CDocumentHost::DestroyFrames(CDocument*) {}
void CDocumentHost::TitleChanged(CDocument*) {}
void CDocumentHost::AddToRecentFileList(LPCTSTR) {}
BOOL CDocumentHost::PromptSaveAs(CDocument*, CString&) { return FALSE; }
BOOL CDocumentHost::IsLastFrame(CDocument*, CFrameWnd*) { return TRUE; }
void CDocumentHost::DocumentDestroyed(CDocument*) {}

CDocumentHost* AfxGetDocumentHost()
{
    return g_host != nullptr ? g_host : &g_nullHost;
}

void AfxSetDocumentHost(CDocumentHost* pHost)
{
    g_host = pHost;
}

// ---------------------------------------------------------------- document

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    AfxGetDocumentHost()->DocumentDestroyed(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    AfxGetDocumentHost()->TitleChanged(this);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName != nullptr ? lpszPathName : "";
    // Goes through the virtual SetTitle, so the host hears of the new title; an empty path is
    // never added to the recent files.
    SetTitle(AfxFileNamePart(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        AfxGetDocumentHost()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr)
        return;
    // A view is listed once; adding it again changes nothing and sends no notification.
    for (CView* v : m_viewList) {
        if (v == pView)
            return;
    }
    m_viewList.push_back(pView);
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    for (size_t i = 0; i < m_viewList.size(); ++i) {
        if (m_viewList[i] == pView) {
            m_viewList.erase(m_viewList.begin() + static_cast<std::ptrdiff_t>(i));
            OnChangedViewList();
            // Must leave at once: OnChangedViewList may have deleted this document along with the
            // list.
            return;
        }
    }
}

// Positions are the index of the next view plus one.
POSITION CDocument::GetFirstViewPosition() const
{
    // Null has to mean "no more views", so index 0 is stored as 1.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
    // With three views, position 1 returns view 0 and becomes 2, while position 3 returns view 2
    // and becomes null. A null position wraps the index to a huge value and is caught here, as is
    // a position left past the end after views were removed.
    if (rPosition == nullptr || index >= m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_viewList[index];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: an update may add or remove views.
    const std::vector<CView*> views = m_viewList;
    for (CView* v : views) {
        if (v != pSender)
            AfxGetDocumentHost()->UpdateView(v, pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    // A document that does not delete itself stays open without views and only has its titles
    // refreshed.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    AfxGetDocumentHost()->TitleChanged(this);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Cleared directly rather than through SetPathName, so the title stays as it is.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    const CString path = lpszPathName != nullptr ? lpszPathName : "";
    CFile file;
    // A failure here comes before DeleteContents, so the document keeps its old data.
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        ShowFileMessage(kCannotOpenFormat, path);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);  // changed while it loads
    bool userMessage = false;
    bool loaded = false;
    try {
        // The archive lives inside the try block, so it is destroyed before the file it points to
        // is closed, even when Serialize throws.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
        loaded = true;
    } catch (const CUserException&) {
        userMessage = true;
    } catch (...) {
    }
    file.Abort();
    if (!loaded) {
        // Drops whatever Serialize managed to read before it failed.
        DeleteContents();
        if (!userMessage)
            ShowFileMessage(kCannotReadFormat, path);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString target = lpszPathName != nullptr ? lpszPathName : "";
    bool saved = false;
    bool userMessage = false;
    if (!target.IsEmpty()) {
        // Serialize never writes to the target directly; an existing file is replaced only once
        // the new one is complete.
        const std::string temporary = SafeWriteTempPath(target);
        CSafeSaveFile file(target);
        if (file.OpenTemporary(temporary)) {
            bool written = false;
            try {
                CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
                Serialize(ar);
                // Close flushes the archive's buffer, so a full disk may show up only here; the
                // result counts as part of writing.
                written = ar.Close() != FALSE;
            } catch (const CUserException&) {
                userMessage = true;
            } catch (...) {
            }
            const bool closed = file.Close() != FALSE;
            // The order matters: the file must be closed before the rename, and && skips the
            // rename when writing or closing failed.
            saved = written && closed && ReplaceFileWith(target, temporary.c_str());
            if (!saved) {
                file.Abort();
                RemoveFile(temporary.c_str());
            }
        }
    }
    if (!saved) {
        // Also reached when the path is empty or the temporary file could not be opened; an empty
        // path is replaced by the document's own name in the message.
        if (!userMessage)
            ShowFileMessage(kCannotSaveFormat, target.IsEmpty() ? NameForMessages() : target);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Frames going away remove their views; that must not close us twice.
    const BOOL autoDelete = m_bAutoDelete;
    // With the flag off, RemoveView of the last view takes the other branch in OnChangedViewList
    // instead of calling back into this method.
    m_bAutoDelete = FALSE;
    AfxGetDocumentHost()->DestroyFrames(this);
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    if (!AfxGetDocumentHost()->IsLastFrame(this, pFrame))
        return TRUE;
    return SaveModified();
}

CString CDocument::NameForMessages() const
{
    if (!m_strPathName.IsEmpty())
        return AfxFileNamePart(m_strPathName);
    if (!m_strTitle.IsEmpty())
        return m_strTitle;
    return CString(kUntitled);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString text;
    text.Format(kSaveChangesFormat, static_cast<const char*>(NameForMessages()));
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // FALSE here also covers a cancelled Save As question, so the document stays open with its
        // changes.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName != nullptr ? lpszPathName : "";
    if (newName.IsEmpty()) {
        // An accepted question that returns an empty name is treated as cancelled.
        if (!AfxGetDocumentHost()->PromptSaveAs(this, newName) || newName.IsEmpty())
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // Without bReplace the data is written to newName but the document keeps its path and title.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // Must stay the last statement, as it may delete this object.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // A null path makes DoSave ask for a name even when the document already has one.
    DoSave(nullptr);
}
