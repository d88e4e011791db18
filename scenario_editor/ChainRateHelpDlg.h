// The explanation of the chain rate of seasonal events.
#pragma once

#include "AfxWin.h"

class CChainRateHelpDlg : public CDialog {
public:
    enum { IDD = 151 };
    static const char* const s_explanation;
    explicit CChainRateHelpDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CString m_text;

protected:
    BOOL OnInitDialog() override;
};
