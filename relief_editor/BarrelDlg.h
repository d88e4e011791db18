// The barrel dialog: amount and centre of the barrel curve, with a preview
// of the map's outline at a chosen zoom.
#pragma once

#include "AfxWin.h"
#include "ReliefDialogMath.h"

class CBarrelDlg : public CDialog {
public:
    explicit CBarrelDlg(CWnd* pParent = nullptr);
    int m_nGridWidth = 0;         // W, set by the opener
    int m_nGridHeight = 0;        // H
    CRect m_rcPreview;
    ReliefDialogMath::BarrelCurve m_curve;   // A, B, C read by the opener
    CSliderCtrl m_amountSlider;
    CSliderCtrl m_centreSlider;
    int m_nZoom = 3;
    int m_nAmount = 0;
    int m_nCentre = 0;
    bool m_bReady = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnControlsChanged();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
