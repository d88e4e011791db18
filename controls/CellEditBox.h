// The in-cell edit box of a grid pane. It stays hidden with the keyboard
// focus while no edit is open, so the pane sees the keys typed on a cell.
#pragma once

#include "AfxWin.h"

class CCellEditBox : public CEdit {
public:
    CCellEditBox();
    ~CCellEditBox() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};
