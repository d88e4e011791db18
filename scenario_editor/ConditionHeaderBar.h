// The condition event's header form above its conditions: period, how the
// conditions combine and the loop. The table view loads and stores it.
#pragma once

#include "AfxWin.h"
#include "DispListCore.h"

class CScenwrightDoc;

class CConditionHeaderBar : public CDialog {
public:
    CScenwrightDoc* m_pDoc = nullptr;
    CWnd* m_pTable = nullptr;   // gets the function-select button
    Scenwright::CondHeader m_values;

    BOOL Create(CWnd* parent);
    // Shows the date fields and the loop variable as the period and loop ask.
    void UpdateControls();
    void Load(const Scenwright::CondHeader& values);
    // Reads the controls; false when a field does not read.
    bool Read(Scenwright::CondHeader& values);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSelChange();
    void OnEditChange();
    void OnFunctionSelect();
    DECLARE_MESSAGE_MAP()
};
