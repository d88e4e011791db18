// Display settings: the drawing-aid bitmap laid over the relief, and whether
// it is shown.
#pragma once

#include "AfxWin.h"

class CMapDisplayDlg : public CDialog {
public:
    CMapDisplayDlg();
    BOOL m_bShow = FALSE;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hEntryBitmap = nullptr;
    CString m_path;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLoadBitmap();
    void Refresh();
    DECLARE_MESSAGE_MAP()
};
