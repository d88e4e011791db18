// The hint list a grid pane shows under a type 4 cell: at most 19 entries.
#pragma once

#include "AfxWin.h"

class CCellListPopup : public CWnd {
public:
    CCellListPopup();
    ~CCellListPopup() override;

    void SetFirstItem(const char* text);
    void AddItem(const char* text);
    CSize GetListSize(CDC& dc);
    int GetCount() const { return m_Count; }

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CString m_Items[20];
    int m_Count;
    int m_RowHeight;
};
