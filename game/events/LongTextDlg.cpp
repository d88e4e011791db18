/*
 * Builds the dialog around its text view in one pass of OnInitDialog. The caller fills the public
 * members before that call, since they are read there once. The hidden placeholder control gives
 * the text rectangle, a picture changes that rectangle and the window by the same difference, and
 * the text view is created last over the final rectangle.
 */
#include "LongTextDlg.h"

#include "ControlBmp.h"
#include "GameHelp.h"

BEGIN_MESSAGE_MAP(CLongTextDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CLongTextDlg::CLongTextDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CLongTextDlg::~CLongTextDlg() = default;

BOOL CLongTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(m_Caption);

    CWnd* place = GetDlgItem(IDC_TEXT_PLACE);
    RECT area = {};
    if (place) {
        // The rectangle comes in screen coordinates, but a child window is placed in its parent's
        // client coordinates, hence the conversion.
        place->GetWindowRect(&area);
        ScreenToClient(&area);
        place->ShowWindow(SW_HIDE);
    }

    RECT window;
    GetWindowRect(&window);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    if (m_Picture && m_Picture->GetWidth() > 0 && m_Picture->GetHeight() > 0) {
        // The text area takes exactly the picture's size; the window and the
        // OK button follow the difference.
        const int dx = m_Picture->GetWidth() - (area.right - area.left);
        // Either difference may be negative: a 300 by 200 area with a 400 by 150 picture gives dx
        // 100 and dy -50.
        const int dy = m_Picture->GetHeight() - (area.bottom - area.top);
        area.right = area.left + m_Picture->GetWidth();
        area.bottom = area.top + m_Picture->GetHeight();
        width += dx;
        height += dy;
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (CWnd* ok = GetDlgItem(IDOK)) {
            RECT r;
            ok->GetWindowRect(&r);
            ScreenToClient(&r);
            ok->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // Centred on the main window (the screen without one), never with its
    // left or top edge off the screen.
    CenterWindow(AfxGetMainWnd());
    // Read again because centring has moved the window.
    GetWindowRect(&window);
    if (window.left < 0 || window.top < 0) {
        // Only the edge that is off the screen moves: a corner at (-20, 10) becomes (0, 10).
        SetWindowPos(nullptr, window.left < 0 ? 0 : window.left, window.top < 0 ? 0 : window.top,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (m_Picture) {
        m_TextCtrl.SetBackGroundBmp(m_Picture);
        m_TextCtrl.SetTextColor(m_TextColor);
    }
    m_TextCtrl.SetReturnLineEnd(true);
    m_TextCtrl.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP, area, this,
                        IDC_TEXT);
    m_TextCtrl.SetText(m_Text, true, false);
    m_TextRect = area;
    return TRUE;
}

BOOL CLongTextDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
