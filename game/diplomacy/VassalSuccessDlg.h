// The notice after the player has made a clan his vassal (dialog 165).
// Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"

class CVassalSuccessDlg : public CHelpDialog {
public:
    enum { IDD = 165 };
    enum { IDC_MESSAGE = 1064, IDC_LINE1 = 1092, IDC_LINE2 = 1093 };

    explicit CVassalSuccessDlg(CWnd* pParent = nullptr);
    ~CVassalSuccessDlg() override;

    BOOL OnInitDialog() override;

    CString m_Message;

private:
    CGradationButton m_OkButton;
};
