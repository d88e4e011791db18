// A scrolling, read-only view of multi-line CP932 text with inline tags that
// change the text colour ($color=0xRRGGBB$) and mark clickable links
// ($link=7$ ... $/link$). Every left click is reported to the parent as
// WM_COMMAND; the parent then asks GetPushedLink. A right click offers to
// copy the text.
#pragma once

#include "ScrollWnd.h"

#include <vector>

namespace ZoBmp {
class CControlBmp;
}

class CMultiTextCtrl : public ZoWnd::CScrollWnd {
public:
    struct Link {
        int id;
        RECT rect;  // content coordinates, one line height tall
    };

    CMultiTextCtrl();
    ~CMultiTextCtrl() override;

    void SetText(CString text, bool redraw, bool scrollToEnd);
    CSize CalcWindowSize();
    int GetPushedLink() const { return m_PushedLink; }
    // The raw text last given to SetText, tags included.
    const CString& GetText() const { return m_Text; }
    void SetTagSeparateChar(char c) { m_TagChar = c; }
    void SetTextColor(COLORREF color) { m_TextColor = color; }
    void SetBackColor(COLORREF color) { m_BackColor = color; }
    void SetReturnLineEnd(bool on) { m_ReturnLineEnd = on; }
    void SetBackGroundBmp(ZoBmp::CControlBmp* bmp) { m_BackBmp = bmp; }
    const std::vector<Link>& GetLinks() const { return m_Links; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSize(UINT nType, int cx, int cy);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCopy();

    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC& dc);
    CSize DrawText(CDC& dc, bool measureOnly, CPoint origin, int visibleHeight);
    static void AnalyzeTag(CString tag, CString& name, CString& value);
    CPoint Origin() const;
    void ApplyScrollSizes();
    template <class Scroll>
    void ScrollWithPicture(Scroll scroll);

    char m_TagChar;
    CFont m_Font;
    CFont m_LinkFont;
    int m_LineHeight;
    CString m_Text;
    std::vector<Link> m_Links;
    RECT m_HoverRect;
    int m_PushedLink;
    COLORREF m_TextColor;
    COLORREF m_BackColor;
    bool m_ReturnLineEnd;
    int m_WrapWidth;
    CMenu m_Menu;
    ZoBmp::CControlBmp* m_BackBmp;
};
