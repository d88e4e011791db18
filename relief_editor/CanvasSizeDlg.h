// The canvas size dialog: new grid width and height, 1 to 10000 each.
#pragma once

#include "AfxWin.h"

class CCanvasSizeDlg : public CDialog {
public:
    explicit CCanvasSizeDlg(CWnd* pParent = nullptr);
    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
