/*
 * Extends the opening of a file with a check for one replaceable document. The candidate is picked
 * before the base class opens anything, since afterwards the template's list may also hold the new
 * document.
 */
#include "MultiDocTemplate2.h"

#include "PristineDocument.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate2, CMultiDocTemplate)

CMultiDocTemplate2::CMultiDocTemplate2(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CMultiDocTemplate2::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* untouched = nullptr;
    if (lpszPathName != nullptr) {
        POSITION pos = GetFirstDocPosition();
        CDocument* first = pos != nullptr ? GetNextDoc(pos) : nullptr;
        const IPristineDocument* p = dynamic_cast<const IPristineDocument*>(first);
        // GetNextDoc sets pos to null after the last document, so a null pos here means there is
        // exactly one.
        if (first != nullptr && pos == nullptr && p != nullptr && p->IsPristine() && !first->IsModified())
            untouched = first;
    }
    CDocument* opened = CMultiDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
    // A failed open returns null and leaves the untouched document in place.
    if (opened != nullptr && untouched != nullptr && untouched != opened)
        untouched->OnCloseDocument();
    return opened;
}
