// The text view (dialog 270): a read-only scrolling text. Windows only.
#pragma once

#include "AfxWin.h"

class CTextViewDlg : public CDialog {
public:
    enum { IDD = 270, IDC_TEXT = 1137 };
    explicit CTextViewDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_Text;
};
