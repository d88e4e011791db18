// An owner-drawn push button whose faces are cut from a texture so that the
// button continues the texture its parent tiles from its own origin, with
// blended bevels and white text.
#pragma once

#include "AfxWin.h"

class CTextureButton : public CButton {
public:
    CTextureButton();
    ~CTextureButton() override;

    void SetTexture(CBitmap& texture);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CBitmap m_NormalFace;
    CBitmap m_PressedFace;

protected:
    // Blends a rectangle of dc toward a colour, per channel:
    // (pixel * pixelWeight + color * colorWeight) / (pixelWeight + colorWeight).
    static void ControlLight(CDC& dc, int x, int y, int cx, int cy, COLORREF color, int pixelWeight,
                             int colorWeight);
    // Where the overlay channel is not 0: target = (target * 2 + overlay) / 3.
    static void TransparentTexture(CDC& target, CDC& overlay, int cx, int cy);

private:
    void BuildFace(CBitmap& face, CBitmap& texture, int offsetX, int offsetY, bool pressed);
};
