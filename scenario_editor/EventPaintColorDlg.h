// The paint colour of a seasonal event's provinces.
#pragma once

#include "AfxWin.h"

class CEventPaintColorDlg : public CDialog {
public:
    enum { IDD = 150 };
    explicit CEventPaintColorDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CString m_title;
    // Holds the starting colour when the dialog opens and follows each edit at once, without
    // waiting for OK.
    COLORREF m_color = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnRedChanged() { OnComponentEdited(0); }
    void OnGreenChanged() { OnComponentEdited(1); }
    void OnBlueChanged() { OnComponentEdited(2); }
    // Takes component 0 for red, 1 for green and 2 for blue, the order of the control ids.
    void OnComponentEdited(int component);
    DECLARE_MESSAGE_MAP()

private:
    // True while the dialog itself writes to the edits.
    bool m_showing = false;
};
