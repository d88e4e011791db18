// An editable rectangle over a scrolled parent: a child window shaped as the
// rectangle's outline, with an optional black edge and eight resize knobs,
// that the user moves or resizes with the mouse. The parent hears of every
// change through WM_NOTIFY (NM_DRAGRECT).
#pragma once

#include "AfxWin.h"

namespace ZoWnd {

// Sent with WM_NOTIFY: code 0 while the rectangle changes during a drag, 1
// when a drag ends; rect is the normalised rectangle.
struct NM_DRAGRECT {
    NMHDR hdr;
    RECT rect;
};

class CDragRectWnd : public CWnd {
public:
    CDragRectWnd();
    ~CDragRectWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void SetRect(CRect rect);
    void SetLimitRect(CRect rect) { m_LimitRect = rect; }
    void GetRect(CRect* rect) const;
    DWORD GetUpdateFlags() const { return m_UpdateFlags; }
    void SetColor(COLORREF color);
    void SetBlinkColor(COLORREF a, COLORREF b, int ms);
    void SetKnobSize(int size);
    void EnableBlackEdgeDisp(bool on);
    void EnableKnobDisp(bool on);
    void EnableDrag(bool on) { m_DragEnabled = on; }

    // The state under a point in window coordinates: 0 nothing, 1-8 a knob,
    // 9 the edge (move). Also sets the cursor state.
    int HitTest(CPoint p);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCaptureChanged(CWnd* pWnd);

    HCURSOR m_hCursor[6];
    CRgn m_WindowRgn;
    CRgn m_DrawRgn;
    CRect m_Rect;
    CRect m_LimitRect;
    int m_CursorState;
    int m_DragState;
    POINT m_LastPoint;
    COLORREF m_Color;
    COLORREF m_BlinkColor[2];
    int m_BlinkPhase;
    int m_KnobSize;
    bool m_BlackEdge;
    bool m_KnobDisp;
    bool m_DragEnabled;
    DWORD m_UpdateFlags;

    DECLARE_MESSAGE_MAP()

private:
    void PresetRect(CRect rect);
    void BuildRegions();
    bool KnobExists(int i, int j, int w, int h) const;
    CRect KnobRect(int i, int j, int w, int h) const;
    CRect WindowArea() const;
    void EndDrag();
    void Notify(UINT code);
    void RepaintNow();
};

}  // namespace ZoWnd
