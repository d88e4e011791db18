// The rotation dialog: an angle in degrees, positive counter-clockwise.
#pragma once

#include "AfxWin.h"

class CRotateDlg : public CDialog {
public:
    explicit CRotateDlg(CWnd* pParent = nullptr);
    int m_nAngle = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
