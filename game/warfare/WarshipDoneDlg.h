// The notice of war ships completed at the month end (dialog 256): the
// month-end step's lines in a text panel beside the war-ship picture.
// Windows only.
#pragma once

#include "ControlBmp.h"
#include "GradationButton.h"
#include "HelpDialog.h"
#include "MultiTextCtrl.h"

class CWarshipDoneDlg : public CHelpDialog {
public:
    enum { IDD = 256 };
    enum { IDC_TEXT_PLACE = 1337, IDC_TITLE = 1064, IDC_PICTURE = 1161, IDC_TEXT = 2004 };

    explicit CWarshipDoneDlg(CWnd* pParent = nullptr);
    ~CWarshipDoneDlg() override;

    BOOL OnInitDialog() override;

    CString m_Text;  // the notice, set by the caller
    ZoBmp::CControlBmp m_Picture;
    CMultiTextCtrl m_TextCtrl;

private:
    CGradationButton m_OkButton;
};
