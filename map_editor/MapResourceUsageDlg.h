#pragma once

#include "AfxWin.h"

// The resource usage of a document: its tables' counts and capacities.
class CMapwrightDoc;

class CMapResourceUsageDlg : public CDialog {
public:
    CMapResourceUsageDlg();
    CMapwrightDoc* m_pDoc = nullptr;

protected:
    BOOL OnInitDialog() override;
};
