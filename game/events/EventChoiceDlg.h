// The choice window (dialog 271): a scenario question answered by one of up
// to ten choice buttons, or by a number typed into the edit. There is no
// cancel. Windows only.
#pragma once

#include "AfxWin.h"
#include "EventChoice.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"

#include <memory>

class CEventChoiceDlg : public CDialog {
public:
    enum { IDD = 271 };
    enum { IDC_TEXT_PLACE = 1239, IDC_NUMBER = 1384, IDC_TEXT = 2004, IDC_CHOICE_FIRST = 5000 };
    enum { MODE_CHOICE = 0, MODE_NUMBER = 1 };

    explicit CEventChoiceDlg(CWnd* pParent = nullptr);
    ~CEventChoiceDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    int m_Mode = MODE_CHOICE;
    CString m_Text;          // choice mode: question and choices split by "/"
    // Set by callers that split and expanded the text already: the question,
    // then the choices (choice mode), or the question alone (number mode).
    std::vector<std::string> m_Parts;
    int m_Choice = 0;        // the choice clicked (0-based)
    double m_Number = 0.0;   // the number confirmed
    CString m_TextResult;    // choice mode: the hidden edit's text on Enter

    CMultiTextCtrl m_TextCtrl;
    int m_ChoiceCount = 0;   // buttons made

private:
    CGradationButton m_OkButton;
    std::unique_ptr<CButton> m_Choices[EVENT_CHOICE_MAX];
};
