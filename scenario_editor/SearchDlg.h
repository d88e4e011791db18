// The search dialog: a text with the program's search history, the
// descriptions-too box and three directions.
#pragma once

#include "AfxWin.h"

class CSearchDlg : public CDialog {
public:
    CSearchDlg(CWnd* parent = nullptr);
    int m_direction = 0;   // 0 from the top, 1 down, 2 up
    CString m_text;
    int m_descriptions = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Finish(int direction);
    void OnTop() { Finish(0); }
    void OnDown() { Finish(1); }
    void OnUp() { Finish(2); }
    DECLARE_MESSAGE_MAP()
};
