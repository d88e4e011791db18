// CMultiDocTemplate2: the editors' document template. Opening a file while
// the only document of the template is the untouched one made at start-up
// (never loaded, saved or modified) closes that document once the file has
// opened, so the file takes its window's place. A new document never closes
// anything.
//
// A document tells that it is untouched through IPristineDocument.
#pragma once

#include "AfxWin.h"
#include "PristineDocument.h"

class CMultiDocTemplate2 : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate2)
public:
    using CMultiDocTemplate::CMultiDocTemplate;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};
