// A child window with scroll bars that scrolls in steps of its own line size.
// Derived windows paint their contents offset by position x line size and
// chain their message maps to this one.
#pragma once

#include "AfxWin.h"

namespace ZoWnd {

class CScrollWnd : public CWnd {
public:
    CScrollWnd();
    ~CScrollWnd() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = nullptr);
    using CWnd::Create;
    using CWnd::CreateEx;

    void SetScrollSizes(CSize total, CSize page, CSize line);
    void SetHorzScrollVerShowMode(int mode) { m_HorzShowMode = mode; }
    void SetVertScrollVerShowMode(int mode) { m_VertShowMode = mode; }
    void SetScrollPosition(CPoint pos);
    void SetScrollRect(CRect& rect) { m_ScrollRect = rect; }

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSize(UINT nType, int cx, int cy);

    CSize m_TotalSize;
    CSize m_PageSize;
    CSize m_LineSize;
    bool m_InAdjust;
    CRect m_ScrollRect;
    int m_HorzShowMode;
    int m_VertShowMode;

    DECLARE_MESSAGE_MAP()

private:
    void AdjustScrollBar();
    void ScrollAxis(int bar, UINT code, UINT pos);
};

}  // namespace ZoWnd
