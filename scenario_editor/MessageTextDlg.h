// The multi-line text dialog of event messages, the opening message and the
// descriptions: Enter breaks the line, OK checks and cleans the text.
#pragma once

#include "AfxWin.h"

class CMessageTextDlg : public CDialog {
public:
    enum { IDD = 143, IDC_TEXT = 1021, IDC_OK = 1022 };
    explicit CMessageTextDlg(CWnd* parent = nullptr, UINT idd = IDD) : CDialog(idd, parent) {}
    CString m_title;
    CString m_text;
    CString m_hint1;
    CString m_hint2;
    // False for a description, which is written as one quoted field.
    bool m_block = true;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}   // Enter in the dialog breaks the line instead
    void OnOkButton();
    // The ending message keeps its control bytes.
    virtual bool CleansText() const { return true; }
    DECLARE_MESSAGE_MAP()
};

// The ending message: the same editing, no cleaning.
class CEndingMessageDlg : public CMessageTextDlg {
public:
    enum { IDD = 144 };
    explicit CEndingMessageDlg(CWnd* parent = nullptr) : CMessageTextDlg(parent, IDD) {}

protected:
    bool CleansText() const override { return false; }
};
