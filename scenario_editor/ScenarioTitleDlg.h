// The scenario title.
#pragma once

#include "AfxWin.h"

class CScenarioTitleDlg : public CDialog {
public:
    explicit CScenarioTitleDlg(CWnd* parent = nullptr);
    CString m_title;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// A one-line text of the scenario file: the characters the file cannot carry
// (",", ":" and '"') are refused with one message; the text is cut to limit
// bytes. False (the dialog stays open) when the text was refused.
bool CheckDialogText(CDataExchange* pDX, CString& text, int limit);
