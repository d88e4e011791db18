/*
 * Edits a multi-line text and hands it back only once it has passed the checks. Enter is caught
 * before the dialog sees it and becomes a line break, so the dialog is accepted through its own OK
 * button. That button reads the field, cleans the text if the class wants it, and checks the
 * result.
 */
#include "MessageTextDlg.h"

#include "ScenwrightMessageText.h"

BEGIN_MESSAGE_MAP(CMessageTextDlg, CDialog)
    ON_COMMAND(CMessageTextDlg::IDC_OK, OnOkButton)
END_MESSAGE_MAP()

void CMessageTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_text);
}

BOOL CMessageTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    CString limit;
    limit.Format("全角で最大%d文字まで入力可能（改行は２文字に相当）", Scenwright::MESSAGE_TEXT_MAX / 2);
    SetDlgItemText(1063, limit);
    // The dialog template is chosen by the constructor's caller and may lack the hint fields.
    if (GetDlgItem(1155))
        SetDlgItemText(1155, m_hint1);
    if (GetDlgItem(1156))
        SetDlgItemText(1156, m_hint2);
    return TRUE;
}

BOOL CMessageTextDlg::PreTranslateMessage(MSG* pMsg)
{
    CWnd* edit = GetDlgItem(IDC_TEXT);
    // Only Enter in the text field is taken; elsewhere it goes the normal way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && edit && pMsg->hwnd == edit->m_hWnd) {
        // The line break goes in at the caret; the clipboard is not used.
        ::SendMessageW(edit->m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMessageTextDlg::OnOkButton()
{
    if (!UpdateData(TRUE))
        return;
    // Checked as it will be stored: cleaning can leave a lone "}" line.
    const CString text = CleansText() ? Scenwright::CleanMessageText(m_text) : m_text;
    if (const char* refusal = Scenwright::MessageTextRefusal(text, m_block)) {
        AfxMessageBox(refusal, MB_OK);
        return;
    }
    m_text = text;
    // Closed directly, since CDialog::OnOK would read the field again and replace the cleaned text
    // with the raw one.
    EndDialog(IDOK);
}
