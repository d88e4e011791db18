/*
 * Runs the choice window in one of two modes. OnInitDialog shows the question and then either
 * leaves the number edit in place or hides it with the OK button and stacks one button for each
 * choice. A click on a choice ends the dialog through OnCommand, a valid number through OnOK.
 * Callers set the mode and the text or parts before the dialog opens.
 */
#include "EventChoiceDlg.h"

#include "MsgBox.h"
#include "ScriptVariables.h"
#include "TextPlace.h"

CEventChoiceDlg::CEventChoiceDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CEventChoiceDlg::~CEventChoiceDlg() = default;

BOOL CEventChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    const RECT area = CreateTextInPlace(this, IDC_TEXT_PLACE, m_TextCtrl, true);

    // Parts from the caller are expanded already; only m_Text still needs it.
    if (m_Mode == MODE_NUMBER) {
        CString text = m_Parts.empty() ? m_Text : CString(m_Parts.front().c_str());
        if (m_Parts.empty())
            g_scriptVariables.ExpandMessageText(text);
        m_TextCtrl.SetText(text, true, false);
        return TRUE;
    }

    if (CWnd* edit = GetDlgItem(IDC_NUMBER))
        edit->ShowWindow(SW_HIDE);
    m_OkButton.ShowWindow(SW_HIDE);
    std::vector<std::string> parts = m_Parts.empty() ? SplitChoiceText(m_Text) : m_Parts;
    // Parts from the caller did not pass through SplitChoiceText, so its limits are applied here;
    // m_Choices has no room for more.
    if (parts.size() > EVENT_CHOICE_MAX + 1)
        parts.resize(EVENT_CHOICE_MAX + 1);
    if (parts.size() == 1)
        parts.emplace_back("選択肢がありません");
    m_TextCtrl.SetText(parts.front().c_str(), true, false);
    m_ChoiceCount = static_cast<int>(parts.size()) - 1;
    int top = area.bottom + 5;
    for (int k = 0; k < m_ChoiceCount; ++k) {
        m_Choices[k] = std::make_unique<CButton>();
        const RECT r = {area.left, top, area.right, top + 22};
        m_Choices[k]->Create(parts[static_cast<size_t>(k) + 1].c_str(), WS_CHILD | WS_VISIBLE | BS_VCENTER, r, this,
                             IDC_CHOICE_FIRST + k);
        m_Choices[k]->SetFont(GetFont());
        top += 27;
    }
    // The client area ends 5 pixels below the last button.
    RECT client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // With the text ending at 100 and two choices, the buttons start at 105 and 132, top ends at
    // 159, and the client area ends at 154 + 5 = 159.
    const int clientBottom = top - 27 + 22 + 5;
    const int height = (window.bottom - window.top) + (clientBottom - client.bottom);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CEventChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // In number mode m_ChoiceCount stays 0, so no id falls in this range.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_CHOICE_FIRST && id < IDC_CHOICE_FIRST + m_ChoiceCount) {
        m_Choice = id - IDC_CHOICE_FIRST;
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Enter arrives here even while the OK button is hidden.
void CEventChoiceDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_NUMBER, text);
    if (m_Mode != MODE_NUMBER) {
        m_TextResult = text;
        EndDialog(IDOK);
        return;
    }
    double value = 0.0;
    if (!ParseNumberInput(text, value)) {
        ZoMsgBox("数値を入力してください");
        return;
    }
    m_Number = value;
    EndDialog(IDOK);
}

// Escape and the close box end up here; not calling the base class keeps the window open.
void CEventChoiceDlg::OnCancel()
{
    // The player must choose or enter a number.
}
