// The resource-usage dialog: each scenario table's count in use and limit.
#pragma once

#include "AfxWin.h"

class CScenwrightDoc;

class CResourceUsageDlg : public CDialog {
public:
    enum { IDD = 169 };
    CResourceUsageDlg() : CDialog(IDD) {}
    CScenwrightDoc* m_pDoc = nullptr;

protected:
    BOOL OnInitDialog() override;
};
