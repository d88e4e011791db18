// The scale dialog: the new size in percent of the grid's or in pixels.
#pragma once

#include "AfxWin.h"

class CScaleDlg : public CDialog {
public:
    explicit CScaleDlg(CWnd* pParent = nullptr);
    int m_nGridWidth = 0;        // set by the opener
    int m_nGridHeight = 0;
    int m_nResultWidth = 0;      // after OK
    int m_nResultHeight = 0;
    double m_dWidthPercent = 0;
    double m_dHeightPercent = 0;
    int m_nWidthPixel = 0;
    int m_nHeightPixel = 0;
    int m_nMode = 0;             // 0 percent, 1 pixels

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnModeClicked();
    void EnableEdits();
    DECLARE_MESSAGE_MAP()
};
