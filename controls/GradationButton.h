// An owner-drawn push button with a vertical two-colour gradient face, a
// bevel and centred one-line text; optionally a coloured frame and its own
// colours while it has the keyboard focus. The owner-draw style comes from
// the template or the creating code.
#pragma once

#include "AfxWin.h"

class CGradationButton : public CButton {
public:
    CGradationButton();
    ~CGradationButton() override;

    void SetColor(COLORREF top, COLORREF bottom);
    void SetFocusedColor(COLORREF top, COLORREF bottom);
    // Class-wide: the focus display and its frame colour, for every button.
    static void SetFocusDisp(bool on, COLORREF frameColor);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()

private:
    void CreateBmp(CBitmap& bitmap, COLORREF top, COLORREF bottom, bool pressed, bool focused);

    COLORREF m_TopColor;
    COLORREF m_BottomColor;
    COLORREF m_FocusedTopColor;
    COLORREF m_FocusedBottomColor;
    static bool s_FocusDisp;
    static COLORREF s_FocusFrameColor;
};
