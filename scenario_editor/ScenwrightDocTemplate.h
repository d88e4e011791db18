// The scenario editor's document template. Opening a file while the only
// document is the untouched new one made at start-up closes that document
// once the file has opened; a file that failed to load is closed as well
// (its reader has shown why), so no empty window stays behind.
#pragma once

#include "AfxWin.h"

class CScenwrightDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CScenwrightDocTemplate)
public:
    using CMultiDocTemplate::CMultiDocTemplate;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};
