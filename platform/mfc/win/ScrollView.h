// CScrollView: a view over a drawing larger than its window (MM_TEXT).
// SetScrollSizes gives the total size, the page and the line steps (page
// defaults to a tenth of the total, line to a tenth of the page); the scroll
// bars show only while the total exceeds the client area. The scroll bars
// hold the position (a view may set it with SetScrollPos); OnPrepareDC sets
// the viewport origin to minus it.
#pragma once

#include "View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;   // {0, 0}: take the default step

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const { return GetDeviceScrollPosition(); }
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalDev; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // Prints, for a view whose OnDraw paints what the window shows at the
    // scrolled coordinates, that picture from the page's top-left corner (the
    // printer's viewport is not scrolled). A view's OnPrint may call it.
    void PrintWindowPicture(CDC* pDC, CPrintInfo* pInfo);

    // Handlers.
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()

protected:
    int m_nMapMode = MM_TEXT;
    CSize m_totalDev = CSize(0, 0);
    CSize m_pageDev = CSize(0, 0);
    CSize m_lineDev = CSize(0, 0);

    void UpdateBars();
    void ScrollBy(int nBar, int target);
};
