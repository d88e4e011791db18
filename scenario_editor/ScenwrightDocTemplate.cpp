/*
 * Picks the sole pristine, unmodified document before the base class opens the path, since
 * afterwards the list may hold the new one too, and closes it only if that open succeeds. An
 * opened document marked empty but not pristine is closed as well.
 */
#include "ScenwrightDocTemplate.h"

#include "ScenwrightDoc.h"

IMPLEMENT_DYNAMIC(CScenwrightDocTemplate, CMultiDocTemplate)

CDocument* CScenwrightDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CScenwrightDoc* placeholder = nullptr;
    if (lpszPathName != nullptr && lpszPathName[0] != '\0') {
        POSITION pos = GetFirstDocPosition();
        auto* first = pos ? static_cast<CScenwrightDoc*>(GetNextDoc(pos)) : nullptr;
        if (first && pos == nullptr && first->m_pristine && !first->IsModified())
            placeholder = first;
    }
    CDocument* opened = CMultiDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
    if (!opened)
        return nullptr;
    if (placeholder && placeholder != opened)
        placeholder->OnCloseDocument();
    auto* doc = static_cast<CScenwrightDoc*>(opened);
    if (doc->m_empty && !doc->m_pristine)
        doc->OnCloseDocument();
    return opened;
}
