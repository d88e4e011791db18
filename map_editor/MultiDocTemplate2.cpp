#include "MultiDocTemplate2.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate2, CMultiDocTemplate)

CDocument* CMultiDocTemplate2::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* untouched = nullptr;
    if (lpszPathName != nullptr && lpszPathName[0] != '\0') {
        POSITION pos = GetFirstDocPosition();
        CDocument* first = pos ? GetNextDoc(pos) : nullptr;
        if (first && pos == nullptr && !first->IsModified()) {
            auto* pristine = dynamic_cast<IPristineDocument*>(first);
            if (pristine && pristine->IsPristine())
                untouched = first;
        }
    }
    CDocument* opened = CMultiDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
    if (opened && untouched && untouched != opened)
        untouched->OnCloseDocument();
    return opened;
}
