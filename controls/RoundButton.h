// An owner-drawn push button with a pill-shaped gradient face, drawn at four
// times the size and reduced with smoothing.
#pragma once

#include "AfxWin.h"

class CRoundButton : public CButton {
public:
    CRoundButton();
    ~CRoundButton() override;

    void SetColor(COLORREF top, COLORREF bottom);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    int m_BevelWidth;
    CBitmap m_NormalFace;
    CBitmap m_PressedFace;

private:
    void CreateBmp(CBitmap& face, COLORREF top, COLORREF bottom);
};
