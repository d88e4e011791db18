// The paste panel: a modeless dialog over the view while a paste is placed.
// It talks to its view only by commands: 32900 to 32902 confirm the paste
// as overwrite, add or subtract, 32903 cancels. The view destroys it.
#pragma once

#include "AfxWin.h"

class CPasteDlg : public CDialog {
public:
    explicit CPasteDlg(CWnd* pView);
    bool m_bDestroyed = false;    // its window is gone
    CWnd* m_pView;
    int m_nMode = 1;              // 0 overwrite, 1 add, 2 subtract

    BOOL Create(CWnd* pView);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
};
