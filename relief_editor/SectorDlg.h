// The sector dialog: opening angle and inner radius of the ring sector the
// map is bent into, with a preview of its outline.
#pragma once

#include "AfxWin.h"

class CSectorDlg : public CDialog {
public:
    explicit CSectorDlg(CWnd* pParent = nullptr);
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    CRect m_rcPreview;
    CBitmap m_preview;            // off-screen picture of the preview's size
    CSliderCtrl m_angleSlider;
    CSliderCtrl m_innerSlider;
    int m_nAngle = 30;            // degrees
    int m_nInner = 50;            // percent
    bool m_bReady = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    void ShowValues();
    DECLARE_MESSAGE_MAP()
};
