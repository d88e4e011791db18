// The sink dialog: amount, the selection or the whole grid, keep land.
#pragma once

#include "AfxWin.h"

class CSinkDlg : public CDialog {
public:
    explicit CSinkDlg(CWnd* pParent = nullptr);
    bool m_bHasSelection = false;   // set by the view
    int m_nAmount = 0;
    int m_nArea = 0;                // 0 the selection, 1 the whole grid
    BOOL m_bKeepLand = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
