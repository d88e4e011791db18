// The condition event's header form above its happenings: whether the event
// repeats, its message and the function-select button.
#pragma once

#include "AfxWin.h"

class CScenwrightDoc;

class CHappeningHeaderBar : public CDialog {
public:
    CScenwrightDoc* m_pDoc = nullptr;
    CWnd* m_pTable = nullptr;
    int m_repeat = 0;

    BOOL Create(CWnd* parent);
    void Load(int repeat);
    int Read();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSelChange();
    void OnFunctionSelect();
    // Button 1153: the table view edits the selected event's message.
    void OnMessage();
    DECLARE_MESSAGE_MAP()
};
