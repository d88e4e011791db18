// The small province map of the gun-sales and trade dialogs: the whole map
// fitted to the window (at least MapMinWidth wide), centred on grey with a
// shadow; a left click on a province tells the parent, the right button
// drags the picture, and the parent can make provinces blink.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "ScrollWnd.h"

class CScenwrightDoc;

class CProvincePickWnd : public ZoWnd::CScrollWnd {
public:
    enum { ID = 2014, BLINK_TIMER = 1 };
    CProvincePickWnd();
    ~CProvincePickWnd() override;

    // Creates the picker as a dialog's child over the rectangle of its
    // placeholder control, showing doc.
    BOOL CreateOver(CWnd& dlg, int placeholder, CScenwrightDoc* doc);
    void RenderMap(int selectedKuni);
    void PaintKuni(int kuni, COLORREF color, bool drawLines, int brightType, bool relief);
    // The province at a client point, -1 for none.
    int KuniAt(CPoint point) const;

    CScenwrightDoc* m_pDoc = nullptr;
    ZoBmp::CControlBmp m_bmpMap;
    ZoBmp::CControlBmp m_bmpBlink;
    HDC m_memDC = nullptr;
    int m_nClickedKuni = -1;
    int m_nSelectedKuni = -1;
    double m_scale = 1.0;
    CRect m_rcMap{0, 0, 0, 0};
    bool m_bRightDrag = false;
    CPoint m_rightDragStart{0, 0};
    CPoint m_rightDragScroll{0, 0};
    bool m_bBlink = false;
    bool m_bBlinkPhase = false;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void Repaint();
    DECLARE_MESSAGE_MAP()
};
