// A passive child window that shows an off-screen board: a plain or two-colour
// gradient background with a one-pixel raised or sunken edge and optional
// decorations, on which the owner writes text, copies bitmaps and fills
// rectangles. Nothing repaints the window by itself.
#pragma once

#include "AfxWin.h"

class CDisplayBoard : public CWnd {
public:
    CDisplayBoard();
    ~CDisplayBoard() override;

    BOOL Create(const RECT& rect, CWnd* pParent);
    using CWnd::Create;
    void ClearBoard();
    void SetBackColor(COLORREF color, bool recalc);
    void SetBackColorVertGradation(COLORREF top, COLORREF bottom, bool recalc);
    void SetBackColorHorzGradation(COLORREF left, COLORREF right, bool recalc);
    static COLORREF CalcHilightColor(COLORREF color);
    static COLORREF CalcShadowColor(COLORREF color);
    void DrawText(const char* text, RECT* rect, UINT format);
    void DrawBmp(HBITMAP bitmap, CPoint at);
    void DrawBmp(HBITMAP bitmap, POINT* at);
    void FillSolidRect(RECT* rect, COLORREF color);

    void SetFont(CFont* font) { m_pFont = font; }
    void SetTextColor(COLORREF color) { m_TextColor = color; }
    void SetSinkMode(bool on) { m_SinkMode = on; }
    void SetHilightColor(COLORREF color) { m_HilightColor = color; }
    void SetShadowColor(COLORREF color) { m_ShadowColor = color; }
    void SetTextShadowMode(bool on) { m_TextShadowMode = on; }
    void SetInsideFrameMode(bool on) { m_InsideFrameMode = on; }
    void SetInsideFrameColor(COLORREF color) { m_InsideFrameColor = color; }
    void SetUnderLineMode(bool on) { m_UnderLineMode = on; }
    void SetUnderLineColor(COLORREF color) { m_UnderLineColor = color; }
    void SetStripeMode(bool on) { m_StripeMode = on; }

    void OnPaint();

    CBitmap m_Board;
    int m_Width;
    int m_Height;
    CFont* m_pFont;
    COLORREF m_TextColor;
    COLORREF m_BackColor;
    bool m_SinkMode;
    COLORREF m_HilightColor;
    COLORREF m_ShadowColor;
    bool m_TextShadowMode;
    bool m_VertGradation;
    bool m_HorzGradation;
    COLORREF m_GradColor1;
    COLORREF m_GradColor2;
    bool m_InsideFrameMode;
    COLORREF m_InsideFrameColor;
    bool m_UnderLineMode;
    COLORREF m_UnderLineColor;
    bool m_StripeMode;

    DECLARE_MESSAGE_MAP()

private:
    void RecalcEdgeColors(COLORREF base);
};
