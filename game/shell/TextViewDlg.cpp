/*
 * Shows m_Text in an edit control, converting line ends in a copy so that m_Text itself stays as
 * the caller set it.
 */
#include "TextViewDlg.h"

#include "DataExchange.h"

CTextViewDlg::CTextViewDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CTextViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_TEXT, m_Text);
        return;
    }
    // The edit breaks lines at CR LF only.
    CString shown;
    const int n = m_Text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = m_Text[i];
        // "a\nb" becomes "a\r\nb", while an existing CR LF passes unchanged.
        if (c == '\n' && (i == 0 || m_Text[i - 1] != '\r'))
            shown += '\r';
        shown += c;
    }
    DDX_Text(pDX, IDC_TEXT, shown);
}
