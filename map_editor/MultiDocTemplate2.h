// CMultiDocTemplate2: opening a file while the only document is the untouched
// one made at start-up closes that document once the file has opened.
#pragma once

#include "AfxWin.h"

class CMultiDocTemplate2 : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate2)
public:
    CMultiDocTemplate2(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};
