// The long-text window (dialog 177): a caption, a long text in a scrolling
// text view and an optional picture behind the text; it sizes itself to the
// picture. Used for the scenario's opening and ending texts. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"

namespace ZoBmp {
class CControlBmp;
}

class CLongTextDlg : public CDialog {
public:
    enum { IDD = 177 };
    enum { IDC_TEXT_PLACE = 1137, IDC_TEXT = 2004 };

    explicit CLongTextDlg(CWnd* pParent = nullptr);
    ~CLongTextDlg() override;

    BOOL OnInitDialog() override;
    // F1: the game's help.
    BOOL OnHelpInfo(HELPINFO* info);

    CString m_Caption;
    CString m_Text;
    COLORREF m_TextColor = RGB(0, 0, 0);   // used only with a picture
    ZoBmp::CControlBmp* m_Picture = nullptr;

    // After OnInitDialog: the text view and the rectangle it covers (client
    // coordinates of the dialog).
    CMultiTextCtrl m_TextCtrl;
    RECT m_TextRect = {};

private:
    CGradationButton m_OkButton;

    DECLARE_MESSAGE_MAP()
};
