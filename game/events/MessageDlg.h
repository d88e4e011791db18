// The message window (dialog 150): a heading line and a long text in a
// scrolling text view, with "閉じる" (or OK and "キャンセル"). Shows the
// condition events' messages and other notices of the game. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"

class CMessageDlg : public CDialog {
public:
    enum { IDD = 150 };
    enum { IDC_HEADING = 1064, IDC_TEXT_PLACE = 1239, IDC_VARIABLES = 1376, IDC_TEXT = 2004 };

    explicit CMessageDlg(CWnd* pParent = nullptr);
    ~CMessageDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnHelpInfo(HELPINFO* info);
    // "変数一覧": the variable list, modal.
    void OnVariables();

    // OK/Cancel mode: OK and "キャンセル"; otherwise only "閉じる".
    // DoModal gives IDOK for OK, IDCANCEL for the other button or the close box.
    bool m_OkCancel = false;
    // The "変数一覧" button is shown (condition-event messages).
    bool m_VariableList = false;
    CString m_Caption;
    CString m_Heading;
    CString m_Text;   // shown as written (the caller expands it first)

    CMultiTextCtrl m_TextCtrl;

private:
    CGradationButton m_OkButton;
    CGradationButton m_CloseButton;

    DECLARE_MESSAGE_MAP()
};
